#include "foundation/settings/CPronounceSection.h"

CPronounceSection::CPronounceSection()
{
    OpenKey("Options\\Pronounce", {"Pronounce", "InformPronError", "Repeat Times", "Repeat Interval"});
}
