#pragma once
#include "foundation/settings/CRegistrySection.h"

/// The word-root window's filter: 0 every word of a root, 1 only the current word.
class CMemAidFilterSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { Criteria };

    CMemAidFilterSection();
};
