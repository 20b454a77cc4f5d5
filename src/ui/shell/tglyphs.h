#pragma once

#include <QIcon>

namespace vm {

// The toolbar and menu pictures, painted by the program itself at start so they
// stay sharp at every size and need no image files.
class TGlyphs
{
public:
    enum Glyph {
        New, Open, Save, Undo, Cut, Copy, Paste,
        LevelsAll, Level0, Level1, Level2, Level3, CopyToLevels, Check, Note, Mark, GotoMark,
        Download, Upload, DeviceInfo, Interval, Emulator,
        KeyInput, CardInput, CellInfo,
        Help, TipOfDay,
        Group, Degroup, Group2Hor, Group2Ver, Group4, MoveMaster,
        Program,  // the program's own picture: a key matrix keyboard
        Layout,   // the title-bar picture of a layout window
    };

    // The picture in 16, 24, 32, 48 and 64 pixel sizes.
    static QIcon icon(Glyph glyph);
};

} // namespace vm
