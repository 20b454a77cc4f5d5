#pragma once

#include <QString>

namespace vm {

// The texts that name the program in the about box, the splash and messages.
class TProgramInfo
{
public:
    static QString title();
    static QString description();
    static QString version();
};

} // namespace vm
