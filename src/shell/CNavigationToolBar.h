#pragma once
#include "shell/CToolBarEx.h"

/// The Navigation bar: previous and next word, automatic navigation, pronunciation, deletion.
class CNavigationToolBar : public CToolBarEx {
public:
    bool Create(wxAuiManager& manager);
};
