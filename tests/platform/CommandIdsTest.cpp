/*
 * Checks that program command numbers convert to positive wx ids below 32767 and back without
 * loss, and that About and Exit land on wxID_ABOUT and wxID_EXIT.
 */
#include "platform/commands/CommandIds.h"

#include <gtest/gtest.h>

TEST(CommandIds, EveryDocumentedNumberMapsBelowTheWxLimitAndBack)
{
    const int numbers[] = {cmd::ID_VISIT_WEBSITE, cmd::ID_MWDICT, cmd::ID_NEXT_WORD, cmd::ID_DRILL,
                           cmd::ID_DELETE_WORD, cmd::ID_DREYE, cmd::ID_APP_ABOUT, cmd::ID_APP_EXIT,
                           cmd::ID_SEARCH_BOX, 1000, 100};
    for (int number : numbers) {
        const int id = cmd::WxId(number);
        EXPECT_LT(id, 32767) << number;
        EXPECT_GT(id, 0) << number;
        // The way back must restore the number, so no two different numbers in the list may share
        // an id.
        EXPECT_EQ(cmd::SpecId(id), number) << number;
    }
}

TEST(CommandIds, AboutAndExitAreTheStockIds)
{
    EXPECT_EQ(cmd::WxId(cmd::ID_APP_ABOUT), 5014);
    EXPECT_EQ(cmd::WxId(cmd::ID_APP_EXIT), 5006);
    EXPECT_EQ(cmd::WxId(cmd::ID_NEXT_WORD), 12783);
}
