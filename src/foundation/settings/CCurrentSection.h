#pragma once
#include "foundation/settings/CRegistrySection.h"

/// The current word book and the word last shown in browse mode.
class CCurrentSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { CurrentBook, CurrentWordInBrowseMode, CurrentWordInLearnMode };

    CCurrentSection();
};
