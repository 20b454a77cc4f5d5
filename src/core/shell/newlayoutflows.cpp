/*
 * Runs the two new-layout commands against a LayoutHost: NewFromTemplate opens a chosen template
 * file and turns its window into an untitled layout, and NewFromWizard makes a plain new layout
 * and applies the wizard's answers to its document.
 */
#include "core/shell/newlayoutflows.h"

#include "core/model/tvm2document.h"
#include "core/shell/layouthost.h"
#include "core/shell/settings.h"
#include "core/shell/templatechooser.h"
#include "core/shell/templatelist.h"
#include "core/shell/wizardanswers.h"

#include <optional>
#include <vector>

namespace vm {

bool NewFromTemplate(const std::string& programFolder, TemplateChooser& chooser, LayoutHost& host)
{
    const std::vector<TemplateEntry> entries = LoadTemplateList(programFolder);
    if (entries.empty()) {
        host.NewLayout();
        return false;
    }
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const TemplateEntry& entry : entries)
        names.push_back(entry.Name);
    const std::optional<std::size_t> chosen = chooser.Choose(names);
    if (!chosen || *chosen >= entries.size())
        return false;

    host.Repaint();
    // Window count and active document are taken before opening, since OpenLayoutFile's result
    // cannot tell whether a window appeared.
    const int windowsBefore = host.LayoutWindowCount();
    const TVM2Document* activeBefore = host.ActiveDocument();
    host.OpenLayoutFile(TemplateFilePath(programFolder, entries[*chosen].Value));
    // A wrong password also gives true without a window: only a new active window is the template's.
    TVM2Document* opened = host.ActiveDocument();
    if (host.LayoutWindowCount() <= windowsBefore || opened == nullptr || opened == activeBefore)
        return false;
    // The count is read after opening, so it includes the new window: with two windows open
    // before, the caption is "Раскладка3".
    host.SetActiveCaption("Раскладка" + std::to_string(host.LayoutWindowCount()));
    opened->SetFileName({});
    opened->SetHasFile(false);
    return true;
}

void NewFromWizard(const WizardAnswers& answers, Settings& settings, LayoutHost& host)
{
    host.NewLayout();
    settings.setLoadReadWriteMode(answers.ComputerType);
    TVM2Document* document = host.ActiveDocument();
    if (document == nullptr)
        return;
    document->SetCardFlags(answers.CardFlags());
    document->SetLanguage(static_cast<std::uint8_t>(answers.Language));
    document->SetLockCorrection(answers.AutoCorrection);
    // Levels are clamped to 1..kMaxLevels and stored as the highest level index: 3 levels give 2,
    // and 0 gives 0.
    const int levels = answers.Levels < 1 ? 1 : (answers.Levels > WizardAnswers::kMaxLevels ? WizardAnswers::kMaxLevels : answers.Levels);
    document->SetMaxLevel(static_cast<std::uint8_t>(levels - 1));
    // Cleared last so the new layout starts unmodified after the setters above.
    document->SetModified(false);
}

} // namespace vm
