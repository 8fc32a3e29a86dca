#pragma once
#include <wx/frame.h>

/// The main window.
class CMainFrame : public wxFrame {
public:
    CMainFrame();

private:
    void ShowWordCount();
};
