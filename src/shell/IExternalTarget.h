#pragma once
#include "foundation/settings/WindowKind.h"

class IScriptExternal;

/// What the pages' script object reaches in the running program: the main window, its view
/// and the windows of its group.
class IExternalTarget {
public:
    virtual ~IExternalTarget() = default;

    /// Queued to the main window: it runs after the page's script has returned.
    virtual void PostCommand(int commandId) = 0;
    /// Queued as well: the text selected in the window of that kind is searched.
    virtual void PostSearchSelection(WindowKind kind) = 0;
    /// The difficulty chosen in the word page.
    virtual void DifficultyLevelChanged() = 0;
    /// The display settings of the mini-mode page.
    virtual void OutputSettingTinyMode() = 0;
    virtual void ToggleWindowMode() = 0;
    /// Moves the main window by that much and keeps its placement.
    virtual void OnDragging(int dx, int dy) = 0;
    /// The part of the script object that the open window of that kind answers itself (the
    /// drilling and the word test windows); nullptr while none is open.
    virtual IScriptExternal* WindowExternal(WindowKind kind) = 0;
};
