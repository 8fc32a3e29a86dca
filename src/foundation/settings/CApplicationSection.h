#pragma once
#include "foundation/settings/CRegistrySection.h"

/// The root's own values: "Application Path", the data folder (never written by the program).
class CApplicationSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { ApplicationPath };

    CApplicationSection();
};
