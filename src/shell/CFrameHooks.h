#pragma once
#include <functional>
#include <map>
#include <string>

/// What the main frame offers for windows and dialogs that live in other libraries: the tool
/// windows by window kind (reference windows, the download window, drilling, the word test), the
/// two filter dialogs, toolbar customisation. The frame disables a command whose
/// hook is not set and runs the hook otherwise. Hooks are set once, before the frame creates its
/// window (see CTrainerApp::SetFrameSetup).
class CFrameHooks {
public:
    /// The hooks of one tool window kind. `open` is given the command that asked for the window
    /// (drilling and the word test take their subject or mode from it) and is called only while no
    /// window of the kind is in the frame's group; the window joins the group itself.
    struct ToolWindow {
        std::function<void(int commandId)> open;
        /// After the current word changed, for an open window.
        std::function<void()> refresh;
        /// The display settings dialog of the open window.
        std::function<void()> displaySettings;
        /// The text selected in the open window's page, UTF-8.
        std::function<std::string()> selectedText;
    };

    void SetToolWindow(int kind, ToolWindow hooks);
    /// Null when the kind has no hooks or no opener.
    const ToolWindow* FindToolWindow(int kind) const;

    /// A modal dialog; returns whether it ended with OK.
    using Dialog = std::function<bool()>;
    Dialog questionFilter;
    Dialog memAidFilter;
    std::function<void()> customizeToolbar;
    /// Closes the open tool window of a kind as its own close does (it leaves the group).
    std::function<void(int kind)> closeToolWindow;

private:
    std::map<int, ToolWindow> m_toolWindows;
};
