#pragma once
#include "foundation/xml/CViewRenderer.h"
#include "platform/recordset/Recordset.h"

#include <wx/dialog.h>

class CQuestionBrowser;

/// "Drilling Result": the section's result table from "DrillingResult.xslt"; a question link
/// chooses the question to show and closes the dialog, as do Escape and the close box.
class CDrillingResultDlg : public wxDialog {
public:
    CDrillingResultDlg(wxWindow* parent, ado::RecordsetPtr questions);
    ~CDrillingResultDlg() override;

    /// The 1-based question a link chose, or -1.
    long GetChosenNumber() const;
    CQuestionBrowser* GetBrowser() const { return m_browser; }

private:
    CQuestionBrowser* m_browser;
    CViewRenderer m_renderer;
    ado::RecordsetPtr m_questions;
};
