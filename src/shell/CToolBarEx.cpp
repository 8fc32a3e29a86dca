/*
 * Builds a toolbar's items from a list of commands and keeps them in step with the options, the
 * dock position and the stored state. A derived bar calls CreateBar, then InsertControl for its
 * controls, then FinishCreation, which adds the pane and restores what was saved. Changes to the
 * options or the layout end in Rebuild, which remakes the items from m_layout and m_controls;
 * Relayout then passes the new size to the dock manager. The context menu finds the other bars
 * through that manager.
 */
#include "shell/CToolBarEx.h"

#include "foundation/settings/CUserInterfaceStore.h"
#include "platform/commands/CommandIds.h"
#include "platform/text/StringTable.h"
#include "shell/CCustomizeDialog.h"
#include "shell/ToolBarState.h"
#include "shell/ToolIcons.h"

#include <wx/aui/framemanager.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>

int CToolBarEx::s_barCount = 0;

namespace {

constexpr int kSmallSize = 16;
constexpr int kLargeSize = 24;
// On the 24-unit grid: 2 units are 2 pixels large and 1.5 pixels small.
constexpr double kLargeStroke = 2.0;
constexpr double kSmallStroke = 2.25;

// Commands whose buttons show a check mark from their update handlers.
bool IsCheckButton(int command)
{
    switch (command) {
    case cmd::ID_BROWSE_WORDS:
    case cmd::ID_LEARN_NEW_WORDS:
    case cmd::ID_REVIEW_WORDS:
    case cmd::ID_TEST:
    case cmd::ID_DRILL:
    case cmd::ID_AUTO_NAVIGATION:
    case cmd::ID_FILTER:
    case cmd::ID_DELAYED_EXPLANATION: return true;
    default: return false;
    }
}

std::string Html(wxSystemColour which) { return wxSystemSettings::GetColour(which).GetAsString(wxC2S_HTML_SYNTAX).ToStdString(); }

// Read anew for each image, so icons rebuilt after a change of theme take the new colours.
toolicons::Palette ThemePalette()
{
    return {Html(wxSYS_COLOUR_BTNTEXT), Html(wxSYS_COLOUR_BTNHIGHLIGHT), Html(wxSYS_COLOUR_HIGHLIGHT)};
}

wxString Text(int id) { return wxString::FromUTF8(strings::Load(id)); }

// A bar's pane in the dock manager is named after the bar's id.
wxString PaneName(int barId) { return std::to_string(barId); }

} // namespace

// The number follows the order of construction, and the stored state is found by it: building the
// bars in another order would give one bar the layout of another.
CToolBarEx::CToolBarEx() : m_valueName("ToolBarEx" + std::to_string(++s_barCount)) {}

CToolBarEx::~CToolBarEx() = default;

wxString CToolBarEx::GetCaption() const { return Text(m_captionId); }

bool CToolBarEx::HasButtonText(int) const { return true; }

// A string "Open a book\nOpen" gives the label "Open" and the tip "Open a book"; a string without
// a line break serves as both.
wxString CToolBarEx::Label(int command)
{
    const wxString text = Text(command);
    const int at = text.Find('\n', true);
    return at == wxNOT_FOUND ? text : text.Mid(size_t(at) + 1);
}

wxString CToolBarEx::Tip(int command) { return Text(command).BeforeFirst('\n'); }

bool CToolBarEx::CreateBar(wxAuiManager& manager, int barId, int captionId, std::vector<int> buttons)
{
    wxWindow* frame = manager.GetManagedWindow();
    if (!frame || !Create(frame, cmd::WxId(barId), wxDefaultPosition, wxDefaultSize, wxAUI_TB_GRIPPER))
        return false;
    m_manager = &manager;
    m_barId = barId;
    m_captionId = captionId;
    // Copied before the move below empties the parameter. m_table stays as built, while m_layout
    // changes with customisation.
    m_table = buttons;
    m_layout = std::move(buttons);
    Bind(wxEVT_IDLE, &CToolBarEx::OnIdle, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &CToolBarEx::OnSysColourChanged, this);
    Bind(wxEVT_RIGHT_UP, &CToolBarEx::OnRightUp, this);
    return true;
}

// A command outside the table is ignored. The control takes its place at the next Rebuild, which
// is why this belongs between CreateBar and FinishCreation.
void CToolBarEx::InsertControl(wxControl* control, int command)
{
    if (std::find(m_table.begin(), m_table.end(), command) == m_table.end())
        return;
    m_controls[command] = control;
    control->SetFont(GetFont());
}

