/*
 * Opens the word test key, its names listed in the order of Value.
 */
#include "foundation/settings/CWordTestSettingSection.h"

CWordTestSettingSection::CWordTestSettingSection()
{
    OpenKey("Word Test Setting", {"Mode", "Increase Word Difficulty", "Add To NewWord Book", "Mark As Reviewed", "None-Stop To Next Word", "Auto Confirm", "Pronounce"});
}
