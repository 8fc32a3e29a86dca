#pragma once
#include "foundation/settings/CRegistrySection.h"

/// The word filter of the current book: for each of the groups "Word Range" (0-4), "Word
/// Difficulty" (5-9), "Study Times" (10-14) and "Last Studied" (15-19), its two operations, two
/// data and the relation. All are strings except "Last Studied Data 1" and "Data 2" (17, 18),
/// which are numbers.
class CWordFilterSection : public CRegistrySection {
public:
    enum Group : int { WordRange, WordDifficulty, StudyTimes, LastStudied };
    enum Item : int { Operation1, Operation2, Data1, Data2, Relation };
    static constexpr int kItemsPerGroup = 5;

    /// The value index of an item of a group.
    static constexpr int ValueOf(int group, int item) { return group * kItemsPerGroup + item; }

    CWordFilterSection();
};
