// The reference windows as the user meets them in the running program: the main window with its
// hooks filled, a window manager, real key presses and clicks on the menus.
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/CWindowSection.h"
#include "foundation/settings/WindowKind.h"
#include "platform/commands/CommandIds.h"
#include "platform/text/StringTable.h"
#include "reference/CReferenceCatalog.h"
#include "reference/CReferenceWindows.h"
#include "reference/CReferenceWnd.h"
#include "shell/CMainFrame.h"
#include "study/CWordView.h"
#include "support/Pump.h"
#include "support/WindowManager.h"
#include "ReferenceFixture.h"
#include "wordview/WordViewFixture.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/webview.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct MenuPath {
    int kind;
    const char* menuKey; ///< the menu's mnemonic, pressed with Alt
    int command;
    const char* shownForAbhor; ///< on the page for the first word of the book "Short" browsed
    const char* shownForMaize; ///< after Right
};

const MenuPath kPaths[] = {
    {WK_MWDICT, "d", cmd::ID_MWDICT, "find repugnant", "tall annual cereal grass"},
    {WK_MWTHES, "d", cmd::ID_MWTHES, "loathe, abominate", "corn, Indian corn"},
    {WK_MEMAID, "d", cmd::ID_MEMAID, "abscond", "<body scroll=\"no\"></body>"},
    {WK_DREYE, "d", cmd::ID_DREYE, "憎恶, 痛恨", "玉蜀黍"},
    {WK_REDBOOK, "l", cmd::ID_REDBOOK, "1. find repugnant", "1. tall annual cereal grass"},
    {WK_FREQUENCE, "l", cmd::ID_FREQUENCE, "rank 16665", "rank 12455"},
    {WK_RAINBOW, "l", cmd::ID_RAINBOW, "loathe, abominate", "corn, Indian corn"},
    {WK_TAISHA, "l", cmd::ID_TAISHA, "loathe, abominate", "玉蜀黍"},
    {WK_BARRON, "l", cmd::ID_BARRON, "find repugnant", "tall annual cereal grass"},
    {WK_PAPERTESTS, "l", cmd::ID_SAMPLE_QUESTION, "ABANDON", "ABANDON"},
};

class ReferenceMenuTest : public test::WordViewTest {
protected:
    void SetUp() override
    {
        WordViewTest::SetUp();
        m_desktop = std::make_unique<test::WindowManager>();
        ASSERT_TRUE(m_desktop->IsRunning());
        test::CopyReferenceData(m_data.Path());
        std::string flags = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Output Filter\\Paper-based "
                            "Test Questions]\n";
        for (const char* source : {"NO2-1", "PP2", "D9004"})
            flags += std::string("\"") + source + "\"=dword:00000001\n";
        WriteDataRoot(flags);
        CRegistrySection::ResetRoot();
        SetBook("Short");
        SetBrowseWord("abate");
        OpenFrame();
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        test::PumpFor(100);
        m_desktop.reset();
        WordViewTest::TearDown();
    }
    void OpenFrame()
    {
        m_frame = new CMainFrame;
        CReferenceWindows::InstallHooks(*m_frame);
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->SetSize(700, 500, 560, 400);
        m_frame->Show();
        wxTheApp->SetTopWindow(m_frame);
        ASSERT_TRUE(test::PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
        test::PumpFor(300);
    }

    /// Right in the main window enters browse mode: from the remembered "abate" to "abhor".
    void StartBrowsing()
    {
        FocusFrame();
        ASSERT_TRUE(Key("Right"));
        ASSERT_TRUE(test::PumpUntil([&] { return m_frame->GetView()->GetCurrentWord() == "abhor"; }, 5000));
    }

    /// A real click into the main window, so that it has the keyboard.
    void FocusFrame()
    {
        wxWindow* bar = m_frame->GetStatusBar();
        ASSERT_TRUE(test::WindowManager::ClickMiddle(bar));
        test::PumpUntil([&] {
            wxWindow* active = wxGetActiveWindow();
            return active && wxGetTopLevelParent(active) == m_frame;
        }, 5000);
        test::PumpFor(100);
    }
    static bool Key(const std::string& keys)
    {
        return std::system(("xdotool key --clearmodifiers " + keys + " >/dev/null 2>&1").c_str()) == 0;
    }

    /// Opens the menu by its mnemonic and clicks the item of the command where it is shown.
    void ChooseFromMenu(const char* menuKey, int command)
    {
        wxMenuItem* item = m_frame->GetMenuBar()->FindItem(cmd::WxId(command));
        ASSERT_NE(item, nullptr);
        GtkWidget* widget = item->GetMenuItem();
        // A busy machine may still be giving the main window the keyboard; the user tries again.
        bool opened = false;
        for (int attempt = 0; attempt < 4 && !opened; ++attempt) {
            FocusFrame();
            ASSERT_TRUE(Key("alt+" + std::string(menuKey)));
            opened = test::PumpUntil([&] { return gtk_widget_get_mapped(widget); }, 3000);
            if (!opened)
                Key("Escape");
        }
        ASSERT_TRUE(opened) << "the menu opened";
        test::PumpFor(150);
        GtkAllocation area;
        gtk_widget_get_allocation(widget, &area);
        gint x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
        ASSERT_TRUE(test::WindowManager::Click(x + area.x + area.width / 2, y + area.y + area.height / 2));
    }

    /// The window's page once it holds the text (what it holds after a wait otherwise).
    static std::string PageOf(int kind, const std::string& expected)
    {
        std::string html;
        test::PumpUntil([&] {
            CLookupWnd* window = CLookupWnd::FindOpen(kind);
            html.clear();
            if (window)
                window->GetBrowser()->ExecScript("document.documentElement.outerHTML", "JAVASCRIPT", &html);
            return Contains(html, expected);
        }, 10000);
        return html;
    }

    std::unique_ptr<test::WindowManager> m_desktop;
    CMainFrame* m_frame = nullptr;
};

TEST_F(ReferenceMenuTest, EachWindowOpensFromItsMenuAndFollowsTheMainView)
{
    StartBrowsing();
    int x = 0;
    for (const MenuPath& path : kPaths) {
        SCOPED_TRACE(path.command);
        CWindowSection(path.kind).WriteRect({x, 0, x + 260, 300});
        x += 64;
        ChooseFromMenu(path.menuKey, path.command);
        ASSERT_TRUE(test::PumpUntil([&] { return m_frame->GetGroup().IndexOfId(path.kind) != -1; }, 10000));
        EXPECT_EQ(CLookupWnd::FindOpen(path.kind)->GetTitle(),
                  wxString::FromUTF8(strings::Load(CReferenceCatalog::Find(path.kind)->titleId)));
        EXPECT_TRUE(Contains(PageOf(path.kind, path.shownForAbhor), path.shownForAbhor));
        EXPECT_EQ(CWindowSection(path.kind).ReadDWORD(CWindowSection::Active), 1u);
    }
    // The menu command of an open window leaves it as it is.
    CLookupWnd* barron = CLookupWnd::FindOpen(WK_BARRON);
    ChooseFromMenu("l", cmd::ID_BARRON);
    test::PumpFor(300);
    EXPECT_EQ(CLookupWnd::FindOpen(WK_BARRON), barron);

    // Right in the main window: every window shows the next word.
    FocusFrame();
    ASSERT_TRUE(Key("Right"));
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->GetView()->GetCurrentWord() == "maize"; }, 5000));
    for (const MenuPath& path : kPaths) {
        SCOPED_TRACE(path.command);
        EXPECT_TRUE(Contains(PageOf(path.kind, path.shownForMaize), path.shownForMaize));
    }

    // "garrulous", which the English dictionaries lack: their blank page; the others have it.
    ASSERT_TRUE(Key("Right"));
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->GetView()->GetCurrentWord() == "garrulous"; }, 5000));
    for (int kind : {WK_MWDICT, WK_MWTHES, WK_BARRON, WK_REDBOOK, WK_RAINBOW, WK_TAISHA, WK_MEMAID})
        EXPECT_TRUE(Contains(PageOf(kind, "<body scroll=\"no\"></body>"), "<body scroll=\"no\"></body>")) << kind;
    EXPECT_TRUE(Contains(PageOf(WK_DREYE, "饶舌的"), "饶舌的"));
    EXPECT_TRUE(Contains(PageOf(WK_PAPERTESTS, "LACONIC"), "LACONIC"));

    // After a click into a window's page, the keys typed there are still the main window's.
    CLookupWnd* dreye = CLookupWnd::FindOpen(WK_DREYE);
    dreye->Raise();
    ASSERT_TRUE(test::WindowManager::ClickMiddle(dreye->GetBrowser()->GetWebView()));
    ASSERT_TRUE(test::PumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(dreye->GetHandle())); }, 5000));
    test::PumpFor(200);
    ASSERT_TRUE(Key("Left"));
    EXPECT_TRUE(test::PumpUntil([&] { return m_frame->GetView()->GetCurrentWord() == "maize"; }, 5000));
}

