#pragma once

#include <string>

namespace vm {

class LayoutHost;
class Settings;
class TemplateChooser;
struct WizardAnswers;

// New from template: the chooser lists the templates of programFolder + "template.ini"; the chosen
// one is opened and becomes an untitled layout captioned "Раскладка" + the number of open layout
// windows, which asks for a file name when first saved. Without a readable, non-empty list a plain new
// layout is made, without a word; a chooser not closed with OK changes nothing. True only when a window
// was opened for a template (not for the plain layout, nor when the template could not be opened).
bool NewFromTemplate(const std::string& programFolder, TemplateChooser& chooser, LayoutHost& host);

// The wizard closed with OK: a new layout with the answers' language, autocorrection, levels and
// card-reader flags, not modified; the computer type becomes the transfer mode setting.
void NewFromWizard(const WizardAnswers& answers, Settings& settings, LayoutHost& host);

} // namespace vm
