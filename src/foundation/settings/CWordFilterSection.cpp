/*
 * Names the filter's values group by group, so StudyTimes with Data1 is value 2 * 5 + 2 = 12.
 */
#include "foundation/settings/CWordFilterSection.h"

CWordFilterSection::CWordFilterSection()
{
    std::vector<std::string> names;
    for (const char* group : {"Word Range", "Word Difficulty", "Study Times", "Last Studied"})
        for (const char* item : {" Operation 1", " Operation 2", " Data 1", " Data 2", " Relation"})
            names.push_back(std::string(group) + item);
    OpenKey("Word Filter", std::move(names));
}
