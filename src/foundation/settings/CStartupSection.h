#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Start-up review reminder and learn mode at start.
class CStartupSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { EbbinghausReminder, DirectToLearnMode };

    CStartupSection();
};
