/*
 * Checks the one box that reports a COM error: its text, its OK button and its caption. A recorder
 * takes the place of the real dialog and keeps each box, so the finished text can be compared.
 */
#include "foundation/ado/ComErrorBox.h"
#include "platform/dialogs/MessageBox.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

namespace {

struct BoxCase {
    const char* source;
    const char* description;
    const char* text;
};

const std::string kSupport = "\n\nVisit " LEXIWHEEL_SUPPORT_HOST_FOR_TEST " for technical support.";

} // namespace

TEST(ShowComError, ShowsSourceDescriptionAndTheSupportLineInOneOkBox)
{
    const BoxCase cases[] = {
        {"SQLite", "no such table: Barron", "COM error message.\nSource:SQLite\nDescription:no such table: Barron"},
        {"", "", "COM error message.\nSource:\nDescription:"},
        // A description is shown as it stands, never read as a format.
        {"ADODB.Field", "100% %s %d done", "COM error message.\nSource:ADODB.Field\nDescription:100% %s %d done"},
        {"libxml2", "naïve “quoted”", "COM error message.\nSource:libxml2\nDescription:naïve “quoted”"},
    };
    for (const BoxCase& c : cases) {
        // A new recorder for each case, so a count of 1 can only mean this error's box.
        test::MessageBoxRecorder boxes;
        // The error number appears in no expected text; only source and description are shown.
        ShowComError(ado::ComError(0x80004005L, c.source, c.description));
        ASSERT_EQ(boxes.Count(), 1u) << c.description;
        EXPECT_EQ(boxes.LastText(), c.text + kSupport);
        EXPECT_EQ(boxes.Boxes()[0].style, unsigned(msgbox::OK));
        EXPECT_EQ(boxes.Boxes()[0].caption, "Lexiwheel");
    }
}

TEST(ShowComError, AMissingObjectGivesTheBareLabels)
{
    test::MessageBoxRecorder boxes;
    // This error brings neither source nor description, yet both labels remain.
    ShowComError(NullObjectError());
    EXPECT_EQ(boxes.LastText(), "COM error message.\nSource:\nDescription:" + kSupport);
}
