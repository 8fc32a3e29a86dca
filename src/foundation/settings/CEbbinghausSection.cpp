#include "foundation/settings/CEbbinghausSection.h"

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
    return QueryDWORD(std::to_string(review)).value_or(DefaultInterval(review));
}

bool CEbbinghausSection::WriteInterval(int review, DWORD days)
{
    return SetDWORD(std::to_string(review), days);
}
