/*
 * Drives the main window with commands, messages and a close request, then compares the session,
 * the page and the recorded message boxes with the expected state. A test writes its settings
 * first and then calls Open, because start-up acts on them. Command and Checked go through the
 * frame's event handling, and Text reads the page back through the browser. Effects that arrive
 * through the event loop are pumped for before they are checked.
 */
#include "WordViewFixture.h"

#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/CStartupSection.h"
#include "foundation/settings/CTimeIntervalSection.h"
#include "platform/commands/CommandIds.h"
#include "platform/commands/PrivateMessages.h"
#include "shell/CFrameMenu.h"
#include "shell/CMainFrame.h"
#include "study/CWordView.h"
#include "support/Pump.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/weakref.h>

namespace {

// The frame is held as a plain pointer. A test that destroys or closes it must set m_frame back to
// null, or TearDown would call Destroy on a deleted window.
class WordViewFrameTest : public test::WordViewTest {
protected:
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        // Destroy only schedules a top-level window for deletion, so events must run before the
        // base fixture is torn down.
        test::PumpFor(30);
        WordViewTest::TearDown();
    }

    /// Opens the main window and lets its start-up tasks run.
    void Open()
    {
        m_frame = new CMainFrame;
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->Show();
        test::PumpFor(100);
    }
    CWordView& View() { return *m_frame->GetView(); }
    CStudySession& Session() { return View().GetSession(); }
    CHtmlBrowserCtrl& Browser() { return *View().GetBrowser(); }
    std::string Text(const std::string& id) { return TextOf(Browser(), id); }

    /// Sends the command to the frame, as its menu does.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, cmd::WxId(id));
        event.SetEventObject(m_frame);
        EXPECT_TRUE(m_frame->ProcessWindowEvent(event)) << id;
    }
    bool Checked(int id)
    {
        // GetSetChecked is true only if an update handler called Check, so a false result means
        // either unchecked or that no handler gave an answer.
        wxUpdateUIEvent event(cmd::WxId(id));
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
        return event.GetSetChecked() && event.GetChecked();
    }

    CMainFrame* m_frame = nullptr;
};

TEST_F(WordViewFrameTest, StudyKeysStandForTheirCommands)
{
    // Command 0 stands for a combination without a shortcut. Modifiers must match exactly:
    // Ctrl+Left goes back in the history, while Shift+Left gives 0. Keypad keys have codes of
    // their own.
    const struct {
        int key;
        int modifiers;
        int command;
    } keys[] = {{WXK_LEFT, wxMOD_NONE, cmd::ID_PREVIOUS_WORD},       {WXK_RIGHT, wxMOD_NONE, cmd::ID_NEXT_WORD},
                {WXK_LEFT, wxMOD_CONTROL, cmd::ID_HISTORY_BACKWARD}, {WXK_RIGHT, wxMOD_CONTROL, cmd::ID_HISTORY_FORWARD},
                {WXK_UP, wxMOD_NONE, cmd::ID_INCREASE_DIFFICULTY},   {WXK_DOWN, wxMOD_NONE, cmd::ID_DECREASE_DIFFICULTY},
                {WXK_DELETE, wxMOD_NONE, cmd::ID_DELETE_WORD},       {WXK_F3, wxMOD_NONE, cmd::ID_AUTO_NAVIGATION},
                {WXK_F4, wxMOD_NONE, cmd::ID_FILTER},                {WXK_F5, wxMOD_NONE, cmd::ID_PRONOUNCE},
                {WXK_F8, wxMOD_NONE, cmd::ID_NEW_WORD},              {WXK_F9, wxMOD_NONE, cmd::ID_RANDOM_SEQUENCE},
                {WXK_LEFT, wxMOD_SHIFT, 0},                          {WXK_UP, wxMOD_CONTROL, 0},
                {'A', wxMOD_NONE, 0},                                {WXK_RETURN, wxMOD_NONE, 0},
                {WXK_NUMPAD_LEFT, wxMOD_NONE, cmd::ID_PREVIOUS_WORD}, {WXK_NUMPAD_DOWN, wxMOD_NONE, cmd::ID_DECREASE_DIFFICULTY},
                {WXK_NUMPAD_DELETE, wxMOD_NONE, cmd::ID_DELETE_WORD}, {WXK_F3, wxMOD_SHIFT, 0},
                {WXK_F6, wxMOD_NONE, 0}};
    for (const auto& k : keys)
        EXPECT_EQ(CFrameMenu::TranslateAccel(k.key, k.modifiers), k.command) << k.key << " " << k.modifiers;
}

