/*
 * Renders the current record of a question recordset through a style sheet into a browser that
 * fills the dialog. The constructor does all the work in order: browser, sheet, switches, then the
 * record.
 */
#include "drill/CCorrectExplanationDlg.h"

#include "drill/DrillDialogPage.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/CApplicationSection.h"
#include "platform/dialogs/StandardDialog.h"
#include "platform/text/StringTable.h"

namespace {

constexpr int kCaption = 986;
constexpr int kPaperTestsSheet = 61235;
constexpr int kBrowserId = 1003;

// Each value replaces a variable's select expression in the sheet, so these must be set before
// rendering.
const struct {
    const char* variable;
    const char* select;
} kSwitches[] = {
    {"display_source", "1"},      {"display_question_en", "0"}, {"display_answer_en", "0"},
    {"display_choice_en", "0"},   {"display_question_cn", "1"}, {"display_choice_cn", "1"},
    {"display_answer_cn", "1"},   {"display_explanation_cn", "1"},
};

} // namespace

CCorrectExplanationDlg::CCorrectExplanationDlg(wxWindow* parent, ado::RecordsetPtr questions)
    : wxDialog(parent, wxID_ANY, ui::Text(kCaption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_browser(new CHtmlBrowserCtrl(this, kBrowserId)), m_questions(std::move(questions))
{
    drill::FillWithBrowser(*this, *m_browser);
    m_renderer.SetBrowser(m_browser);
    if (m_renderer.LoadStyleSheet(CApplicationSection::DataFile(strings::Load(kPaperTestsSheet)).string())) {
        CXmlDocument& sheet = m_renderer.GetStyleSheet();
        for (const auto& s : kSwitches)
            sheet.SetAttribute(CXmlDocument::VariableExpression(s.variable), "select", s.select);
    }
    // An empty recordset, or one moved past either end, has no current record, so the page is left
    // unrendered.
    if (m_questions && m_questions->IsOpen() && !m_questions->IsEOF() && !m_questions->IsBOF())
        m_renderer.RenderFields(m_questions->GetFields());
}

// Members are destroyed before the base class deletes child windows, so the browser still exists
// when the renderer lets go of it.
CCorrectExplanationDlg::~CCorrectExplanationDlg() { m_renderer.SetBrowser(nullptr); }
