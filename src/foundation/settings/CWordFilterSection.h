#pragma once
#include "foundation/settings/CRegistrySection.h"

/// The word filter of the current book: for each of the groups "Word Range" (0-4), "Word
/// Difficulty" (5-9), "Study Times" (10-14) and "Last Studied" (15-19), its two operations, two
/// data and the relation. All are strings except "Last Studied Data 1" and "Data 2" (17, 18),
/// which are numbers.
class CWordFilterSection : public CRegistrySection {
public:
    CWordFilterSection();
};
