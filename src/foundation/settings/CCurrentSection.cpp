/*
 * The name list must keep the order of the Value enum, which indexes it.
 */
#include "foundation/settings/CCurrentSection.h"

CCurrentSection::CCurrentSection()
{
    OpenKey("Current", {"Current Book", "Current Word In Browse Mode", "Current Word In Learn Mode"});
}
