/*
 * Opens the filter's key with its single value at index 0.
 */
#include "foundation/settings/CMemAidFilterSection.h"

CMemAidFilterSection::CMemAidFilterSection()
{
    OpenKey("Output Filter\\Memorization", {"Criteria"});
}
