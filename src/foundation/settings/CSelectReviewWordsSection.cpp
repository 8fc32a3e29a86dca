/*
 * Lists the three review choices in the order their enum indexes expect.
 */
#include "foundation/settings/CSelectReviewWordsSection.h"

CSelectReviewWordsSection::CSelectReviewWordsSection()
{
    OpenKey("Select Review Words", {"Include Today", "Exclude Not Current Book", "Review By Testing"});
}
