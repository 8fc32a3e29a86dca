/*
 * Completes typed text in a combo box from its own list. The key hook runs first and decides
 * through m_autoComplete whether the text change that follows may complete; OnEditUpdate then
 * replaces the text and selection. m_updating marks changes made by the program, so they do not
 * complete.
 */
#include "shell/controls/CComboCompletion.h"

#include "platform/commands/PrivateMessages.h"
#include "shell/controls/Completion.h"

#include <wx/app.h>

#include <string>
#include <vector>

CComboCompletion::CComboCompletion(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxComboBox(parent, id, wxString(), pos, size, 0, nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER)
{
    Bind(wxEVT_CHAR_HOOK, &CComboCompletion::OnCharHook, this);
    Bind(wxEVT_TEXT, &CComboCompletion::OnEditUpdate, this);
}

void CComboCompletion::PreTranslateMessage(int keyCode)
{
    // After a deletion, completing would put the removed characters straight back.
    m_autoComplete = keyCode != WXK_BACK && keyCode != WXK_DELETE && keyCode != WXK_NUMPAD_DELETE;
    if (keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER)
        um::Post(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, UM_SEARCH_WORD);
}

void CComboCompletion::OnCharHook(wxKeyEvent& event)
{
    PreTranslateMessage(event.GetKeyCode());
    event.Skip();
}

void CComboCompletion::SetValue(const wxString& value)
{
    // The base call sends a text event, which the flag makes OnEditUpdate ignore. The earlier
    // value is restored, not false, in case an update is already running.
    const bool updating = m_updating;
    m_updating = true;
    wxComboBox::SetValue(value);
    m_updating = updating;
}

void CComboCompletion::OnEditUpdate(wxCommandEvent& event)
{
    event.Skip();
    if (!m_autoComplete || m_updating)
        return;
    m_updating = true;
    std::vector<std::string> items;
    for (const wxString& item : GetStrings())
        items.push_back(item.ToStdString(wxConvUTF8));
    long from = -1;
    long to = -1;
    GetSelection(&from, &to);
    const wxString typed = GetValue();
    const completion::Result result = completion::Complete(items, typed.ToStdString(wxConvUTF8), from, to);
    const wxString text = wxString::FromUTF8(result.text);
    // ChangeValue, unlike SetValue, sends no text event.
    if (text != typed)
        ChangeValue(text);
    SetSelection(result.from, result.to);
    m_updating = false;
}
