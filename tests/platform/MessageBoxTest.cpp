/*
 * Checks message boxes without showing them: a recorder takes each call, keeps its text and
 * caption, and supplies an answer, while DefaultResult derives the default button's result from
 * the style bits alone.
 */
#include "platform/dialogs/MessageBox.h"

#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

TEST(MessageBox, RecorderSeesTextCaptionAndStyleAndAnswers)
{
    test::MessageBoxRecorder boxes;
    boxes.Answer(msgbox::IdYes);
    EXPECT_EQ(msgbox::Show("Delete?", msgbox::YesNo | msgbox::DefButton2), msgbox::IdYes);
    // The queued IdYes was used up by the first box, so this one falls back to its default, the
    // second button, which is No.
    EXPECT_EQ(msgbox::Show("Again?", msgbox::YesNo | msgbox::DefButton2), msgbox::IdNo);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Delete?");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Lexiwheel");
}

TEST(MessageBox, DefaultButtons)
{
    struct Case {
        unsigned style;
        int result;
    } cases[] = {{msgbox::OK, msgbox::IdOk},
                 {msgbox::OKCancel, msgbox::IdOk},
                 {msgbox::OKCancel | msgbox::DefButton2, msgbox::IdCancel},
                 {msgbox::YesNo, msgbox::IdYes},
                 {msgbox::YesNo | msgbox::DefButton2 | msgbox::IconQuestion, msgbox::IdNo}};
    for (const auto& c : cases)
        EXPECT_EQ(msgbox::DefaultResult(c.style), c.result) << c.style;
}
