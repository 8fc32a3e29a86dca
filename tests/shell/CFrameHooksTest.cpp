/*
 * Checks how the main frame passes commands, posted messages and key presses on to windows it
 * knows only through CFrameHooks. The fixture builds a real frame on test data; hooks write to a
 * shared log, and a fake window takes the place of the Redbook window. A tool window counts as
 * open while it is in the frame's group, which is why the opening hook has to add it there. Posted
 * messages arrive only while the event loop is pumped, so a test pumps before it looks at the
 * result. The check of stored window rectangles needs no frame.
 */
#include "shell/CMainFrame.h"
#include "shell/CWndSnapper.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/CommandIds.h"
#include "platform/commands/PrivateMessages.h"
#include "study/CWordView.h"
#include "shell/FrameCommands.h"
#include "support/Pump.h"
#include "support/SettingsRootTest.h"
#include "wndgroup/FakeTopWindow.h"
#include "wordview/WordViewFixture.h"

#include <string>

#include <wx/textctrl.h>
#include <vector>

namespace {

/// A frame on the test data with no hooks set; the test sets the ones it needs.
class FrameHooksTest : public test::WordViewTest {
protected:
    // The browse word is stored before the frame is built; the key test at the end relies on
    // browsing starting at "abate".
    void SetUp() override
    {
        WordViewTest::SetUp();
        SetBrowseWord("abate");
        m_frame = new CMainFrame;
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->Show();
        test::PumpFor(50);
    }
    // Order matters here. The group refers to m_window, so the window leaves it before the frame
    // goes. Destroy merely schedules the deletion of a top-level window, and the pump lets it
    // happen before the base class clears up what the frame was working on. Without a frame, as
    // after a failed base SetUp, just the base part runs.
    void TearDown() override
    {
        if (!m_frame)
            return WordViewTest::TearDown();
        m_frame->GetGroup().RemoveById(WK_REDBOOK);
        m_frame->Destroy();
        test::PumpFor(30);
        WordViewTest::TearDown();
    }

    bool Enabled(int command) { return test::CommandEnabled(*m_frame, command); }
    void Command(int command) { test::RunCommand(*m_frame, command); }

    /// Redbook hooks that log what they are asked and, when opening, join the group.
    CFrameHooks::ToolWindow RedbookHooks()
    {
        // The lambdas capture the fixture, so the frame holding them must be gone before the
        // fixture is; TearDown sees to that.
        CFrameHooks::ToolWindow hooks;
        // Logs the command number and then joins the group. Without joining, the frame would take
        // the window as closed: a second command would open it again and refreshes would not reach
        // it.
        hooks.open = [this](int command) {
            m_log.push_back("open " + std::to_string(command));
            m_frame->GetGroup().Add(WK_REDBOOK, &m_window, false);
        };
        hooks.refresh = [this] { m_log.push_back("refresh"); };
        hooks.displaySettings = [this] { m_log.push_back("settings"); };
        hooks.selectedText = [] { return std::string("naïve"); };
        return hooks;
    }

