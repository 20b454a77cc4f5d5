/*
 * Runs the two retried reads a device operation begins with. The attempt number is shown in the
 * view's detection window, which is hidden before either function returns; without a view both run
 * silently.
 */
#include "core/device/devicedetection.h"

#include "core/device/devicelibrary.h"
#include "core/device/devicemessages.h"
#include "core/device/deviceoperationview.h"
#include "core/shell/prompter.h"

#include <string>

namespace vm {

namespace {

// E.g. attempt 2 gives "2" followed by the attempt text.
std::string attemptText(int attempt)
{
    return std::to_string(attempt) + devicetext::kDetectAttempt;
}

} // namespace

bool DetectDevice(DeviceLibrary& library, Prompter* prompter, DeviceOperationView* view,
                  TKeyboardConfiguration& configuration)
{
    if (view)
        view->ShowDetectWindow(devicetext::kDetectCaption, devicetext::kDetectText);
    DeviceBytes answer;
    bool found = false;
    // Stops at the first good answer; each attempt overwrites `answer`, so after a failure it
    // holds the last reply.
    for (int attempt = 1; attempt <= kDetectAttempts && !found; ++attempt) {
        if (view)
            view->SetDetectCounter(attemptText(attempt));
        library.RAZE_ReadInformationString(kInformationCode, kInformationFlag, answer);
        // An answer counts only when its length matches and the library's checksum check returns
        // 1.
        found = answer.size() == kInformationAnswerLength && library.RAZE_CheckSummForInfo(answer) == 1;
    }
    if (view)
        view->HideDetectWindow();
    if (found) {
        library.RAZE_ConvertConfiguration(configuration, answer);
        return true;
    }
    AskOrRefuse(prompter, devicetext::WithProblem(devicetext::kNotConnected, library.LastProblem()),
                kCaptionInformation, PromptIcon::Warning, PromptButtons::Ok);
    return false;
}

int ReadControllerVersion(DeviceLibrary& library, DeviceOperationView* view, std::uint16_t deviceId,
                          std::uint16_t limit, DeviceDataInfo& info)
{
    if (view)
        view->ShowDetectWindow(devicetext::kControllerCaption, devicetext::kControllerText);
    int result = 0;
    // Retries until the library reports 1; whatever the last attempt returned is passed back
    // unchanged.
    for (int attempt = 1; attempt <= kControllerVersionAttempts && result != 1; ++attempt) {
        if (view)
            view->SetDetectCounter(attemptText(attempt));
        result = library.RAZE_ReadDataSize(deviceId, limit, info);
    }
    if (view)
        view->HideDetectWindow();
    return result;
}

} // namespace vm
