#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Seconds per word under automatic navigation; whether the explanation waits for half of them.
class CTimeIntervalSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { Learn, DelayedExplanation };

    CTimeIntervalSection();

    /// "Learn" held to the options sheet's most (60); 0, as a missing value, means no countdown.
    DWORD ReadLearnSeconds() const;

    static constexpr DWORD kMaxLearnSeconds = 60;
};
