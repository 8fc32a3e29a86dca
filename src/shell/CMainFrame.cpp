#include "shell/CMainFrame.h"

#include "foundation/settings/CApplicationSection.h"
#include "platform/recordset/ComError.h"
#include "platform/commands/CommandIds.h"
#include "platform/recordset/Connection.h"
#include "platform/text/FileNames.h"
#include "platform/commands/PrivateMessages.h"
#include "platform/text/StringTable.h"
#include "study/CWordView.h"

#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

enum { kAppTitle = 57344, kWordCount = 2, kDatabaseError = 3 };

struct MenuItem {
    int command; ///< 0 for a separator
    int text;
    bool check;
};

// Texts 1200-1225 of the string table.
const MenuItem kStudyMenu[] = {{cmd::ID_LEARN_NEW_WORDS, 1201, true}, {cmd::ID_REVIEW_WORDS, 1202, true},
                               {cmd::ID_BROWSE_WORDS, 1203, true},    {0, 0, false},
                               {cmd::ID_SELECT_BOOK, 1204, false}};
const MenuItem kActionMenu[] = {
    {cmd::ID_PREVIOUS_WORD, 1206, false},       {cmd::ID_NEXT_WORD, 1207, false},
    {cmd::ID_AUTO_NAVIGATION, 1208, true},      {cmd::ID_PRONOUNCE, 1209, false},
    {0, 0, false},                              {cmd::ID_DELETE_WORD, 1210, false},
    {0, 0, false},                              {cmd::ID_OPTIONS, 1211, false},
    {0, 0, false},                              {cmd::ID_HISTORY_BACKWARD, 1212, false},
    {cmd::ID_HISTORY_FORWARD, 1213, false},     {0, 0, false},
    {cmd::ID_INCREASE_DIFFICULTY, 1214, false}, {cmd::ID_DECREASE_DIFFICULTY, 1215, false},
    {cmd::ID_FILTER, 1216, true},               {0, 0, false},
    {cmd::ID_NEW_WORD, 1217, false},            {0, 0, false},
    {cmd::ID_RANDOM_SEQUENCE, 1218, true},      {cmd::ID_REBUILD_SEQUENCE, 1219, false},
    {cmd::ID_DELAYED_EXPLANATION, 1220, true},  {0, 0, false},
    {cmd::ID_DISPLAY_KESTRONE, 1221, false},    {cmd::ID_DISPLAY_MODE, 1222, false}};

wxString Text(int id) { return wxString::FromUTF8(strings::Load(id)); }

template <size_t N>
wxMenu* MakeMenu(const MenuItem (&items)[N])
{
    auto* menu = new wxMenu;
    for (const MenuItem& item : items) {
        if (item.command == 0)
            menu->AppendSeparator();
        else
            menu->Append(cmd::WxId(item.command), Text(item.text), wxEmptyString,
                         item.check ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    return menu;
}

} // namespace

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, Text(kAppTitle), wxDefaultPosition, wxSize(720, 420)),
      m_studyTimer(this, kStudyTimerId)
{
    CreateMenus();
    CreateStatusBar();
    ShowWordCount();
    m_view = new CWordView(this, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_view, 1, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
    Bind(wxEVT_TIMER, &CMainFrame::OnStudyTimer, this, kStudyTimerId);
}

CMainFrame::~CMainFrame()
{
    m_studyTimer.Stop();
    // The view's session reaches back to this frame while it closes.
    delete m_view;
    m_view = nullptr;
}

void CMainFrame::CreateMenus()
{
    auto* bar = new wxMenuBar;
    bar->Append(MakeMenu(kStudyMenu), Text(1200));
    bar->Append(MakeMenu(kActionMenu), Text(1205));
    SetMenuBar(bar);
}

// The words of the whole database. A database that cannot be read is reported by the view's
// session; the status bar only names the reason.
void CMainFrame::ShowWordCount()
{
    const std::string database =
        platform::DataFile(CApplicationSection().ReadString(CApplicationSection::ApplicationPath), "Kestrone.MDB")
            .string();
    try {
        auto connection = ado::Connection::Open(database);
        auto count = connection->Prepare("SELECT COUNT(*) FROM \"Kestrone\"");
        count.Step();
        const long long words = ado::Variant::FromView(count.Column(0)).ToInt();
        SetStatusText(wxString::Format(Text(kWordCount), int(words)));
    } catch (const ado::ComError& error) {
        SetStatusText(wxString::Format(Text(kDatabaseError), wxString::FromUTF8(database),
                                       wxString::FromUTF8(error.Description())));
    }
}

void CMainFrame::SetStudyTimer() { m_studyTimer.Start(kStudyTimerPeriodMs); }
void CMainFrame::KillStudyTimer() { m_studyTimer.Stop(); }
void CMainFrame::PostCurrentWordChanged() { um::Post(this, UM_CURRENT_WORD_CHANGED); }

void CMainFrame::PostCommand(int commandId)
{
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, cmd::WxId(commandId)));
}

void CMainFrame::OnStudyTimer(wxTimerEvent& event)
{
    if (m_view)
        m_view->OnTimer(event.GetId());
}

bool CMainFrame::TryBefore(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (m_view && !m_offering && (type == wxEVT_MENU || type == wxEVT_UPDATE_UI)) {
        m_offering = true;
        const bool handled = m_view->ProcessWindowEventLocally(event);
        m_offering = false;
        if (handled)
            return true;
    }
    return wxFrame::TryBefore(event);
}

int CMainFrame::CommandForKey(int keyCode, int modifiers)
{
    if (modifiers == wxMOD_CONTROL) {
        if (keyCode == WXK_LEFT)
            return cmd::ID_HISTORY_BACKWARD;
        if (keyCode == WXK_RIGHT)
            return cmd::ID_HISTORY_FORWARD;
        return 0;
    }
    if (modifiers != wxMOD_NONE)
        return 0;
    switch (keyCode) {
    case WXK_LEFT: return cmd::ID_PREVIOUS_WORD;
    case WXK_RIGHT: return cmd::ID_NEXT_WORD;
    case WXK_UP: return cmd::ID_INCREASE_DIFFICULTY;
    case WXK_DOWN: return cmd::ID_DECREASE_DIFFICULTY;
    case WXK_DELETE: return cmd::ID_DELETE_WORD;
    case WXK_F3: return cmd::ID_AUTO_NAVIGATION;
    case WXK_F4: return cmd::ID_FILTER;
    case WXK_F5: return cmd::ID_PRONOUNCE;
    case WXK_F8: return cmd::ID_NEW_WORD;
    case WXK_F9: return cmd::ID_RANDOM_SEQUENCE;
    default: return 0;
    }
}

void CMainFrame::OnCharHook(wxKeyEvent& event)
{
    const int command = CommandForKey(event.GetKeyCode(), event.GetModifiers());
    if (command == 0) {
        event.Skip();
        return;
    }
    wxCommandEvent menu(wxEVT_MENU, cmd::WxId(command));
    menu.SetEventObject(this);
    if (!ProcessWindowEvent(menu))
        event.Skip();
}
