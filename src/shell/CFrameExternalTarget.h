#pragma once
#include "shell/IExternalTarget.h"

class CMainFrame;

/// The script object's way into the application's main window and its view.
class CFrameExternalTarget : public IExternalTarget {
public:
    /// This target while the application's main window is up; nullptr before it is the main
    /// window and once it is being destroyed.
    IExternalTarget* Current();

    void PostCommand(int commandId) override;
    void PostSearchSelection(WindowKind kind) override;
    void DifficultyLevelChanged() override;
    void OutputSettingTinyMode() override;
    void ToggleWindowMode() override;
    void OnDragging(int dx, int dy) override;
    /// Always nullptr: the drilling and word test windows answer their own pages themselves, and
    /// no other view lets its pages call their methods.
    IScriptExternal* WindowExternal(WindowKind kind) override;

private:
    CMainFrame* m_frame = nullptr;
};
