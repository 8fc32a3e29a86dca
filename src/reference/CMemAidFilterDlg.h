#pragma once
#include "platform/dialogs/StandardDialog.h"

class wxRadioButton;

/// "Output Filter" of the MemAid window: every word of the current word's root (choice 0) or only
/// the current word (1). Opens with the stored "Criteria" (0 when none is stored); OK stores the
/// choice, Cancel stores nothing.
class CMemAidFilterDlg : public StandardDialog {
public:
    enum : int { kAllWordsId = 1122, kCurrentWordId = 1124 };

    explicit CMemAidFilterDlg(wxWindow* parent);

    int GetChoice() const { return m_choice; }
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    int m_choice;
    wxRadioButton* m_allWords = nullptr;
    wxRadioButton* m_currentWord = nullptr;
};
