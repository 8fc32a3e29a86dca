#pragma once
#include "foundation/settings/CRegistrySection.h"

#include <wx/panel.h>

/// Options page "Ebbinghaus": the six review intervals in days, read when the page is built and
/// written only by Save().
class CEbbinghaus : public wxPanel {
public:
    static constexpr int kIntervals = 6;
    enum : int { IDC_RESET = 1023 };
    /// Edit ids, left to right.
    static const int kEditIds[kIntervals];

    explicit CEbbinghaus(wxWindow* parent);

    static wxString Caption();
    bool Save();
    /// Puts back 1, 3, 6, 10, 15 and 25 days; nothing is written until the sheet is saved.
    void OnReset();

private:
    void CreateControls();

    DWORD m_intervals[kIntervals] = {};
};
