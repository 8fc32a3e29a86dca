/*
 * Starts the main frame on data folders with different files in them and checks the title, the
 * status bar and the message boxes that result. A test copies the files it wants into m_data,
 * points the settings at that folder and starts recording boxes before it makes a frame, because
 * problems are reported while the frame is being built. Frames are destroyed and the event loop
 * pumped before the test ends, so none lives on into the next one.
 */
#include "shell/CMainFrame.h"

#include "foundation/settings/CCurrentSection.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "study/CWordView.h"
#include "support/MessageBoxRecorder.h"
#include "support/Pump.h"
#include "support/SettingsRootTest.h"

#include <wx/statusbr.h>

namespace {

class MainFrameTest : public test::SettingsRootTest {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The frame is
    // returned even when building failed, and the caller must destroy it.
    static CMainFrame* NewFrame()
    {
        auto* frame = new CMainFrame;
        EXPECT_TRUE(frame->CreateFrame());
        return frame;
    }

    /// Builds a frame, lets it start up, and gives the title it showed.
    wxString TitleOfNewFrame()
    {
        auto* frame = NewFrame();
        frame->Show();
        test::PumpFor(50);
        // Read after showing and pumping, when startup is over, and before Destroy, after which
        // the frame may no longer be used.
        const wxString title = frame->GetTitle();
        frame->Destroy();
        test::PumpFor(50);
        return title;
    }

    wxString StatusOfNewFrame()
    {
        auto* frame = NewFrame();
        // Needs neither Show nor a pump: the text must be there as soon as CreateFrame returns.
        const wxString status = frame->GetStatusBar()->GetStatusText();
        frame->Destroy();
        test::PumpFor(50);
        return status;
    }

    // Starts empty, so a file that a test does not copy in is missing for the program.
    test::TempDir m_data;
};

TEST_F(MainFrameTest, ShowsTheTitleWithTheCurrentBook)
{
    test::CopyTestData(m_data.Path(), {"Kestrone.MDB", "Kestrone.xslt"});
    WriteApplicationRoot(m_data.Path());
    test::MessageBoxRecorder boxes;
    // An empty book name must not leave a dangling " -- " in the title. The last name has an
    // accent, an apostrophe and a percent sign, which would be damaged if the name were used as a
    // format string.
    const struct {
        const char* book;
        const char* title;
    } cases[] = {{"", "Lexiwheel"}, {"All", "Lexiwheel -- All"}, {"naïve's 100%", "Lexiwheel -- naïve's 100%"}};
    for (const auto& c : cases) {
        // Stored before the frame is made, since a new frame takes its title from this setting.
        CCurrentSection().WriteString(CCurrentSection::CurrentBook, c.book);
        EXPECT_EQ(TitleOfNewFrame().ToStdString(wxConvUTF8), c.title);
    }
    EXPECT_EQ(boxes.Count(), 0u) << boxes.LastText();
}

// The program makes the view first, hidden, and builds the rest of the frame around it later.
TEST_F(MainFrameTest, AViewMadeFirstIsTheOneTheFrameIsBuiltAround)
{
    test::CopyTestData(m_data.Path(), {"Kestrone.MDB", "Kestrone.xslt"});
    WriteApplicationRoot(m_data.Path());
    test::MessageBoxRecorder boxes;
    auto* frame = new CMainFrame;
    // Makes the view and its browser but no menu bar and shows nothing. CreateFrame must then use
    // this view; making another would leave two among the children, which the count below rules
    // out.
    ASSERT_TRUE(frame->CreateView());
    CWordView* view = frame->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetBrowser()->GetWebView(), nullptr);
    EXPECT_FALSE(frame->IsShown());
    EXPECT_EQ(frame->GetMenuBar(), nullptr);
    ASSERT_TRUE(frame->CreateFrame());
    EXPECT_EQ(frame->GetView(), view);
    int views = 0;
    for (wxWindow* child : frame->GetChildren())
        views += dynamic_cast<CWordView*>(child) != nullptr;
    EXPECT_EQ(views, 1);
    // Being a child is not enough: the view also has to be a pane of the dock manager to be given
    // its place in the window.
    EXPECT_TRUE(frame->GetDockManager().GetPane(view).IsOk());
    EXPECT_NE(frame->GetMenuBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "16 words");
    frame->Destroy();
    test::PumpFor(50);
    EXPECT_EQ(boxes.Count(), 0u) << boxes.LastText();
}

TEST_F(MainFrameTest, AMissingDatabaseIsReportedAndNotCreated)
{
    test::CopyTestData(m_data.Path(), {"Kestrone.xslt"});
    WriteApplicationRoot(m_data.Path());
    test::MessageBoxRecorder boxes;
    EXPECT_EQ(TitleOfNewFrame(), "Lexiwheel");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.LastText().find("Kestrone.MDB"), std::string::npos) << boxes.LastText();
    // Opening must not leave an empty database behind, or the next start would find a file and
    // report a different problem.
    EXPECT_FALSE(std::filesystem::exists(m_data / "Kestrone.MDB"));
}

TEST_F(MainFrameTest, AFileThatIsNoDatabaseIsReported)
{
    test::CopyTestData(m_data.Path(), {"Kestrone.xslt"});
    test::WriteFile(m_data / "Kestrone.MDB", "this is not a database, just text that is long enough");
    WriteApplicationRoot(m_data.Path());
    test::MessageBoxRecorder boxes;
    TitleOfNewFrame();
    // Further boxes may follow from the same cause, so the number is left open and just the first
    // must name the reason.
    ASSERT_GE(boxes.Count(), 1u);
    EXPECT_NE(boxes.Boxes().front().text.find("not a database"), std::string::npos) << boxes.Boxes().front().text;
}

TEST_F(MainFrameTest, AMissingStyleSheetIsReportedAndTheWindowStillOpens)
{
    test::CopyTestData(m_data.Path(), {"Kestrone.MDB"});
    WriteApplicationRoot(m_data.Path());
    test::MessageBoxRecorder boxes;
    // A title shows that the frame got through its startup without the style sheet; the single box
    // names the file.
    EXPECT_EQ(TitleOfNewFrame(), "Lexiwheel");
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.LastText().find("Kestrone.xslt"), std::string::npos) << boxes.LastText();
}

} // namespace

TEST_F(MainFrameTest, TheStatusBarCountsTheWordsOfTheDatabase)
{
    test::CopyTestData(m_data.Path(), {"Kestrone.MDB", "Kestrone.xslt"});
    WriteApplicationRoot(m_data.Path());
    test::MessageBoxRecorder boxes;
    EXPECT_EQ(StatusOfNewFrame(), "16 words");
    EXPECT_EQ(boxes.Count(), 0u) << boxes.LastText();
}

TEST_F(MainFrameTest, TheStatusBarNamesADatabaseThatCannotBeOpened)
{
    // No file is copied, so the style sheet is missing as well as the database. That is why the
    // number of boxes is not fixed below.
    WriteApplicationRoot(m_data.Path());
    test::MessageBoxRecorder boxes;
    const wxString status = StatusOfNewFrame();
    EXPECT_TRUE(status.Contains("Kestrone.MDB")) << status;
    // The view's session reports the database; the count adds no box of its own.
    for (const auto& box : boxes.Boxes())
        EXPECT_EQ(box.text.find("Cannot open the word database"), std::string::npos) << box.text;
    EXPECT_GE(boxes.Count(), 1u);
}
