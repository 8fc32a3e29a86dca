/*
 * Opens the timing key and caps the learning time as it is read: a stored 90 gives 60.
 */
#include "foundation/settings/CTimeIntervalSection.h"

#include <algorithm>

CTimeIntervalSection::CTimeIntervalSection()
{
    OpenKey("Options\\Time Interval", {"Learn", "DelayedExplanation"});
}

DWORD CTimeIntervalSection::ReadLearnSeconds() const
{
    return std::min(ReadDWORD(Learn), kMaxLearnSeconds);
}
