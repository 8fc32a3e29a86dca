#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Automatic pronunciation, error reports, repeat count and the pause between plays (ms).
class CPronounceSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { Pronounce, InformPronError, RepeatTimes, RepeatInterval };

    CPronounceSection();
};