void CToolBarEx::FinishCreation(int textOption, int iconOption, const wxAuiPaneInfo& dock)
{
    // Assigned directly because SetIconOptions passes it on to SetTextOptions, which applies both
    // with a single Rebuild. There is no pane to lay out yet, hence no redraw.
    m_textOption = textOption;
    SetIconOptions(iconOption, false);
    wxAuiPaneInfo pane = dock;
    pane.Name(PaneName(m_barId)).Caption(GetCaption()).ToolbarPane().LeftDockable().RightDockable();
    m_manager->AddPane(this, pane);
    // Comes after AddPane, so that the Relayout it triggers finds the bar's pane.
    RestoreState();
}

wxWindow* CToolBarEx::GetControl(int command) const
{
    auto found = m_controls.find(command);
    return found == m_controls.end() ? nullptr : found->second;
}

std::vector<int> CToolBarEx::GetControlCommands() const
{
    std::vector<int> commands;
    for (const auto& control : m_controls)
        commands.push_back(control.first);
    return commands;
}

wxString CToolBarEx::ToolLabel(int command) const
{
    if (m_textOption == toolbars::kShowText || (m_textOption == toolbars::kTextToTheRight && HasButtonText(command)))
        return Label(command);
    return wxString();
}

wxBitmapBundle CToolBarEx::Image(int command) const
{
    const bool large = m_iconOption == toolbars::kLargeIcon;
    const int size = large ? kLargeSize : kSmallSize;
    const std::string svg = toolicons::Svg(command, ThemePalette(), large ? kLargeStroke : kSmallStroke);
    return wxBitmapBundle::FromSVG(svg.c_str(), wxSize(size, size));
}

void CToolBarEx::SetTextOptions(int option, bool redraw)
{
    m_textOption = std::clamp(option, int(toolbars::kShowText), int(toolbars::kNoTextLabel));
    // wxAUI_TB_HORZ_TEXT combines the text flag with the horizontal layout flag, so this clears
    // both and the case without labels needs no branch below.
    long style = GetWindowStyleFlag() & ~long(wxAUI_TB_HORZ_TEXT);
    if (m_textOption == toolbars::kShowText)
        style |= wxAUI_TB_TEXT;
    else if (m_textOption == toolbars::kTextToTheRight)
        style |= wxAUI_TB_HORZ_TEXT;
    SetWindowStyleFlag(style);
    Rebuild();
    if (redraw)
        Relayout();
}

void CToolBarEx::SetIconOptions(int option, bool redraw)
{
    m_iconOption = std::clamp(option, int(toolbars::kSmallIcon), int(toolbars::kLargeIcon));
    const int size = m_iconOption == toolbars::kLargeIcon ? kLargeSize : kSmallSize;
    SetToolBitmapSize(wxSize(size, size));
    // The text rows go through the style again so that the button sizes are worked out anew.
    SetTextOptions(m_textOption, redraw);
}

void CToolBarEx::SetLayout(std::vector<int> layout, bool redraw)
{
    m_layout = std::move(layout);
    Rebuild();
    if (redraw)
        Relayout();
}

// Remakes the items in the order of m_layout. The embedded controls are child windows that outlive
// Clear and are used again.
void CToolBarEx::Rebuild()
{
    Clear();
    // Hidden first, because a control that the layout omits or an upright bar skips would
    // otherwise stay visible with no item to place it.
    for (const auto& control : m_controls)
        control.second->Hide();
    for (int command : m_layout) {
        if (command == 0) {
            AddSeparator();
        } else if (auto found = m_controls.find(command); found != m_controls.end()) {
            wxControl* control = found->second;
            // Skipped here but kept in m_layout, so the control returns once the bar lies flat
            // again.
            if (m_upright && m_hideControlsWhenUpright)
                continue;
            control->Show();
            AddControl(control);
        } else {
            AddTool(cmd::WxId(command), ToolLabel(command), Image(command), Tip(command),
                    IsCheckButton(command) ? wxITEM_CHECK : wxITEM_NORMAL);
        }
    }
    // wxAuiToolBar works out its sizes and positions here; added items are not laid out before it.
    Realize();
}

void CToolBarEx::Relayout()
{
    if (!m_manager)
        return;
    wxAuiPaneInfo& pane = m_manager->GetPane(this);
    if (pane.IsOk()) {
        // The pane still holds the size measured for the former items, so it is measured again for
        // the side where the bar is docked.
        pane.BestSize(GetHintSize(pane.dock_direction));
        if (pane.IsFloating())
            pane.FloatingSize(wxDefaultSize);
    }
    m_manager->Update();
    Refresh();
}

