#pragma once
#include "platform/recordset/DateTime.h"

/// Where the data code takes "now" from (study marks count calendar days). The system clock
/// unless another one is installed.
class IClock {
public:
    virtual ~IClock() = default;
    /// The local date and time, to the whole second.
    virtual ado::DateTime Now() const = 0;

    /// The clock in force.
    static const IClock& Current();
    /// Installs a clock (nullptr: the system clock again) and returns the one it replaces. The
    /// caller keeps the clock alive while it is installed.
    static const IClock* Install(const IClock* clock);
};
