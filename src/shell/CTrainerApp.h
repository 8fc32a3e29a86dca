#pragma once
#include <wx/app.h>

/// The application object: sets up the process-wide seams and opens the main window.
class CTrainerApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(CTrainerApp);
