#include "platform/text/WxTranslations.h"

#include <wx/log.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

bool WxTranslations::Apply(strings::Language language)
{
    // A locale the system has not generated only means C conventions for numbers and dates;
    // wx would report it in a box.
    {
        wxLogNull quiet;
        wxUILocale::UseDefault();
    }
    auto* translations = new wxTranslations;
    translations->SetLanguage(language == strings::Language::Chinese ? wxLANGUAGE_CHINESE_SIMPLIFIED
                                                                     : wxLANGUAGE_ENGLISH_US);
    wxTranslations::Set(translations);
    return language == strings::Language::English || translations->AddStdCatalog();
}
