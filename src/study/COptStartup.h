#pragma once
#include <wx/panel.h>

/// Options page "Start Up": the tasks run after the program starts.
class COptStartup : public wxPanel {
public:
    enum : int { IDC_EBBINGHAUS_REMINDER = 1126, IDC_DIRECT_TO_LEARN = 1127 };

    explicit COptStartup(wxWindow* parent);

    static wxString Caption();
    bool Save();

private:
    void CreateControls();

    bool m_ebbinghausReminder = false;
    bool m_directToLearn = false;
};
