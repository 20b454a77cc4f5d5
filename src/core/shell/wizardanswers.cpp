/*
 * Builds the wizard's starting answers from the transfer mode setting, and renders the answers as
 * the text lines of its summary page.
 */
#include "core/shell/wizardanswers.h"

namespace vm {

WizardAnswers WizardAnswers::Initial(int loadReadWriteMode)
{
    WizardAnswers answers;
    // Any mode other than 1, even one out of range, starts as a workstation.
    answers.ComputerType = loadReadWriteMode == 1 ? 1 : 0;
    return answers;
}

std::vector<std::string> WizardAnswers::SummaryLines() const
{
    const auto yesNo = [](bool on) { return on ? "да" : "нет"; };
    // A language out of range falls back to index 0, so a Language of 5 shows the first name
    // instead of reading past the array.
    const std::size_t language = Language >= 0 && static_cast<std::size_t>(Language) < kWizardLanguages.size()
        ? static_cast<std::size_t>(Language)
        : 0;
    return {
        "[Параметры программы]",
        ComputerType == 1 ? "Режим программирования: защищенный (портативные компьютеры)"
                          : "Режим программирования: нормальный (рабочие станции)",
        "",
        "[Свойства раскладки]",
        std::string("Язык раскладки: ") + kWizardLanguages[language],
        "Количество уровней программирования: " + std::to_string(Levels),
        std::string("Автокоррекция Caps Lock и Num Lock: ") + (AutoCorrection ? "установлена" : "не установлена"),
        std::string("Выводить старт-стоп символы: ") + yesNo(StartStop),
        std::string("Выводить LRC: ") + yesNo(Lrc),
    };
}

} // namespace vm
