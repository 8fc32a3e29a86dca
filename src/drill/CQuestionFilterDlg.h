#pragma once
#include "platform/dialogs/StandardDialog.h"

#include <array>

class wxCheckBox;

/// Chooses the question sources that drills and the sample questions draw from: one check box
/// per source, shown ticked when its stored flag is exactly 1. OK stores every flag as 1 or 0;
/// Cancel stores nothing.
class CQuestionFilterDlg : public StandardDialog {
public:
    static constexpr int kSources = 51;

    explicit CQuestionFilterDlg(wxWindow* parent);

    /// The check box of the source at index (the settings section's value index).
    static int CheckBoxId(int index);
    /// The box's text: the source's name, written "No" where the name has "NO".
    static wxString CheckBoxLabel(int index);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void CreateControls();
    wxSizer* CreateGroup(int titleId, int first, int last, int columns);

    std::array<bool, kSources> m_included{};
    std::array<wxCheckBox*, kSources> m_boxes{};
};
