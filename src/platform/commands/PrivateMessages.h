#pragma once
#include <wx/event.h>

/// The program's own messages between windows. Each carries an int (GetInt) and a string
/// (GetString); the numbers are those the messages have always had.
namespace um {
constexpr int kSearchWord = 5001;
constexpr int kWindowReady = 5002;
constexpr int kCurrentWordChanged = 5003;
constexpr int kSearchSelection = 5004;
constexpr int kSearchLinkWord = 5005;
constexpr int kStartupTasks = 5006;
constexpr int kDownloadDone = 5007;
constexpr int kWordDone = 5008;

/// Queues the message to the handler (nothing happens for a null handler).
void Post(wxEvtHandler* target, wxEventType type, int value = 0, const wxString& text = {});
} // namespace um

wxDECLARE_EVENT(UM_SEARCH_WORD, wxCommandEvent);
wxDECLARE_EVENT(UM_WINDOW_READY, wxCommandEvent);
wxDECLARE_EVENT(UM_CURRENT_WORD_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(UM_SEARCH_SELECTION, wxCommandEvent);
wxDECLARE_EVENT(UM_SEARCH_LINK_WORD, wxCommandEvent);
wxDECLARE_EVENT(UM_STARTUP_TASKS, wxCommandEvent);
wxDECLARE_EVENT(UM_DOWNLOAD_DONE, wxCommandEvent);
wxDECLARE_EVENT(UM_WORD_DONE, wxCommandEvent);
