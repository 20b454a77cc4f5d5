#pragma once

#include "core/shell/busycursor.h"

namespace vm {

// The hourglass as the application's override cursor; nested begins need as many ends.
class OverrideBusyCursor : public BusyCursor
{
public:
    void BeginBusy() override;
    void EndBusy() override;

    // The one instance the windows hand to the core.
    static OverrideBusyCursor* instance();
};

} // namespace vm
