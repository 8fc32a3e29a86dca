/*
 * Reads the pronunciation settings and limits the two repeat values on the way out.
 */
#include "foundation/settings/CPronounceSection.h"

#include <algorithm>

CPronounceSection::CPronounceSection()
{
    OpenKey("Options\\Pronounce", {"Pronounce", "InformPronError", "Repeat Times", "Repeat Interval"});
}

DWORD CPronounceSection::ReadRepeatTimes() const
{
    // A missing value reads 0 and so becomes 1; a stored 20 becomes 9.
    return std::clamp(ReadDWORD(RepeatTimes), kMinRepeatTimes, kMaxRepeatTimes);
}

DWORD CPronounceSection::ReadRepeatIntervalMs() const
{
    return std::min(ReadDWORD(RepeatInterval), kMaxRepeatIntervalMs);
}
