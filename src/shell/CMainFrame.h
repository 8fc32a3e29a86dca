#pragma once
#include "study/IStudyFrame.h"

#include <wx/frame.h>
#include <wx/timer.h>

class CWordView;
class wxKeyEvent;

/// The main window: hosts the word view, offers every command to it first, runs the study
/// timer and turns the study keys into commands wherever the focus is.
class CMainFrame : public wxFrame, public IStudyFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    CWordView* GetView() const { return m_view; }

    void SetStudyTimer() override;
    void KillStudyTimer() override;
    void PostCurrentWordChanged() override;
    void PostCommand(int commandId) override;

    /// The command a key stands for (its documented number); 0 for none.
    static int CommandForKey(int keyCode, int modifiers);

protected:
    bool TryBefore(wxEvent& event) override;

private:
    void CreateMenus();
    void ShowWordCount();
    void OnCharHook(wxKeyEvent& event);
    void OnStudyTimer(wxTimerEvent& event);

    CWordView* m_view = nullptr;
    wxTimer m_studyTimer;
    bool m_offering = false;
};