TEST_F(ReferenceMenuTest, PlacementAndActiveFlagOutliveTheProgram)
{
    for (const auto& [kind, command] : {std::pair{WK_TAISHA, cmd::ID_TAISHA}, std::pair{WK_RAINBOW, cmd::ID_RAINBOW}}) {
        CWindowSection(kind).WriteRect({kind * 20, 40, kind * 20 + 300, 340});
        ChooseFromMenu("l", command);
        ASSERT_TRUE(test::PumpUntil([&, kind = kind] { return m_frame->GetGroup().IndexOfId(kind) != -1; }, 10000));
    }
    // The user moves the Taisha window and closes the Rainbow window.
    CLookupWnd::FindOpen(WK_TAISHA)->Move(90, 60);
    ASSERT_TRUE(test::PumpUntil([&] { return CWindowSection(WK_TAISHA).ReadRect().left == 90; }, 5000));
    const WindowRect moved = CWindowSection(WK_TAISHA).ReadRect();
    CLookupWnd::FindOpen(WK_RAINBOW)->Close();
    test::PumpFor(200);
    EXPECT_EQ(CWindowSection(WK_RAINBOW).ReadDWORD(CWindowSection::Active), 0u);

    // The program ends with the Taisha window open: it stays marked open, at its place.
    m_frame->Close(true);
    test::PumpFor(300);
    m_frame = nullptr;
    EXPECT_EQ(CLookupWnd::FindOpen(WK_TAISHA), nullptr);
    EXPECT_EQ(CWindowSection(WK_TAISHA).ReadDWORD(CWindowSection::Active), 1u);
    EXPECT_EQ(CWindowSection(WK_TAISHA).ReadRect(), moved);

    OpenFrame();
    ChooseFromMenu("l", cmd::ID_TAISHA);
    ASSERT_TRUE(test::PumpUntil([&] { return m_frame->GetGroup().IndexOfId(WK_TAISHA) != -1; }, 10000));
    test::PumpFor(300);
    const wxRect r = CLookupWnd::FindOpen(WK_TAISHA)->GetRect();
    EXPECT_EQ((WindowRect{r.x, r.y, r.x + r.width, r.y + r.height}), moved);
}

} // namespace
