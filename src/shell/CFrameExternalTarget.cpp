#include "shell/CFrameExternalTarget.h"

#include "foundation/settings/CWindowSection.h"
#include "platform/commands/PrivateMessages.h"
#include "shell/CMainFrame.h"
#include "study/CWordView.h"

#include <algorithm>

#include <wx/app.h>

namespace {

// X11 coordinates are 16-bit; a larger step from a page could only overflow the rectangle.
constexpr int kMaxStep = 32767;

} // namespace

IExternalTarget* CFrameExternalTarget::Current()
{
    m_frame = wxTheApp ? dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()) : nullptr;
    if (m_frame && (m_frame->IsBeingDeleted() || !m_frame->GetView()))
        m_frame = nullptr;
    return m_frame ? this : nullptr;
}

void CFrameExternalTarget::PostCommand(int commandId) { m_frame->PostCommand(commandId); }

void CFrameExternalTarget::PostSearchSelection(WindowKind kind) { um::Post(m_frame, UM_SEARCH_SELECTION, kind); }

void CFrameExternalTarget::DifficultyLevelChanged() { m_frame->GetView()->DifficultyLevelChanged(); }

void CFrameExternalTarget::OutputSettingTinyMode() { m_frame->GetView()->OnOutputSettingTinyMode(); }

void CFrameExternalTarget::ToggleWindowMode() {}

void CFrameExternalTarget::OnDragging(int dx, int dy)
{
    wxRect rect = m_frame->GetRect();
    rect.Offset(std::clamp(dx, -kMaxStep, kMaxStep), std::clamp(dy, -kMaxStep, kMaxStep));
    m_frame->Move(rect.GetPosition());
    CWindowSection(WK_MAIN).WriteRect({rect.x, rect.y, rect.x + rect.width, rect.y + rect.height});
}

IScriptExternal* CFrameExternalTarget::WindowExternal(WindowKind) { return nullptr; }
