/*
 * Builds the bar from a fixed list of buttons and docks it first in the top row, with labels and
 * small icons. FinishCreation comes last, since a stored layout may replace those defaults.
 */
#include "shell/CTaskToolBar.h"

#include "platform/commands/CommandIds.h"
#include "shell/ToolBarState.h"

#include <wx/aui/framemanager.h>

bool CTaskToolBar::Create(wxAuiManager& manager)
{
    using namespace cmd;
    if (!CreateBar(manager, ID_TOOLBAR_TASK, 61238,
                   {ID_SELECT_BOOK, 0, ID_LEARN_NEW_WORDS, ID_REVIEW_WORDS, ID_BROWSE_WORDS, ID_TEST, ID_DRILL}))
        return false;
    FinishCreation(toolbars::kShowText, toolbars::kSmallIcon, wxAuiPaneInfo().Top().Row(0).Position(0));
    return true;
}

// Book selection and drilling are left out, so they show icons alone when labels stand to the
// right.
bool CTaskToolBar::HasButtonText(int command) const
{
    return command == cmd::ID_LEARN_NEW_WORDS || command == cmd::ID_REVIEW_WORDS ||
           command == cmd::ID_BROWSE_WORDS || command == cmd::ID_TEST;
}
