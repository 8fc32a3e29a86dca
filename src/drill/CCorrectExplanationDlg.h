#pragma once
#include "foundation/xml/CViewRenderer.h"
#include "platform/recordset/Recordset.h"

#include <wx/dialog.h>

class CHtmlBrowserCtrl;

/// "Correct Explanation": the current question through "PaperTests.xslt" with its source and
/// its Chinese question, choices, answer and explanation shown and the English ones hidden,
/// whatever the file says (the switches are set in the loaded sheet only).
class CCorrectExplanationDlg : public wxDialog {
public:
    CCorrectExplanationDlg(wxWindow* parent, ado::RecordsetPtr questions);
    ~CCorrectExplanationDlg() override;

    CHtmlBrowserCtrl* GetBrowser() const { return m_browser; }
    CViewRenderer& GetRenderer() { return m_renderer; }

private:
    CHtmlBrowserCtrl* m_browser;
    CViewRenderer m_renderer;
    ado::RecordsetPtr m_questions;
};
