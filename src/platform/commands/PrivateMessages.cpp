#include "platform/commands/PrivateMessages.h"

wxDEFINE_EVENT(UM_SEARCH_WORD, wxCommandEvent);
wxDEFINE_EVENT(UM_WINDOW_READY, wxCommandEvent);
wxDEFINE_EVENT(UM_CURRENT_WORD_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(UM_SEARCH_SELECTION, wxCommandEvent);
wxDEFINE_EVENT(UM_SEARCH_LINK_WORD, wxCommandEvent);
wxDEFINE_EVENT(UM_STARTUP_TASKS, wxCommandEvent);
wxDEFINE_EVENT(UM_DOWNLOAD_DONE, wxCommandEvent);
wxDEFINE_EVENT(UM_WORD_DONE, wxCommandEvent);

namespace um {

void Post(wxEvtHandler* target, wxEventType type, int value, const wxString& text)
{
    if (!target)
        return;
    auto* event = new wxCommandEvent(type);
    // The receiver is known to those that must hold the message back for a while.
    event->SetEventObject(target);
    event->SetInt(value);
    event->SetString(text);
    wxQueueEvent(target, event);
}

} // namespace um
