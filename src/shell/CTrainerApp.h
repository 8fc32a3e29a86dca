#pragma once
#include <memory>

#include <wx/app.h>
#include <wx/timer.h>

#include "shell/CFrameExternalTarget.h"
#include "shell/CScriptExternal.h"

/// The application object: sets up the process-wide seams and opens the main window.
class CTrainerApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

private:
    /// Writes the settings' deferred values a second after the first of them was made.
    wxTimer m_settingsFlush;
    CFrameExternalTarget m_frameTarget;
    std::unique_ptr<CScriptExternal> m_scriptExternal;
};

wxDECLARE_APP(CTrainerApp);
