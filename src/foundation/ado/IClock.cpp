/*
 * Keeps one process-wide clock pointer; while it is null the system clock answers, and Install
 * returns the old pointer for restoring.
 */
#include "foundation/ado/IClock.h"

namespace {

class SystemClock : public IClock {
public:
    ado::DateTime Now() const override { return ado::DateTime::Now(); }
};

const SystemClock s_system;
const IClock* s_installed = nullptr;

} // namespace

const IClock& IClock::Current()
{
    return s_installed ? *s_installed : s_system;
}

const IClock* IClock::Install(const IClock* clock)
{
    const IClock* previous = s_installed;
    s_installed = clock;
    return previous;
}
