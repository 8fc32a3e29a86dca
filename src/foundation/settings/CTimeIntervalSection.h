#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Seconds per word under automatic navigation; whether the explanation waits for half of them.
class CTimeIntervalSection : public CRegistrySection {
public:
    CTimeIntervalSection();
};
