#pragma once

#include "core/text/cp1251.h"

#include <QString>

namespace vm {

// Layout texts are kept as code page 1251 bytes; the windows show them as Unicode.
inline QString fromCp1251(const Cp1251String& text)
{
    return QString::fromStdString(cp1251ToUtf8(text));
}

} // namespace vm
