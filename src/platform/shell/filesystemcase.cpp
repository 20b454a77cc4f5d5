/*
 * Decided when compiling, from Qt's platform macros; the disk is never probed.
 */
#include "platform/shell/filesystemcase.h"

#include <QtGlobal>

namespace vm {

bool FileSystemIgnoresCase()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    return false;
#endif
}

} // namespace vm
