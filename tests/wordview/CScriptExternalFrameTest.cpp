/*
 * Checks that calls made by a page's script arrive at the program's main window and its word view.
 * The fixture registers one CScriptExternal for the application, and its callback asks
 * CFrameExternalTarget for the current target, which depends on the window wxTheApp names as top
 * window. Tests therefore call SetTopWindow before a call that should arrive, then pump events
 * until the effect shows in the view, the session or the stored settings. The last test goes the
 * full way, from script run inside the page to the session.
 */
#include "WordViewFixture.h"

#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/browser/ExternalMethods.h"
#include "foundation/settings/CWindowSection.h"
#include "platform/commands/PrivateMessages.h"
#include "shell/CFrameExternalTarget.h"
#include "shell/CMainFrame.h"
#include "shell/CScriptExternal.h"
#include "study/CWordView.h"
#include "support/Pump.h"

#include <wx/app.h>
#include <wx/frame.h>

namespace {

/// The program's main window with the script object every page reaches.
class ScriptObjectTest : public test::WordViewTest {
protected:
    void SetUp() override
    {
        WordViewTest::SetUp();
        CCustomControlSite::SetApplicationExternal(&m_external);
        m_frame = new CMainFrame;
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->SetSize(100, 80, 720, 420);
        m_frame->Show();
        m_frame->Bind(UM_SEARCH_SELECTION, [this](wxCommandEvent& event) { m_searches.push_back(event.GetInt()); });
        test::PumpFor(100);
    }
    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion, so events are pumped to finish that
        // while the registered script object still exists. The registration is cleared afterwards
        // because it points at a member of this fixture.
        wxTheApp->SetTopWindow(nullptr);
        if (m_frame)
            m_frame->Destroy();
        test::PumpFor(50);
        CCustomControlSite::SetApplicationExternal(nullptr);
        WordViewTest::TearDown();
    }
    bool Call(const char* name, const std::vector<ScriptValue>& args = {})
    {
        // The name must be a known one, since the entry found is used directly.
        const bool ran = m_external.Invoke(ExternalMethods::FindByName(name)->dispId, args);
        test::PumpFor(50);
        return ran;
    }
    static ScriptValue Int(int value)
    {
        ScriptValue v;
        v.type = ScriptValue::Type::Int;
        v.intValue = value;
        return v;
    }
    CWordView& View() { return *m_frame->GetView(); }
    CHtmlBrowserCtrl& Browser() { return *View().GetBrowser(); }
    std::string Word() { return View().GetCurrentWord(); }

    // Declared before m_external, whose callback uses it, so that it is destroyed later.
    CFrameExternalTarget m_target;
    CScriptExternal m_external{[this] { return m_target.Current(); }};
    CMainFrame* m_frame = nullptr;
    std::vector<int> m_searches;
};

} // namespace

TEST_F(ScriptObjectTest, CallsBeforeTheFrameIsTheMainWindowDoNothing)
{
    // wx takes the first window made for the main window until one is named; here another is.
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    wxTheApp->SetTopWindow(other);
    // The return value does not tell whether the frame was reached: it is true here although
    // nothing changes.
    EXPECT_TRUE(Call("OnGotoWordNext"));
    EXPECT_TRUE(Call("OnDoubleClickMWDict"));
    EXPECT_EQ(Word(), "");
    EXPECT_TRUE(m_searches.empty());
    other->Destroy();
}

