/*
 * Opens the start-up key, with names placed to match the enum.
 */
#include "foundation/settings/CStartupSection.h"

CStartupSection::CStartupSection()
{
    OpenKey("Options\\Startup", {"Ebbinghaus Reminder", "Direct To LEARN Mode"});
}
