#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Review intervals in days under "Options\Ebbinghaus", values "0" to "5". A value that cannot
/// be read falls back to 1, 3, 6, 10, 15 and 25 days.
class CEbbinghausSection : public CRegistrySection {
public:
    CEbbinghausSection();

    DWORD ReadInterval(int review) const;
    /// The same held to the options sheet's most (kMaxDays), for the review schedule.
    DWORD ReadIntervalInRange(int review) const;
    bool WriteInterval(int review, DWORD days);

    static DWORD DefaultInterval(int review);

    static constexpr DWORD kMaxDays = 99;
};
