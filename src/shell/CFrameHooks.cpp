/*
 * Stores the hooks by tool window kind; setting a kind again replaces its whole set.
 */
#include "shell/CFrameHooks.h"

void CFrameHooks::SetToolWindow(int kind, ToolWindow hooks) { m_toolWindows[kind] = std::move(hooks); }

const CFrameHooks::ToolWindow* CFrameHooks::FindToolWindow(int kind) const
{
    // Looked up with find, so that asking for an unknown kind adds no empty entry.
    const auto found = m_toolWindows.find(kind);
    return found == m_toolWindows.end() || !found->second.open ? nullptr : &found->second;
}
