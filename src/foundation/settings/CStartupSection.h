#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Start-up review reminder and learn mode at start.
class CStartupSection : public CRegistrySection {
public:
    CStartupSection();
};
