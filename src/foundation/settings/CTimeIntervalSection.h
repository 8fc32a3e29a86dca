#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Seconds per word under automatic navigation; whether the explanation waits for half of them.
class CTimeIntervalSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { Learn, DelayedExplanation };

    CTimeIntervalSection();
};
