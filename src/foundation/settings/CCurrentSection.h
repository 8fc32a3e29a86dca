#pragma once
#include "foundation/settings/CRegistrySection.h"

/// The current word book and the word last shown in browse mode.
class CCurrentSection : public CRegistrySection {
public:
    CCurrentSection();
};
