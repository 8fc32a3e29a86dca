/*
 * Builds the bar that holds the search box beside its command buttons and docks it at the bottom,
 * at position 1 of row 0. The bar is created first, since the box is its child, and finished last,
 * once the box is in it.
 */
#include "shell/CSearchToolBar.h"

#include "platform/commands/CommandIds.h"
#include "shell/ToolBarState.h"
#include "shell/controls/CComboCompletion.h"

#include <wx/aui/framemanager.h>

namespace {
constexpr int kSearchBoxWidth = 100;
}

bool CSearchToolBar::Create(wxAuiManager& manager)
{
    using namespace cmd;
    if (!CreateBar(manager, ID_TOOLBAR_SEARCH, 61239, {ID_SEARCH_BOX, ID_SEARCH_WORD, ID_HISTORY_BACKWARD, ID_HISTORY_FORWARD}))
        return false;
    m_searchBox = new CComboCompletion(this, WxId(ID_SEARCH_BOX), wxDefaultPosition, wxSize(kSearchBoxWidth, -1));
    m_searchBox->SetToolTip(Tip(ID_SEARCH_BOX));
    InsertControl(m_searchBox, ID_SEARCH_BOX);
    FinishCreation(toolbars::kNoTextLabel, toolbars::kLargeIcon, wxAuiPaneInfo().Bottom().Row(0).Position(1));
    return true;
}
