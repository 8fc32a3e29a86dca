#pragma once
#include <wx/app.h>
#include <wx/timer.h>

/// The application object: sets up the process-wide seams and opens the main window.
class CTrainerApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

private:
    /// Writes the settings' deferred values a second after the first of them was made.
    wxTimer m_settingsFlush;
};

wxDECLARE_APP(CTrainerApp);
