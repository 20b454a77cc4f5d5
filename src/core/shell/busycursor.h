#pragma once

namespace vm {

// The hourglass shown while an operation loops over many cells. Calls may nest; every
// BeginBusy is matched by one EndBusy, and the cursor is normal again after the outermost end.
class BusyCursor {
public:
    virtual ~BusyCursor() = default;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
};

// Shows the hourglass for the lifetime of the guard; a null cursor does nothing.
class BusyCursorGuard {
public:
    explicit BusyCursorGuard(BusyCursor* cursor)
        : mCursor(cursor)
    {
        if (mCursor != nullptr)
            mCursor->BeginBusy();
    }
    ~BusyCursorGuard()
    {
        if (mCursor != nullptr)
            mCursor->EndBusy();
    }
    BusyCursorGuard(const BusyCursorGuard&) = delete;
    BusyCursorGuard& operator=(const BusyCursorGuard&) = delete;

private:
    BusyCursor* mCursor = nullptr;
};

} // namespace vm
