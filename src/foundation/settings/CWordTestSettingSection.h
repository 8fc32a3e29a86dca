#pragma once
#include "foundation/settings/CRegistrySection.h"

/// Word test settings.
class CWordTestSettingSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { Mode, IncreaseWordDifficulty, AddToNewWordBook, MarkAsReviewed, NoneStopToNextWord, AutoConfirm, Pronounce };

    CWordTestSettingSection();
};
