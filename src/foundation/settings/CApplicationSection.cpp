#include "foundation/settings/CApplicationSection.h"

CApplicationSection::CApplicationSection()
{
    OpenKey("", {"Application Path"});
}