// The browser is made before the view has a size; the view's sizing must reach it.
TEST_F(WordViewFrameTest, TheBrowserFillsTheViewAsTheWindowIsShownAndResized)
{
    Open();
    const wxSize sizes[] = {m_frame->GetSize(), wxSize(900, 600), wxSize(500, 300)};
    for (const wxSize& size : sizes) {
        m_frame->SetSize(size);
        // Size events may arrive late, hence the wait of up to two seconds. The width check keeps
        // two tiny or empty rectangles from counting as a match.
        EXPECT_TRUE(test::PumpUntil([&] {
            return Browser().GetRect() == wxRect(View().GetClientSize()) && View().GetClientSize().x > 100;
        }, 2000)) << size.x << "x" << size.y << ": browser " << Browser().GetSize().x << "x" << Browser().GetSize().y
                  << ", view " << View().GetClientSize().x << "x" << View().GetClientSize().y;
    }
}

TEST_F(WordViewFrameTest, NextAndPreviousThroughTheFrameMoveTheSessionAndThePage)
{
    SetBrowseWord("abate");
    Open();
    EXPECT_EQ(Session().GetMode(), modeNone);
    // The history steps follow the order in which words were shown, not the list. After abhor,
    // maize, abhor, one step backward gives maize and one forward returns to abhor; the last
    // Previous goes by the list to abate.
    const struct {
        int command;
        const char* word;
    } steps[] = {{cmd::ID_NEXT_WORD, "abhor"},       {cmd::ID_NEXT_WORD, "maize"},
                 {cmd::ID_PREVIOUS_WORD, "abhor"},   {cmd::ID_HISTORY_BACKWARD, "maize"},
                 {cmd::ID_HISTORY_FORWARD, "abhor"}, {cmd::ID_PREVIOUS_WORD, "abate"}};
    for (const auto& step : steps) {
        Command(step.command);
        EXPECT_EQ(View().GetCurrentWord(), step.word) << step.command;
        EXPECT_EQ(Text("word"), step.word) << step.command;
    }
    // No browse command was sent: the first Next took the session from no mode into browse mode.
    EXPECT_EQ(Session().GetMode(), modeBrowse);
    EXPECT_TRUE(Checked(cmd::ID_BROWSE_WORDS));
    EXPECT_FALSE(Checked(cmd::ID_LEARN_NEW_WORDS));
    EXPECT_EQ(m_frame->GetTitle(), "Lexiwheel -- Short");
    EXPECT_EQ(m_boxes.Count(), 0u) << m_boxes.LastText();
}

TEST_F(WordViewFrameTest, AModeCommandTogglesItsModeAndSwitchesFromAnother)
{
    Open();
    Command(cmd::ID_BROWSE_WORDS);
    EXPECT_EQ(Session().GetMode(), modeBrowse);
    Command(cmd::ID_LEARN_NEW_WORDS);
    EXPECT_EQ(Session().GetMode(), modeLearn);
    EXPECT_TRUE(Checked(cmd::ID_LEARN_NEW_WORDS));
    EXPECT_EQ(Text("word"), "laconic");
    Command(cmd::ID_LEARN_NEW_WORDS);
    EXPECT_EQ(Session().GetMode(), modeNone);
    EXPECT_FALSE(Checked(cmd::ID_LEARN_NEW_WORDS));
    EXPECT_EQ(Text("kestrone"), "null");
}

TEST_F(WordViewFrameTest, TheTestCommandIsCheckedWhileTheSessionIsLocked)
{
    SetBrowseWord("abate");
    Open();
    EXPECT_FALSE(Checked(cmd::ID_TEST));
    // The session opened in no mode but reports browse mode once locked, and the refused learn
    // command has to leave it so.
    Session().Lock();
    EXPECT_TRUE(Checked(cmd::ID_TEST));
    // Locked, the mode commands change nothing.
    Command(cmd::ID_LEARN_NEW_WORDS);
    EXPECT_EQ(Session().GetMode(), modeBrowse);
    Session().Unlock();
    EXPECT_FALSE(Checked(cmd::ID_TEST));
}