bool CToolBarEx::DockedUpright() const
{
    if (!m_manager)
        return false;
    // GetPane takes a non-const window, hence the cast; the pane is only read. A floating bar
    // counts as flat.
    const wxAuiPaneInfo& pane = m_manager->GetPane(const_cast<CToolBarEx*>(this));
    return pane.IsOk() && pane.IsDocked() &&
           (pane.dock_direction == wxAUI_DOCK_LEFT || pane.dock_direction == wxAUI_DOCK_RIGHT);
}

// Runs before the toolbar's own idle handling, which turns the bar upright or flat to match its dock.
void CToolBarEx::OnIdle(wxIdleEvent& event)
{
    // Lets the toolbar's own idle handler run afterwards.
    event.Skip();
    const bool upright = DockedUpright();
    // Idle events come often, so the bar is rebuilt only on a change of direction. m_upright is
    // set before Rebuild, which reads it.
    if (upright == m_upright)
        return;
    m_upright = upright;
    Rebuild();
}

void CToolBarEx::OnSysColourChanged(wxSysColourChangedEvent& event)
{
    event.Skip();
    // The option stays the same; the call is made for the Rebuild inside it, which draws each icon
    // again.
    SetIconOptions(m_iconOption, true);
}

void CToolBarEx::SaveState() const
{
    toolbars::ToolBarState state;
    state.iconOption = m_iconOption;
    state.textOption = m_textOption;
    state.buttons = m_layout;
    CUserInterfaceStore().WriteText(CUserInterfaceStore::kSettingsKey, m_valueName, toolbars::Encode(state));
}

void CToolBarEx::RestoreState()
{
    const auto text = CUserInterfaceStore().ReadText(CUserInterfaceStore::kSettingsKey, m_valueName);
    // Missing or undecodable text leaves the bar's present layout and options as they are.
    const auto state = text ? toolbars::Decode(*text, m_table) : std::nullopt;
    if (!state)
        return;
    // The layout and text option go in first, since SetIconOptions rebuilds the bar from them.
    m_layout = state->buttons;
    m_textOption = state->textOption;
    SetIconOptions(state->iconOption, true);
}

void CToolBarEx::OnCustomize()
{
    CCustomizeDialog dialog(this);
    dialog.ShowModal();
    dialog.Finish();
}

void CToolBarEx::OnRightUp(wxMouseEvent& event)
{
    ShowContextMenu(event.GetPosition());
}

void CToolBarEx::ShowContextMenu(const wxPoint& point)
{
    if (!m_manager)
        return;
    wxMenu menu;
    wxAuiPaneInfoArray& panes = m_manager->GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes.Item(i);
        // Panes that hold something other than one of these bars give null and get no menu item.
        auto* bar = dynamic_cast<CToolBarEx*>(pane.window);
        if (!bar)
            continue;
        menu.AppendCheckItem(cmd::WxId(bar->GetBarId()), bar->GetCaption());
        menu.Check(cmd::WxId(bar->GetBarId()), pane.IsShown());
    }
    menu.AppendSeparator();
    menu.Append(kCustomizeCommand, Text(61240));
    // Returns the chosen id instead of sending a menu event, so the choice is acted on below;
    // wxID_NONE means the menu was dismissed.
    const int chosen = GetPopupMenuSelectionFromUser(menu, point);
    if (chosen == kCustomizeCommand)
        OnCustomize();
    else if (chosen != wxID_NONE)
        ToggleThroughFrame(chosen);
}

// The frame's own toolbar command shows or hides the bar; a frame without one leaves it to the bar.
void CToolBarEx::ToggleThroughFrame(int wxId)
{
    wxCommandEvent toggle(wxEVT_MENU, wxId);
    toggle.SetEventObject(this);
    // False when no handler took the event. The menu works with wx ids, but panes are named after
    // the bar's own id, so it is converted back.
    if (!m_manager->GetManagedWindow()->ProcessWindowEvent(toggle))
        ShowBar(*m_manager, cmd::SpecId(wxId), !IsBarShown(*m_manager, cmd::SpecId(wxId)));
}

wxAuiPaneInfo& CToolBarEx::BarPane(wxAuiManager& manager, int barId) { return manager.GetPane(PaneName(barId)); }

bool CToolBarEx::IsBarShown(wxAuiManager& manager, int barId)
{
    const wxAuiPaneInfo& pane = BarPane(manager, barId);
    return pane.IsOk() && pane.IsShown();
}

void CToolBarEx::ShowBar(wxAuiManager& manager, int barId, bool show)
{
    wxAuiPaneInfo& pane = BarPane(manager, barId);
    if (!pane.IsOk())
        return;
    // Changes only the pane's record; Update puts it on the screen.
    pane.Show(show);
    manager.Update();
}