    CMainFrame* m_frame = nullptr;
    test::FakeTopWindow m_window{"redbook", {0, 0, 10, 10}};
    // Holds hook calls in the order they came, for example "open 32793" and then "refresh", so a
    // test can compare the whole sequence at once.
    std::vector<std::string> m_log;
};

TEST_F(FrameHooksTest, CommandsOfWindowsNotBuiltHereAreDisabledUntilTheirHookIsSet)
{
    const int commands[] = {cmd::ID_REDBOOK,         cmd::ID_DREYE,          cmd::ID_DOWNLOAD,
                            cmd::ID_TEST_CN_TO_EN,   cmd::ID_TEST,           cmd::ID_DRILL_SENTENCE,
                            cmd::ID_DRILL,           cmd::ID_DISPLAY_REDBOOK, cmd::ID_MEMAID_FILTER,
                            cmd::ID_SAMPLE_QUESTION_FILTER};
    for (int command : commands)
        EXPECT_FALSE(Enabled(command)) << command;
    for (int command : {cmd::ID_OPTIONS, cmd::ID_BOOK_MANAGEMENT, cmd::ID_HELP_CONTENT, cmd::ID_VISIT_WEBSITE,
                        cmd::ID_TOOLBAR_CUSTOMIZE, cmd::ID_TOOLBAR_TASK, cmd::ID_ENTER_MINI_MODE})
        EXPECT_TRUE(Enabled(command)) << command;

    CFrameHooks& hooks = m_frame->GetHooks();
    // An opening function alone is enough to enable the commands of a window; the other three
    // hooks stay empty.
    hooks.SetToolWindow(WK_WORDTEST, {[](int) {}, {}, {}, {}});
    // Returns false on purpose: the command is enabled because the hook is set, whatever the hook
    // would answer.
    hooks.memAidFilter = [] { return false; };
    for (int command : {cmd::ID_TEST_CN_TO_EN, cmd::ID_TEST, cmd::ID_MEMAID_FILTER})
        EXPECT_TRUE(Enabled(command)) << command;
    // Hooks belong to one window kind, so setting those of the word test must leave Redbook
    // disabled.
    EXPECT_FALSE(Enabled(cmd::ID_REDBOOK));
}

TEST_F(FrameHooksTest, AToolWindowOpensOnceAndItsDisplaySettingsOnlyWhileItIsOpen)
{
    m_frame->GetHooks().SetToolWindow(WK_REDBOOK, RedbookHooks());
    EXPECT_TRUE(Enabled(cmd::ID_REDBOOK));
    EXPECT_FALSE(Enabled(cmd::ID_DISPLAY_REDBOOK));
    // Four commands give two log entries. The first finds no open window and does nothing, the
    // second opens it, the third finds it open already, and the last reaches its display settings.
    Command(cmd::ID_DISPLAY_REDBOOK);
    Command(cmd::ID_REDBOOK);
    Command(cmd::ID_REDBOOK);
    EXPECT_TRUE(Enabled(cmd::ID_DISPLAY_REDBOOK));
    Command(cmd::ID_DISPLAY_REDBOOK);
    EXPECT_EQ(m_log, (std::vector<std::string>{"open 32793", "settings"}));
}

TEST_F(FrameHooksTest, TheWordTestAndDrillingOpenersLearnWhichCommandAskedForThem)
{
    std::vector<int> asked;
    // One opener serves several commands and can tell them apart just by the number it gets.
    // Neither opener here joins the group, so the windows never count as open and all eight
    // commands call through; an opener that joined would be called once.
    m_frame->GetHooks().SetToolWindow(WK_WORDTEST, {[&](int command) { asked.push_back(command); }, {}, {}, {}});
    m_frame->GetHooks().SetToolWindow(WK_DRILLING, {[&](int command) { asked.push_back(command); }, {}, {}, {}});
    const int commands[] = {cmd::ID_TEST_CN_TO_EN, cmd::ID_TEST_EN_TO_CN, cmd::ID_TEST_PRON_TO_CN, cmd::ID_TEST,
                            cmd::ID_DRILL_ANTONYM, cmd::ID_DRILL_ANALOGY, cmd::ID_DRILL_SENTENCE, cmd::ID_DRILL};
    for (int command : commands)
        Command(command);
    EXPECT_EQ(asked, std::vector<int>(std::begin(commands), std::end(commands)));
}

TEST_F(FrameHooksTest, MessagesReachTheOpenToolWindowsOnly)
{
    m_frame->GetHooks().SetToolWindow(WK_REDBOOK, RedbookHooks());
    // Nothing open: a changed word refreshes nothing and a selection searches nothing.
    um::Post(m_frame, UM_CURRENT_WORD_CHANGED);
    // The last argument says which window kind should search the selection. That window is closed,
    // so the message must have no effect.
    um::Post(m_frame, UM_SEARCH_SELECTION, WK_REDBOOK);
    // Without this pump the messages would still be queued, and the empty log would prove nothing.
    test::PumpFor(50);
    EXPECT_TRUE(m_log.empty());

    Command(cmd::ID_REDBOOK);
    um::Post(m_frame, UM_CURRENT_WORD_CHANGED);
    test::PumpFor(50);
    EXPECT_EQ(m_log, (std::vector<std::string>{"open 32793", "refresh"}));
}

TEST_F(FrameHooksTest, ACrossReferenceWordIsSearched)
{
    um::Post(m_frame, UM_SEARCH_LINK_WORD, 0, wxString::FromUTF8("maize"));
    // The message is handled some time after posting, so the word is polled for up to three
    // seconds instead of being compared straight away.
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->GetView()->GetCurrentWord() == "maize"; }, 3000));
    EXPECT_EQ(m_boxes.Count(), 0u) << m_boxes.LastText();
}