TEST_F(ScriptObjectTest, CallsReachTheFrameAndItsView)
{
    wxTheApp->SetTopWindow(m_frame);
    ASSERT_TRUE(Call("OnGotoWordNext"));
    ASSERT_TRUE(test::PumpUntil([&] { return Word() == "abate"; }, 3000)) << Word();
    Call("OnGotoWordPrevious");
    EXPECT_TRUE(test::PumpUntil([&] { return Word() == "laconic"; }, 3000)) << Word();

    CStudySession& session = View().GetSession();
    const bool automatic = session.GetAutoNavigation();
    Call("Pause");
    EXPECT_TRUE(test::PumpUntil([&] { return session.GetAutoNavigation() != automatic; }, 2000));
    Call("Resume");
    EXPECT_TRUE(test::PumpUntil([&] { return session.GetAutoNavigation() == automatic; }, 2000))
        << "the same switch, back as it was";

    View().GetPage().SetDifficultySelect(4);
    Call("DifficultyLevelChanged");
    EXPECT_EQ(session.GetCurrentRecord().GetDifficulty(), 4);

    Call("OnDoubleClickBarron");
    EXPECT_EQ(m_searches, std::vector<int>{WK_BARRON});

    // Away from the display's edges, which a drag never crosses.
    m_frame->Move(100, 100);
    test::PumpUntil([&] { return m_frame->GetPosition() == wxPoint(100, 100); }, 1000);
    const wxRect before = m_frame->GetRect();
    ASSERT_TRUE(Call("OnDragging", {Int(5), Int(-2)}));
    test::PumpUntil([&] { return m_frame->GetPosition() != before.GetPosition(); }, 1000);
    EXPECT_EQ(m_frame->GetPosition(), before.GetPosition() + wxPoint(5, -2));
    const WindowRect stored = CWindowSection(WK_MAIN).ReadRect();
    // The right and bottom of a wxRect are the last pixels inside, those of a WindowRect are one
    // past them. For a frame 720 wide at x = 100, GetRight() is 819, so the moved right edge is
    // 819 + 1 + 5 = 825. Downwards the sum is + 1 - 2, hence the - 1.
    EXPECT_EQ(stored, (WindowRect{before.x + 5, before.y - 2, before.GetRight() + 6, before.GetBottom() - 1}));
}

TEST_F(ScriptObjectTest, AFrameBeingDestroyedIsNotReached)
{
    wxTheApp->SetTopWindow(m_frame);
    m_frame->Destroy();
    // Invoke is used directly because Call pumps events, which would let the queued deletion run.
    // At this point the frame is still the top window but already on its way out.
    EXPECT_TRUE(m_external.Invoke(12371, {}));
    EXPECT_TRUE(m_external.Invoke(12345, {}));
    // Keeps TearDown from destroying the frame a second time.
    m_frame = nullptr;
    test::PumpFor(50);
}

TEST_F(ScriptObjectTest, TheWordPageReachesOnlyTheMethodsOfItsView)
{
    const std::set<int> allowed = CWordView::PageMethods();
    for (const char* name : {"DifficultyLevelChanged", "OnOutputSettingTinyMode", "ToggleWindowMode", "OnDragging",
                             "OnGotoWordPrevious", "OnGotoWordNext", "OnPronounce", "Pause", "Resume"})
        EXPECT_EQ(allowed.count(ExternalMethods::FindByName(name)->dispId), 1u) << name;
    // Together with the nine names checked above, the size shows that no other method is in the
    // set.
    EXPECT_EQ(allowed.size(), 9u);
    for (int id : allowed)
        EXPECT_TRUE(Browser().GetSite().IsMethodAllowed(id)) << id;
    for (const auto& method : ExternalMethods::All()) {
        if (!allowed.count(method.dispId)) {
            EXPECT_FALSE(Browser().GetSite().IsMethodAllowed(method.dispId)) << method.name;
        }
    }

    // Through the page's own script: the difficulty picked in the page reaches the session,
    // a reference window's double click does not.
    wxTheApp->SetTopWindow(m_frame);
    Call("OnGotoWordNext");
    ASSERT_TRUE(test::PumpUntil([&] { return Word() == "abate"; }, 3000)) << Word();
    ASSERT_EQ(WaitFor(Browser(), "String(!!document.getElementById('Difficulty'))", "true"), "true");
    // Setting selectedIndex from script fires no change event, so DifficultyPicked is called
    // explicitly. It comes after the refused call, which shows that the refusal does not stop the
    // script.
    Browser().ExecScript("document.getElementById('Difficulty').selectedIndex = 3;"
                         "window.external.OnDoubleClickTaisha(); DifficultyPicked();",
                         "JAVASCRIPT");
    EXPECT_TRUE(test::PumpUntil([&] { return View().GetSession().GetCurrentRecord().GetDifficulty() == 3; }, 3000));
    // Gives a wrongly delivered search time to arrive before the list is checked.
    test::PumpFor(100);
    EXPECT_TRUE(m_searches.empty());
}
