/*
 * Tests the four tool bars of the main window in a real wx frame: their layout, labels,
 * customisation, docking, embedded controls and theme images. The fixture writes a settings root,
 * opens a frame that builds the bars, and pumps the event loop so that layout and deferred
 * destruction take place. Tests drive the dialogs and controls by sending command events from
 * inside the modal loop. Persistence is checked by closing the frame and opening another, so that
 * what comes back has gone through the user interface store.
 */
#include "foundation/settings/CTimeIntervalSection.h"
#include "foundation/settings/CUserInterfaceStore.h"
#include "platform/commands/CommandIds.h"
#include "shell/CCustomizeDialog.h"
#include "shell/CFrameToolBars.h"
#include "shell/CMiscToolBar.h"
#include "shell/CToolBarEx.h"
#include "shell/CToolbarSelectDlg.h"
#include "shell/ToolBarState.h"
#include "shell/controls/CComboCompletion.h"
#include "support/DialogDriver.h"
#include "support/Pump.h"
#include "support/SettingsRootTest.h"

#include <gtk/gtk.h>

#include <wx/aui/framemanager.h>
#include <wx/settings.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/slider.h>

#include <memory>
#include <vector>

namespace {

using namespace cmd;

/// A main window as the program builds it: a centre pane and the four bars around it.
class BarsFrame : public wxFrame {
public:
    // The manager needs its window before it takes panes, and the panes appear only with the final
    // Update. The result of Create is kept in a member because an ASSERT cannot be used in a
    // constructor; OpenFrame checks it.
    BarsFrame() : wxFrame(nullptr, wxID_ANY, "bars", wxPoint(20, 20), wxSize(900, 500))
    {
        m_manager.SetManagedWindow(this);
        m_manager.AddPane(new wxPanel(this), wxAuiPaneInfo().Name("view").CenterPane());
        created = bars.Create(m_manager);
        m_manager.Update();
    }
    // The manager has hooked itself into the frame's event handling and must let go before the
    // frame is destroyed.
    ~BarsFrame() override { m_manager.UnInit(); }

    wxAuiManager& Manager() { return m_manager; }
    // Gives the manager's own pane record, so changes made through it take effect at the next
    // Update of the manager.
    wxAuiPaneInfo& Pane(CFrameToolBars::Bar bar) { return m_manager.GetPane(bars.GetBar(bar)); }

private:
    wxAuiManager m_manager;

public:
    CFrameToolBars bars;
    bool created = false;
};

class ToolBarTest : public test::SettingsRootTest {
protected:
    void SetUp() override
    {
        SettingsRootTest::SetUp();
        // A dword is written in hexadecimal, so 00000011 is 17 seconds, the value the slider test
        // starts from. It has to be on disk before the frame builds its bars.
        WriteRoot("[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Options\\Time Interval]\n"
                  "\"Learn\"=dword:00000011\n");
        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        SettingsRootTest::TearDown();
    }
    void OpenFrame()
    {
        // The names under which bars store their state end in a number, ToolBarEx1 to ToolBarEx4.
        // Numbering starts again for each frame so that the new bars find the values of the ones
        // before.
        CToolBarEx::ResetNumbering();
        m_frame = new BarsFrame;
        m_frame->Show();
        test::PumpFor(60);
        ASSERT_TRUE(m_frame->created);
    }
    void CloseFrame()
    {
        if (!m_frame)
            return;
        // Destroy only schedules the deletion of a top-level window; the pumping afterwards lets
        // it happen before another frame opens. Clearing the pointer makes a second call harmless,
        // as when TearDown follows a failed reopening.
        m_frame->Destroy();
        m_frame = nullptr;
        test::PumpFor(30);
    }
    // Stands in for a restart of the program. References to the old frame's bars dangle
    // afterwards, so tests must fetch them again through Bar.
    void ReopenFrame()
    {
        CloseFrame();
        OpenFrame();
    }
    CToolBarEx& Bar(CFrameToolBars::Bar bar) { return *m_frame->bars.GetBar(bar); }