TEST_F(FrameHooksTest, TheWebSiteOpensInTheUsersBrowser)
{
    std::vector<std::string> opened;
    // Takes the place of the real launcher, so no browser starts during the test. The launcher is
    // shared by the whole class and refers to a local vector, so it must be reset before this test
    // returns; that is done ahead of the assertion, which could leave early.
    CHtmlBrowserCtrl::SetBrowserLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Command(cmd::ID_VISIT_WEBSITE);
    CHtmlBrowserCtrl::SetBrowserLauncher({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().rfind("https://", 0), 0u) << opened.front();
}

TEST(FramePlacementTest, AStoredRectangleIsUsedOnlyWhenItLiesOnTheDesktop)
{
    const WindowRect desktop{0, 0, 1280, 1024};
    const WindowRect fallback = CMainFrame::kDefaultRect;
    // A stored rectangle is kept when it has a width and a height, its left and top are not
    // negative, and they do not exceed the desktop's right and bottom edges. The limits count as
    // inside: left 1280 is kept and 1281 is not, top 1024 is kept and 1025 is not. The right edge
    // may lie beyond the desktop, as 2000 does.
    const struct {
        WindowRect stored;
        bool kept;
    } cases[] = {
        {{100, 50, 820, 470}, true},    {{-5, 0, 715, 420}, false},     {{0, -1, 720, 419}, false},
        {{0, 0, 2000, 420}, true},      {{1280, 0, 1500, 100}, true},   {{1281, 0, 1500, 100}, false},
        {{0, 1024, 200, 1100}, true},   {{0, 1025, 200, 1100}, false},  {{0, 0, 0, 0}, false},
        {{10, 10, 10, 200}, false},     {{10, 200, 300, 200}, false},
    };
    for (const auto& c : cases) {
        const WindowRect got = CWndSnapper::CheckedPlacement(c.stored, desktop, fallback);
        EXPECT_EQ(got, c.kept ? c.stored : fallback) << c.stored;
    }
}

} // namespace

namespace {

// Goes through wxWidgets' list of top-level windows and takes the first shown one whose label
// starts with the help title. Hidden windows are passed over, and nullptr means that no help is on
// screen.
wxTopLevelWindow* HelpWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown() && window->GetLabel().StartsWith("Lexiwheel Help"))
            return dynamic_cast<wxTopLevelWindow*>(window);
    return nullptr;
}

TEST_F(FrameHooksTest, HelpShowsTheBookOfTheDataFolderOrSaysItIsMissing)
{
    Command(cmd::ID_HELP_CONTENT);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("Kestrone.htb"), std::string::npos) << m_boxes.LastText();
    EXPECT_EQ(HelpWindow(), nullptr);

    // Copies the book in while the frame is running, so the earlier failure must not be
    // remembered: the same command has to look again. The box count stays at 1 afterwards.
    std::filesystem::copy_file(LW_HELP_BOOK, m_data / "Kestrone.htb");
    Command(cmd::ID_HELP_CONTENT);
    ASSERT_TRUE(test::PumpUntil([] { return HelpWindow() != nullptr; }, 3000));
    // The page is read as HTML: its title names the window.
    EXPECT_TRUE(test::PumpUntil([] { return HelpWindow()->GetTitle() == "Lexiwheel Help: Lexiwheel"; }, 3000))
        << HelpWindow()->GetTitle();
    EXPECT_EQ(m_boxes.Count(), 1u) << m_boxes.LastText();
    // Closes without the window being able to refuse, and the pump then lets it be deleted before
    // the frame is torn down.
    HelpWindow()->Close(true);
    test::PumpFor(50);
}

} // namespace

namespace {

TEST_F(FrameHooksTest, ATextEntryWithTheFocusKeepsCaretAndEditingKeysWhileFunctionKeysStayCommands)
{
    Command(cmd::ID_BROWSE_WORDS);
    ASSERT_EQ(m_frame->GetView()->GetCurrentWord(), "abate");
    // Needs no real keyboard focus, because TranslateKey is given the focused window as an
    // argument.
    auto* entry = new wxTextCtrl(m_frame, wxID_ANY, "o'clock");
    // The last column is what TranslateKey must return: true when the frame took the key as a
    // command, false when it is left to the text entry.
    const struct {
        int key;
        int modifiers;
        bool command;
    } keys[] = {{WXK_RIGHT, wxMOD_NONE, false},   {WXK_LEFT, wxMOD_NONE, false},  {WXK_UP, wxMOD_NONE, false},
                {WXK_DOWN, wxMOD_NONE, false},    {WXK_DELETE, wxMOD_NONE, false}, {WXK_LEFT, wxMOD_CONTROL, false},
                {WXK_RIGHT, wxMOD_CONTROL, false}, {WXK_F3, wxMOD_NONE, true},     {WXK_F3, wxMOD_NONE, true}};
    for (const auto& k : keys)
        EXPECT_EQ(m_frame->TranslateKey(k.key, k.modifiers, entry), k.command) << k.key;
    // Right and Left were among the keys, so an unchanged word shows that they were not carried
    // out as commands on the side.
    EXPECT_EQ(m_frame->GetView()->GetCurrentWord(), "abate");
    // Anywhere else Right is the next word.
    EXPECT_TRUE(m_frame->TranslateKey(WXK_RIGHT, wxMOD_NONE, m_frame->GetView()));
    EXPECT_EQ(m_frame->GetView()->GetCurrentWord(), "abhor");
    EXPECT_EQ(m_boxes.Count(), 0u) << m_boxes.LastText();
    entry->Destroy();
}

} // namespace
