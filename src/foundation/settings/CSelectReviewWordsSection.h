#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Choices of the review selection.
class CSelectReviewWordsSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { IncludeToday, ExcludeNotCurrentBook, ReviewByTesting };

    CSelectReviewWordsSection();
};
