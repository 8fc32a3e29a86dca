/*
 * Builds a bar of command buttons alone and docks it at the bottom, at position 0 of row 0; a
 * failed CreateBar leaves it undocked.
 */
#include "shell/CNavigationToolBar.h"

#include "platform/commands/CommandIds.h"
#include "shell/ToolBarState.h"

#include <wx/aui/framemanager.h>

bool CNavigationToolBar::Create(wxAuiManager& manager)
{
    using namespace cmd;
    if (!CreateBar(manager, ID_TOOLBAR_NAVIGATION, 61237,
                   {ID_PREVIOUS_WORD, ID_NEXT_WORD, ID_AUTO_NAVIGATION, ID_PRONOUNCE, ID_DELETE_WORD}))
        return false;
    FinishCreation(toolbars::kNoTextLabel, toolbars::kLargeIcon, wxAuiPaneInfo().Bottom().Row(0).Position(0));
    return true;
}
