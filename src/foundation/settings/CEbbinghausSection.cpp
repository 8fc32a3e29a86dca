/*
 * Reads and writes intervals by review number, which is itself the value name, so the key is
 * opened with an empty name list and the index-based calls are not used.
 */
#include "foundation/settings/CEbbinghausSection.h"

#include <algorithm>

CEbbinghausSection::CEbbinghausSection()
{
    OpenKey("Options\\Ebbinghaus", {});
}

DWORD CEbbinghausSection::DefaultInterval(int review)
{
    static const DWORD defaults[] = {1, 3, 6, 10, 15, 25};
    return review >= 0 && review < 6 ? defaults[review] : 0;
}

DWORD CEbbinghausSection::ReadInterval(int review) const
{
    // A stored 0 is kept, since the default replaces just an unreadable value. A review outside 0
    // to 5 defaults to 0.
    return QueryDWORD(std::to_string(review)).value_or(DefaultInterval(review));
}

DWORD CEbbinghausSection::ReadIntervalInRange(int review) const
{
    return std::min(ReadInterval(review), kMaxDays);
}

bool CEbbinghausSection::WriteInterval(int review, DWORD days)
{
    return SetDWORD(std::to_string(review), days);
}
