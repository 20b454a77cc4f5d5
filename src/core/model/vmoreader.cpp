#include "core/model/vmoreader.h"

namespace vm {

// Placeholder until the older format's reader is written: such files are refused as unreadable.
FileResult ReadOldFormat(TVM2Document&, ByteInput& input, std::uint8_t, std::uint8_t, const std::string& path,
                         ProgressSink*)
{
    return MakeFormatError(path, input.Consumed(), "older format not supported yet");
}

} // namespace vm
