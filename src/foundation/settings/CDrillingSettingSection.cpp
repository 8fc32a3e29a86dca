/*
 * Ties the three drilling values to their enum indexes by list position.
 */
#include "foundation/settings/CDrillingSettingSection.h"

CDrillingSettingSection::CDrillingSettingSection()
{
    OpenKey("GRE Drilling Setting", {"Section", "Questions", "Time"});
}
