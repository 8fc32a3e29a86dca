/*
 * Shows a section's questions as a rendered result table in an embedded browser and passes on the
 * question number chosen there.
 */
#include "drill/CDrillingResultDlg.h"

#include "drill/CQuestionBrowser.h"
#include "drill/DrillDialogPage.h"
#include "foundation/settings/CApplicationSection.h"
#include "platform/dialogs/StandardDialog.h"
#include "platform/text/StringTable.h"

namespace {
constexpr int kCaption = 985;
constexpr int kResultSheet = 61234;
constexpr int kBrowserId = 1003;
} // namespace

CDrillingResultDlg::CDrillingResultDlg(wxWindow* parent, ado::RecordsetPtr questions)
    : wxDialog(parent, wxID_ANY, ui::Text(kCaption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_browser(new CQuestionBrowser(this, kBrowserId)), m_questions(std::move(questions))
{
    drill::FillWithBrowser(*this, *m_browser);
    // The renderer needs its browser and its style sheet before it can render the questions.
    m_renderer.SetBrowser(m_browser);
    m_renderer.LoadStyleSheet(CApplicationSection::DataFile(strings::Load(kResultSheet)).string());
    m_renderer.RenderRecordset(m_questions, true);
}

// The browser is a child window destroyed along with the dialog, so the renderer lets go of it
// first.
CDrillingResultDlg::~CDrillingResultDlg() { m_renderer.SetBrowser(nullptr); }

long CDrillingResultDlg::GetChosenNumber() const { return m_browser->GetChosenNumber(); }
