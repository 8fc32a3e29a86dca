/*
 * Checks that counts of finished work become whole percentages and that a change is signalled only
 * when the shown number moves.
 */
#include "study/books/ShownPercent.h"

#include <gtest/gtest.h>

#include <vector>

// A run of progress reports repaints once per whole percentage the bar shows.
TEST(ShownPercent, ChangesOncePerPercentageShown)
{
    // Percentages round down: with a total of 200, the counts 0 to 4 give 0, 0, 1, 1 and 2, so
    // three changes. A total of 0 shows 0 and stays there.
    struct Case {
        size_t total;
        size_t reports; ///< done = 0, 1, ... reports - 1
        std::vector<int> shown;
    } cases[] = {
        {3, 4, {0, 33, 66, 100}},
        {0, 3, {0}},
        {1, 2, {0, 100}},
        {200, 5, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        books::ShownPercent percent;
        std::vector<int> shown;
        for (size_t done = 0; done < c.reports; ++done)
            if (percent.Changed(done, c.total))
                shown.push_back(percent.Percent());
        EXPECT_EQ(shown, c.shown) << c.total;
    }
    books::ShownPercent large;
    int changes = 0;
    for (size_t done = 0; done <= 10000; ++done)
        changes += large.Changed(done, 10000);
    EXPECT_EQ(changes, 101);
    EXPECT_EQ(large.Percent(), 100);
    EXPECT_FALSE(large.Changed(12000, 10000)) << "past the end still shows 100";
}