TEST_F(WordViewFrameTest, StartUpEntersLearnModeOnlyWhenAskedTo)
{
    for (bool direct : {false, true}) {
        CStartupSection startup;
        startup.WriteDWORD(CStartupSection::EbbinghausReminder, 0);
        startup.WriteDWORD(CStartupSection::DirectToLearnMode, direct ? 1 : 0);
        Open();
        EXPECT_EQ(Session().GetMode(), direct ? modeLearn : modeNone) << direct;
        EXPECT_EQ(Text("word"), direct ? "laconic" : "null");
        m_frame->Destroy();
        // Cleared so that TearDown does not destroy this frame again. The pumping lets the old
        // window go before the next round opens another.
        m_frame = nullptr;
        test::PumpFor(50);
    }
}

TEST_F(WordViewFrameTest, TheStudyTimerMovesOnThroughTheFrame)
{
    // An interval of 2 starts as two stars. One goes, then the word changes from laconic to abate,
    // each step within its own wait of 1.8 seconds.
    CTimeIntervalSection().WriteDWORD(CTimeIntervalSection::Learn, 2);
    CStartupSection().WriteDWORD(CStartupSection::DirectToLearnMode, 1);
    Open();
    ASSERT_EQ(Text("word"), "laconic");
    EXPECT_EQ(Text("status"), "**");
    EXPECT_TRUE(test::PumpUntil([&] { return Text("status") == "*"; }, 1800));
    EXPECT_TRUE(test::PumpUntil([&] { return View().GetCurrentWord() == "abate"; }, 1800));
    EXPECT_EQ(Text("word"), "abate");
    // Switched off, it stays.
    Command(cmd::ID_AUTO_NAVIGATION);
    EXPECT_FALSE(Checked(cmd::ID_AUTO_NAVIGATION));
    // Longer than the whole interval, so a running timer would have moved on to abhor.
    test::PumpFor(2300);
    EXPECT_EQ(View().GetCurrentWord(), "abate");
}

TEST_F(WordViewFrameTest, ExplanationDelayFlipsTheSettingAndHidesTheExplanation)
{
    CStartupSection().WriteDWORD(CStartupSection::DirectToLearnMode, 1);
    Open();
    const std::string visibility = "document.getElementById('explanation').style.visibility";
    for (bool delayed : {true, false}) {
        Command(cmd::ID_DELAYED_EXPLANATION);
        EXPECT_EQ(CTimeIntervalSection().ReadDWORD(CTimeIntervalSection::DelayedExplanation), delayed ? 1u : 0u);
        EXPECT_EQ(Checked(cmd::ID_DELAYED_EXPLANATION), delayed);
        EXPECT_EQ(Eval(Browser(), visibility), delayed ? "hidden" : "inherit");
    }
}

TEST_F(WordViewFrameTest, TheSearchBoxKeepsWhatWasTypedForWordsFound)
{
    SetBook("All");
    SetBrowseWord("abate");
    Open();
    auto* box = new wxComboBox(m_frame, wxID_ANY);
    box->Append("O'CLOCK");
    View().SetSearchBox(box);
    // Entries and boxes are running totals. The search for o'clock matches the entry O'CLOCK and
    // adds nothing, naïve makes it 2 and 100% makes it 3. The unknown zzzzqq raises the one
    // message box and leaves the word at 100%; an empty search changes nothing.
    const struct {
        const char* typed;
        const char* shown;
        unsigned entries;
        size_t boxes;
    } searches[] = {{"o'clock", "o'clock", 1, 0}, {"naïve", "naïve", 2, 0}, {"naïve", "naïve", 2, 0},
                    {"100%", "100%", 3, 0},       {"zzzzqq", "100%", 3, 1}, {"", "100%", 3, 1},
                    // The list keeps the typed word without the blanks around it; case does not count.
                    {" naïve ", "naïve", 3, 1},   {"  LACONIC\t", "laconic", 4, 1}};
    for (const auto& s : searches) {
        box->SetValue(wxString::FromUTF8(s.typed));
        wxCommandEvent event(UM_SEARCH_WORD);
        View().GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(View().GetCurrentWord(), s.shown) << s.typed;
        EXPECT_EQ(box->GetCount(), s.entries) << s.typed;
        EXPECT_EQ(m_boxes.Count(), s.boxes) << s.typed << ": " << (m_boxes.Count() ? m_boxes.LastText() : "");
        // The edit field stays as typed, outer blanks included, although the list entry is
        // trimmed.
        EXPECT_EQ(box->GetValue(), wxString::FromUTF8(s.typed));
    }
    EXPECT_EQ(box->GetString(1), wxString::FromUTF8("naïve"));
    EXPECT_EQ(box->GetString(2), "100%");
    EXPECT_EQ(box->GetString(3), "LACONIC");
    EXPECT_EQ(Text("word"), "laconic");
}

