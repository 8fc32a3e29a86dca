#pragma once
#include "foundation/settings/CRegistrySection.h"

/// The last drilling section kind, question count and time chosen.
class CDrillingSettingSection : public CRegistrySection {
public:
    CDrillingSettingSection();
};
