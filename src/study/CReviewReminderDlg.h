#pragma once
#include "platform/dialogs/StandardDialog.h"

class wxStaticText;

/// Tells how many words are due for review and asks whether to review them now: wxID_OK for
/// yes, wxID_CANCEL for no.
class CReviewReminderDlg : public StandardDialog {
public:
    enum : int { IDC_MESSAGE = 1046 };

    explicit CReviewReminderDlg(wxWindow* parent, const wxString& message = {});

    void SetMessage(const wxString& message);
    /// The question for this many due words.
    static wxString MessageFor(long words);

private:
    void CreateControls();

    wxStaticText* m_text = nullptr;
};
