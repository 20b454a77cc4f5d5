#include "core/shell/wizardanswers.h"

namespace vm {

WizardAnswers WizardAnswers::Initial(int loadReadWriteMode)
{
    WizardAnswers answers;
    answers.ComputerType = loadReadWriteMode == 1 ? 1 : 0;
    return answers;
}

} // namespace vm
