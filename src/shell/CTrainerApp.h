#pragma once
#include <memory>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/timer.h>

#include "shell/CFrameExternalTarget.h"
#include "shell/CScriptExternal.h"

#include <functional>

class CMainFrame;

/// The application object: sets up the process-wide seams, shows the splash window while the
/// main window is built, and handles About.
class CTrainerApp : public wxApp {
public:
    /// Sets the frame's hooks for the windows of other libraries; runs once the frame object
    /// exists and before its window is created (the program's main() passes it).
    using FrameSetup = std::function<void(CMainFrame& frame)>;
    static void SetFrameSetup(FrameSetup setup);

    bool OnInit() override;
    int OnExit() override;

private:
    void OnAppAbout(wxCommandEvent& event);

    /// Writes the settings' deferred values a second after the first of them was made.
    wxTimer m_settingsFlush;
    CFrameExternalTarget m_frameTarget;
    std::unique_ptr<CScriptExternal> m_scriptExternal;
    /// What the splash window shows, for as long as it may paint.
    wxBitmap m_splashPicture;

    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(CTrainerApp);
