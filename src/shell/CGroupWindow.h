#pragma once
#include "shell/CWndSnapper.h"
#include "shell/ITopWindow.h"

#include <wx/event.h>
#include <wx/longlong.h>
#include <wx/timer.h>

class CWndGroup;
class wxTopLevelWindow;

/// Joins a top-level window to the window group for as long as it lives. GTK reports a move or
/// a resize only once it has happened, so snapping, stepped sizing and taking the attached
/// windows along are applied afterwards, from the rectangle the window had before.
class CGroupWindow : public wxEvtHandler, public ITopWindow {
public:
    /// The first move after this long without moves starts a new drag.
    static constexpr int kQuietMs = 300;
    /// Snapping and sizing wait until the window has kept still this long.
    static constexpr int kSettleMs = 250;

    /// The frame passes movesGroup, and must join before its tool windows.
    CGroupWindow(wxTopLevelWindow* window, CWndGroup& group, int kind, bool movesGroup);
    ~CGroupWindow() override;

    /// The rectangle as last taken in, so that a change is seen from where the window was.
    WindowRect GetRect() const override { return m_rect; }
    void SetPos(int left, int top) override;
    WindowPoint GetCursorClientPos() const override;

    /// Takes the window's rectangle as it is now without acting on it (after showing the
    /// window or restoring its placement).
    void Resync();
    /// The kind whose placement the window's moves and sizes keep; its group entry follows.
    void SetKind(int kind);
    int GetKind() const { return m_snapper.GetKind(); }

private:
    void OnGeometry(wxEvent& event);
    void OnSettle(wxTimerEvent& event);
    void TakeMove(const WindowRect& now);
    void Apply(const WindowRect& rect);
    WindowRect ScreenRect() const;

    wxTopLevelWindow* m_window;
    CWndGroup& m_group;
    CWndSnapper m_snapper;
    bool m_movesGroup;
    WindowRect m_rect;
    WindowRect m_sizeFrom;
    bool m_sizing = false;
    bool m_moved = false;
    wxLongLong m_lastMove = 0;
    wxTimer m_settle;
};
