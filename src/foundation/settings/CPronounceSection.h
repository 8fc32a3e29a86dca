#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Automatic pronunciation, error reports, repeat count and the pause between plays (ms).
class CPronounceSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { Pronounce, InformPronError, RepeatTimes, RepeatInterval };

    CPronounceSection();

    /// The stored values held to the ranges the options sheet enforces; the file is left as it is.
    DWORD ReadRepeatTimes() const;
    DWORD ReadRepeatIntervalMs() const;

    static constexpr DWORD kMinRepeatTimes = 1, kMaxRepeatTimes = 9, kMaxRepeatIntervalMs = 9999;
};
