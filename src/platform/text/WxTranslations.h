#pragma once
#include "platform/text/StringTable.h"

/// wx's own texts (stock buttons such as OK and Cancel, standard dialogs) in the language of the
/// string table, so that no English button is left in a Chinese window.
class WxTranslations {
public:
    /// Takes the C locale from the environment and loads wx's catalogue for the language; false
    /// when the catalogue is not installed (the stock texts then stay English).
    static bool Apply(strings::Language language);
};
