#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Automatic pronunciation, error reports, repeat count and the pause between plays (ms).
class CPronounceSection : public CRegistrySection {
public:
    CPronounceSection();
};