    /// The labels the bar shows, one per tool (controls and separators give empty ones).
    static std::vector<std::string> Labels(CToolBarEx& bar)
    {
        std::vector<std::string> labels;
        for (size_t i = 0; i < bar.GetToolCount(); ++i)
            labels.push_back(bar.FindToolByIndex(int(i))->GetLabel().ToStdString(wxConvUTF8));
        return labels;
    }
    // Finds the tool that carries the control, or nullptr when the bar does not show it at
    // present. The control must not be null, since plain buttons have no window and would match.
    static wxAuiToolBarItem* ToolOf(CToolBarEx& bar, wxWindow* control)
    {
        for (size_t i = 0; i < bar.GetToolCount(); ++i)
            if (bar.FindToolByIndex(int(i))->GetWindow() == control)
                return bar.FindToolByIndex(int(i));
        return nullptr;
    }
    static void Choose(wxDialog& dialog, int id, int selection)
    {
        auto* choice = static_cast<wxChoice*>(dialog.FindWindow(id));
        // SetSelection sends no event, so the one that a user's choice would cause is built and
        // sent by hand.
        choice->SetSelection(selection);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(selection);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    std::optional<toolbars::ToolBarState> Stored(CToolBarEx& bar)
    {
        // Gives nothing both when no value is stored and when the stored text does not decode
        // against the bar's own button table.
        auto text = CUserInterfaceStore().ReadText(CUserInterfaceStore::kSettingsKey, bar.GetValueName());
        return text ? toolbars::Decode(*text, bar.GetTable()) : std::nullopt;
    }
    /// Runs the bar's customisation dialog with the actions, then what its close does.
    void Customize(CToolBarEx& bar, const std::function<void(CCustomizeDialog&)>& actions)
    {
        CCustomizeDialog dialog(&bar);
        test::RunModal(dialog, [&] {
            actions(dialog);
            test::Press(&dialog, wxID_CLOSE);
        });
        // Runs after the modal loop has ended. Checks made inside the actions therefore see the
        // bar before this step, and those after Customize see it afterwards; the icon option
        // differs between the two.
        dialog.Finish();
    }

    BarsFrame* m_frame = nullptr;
};

// The 0 is a separator, so the layout has seven entries but six commands.
const std::vector<int> kTaskButtons = {ID_SELECT_BOOK, 0, ID_LEARN_NEW_WORDS, ID_REVIEW_WORDS, ID_BROWSE_WORDS, ID_TEST, ID_DRILL};

TEST_F(ToolBarTest, TheFourBarsStandWhereTheyBelongWithTheirButtons)
{
    const struct {
        CFrameToolBars::Bar bar;
        int id;
        const char* value;
        int direction;
        size_t tools;
        int textOption;
        int iconSize;
    } bars[] = {
        {CFrameToolBars::Task, ID_TOOLBAR_TASK, "ToolBarEx1", wxAUI_DOCK_TOP, 7, toolbars::kShowText, 16},
        {CFrameToolBars::Navigation, ID_TOOLBAR_NAVIGATION, "ToolBarEx2", wxAUI_DOCK_BOTTOM, 5, toolbars::kNoTextLabel, 24},
        {CFrameToolBars::Search, ID_TOOLBAR_SEARCH, "ToolBarEx3", wxAUI_DOCK_BOTTOM, 4, toolbars::kNoTextLabel, 24},
        {CFrameToolBars::Misc, ID_TOOLBAR_MISC, "ToolBarEx4", wxAUI_DOCK_TOP, 7, toolbars::kShowText, 16},
    };
    for (const auto& b : bars) {
        CToolBarEx& bar = Bar(b.bar);
        const wxAuiPaneInfo& pane = m_frame->Pane(b.bar);
        EXPECT_EQ(bar.GetBarId(), b.id);
        EXPECT_EQ(bar.GetValueName(), b.value);
        EXPECT_EQ(pane.name, std::to_string(b.id));
        EXPECT_EQ(pane.dock_direction, b.direction) << b.value;
        EXPECT_EQ(pane.dock_row, 0) << b.value;
        EXPECT_TRUE(pane.IsShown()) << b.value;
        EXPECT_EQ(bar.GetToolCount(), b.tools) << b.value;
        EXPECT_EQ(bar.GetTextOption(), b.textOption) << b.value;
        EXPECT_EQ(bar.GetIconOption(), b.iconSize == 24 ? toolbars::kLargeIcon : toolbars::kSmallIcon) << b.value;
        for (size_t i = 0; i < bar.GetToolCount(); ++i) {
            wxAuiToolBarItem* item = bar.FindToolByIndex(int(i));
            // Separators and embedded controls carry no button image, so only the other tools are
            // measured.
            if (item->GetKind() != wxITEM_SEPARATOR && !item->GetWindow()) {
                EXPECT_EQ(item->GetBitmapBundle().GetDefaultSize(), wxSize(b.iconSize, b.iconSize)) << b.value << " tool " << i;
            }
        }
    }
    // Misc. stands right of Task, Search right of Navigation.
    EXPECT_GT(m_frame->Pane(CFrameToolBars::Misc).dock_pos, m_frame->Pane(CFrameToolBars::Task).dock_pos);
    EXPECT_GT(m_frame->Pane(CFrameToolBars::Search).dock_pos, m_frame->Pane(CFrameToolBars::Navigation).dock_pos);
    EXPECT_EQ(Bar(CFrameToolBars::Task).FindToolByIndex(0)->GetId(), WxId(ID_SELECT_BOOK));
    EXPECT_NE(ToolOf(Bar(CFrameToolBars::Search), m_frame->bars.GetSearchBox()), nullptr);
    EXPECT_TRUE(m_frame->bars.GetSearchBox()->IsShown());
}

TEST_F(ToolBarTest, TextOptionsGiveLabelsToAllSomeOrNoButtons)
{
    CToolBarEx& task = Bar(CFrameToolBars::Task);
    using L = std::vector<std::string>;
    EXPECT_EQ(Labels(task), (L{"Book", "", "Learn", "Review", "Browse", "Test", "Drill"}));
    EXPECT_TRUE(task.HasFlag(wxAUI_TB_TEXT));
    task.SetTextOptions(toolbars::kTextToTheRight);
    // With this option only four of the six Task buttons keep a label; Book and Drill go bare. The
    // second entry is the separator, which is empty under each option.
    EXPECT_EQ(Labels(task), (L{"", "", "Learn", "Review", "Browse", "Test", ""}));
    EXPECT_TRUE(task.HasFlag(wxAUI_TB_HORZ_LAYOUT));
    task.SetTextOptions(toolbars::kNoTextLabel);
    EXPECT_EQ(Labels(task), L(7, ""));
    EXPECT_FALSE(task.HasFlag(wxAUI_TB_TEXT));
    task.SetTextOptions(toolbars::kShowText);
    EXPECT_EQ(Labels(task)[0], "Book");
    EXPECT_FALSE(task.HasFlag(wxAUI_TB_HORZ_LAYOUT));
    // The Navigation bar labels every button with "Text To The Right".
    CToolBarEx& navigation = Bar(CFrameToolBars::Navigation);
    navigation.SetTextOptions(toolbars::kTextToTheRight);
    EXPECT_EQ(Labels(navigation), (L{"Previous", "Next", "Auto Navigation", "Pronounce", "Delete Word"}));
}

TEST_F(ToolBarTest, CustomizeAddsRemovesMovesAndResets)
{
    CToolBarEx& task = Bar(CFrameToolBars::Task);
    Customize(task, [&](CCustomizeDialog& dialog) {
        wxListBox* current = dialog.GetCurrentList();
        wxListBox* available = dialog.GetAvailableList();
        // The separator entry stays in the available list although the bar already has one,
        // because it can be added repeatedly.
        EXPECT_EQ(available->GetCount(), 1u) << "only a separator to add";
        // Removing entry 0, Book, shortens the layout from seven to six. The button then turns up
        // in the available list at index 1, behind the separator.
        current->SetSelection(0);
        test::Press(&dialog, CCustomizeDialog::ID_REMOVE);
        EXPECT_EQ(task.GetLayout(), (std::vector<int>(kTaskButtons.begin() + 1, kTaskButtons.end())));
        EXPECT_EQ(task.GetToolCount(), 6u) << "the bar follows at once";
        ASSERT_EQ(available->GetCount(), 2u);
        EXPECT_EQ(available->GetString(1), "Book");

        // Add inserts in front of the selected current entry. With Review selected at index 2,
        // Book lands between Learn and Review and becomes the selection itself, so two moves up
        // take it from index 2 to 0.
        available->SetSelection(1);
        current->SetSelection(2);
        test::Press(&dialog, CCustomizeDialog::ID_ADD);
        EXPECT_EQ(task.GetLayout(), (std::vector<int>{0, ID_LEARN_NEW_WORDS, ID_SELECT_BOOK, ID_REVIEW_WORDS,
                                                      ID_BROWSE_WORDS, ID_TEST, ID_DRILL}));
        EXPECT_EQ(current->GetSelection(), 2);
        test::Press(&dialog, CCustomizeDialog::ID_MOVE_UP);
        test::Press(&dialog, CCustomizeDialog::ID_MOVE_UP);
        EXPECT_EQ(task.GetLayout()[0], ID_SELECT_BOOK);
        current->SetSelection(6);
        test::Press(&dialog, CCustomizeDialog::ID_MOVE_DOWN); // already last: nothing moves
        EXPECT_EQ(task.GetLayout()[6], ID_DRILL);
        // With nothing selected in the current list, Add appends instead: the seven entries become
        // eight.
        available->SetSelection(0);
        current->SetSelection(wxNOT_FOUND);
        test::Press(&dialog, CCustomizeDialog::ID_ADD);
        EXPECT_EQ(task.GetLayout().size(), 8u);
        EXPECT_EQ(task.GetLayout().back(), 0) << "a separator goes to the end";

        Choose(dialog, CCustomizeDialog::ID_TEXT_OPTION, toolbars::kTextToTheRight);
        EXPECT_EQ(task.GetTextOption(), toolbars::kTextToTheRight) << "the text option applies at once";
        Choose(dialog, CCustomizeDialog::ID_ICON_OPTION, toolbars::kLargeIcon);
        EXPECT_EQ(task.GetIconOption(), toolbars::kSmallIcon) << "the icon option waits for the close";
    });
    EXPECT_EQ(task.GetIconOption(), toolbars::kLargeIcon);
    // The stored state is read back and decoded, which shows that closing the dialog wrote the new
    // layout and both options and did not just change the bar.
    auto stored = Stored(task);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->buttons, task.GetLayout());
    EXPECT_EQ(stored->iconOption, toolbars::kLargeIcon);
    EXPECT_EQ(stored->textOption, toolbars::kTextToTheRight);

