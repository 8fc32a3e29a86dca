#pragma once
#include "platform/dialogs/StandardDialog.h"

#include <optional>

class wxRadioButton;

/// "Output Mode": the main view's words and explanations on one line (choice 0) or on two (1).
class COutputModeDlg : public StandardDialog {
public:
    enum : int { kOneLineId = 1074, kTwoLineId = 1075 };

    explicit COutputModeDlg(wxWindow* parent, int choice = -1);

    int GetChoice() const { return m_choice; }
    /// The main view's chooser: the dialog with the mode the sheet holds; none after Cancel,
    /// otherwise whether one-line mode was chosen.
    static std::optional<bool> Choose(wxWindow* parent, bool oneLine);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    int m_choice;
    wxRadioButton* m_oneLine = nullptr;
    wxRadioButton* m_twoLine = nullptr;
};
