/*
 * Passes the script object's requests on to the main frame or its view. Current looks the frame up
 * anew and stores it in m_frame, which the forwarding methods use without a test, so they may be
 * called only after Current has returned non-null.
 */
#include "shell/CFrameExternalTarget.h"

#include "foundation/settings/CWindowSection.h"
#include "platform/commands/PrivateMessages.h"
#include "shell/CMainFrame.h"
#include "study/CWordView.h"

#include <algorithm>

#include <wx/app.h>

IExternalTarget* CFrameExternalTarget::Current()
{
    // The cast gives null when the top window is of another type.
    m_frame = wxTheApp ? dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()) : nullptr;
    // A frame without a view is refused as well, because some of the methods go straight to
    // GetView().
    if (m_frame && (m_frame->IsBeingDeleted() || !m_frame->GetView()))
        m_frame = nullptr;
    return m_frame ? this : nullptr;
}

void CFrameExternalTarget::PostCommand(int commandId) { m_frame->PostCommand(commandId); }

void CFrameExternalTarget::PostSearchSelection(WindowKind kind) { um::Post(m_frame, UM_SEARCH_SELECTION, kind); }

void CFrameExternalTarget::DifficultyLevelChanged() { m_frame->GetView()->DifficultyLevelChanged(); }

void CFrameExternalTarget::OutputSettingTinyMode() { m_frame->GetView()->OnOutputSettingTinyMode(); }

void CFrameExternalTarget::ToggleWindowMode() { m_frame->ToggleWindowMode(); }

void CFrameExternalTarget::OnDragging(int dx, int dy) { m_frame->OnDragging(dx, dy); }

IScriptExternal* CFrameExternalTarget::WindowExternal(WindowKind) { return nullptr; }
