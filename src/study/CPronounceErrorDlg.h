#pragma once
#include "platform/dialogs/StandardDialog.h"

/// Asks whether to start the download window when a word's sound file is missing: wxID_OK for
/// "Yes", wxID_CANCEL for "No". However it closes, it writes whether the question stays on
/// ("InformPronError": 1 when "Don't inform me" is not checked, 0 when it is).
class CPronounceErrorDlg : public StandardDialog {
public:
    enum : int { IDC_DONT_INFORM = 1036 };

    explicit CPronounceErrorDlg(wxWindow* parent);
    ~CPronounceErrorDlg() override;

private:
    void CreateControls();

    bool m_dontInform = false;
};
