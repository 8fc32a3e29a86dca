#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Choices of the review selection.
class CSelectReviewWordsSection : public CRegistrySection {
public:
    CSelectReviewWordsSection();
};
