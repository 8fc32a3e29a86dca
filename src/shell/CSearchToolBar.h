#pragma once
#include "shell/CToolBarEx.h"

class CComboCompletion;

/// The Search bar: the search box, the search command and the way back and forth.
class CSearchToolBar : public CToolBarEx {
public:
    bool Create(wxAuiManager& manager);

    CComboCompletion* GetSearchBox() const { return m_searchBox; }

private:
    CComboCompletion* m_searchBox = nullptr;
};
