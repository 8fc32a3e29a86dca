#pragma once
#include "shell/CToolBarEx.h"

/// The Task bar: word books, the three study modes, the word test and drilling.
class CTaskToolBar : public CToolBarEx {
public:
    bool Create(wxAuiManager& manager);

    bool HasButtonText(int command) const override;
};
