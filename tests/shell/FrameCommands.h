#pragma once
#include "platform/commands/CommandIds.h"

#include <wx/event.h>
#include <wx/window.h>

namespace test {

/// Whether the window's update handlers leave the command enabled.
inline bool CommandEnabled(wxWindow& window, int command)
{
    wxUpdateUIEvent event(cmd::WxId(command));
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
}

/// Runs the command in the window as its menu does.
inline void RunCommand(wxWindow& window, int command)
{
    wxCommandEvent event(wxEVT_MENU, cmd::WxId(command));
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

} // namespace test
