#pragma once

#include <string>

namespace vm {

// Captions of every message box of the program.
inline constexpr const char* kCaptionError = "Ошибка";
inline constexpr const char* kCaptionWarning = "Внимание";
inline constexpr const char* kCaptionInformation = "Информация";

enum class PromptIcon { Error, Warning, Question, Information };
enum class PromptButtons { Ok, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Yes, No, Cancel };

// Shows a message or asks a question and waits for the answer. Core calls this instead of showing
// anything itself: the UI answers with a message box, tests with a script, the CLI with a fixed policy.
// Texts are UTF-8; "\n" and "\r" in them are meant literally.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual PromptAnswer Ask(const std::string& text, const std::string& caption, PromptIcon icon,
                             PromptButtons buttons) = 0;
};

// The answer that changes nothing, given when nobody can be asked: Ok, No or Cancel.
PromptAnswer RefusingAnswer(PromptButtons buttons);

// Asks through `prompter`, or gives the refusing answer when it is null.
PromptAnswer AskOrRefuse(Prompter* prompter, const std::string& text, const std::string& caption,
                         PromptIcon icon, PromptButtons buttons);

} // namespace vm