    // Reset gives the layout the bar was built with, no labels and the small icons it shows.
    Customize(task, [&](CCustomizeDialog& dialog) {
        test::Press(&dialog, CCustomizeDialog::ID_RESET);
        EXPECT_EQ(task.GetLayout(), kTaskButtons);
        // The dialog's choice already shows the small icons here; the bar itself is checked for
        // them only after the close.
        EXPECT_EQ(static_cast<wxChoice*>(dialog.FindWindow(CCustomizeDialog::ID_ICON_OPTION))->GetSelection(),
                  toolbars::kSmallIcon);
        EXPECT_EQ(task.GetTextOption(), toolbars::kNoTextLabel);
    });
    EXPECT_EQ(task.GetIconOption(), toolbars::kSmallIcon);
    EXPECT_EQ(Stored(task)->buttons, kTaskButtons);
}

TEST_F(ToolBarTest, LayoutsAndOptionsComeBackInTheNextWindow)
{
    Customize(Bar(CFrameToolBars::Search), [&](CCustomizeDialog& dialog) {
        // Search starts with four entries: the box, the search command, then history back and
        // forward. Removing index 1 leaves the three expected below.
        dialog.GetCurrentList()->SetSelection(1); // the search command
        test::Press(&dialog, CCustomizeDialog::ID_REMOVE);
        Choose(dialog, CCustomizeDialog::ID_TEXT_OPTION, toolbars::kShowText);
        Choose(dialog, CCustomizeDialog::ID_ICON_OPTION, toolbars::kSmallIcon);
    });
    Customize(Bar(CFrameToolBars::Misc), [&](CCustomizeDialog& dialog) {
        // Moving the slider from index 4 to 3 swaps it with the separator before it, which is why
        // two separators stand side by side in the expected layout.
        dialog.GetCurrentList()->SetSelection(4); // the interval slider
        test::Press(&dialog, CCustomizeDialog::ID_MOVE_UP);
    });
    ReopenFrame();
    CToolBarEx& search = Bar(CFrameToolBars::Search);
    EXPECT_EQ(search.GetLayout(), (std::vector<int>{ID_SEARCH_BOX, ID_HISTORY_BACKWARD, ID_HISTORY_FORWARD}));
    EXPECT_EQ(search.GetTextOption(), toolbars::kShowText);
    EXPECT_EQ(search.GetIconOption(), toolbars::kSmallIcon);
    // Entry 1 is now the history button, and its 16 pixel image shows that the icon option was
    // applied on loading, not only read.
    EXPECT_EQ(search.FindToolByIndex(1)->GetBitmapBundle().GetDefaultSize(), wxSize(16, 16));
    EXPECT_EQ(Bar(CFrameToolBars::Misc).GetLayout(),
              (std::vector<int>{ID_ENTER_MINI_MODE, 0, ID_FILTER, ID_INTERVAL_SLIDER, 0, 0, ID_DELAYED_EXPLANATION}));
    EXPECT_EQ(Bar(CFrameToolBars::Task).GetLayout(), kTaskButtons) << "a bar never customised keeps its buttons";
    EXPECT_TRUE(CUserInterfaceStore::Path().parent_path() == CRegistrySection::RootPath().parent_path());
    EXPECT_NE(test::ReadFile(CUserInterfaceStore::Path()).find("[HKEY_CURRENT_USER\\Software\\Tarsk Software\\Lexiwheel\\Settings]"),
              std::string::npos);
}

TEST_F(ToolBarTest, ADamagedToolbarValueGivesTheDefaultLayout)
{
    // Three values are unusable in different ways and the fourth is valid. They are written while
    // the first frame is open and read by the next, so closing a frame must not overwrite them.
    CUserInterfaceStore store;
    store.WriteText("Settings", "ToolBarEx1", "zz");
    store.WriteText("Settings", "ToolBarEx2", toolbars::Encode({1, 0, {ID_NEXT_WORD, ID_SEARCH_WORD}}));
    store.WriteText("Settings", "ToolBarEx3", toolbars::Encode({1, 0, {ID_SEARCH_BOX, ID_SEARCH_BOX}}));
    store.WriteText("Settings", "ToolBarEx4", toolbars::Encode({0, 2, {ID_FILTER}}));
    ReopenFrame();
    EXPECT_EQ(Bar(CFrameToolBars::Task).GetLayout(), kTaskButtons);
    EXPECT_EQ(Bar(CFrameToolBars::Task).GetTextOption(), toolbars::kShowText);
    EXPECT_EQ(Bar(CFrameToolBars::Navigation).GetLayout().size(), 5u) << "a command of another bar";
    EXPECT_EQ(Bar(CFrameToolBars::Search).GetLayout().size(), 4u) << "the search box twice";
    EXPECT_EQ(Bar(CFrameToolBars::Misc).GetLayout(), (std::vector<int>{ID_FILTER})) << "a sound value is used";
    // A control left out of the layout still exists in the bar, but hidden.
    EXPECT_FALSE(Bar(CFrameToolBars::Misc).GetControl(ID_INTERVAL_SLIDER)->IsShown());
}

TEST_F(ToolBarTest, EmbeddedControlsHideWhileTheBarStandsUpright)
{
    CToolBarEx& search = Bar(CFrameToolBars::Search);
    wxWindow* box = m_frame->bars.GetSearchBox();
    m_frame->Pane(CFrameToolBars::Search).Left();
    m_frame->Manager().Update();
    // The bar turns while events are handled, not within Update, so the test waits for it. The
    // later checks make no sense on a flat bar, hence the ASSERT.
    ASSERT_TRUE(test::PumpUntil([&] { return search.IsUpright(); }));
    test::PumpFor(30);
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(ToolOf(search, box), nullptr);
    // The layout and the tools shown part ways here: four entries stay in the layout while only
    // the three buttons are on the bar.
    EXPECT_EQ(search.GetToolCount(), 3u);
    EXPECT_EQ(search.GetLayout().size(), 4u) << "the box keeps its place for when the bar lies flat again";
    Customize(search, [&](CCustomizeDialog& dialog) {
        dialog.GetCurrentList()->SetSelection(0);
        test::Press(&dialog, CCustomizeDialog::ID_REMOVE);
        EXPECT_EQ(search.GetLayout()[0], ID_SEARCH_BOX) << "a hidden control cannot be removed";
    });

    // Top instead of the original bottom will do, as a bar lies flat at either edge.
    m_frame->Pane(CFrameToolBars::Search).Top();
    m_frame->Manager().Update();
    ASSERT_TRUE(test::PumpUntil([&] { return !search.IsUpright(); }));
    EXPECT_TRUE(box->IsShown());
    EXPECT_EQ(search.GetToolCount(), 4u);
}

TEST_F(ToolBarTest, TheDockStateComesBackWhenItIsTheWindowsOwn)
{
    m_frame->Pane(CFrameToolBars::Search).Left();
    m_frame->Pane(CFrameToolBars::Misc).Hide();
    m_frame->Manager().Update();
    // Saving is an explicit step: ReopenFrame does not ask for it, so the changes must be saved
    // before the frame closes.
    m_frame->bars.SaveDockState();
    ReopenFrame();
    EXPECT_EQ(m_frame->Pane(CFrameToolBars::Search).dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_FALSE(m_frame->Pane(CFrameToolBars::Misc).IsShown());
    EXPECT_EQ(m_frame->Pane(CFrameToolBars::Misc).caption, "Misc.");

    const std::string saved = *CUserInterfaceStore().ReadText("Windows\\ToolBar", "Perspective");
    // The damage takes three forms: an extra pane entry, a text cut off before one bar's entry,
    // and a text with no usable panes.
    const std::string damaged[] = {saved + "name=32899;dir=1|", saved.substr(0, saved.find("|name=32833")) + "|",
                                   "layout2|garbage"};
    for (const std::string& text : damaged) {
        CUserInterfaceStore().WriteText("Windows\\ToolBar", "Perspective", text);
        ReopenFrame();
        // The saved text had Search at the left and Misc. hidden. Finding both at their defaults
        // shows that a damaged text is dropped as a whole, not applied in part.
        EXPECT_EQ(m_frame->Pane(CFrameToolBars::Search).dock_direction, wxAUI_DOCK_BOTTOM) << text;
        EXPECT_TRUE(m_frame->Pane(CFrameToolBars::Misc).IsShown()) << text;
    }
}

TEST_F(ToolBarTest, AHeldDockStateIsSavedWhileTheBarsAreHidden)
{
    // Must come before the bars are hidden: the state held here is what SaveDockState writes.
    // Without it the bars would come back hidden, as Misc. does in the test before.
    m_frame->bars.HoldDockState();
    for (int bar = CFrameToolBars::Task; bar < CFrameToolBars::BarCount; ++bar)
        m_frame->Pane(CFrameToolBars::Bar(bar)).Hide();
    m_frame->Manager().Update();
    m_frame->bars.SaveDockState();
    ReopenFrame();
    for (int bar = CFrameToolBars::Task; bar < CFrameToolBars::BarCount; ++bar)
        EXPECT_TRUE(m_frame->Pane(CFrameToolBars::Bar(bar)).IsShown()) << bar;
}

TEST_F(ToolBarTest, TheIntervalSliderShowsAndWritesTheLearnInterval)
{
    auto& misc = static_cast<CMiscToolBar&>(Bar(CFrameToolBars::Misc));
    wxSlider* slider = misc.GetIntervalSlider();
    EXPECT_EQ(slider->GetValue(), 15) << "17 seconds show as 15";
    EXPECT_EQ(slider->GetMin(), 1);
    EXPECT_EQ(slider->GetMax(), 20);
    // Positions are not seconds along the whole scale: 3 writes 3, but 16 writes 20 and the last
    // position, 20, writes 60.
    const struct {
        int position;
        DWORD written;
    } moves[] = {{16, 20}, {20, 60}, {3, 3}};
    for (const auto& move : moves) {
        // SetValue moves the slider without an event, so the handler that writes the interval runs
        // only through the event sent below.
        slider->SetValue(move.position);
        wxCommandEvent event(wxEVT_SLIDER, slider->GetId());
        event.SetEventObject(slider);
        event.SetInt(move.position);
        slider->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(CTimeIntervalSection().ReadDWORD(CTimeIntervalSection::Learn), move.written) << move.position;
    }
}

/// How light the drawn lines of a button image are, 0 to 255.
double LinesLightness(CToolBarEx& bar, int command)
{
    const wxImage image = bar.FindTool(WxId(command))->GetBitmapBundle().GetBitmap(wxSize(24, 24)).ConvertToImage();
    // Averages the three colours of nearly opaque pixels, those with alpha above 200, so that the
    // transparent ground and soft edges do not count. A pixel of (30, 60, 90) adds 60. The result
    // is -1 when no pixel qualifies.
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.HasAlpha() && image.GetAlpha(x, y) > 200) {
                sum += (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3.0;
                ++count;
            }
    return count ? sum / count : -1;
}

TEST_F(ToolBarTest, ImagesFollowTheDesktopThemeWhenItChanges)
{
    GtkSettings* settings = gtk_settings_get_default();
    gchar* before = nullptr;
    // g_object_get returns a copy of the name that the caller owns; it is needed until the theme
    // is restored and freed after that.
    g_object_get(settings, "gtk-theme-name", &before, nullptr);
    CToolBarEx& navigation = Bar(CFrameToolBars::Navigation);
    const double light = LinesLightness(navigation, ID_PRONOUNCE);
    EXPECT_LT(light, 128) << "dark lines on a light theme";

    g_object_set(settings, "gtk-theme-name", "HighContrastInverse", nullptr);
    test::PumpFor(100);
    EXPECT_GT(LinesLightness(navigation, ID_PRONOUNCE), 128) << "light lines on a dark theme";

    // The theme setting is shared by the whole process, so later tests need it put back. The
    // checks above use EXPECT, so a failed one still reaches this line.
    g_object_set(settings, "gtk-theme-name", before, nullptr);
    g_free(before);
    test::PumpFor(100);
    EXPECT_NEAR(LinesLightness(navigation, ID_PRONOUNCE), light, 1.0);
}

TEST_F(ToolBarTest, TheToolbarChoiceNamesTheFourBarsAndGivesTheOneChosen)
{
    const struct {
        int select; ///< wxNOT_FOUND: the user leaves the selection as it opened
        int button;
        int chosen;
    } cases[] = {{wxNOT_FOUND, wxID_OK, 0}, {2, wxID_OK, 2}, {3, wxID_CANCEL, 0}};
    // In the last case entry 3 is selected and then cancelled, and the result stays 0: a selection
    // counts only once OK is pressed. The first case shows that the dialog opens on entry 0.
    for (const auto& c : cases) {
        CToolbarSelectDlg dialog(m_frame);
        wxListBox* list = dialog.GetList();
        ASSERT_EQ(list->GetCount(), 4u);
        EXPECT_EQ(list->GetString(0), "Task");
        EXPECT_EQ(list->GetString(3), "Misc.");
        const int result = test::RunModal(dialog, [&] {
            if (c.select != wxNOT_FOUND)
                list->SetSelection(c.select);
            test::Press(&dialog, c.button);
        });
        EXPECT_EQ(result, c.button);
        EXPECT_EQ(dialog.GetChosen(), c.chosen) << c.select;
    }
}

} // namespace