TEST_F(WordViewFrameTest, CommandsAndACloseDuringAWaitRunAfterItInOrder)
{
    SetBrowseWord("abate");
    Open();
    Command(cmd::ID_BROWSE_WORDS);
    ASSERT_EQ(Text("word"), "abate");
    std::string wordAtClose;
    // Skip passes the event on to the frame's own close handling, which the wait for its deletion
    // depends on.
    m_frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        wordAtClose = View().GetCurrentWord();
        event.Skip();
    });
    // Queued now, they reach the frame while the view waits for the page's difficulty list.
    wxQueueEvent(m_frame, new wxCommandEvent(wxEVT_MENU, cmd::WxId(cmd::ID_NEXT_WORD)));
    wxQueueEvent(m_frame, new wxCommandEvent(wxEVT_MENU, cmd::WxId(cmd::ID_NEXT_WORD)));
    std::string wordAtMessage;
    // Bound last, this handler runs first, and as it does not call Skip the message ends here. The
    // search for abhor is not carried out and cannot change the word seen at the close.
    m_frame->Bind(UM_SEARCH_LINK_WORD, [&](wxCommandEvent&) { wordAtMessage = View().GetCurrentWord(); });
    um::Post(m_frame, UM_SEARCH_LINK_WORD, 0, "abhor");
    m_frame->CallAfter([frame = m_frame] { frame->Close(); });
    // Events are handled while this call waits, so the queued items could slip in; they must be
    // held back until it returns.
    View().DifficultyLevelChanged();
    EXPECT_EQ(View().GetCurrentWord(), "abate") << "a command ran inside the wait";
    EXPECT_TRUE(wordAtMessage.empty()) << "a message to the frame ran inside the wait";
    EXPECT_TRUE(wordAtClose.empty()) << "the frame closed inside the wait";

    // The weak reference turns null when the frame is deleted, which marks the end of the close.
    // The two Next commands lead from abate over abhor to maize, so reading maize in both handlers
    // proves that they ran after the commands.
    const wxWeakRef<wxFrame> frame(m_frame);
    ASSERT_TRUE(test::PumpUntil([&] { return !frame; }, 5000));
    m_frame = nullptr;
    EXPECT_EQ(wordAtMessage, "maize");
    EXPECT_EQ(wordAtClose, "maize");
    EXPECT_EQ(m_boxes.Count(), 0u) << m_boxes.LastText();
}

TEST_F(WordViewFrameTest, EachWordShownTellsTheFrameOnce)
{
    SetBrowseWord("abate");
    Open();
    std::vector<std::string> told;
    m_frame->Bind(UM_CURRENT_WORD_CHANGED, [&](wxCommandEvent& event) {
        told.push_back(View().GetCurrentWord());
        event.Skip();
    });
    // Each list holds the notices so far. Raising the difficulty keeps abhor and adds none, and
    // the second browse command switches the mode off without showing a word.
    const struct {
        int command;
        std::vector<std::string> told;
    } steps[] = {{cmd::ID_BROWSE_WORDS, {"abate"}},
                 {cmd::ID_NEXT_WORD, {"abate", "abhor"}},
                 {cmd::ID_INCREASE_DIFFICULTY, {"abate", "abhor"}},
                 {cmd::ID_PREVIOUS_WORD, {"abate", "abhor", "abate"}},
                 {cmd::ID_BROWSE_WORDS, {"abate", "abhor", "abate"}}};
    for (const auto& step : steps) {
        Command(step.command);
        // Gives late notices time to arrive, so a second one for the same word would show in the
        // list.
        test::PumpFor(30);
        EXPECT_EQ(told, step.told) << step.command;
    }
}

} // namespace
