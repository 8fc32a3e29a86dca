#pragma once
#include <wx/aui/auibar.h>

#include <map>
#include <string>
#include <vector>

class wxAuiManager;
class wxAuiPaneInfo;

/// A dockable toolbar of the main window with text and icon options, child controls standing in
/// for buttons (hidden while the bar is docked upright at the left or right edge), its own
/// customisation dialog and its layout kept in the user-interface store as "ToolBarEx<n>", n
/// counting the bars built by the process.
class CToolBarEx : public wxAuiToolBar {
public:
    ~CToolBarEx() override;

    int GetBarId() const { return m_barId; }
    wxString GetCaption() const;
    const std::string& GetValueName() const { return m_valueName; }

    /// Whether the button keeps its label with "Text To The Right".
    virtual bool HasButtonText(int command) const;

    int GetTextOption() const { return m_textOption; }
    int GetIconOption() const { return m_iconOption; }
    void SetTextOptions(int option, bool redraw = true);
    void SetIconOptions(int option, bool redraw = true);

    /// Every button the bar was built with, in order (0 for a separator); also the layout that
    /// the customisation dialog's Reset gives back.
    const std::vector<int>& GetTable() const { return m_table; }
    /// The buttons on the bar now, including embedded controls that are hidden.
    const std::vector<int>& GetLayout() const { return m_layout; }
    void SetLayout(std::vector<int> layout, bool redraw = true);
    /// The embedded control standing for a command, or null.
    wxWindow* GetControl(int command) const;
    std::vector<int> GetControlCommands() const;
    /// Docked at the left or right edge, where embedded controls are hidden.
    bool IsUpright() const { return m_upright; }

    void SaveState() const;
    void RestoreState();

    /// The customisation dialog; the layout is saved when it closes.
    void OnCustomize();
    /// The menu of the frame's toolbars and "Customize..." at a point of the bar.
    void ShowContextMenu(const wxPoint& point);
    static constexpr int kCustomizeCommand = 255;

    /// The bar's label of a command: the text after the last line break of its string.
    static wxString Label(int command);
    /// The tip of a command: the text before the first line break.
    static wxString Tip(int command);

    /// The manager's pane of the bar with that id (the command that shows or hides it), named
    /// after it; not IsOk() when the manager has no such bar.
    static wxAuiPaneInfo& BarPane(wxAuiManager& manager, int barId);
    static bool IsBarShown(wxAuiManager& manager, int barId);
    /// The next bar built is number 1 again (a new main window in the same process).
    static void ResetNumbering() { s_barCount = 0; }
    static void ShowBar(wxAuiManager& manager, int barId, bool show);

protected:
    CToolBarEx();
    /// Creates the window on the manager's frame; buttons are commands, 0 for a separator.
    bool CreateBar(wxAuiManager& manager, int barId, int captionId, std::vector<int> buttons);
    /// Puts the control in place of the button of the command.
    void InsertControl(wxControl* control, int command);
    /// Applies the bar's default options, docks it and loads what was stored.
    void FinishCreation(int textOption, int iconOption, const wxAuiPaneInfo& dock);

private:
    void Rebuild();
    void Relayout();
    wxBitmapBundle Image(int command) const;
    wxString ToolLabel(int command) const;
    bool DockedUpright() const;
    void ToggleThroughFrame(int wxId);
    void OnIdle(wxIdleEvent& event);
    void OnSysColourChanged(wxSysColourChangedEvent& event);
    void OnRightUp(wxMouseEvent& event);

    wxAuiManager* m_manager = nullptr;
    int m_barId = 0;
    int m_captionId = 0;
    std::string m_valueName;
    bool m_hideControlsWhenUpright = true;
    int m_textOption = -1;
    int m_iconOption = -1;
    std::vector<int> m_table;
    std::vector<int> m_layout;
    std::map<int, wxControl*> m_controls;
    bool m_upright = false;

    static int s_barCount;
};
