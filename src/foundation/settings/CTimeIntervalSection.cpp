#include "foundation/settings/CTimeIntervalSection.h"

CTimeIntervalSection::CTimeIntervalSection()
{
    OpenKey("Options\\Time Interval", {"Learn", "DelayedExplanation"});
}
