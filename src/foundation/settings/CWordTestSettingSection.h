#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Word test settings.
class CWordTestSettingSection : public CRegistrySection {
public:
    CWordTestSettingSection();
};
