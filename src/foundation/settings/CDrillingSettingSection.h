#pragma once
#include "foundation/settings/CRegistrySection.h"

/// The last drilling section kind, question count and time chosen.
class CDrillingSettingSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { Section, Questions, Time };

    CDrillingSettingSection();
};
