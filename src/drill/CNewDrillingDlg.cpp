/*
 * Lets the user set up a new drilling section or pick a stored one for review. With a preset
 * subject the counts come from a table and a timer closes the dialog as accepted once the drill
 * page has loaded; otherwise the last stored settings fill the controls and the user decides. The
 * subject, counts and drill number are kept in members, which the two Transfer methods exchange
 * with the controls. Meanwhile the drill browser is sent to the page of the chosen subject.
 */
#include "drill/CNewDrillingDlg.h"

#include "drill/CDrilling.h"
#include "drill/CDrillingListDlg.h"
#include "drill/CQuestionFilterDlg.h"
#include "drill/DrillDialogPage.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/CDrillingSettingSection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

enum : int {
    kCaption = 962,
    kBeginDrilling = 963,
    kDrillingReview = 964,
    kQuestionFiltering = 965,
    kClose = 966,
    kConfiguration = 967,
    kSubjects = 968,
    kQuestionsLabel = 969,
    kMinutesLabel = 970,
    kAntonyms = 971,
    kAnalogies = 972,
    kSentence = 973,
    kInvalidInput = 974,
};

struct Preset {
    const char* questions;
    const char* minutes;
};
// Indexed by subject, so the rows follow DrillSubject: analogies, subject 1, get 9 questions in 6
// minutes.
constexpr Preset kPresets[] = {{"11", "5"}, {"9", "6"}, {"7", "14"}};

// Guards the uses of a subject as an index: subjectNone and stray stored values fail it.
bool IsSubject(int subject) { return subject >= subjectAntonyms && subject <= subjectSentenceCompletion; }

// Both ends are included: Numbers(7, 30) gives 24 items.
wxArrayString Numbers(int from, int to)
{
    wxArrayString items;
    for (int i = from; i <= to; ++i)
        items.Add(wxString::Format("%d", i));
    return items;
}

} // namespace

CNewDrillingDlg::CNewDrillingDlg(wxWindow* parent, int subject, CHtmlBrowserCtrl* drillBrowser)
    : StandardDialog(parent, ui::Text(kCaption)), m_subject(subject), m_browser(drillBrowser),
      m_pageReady(this, IDT_PAGE_READY)
{
    if (IsSubject(m_subject)) {
        m_questions = kPresets[m_subject].questions;
        m_minutes = kPresets[m_subject].minutes;
        // Polls every 100 milliseconds until the page is loaded; see OnTimer.
        m_pageReady.Start(100);
    } else {
        const CDrillingSettingSection setting;
        m_subject = static_cast<int>(setting.ReadDWORD(CDrillingSettingSection::Section));
        // A stored subject none of the three shows as the first.
        if (!IsSubject(m_subject))
            m_subject = subjectAntonyms;
        m_minutes = std::to_string(setting.ReadDWORD(CDrillingSettingSection::Time));
        m_questions = std::to_string(setting.ReadDWORD(CDrillingSettingSection::Questions));
    }
    // The controls start empty; TransferDataToWindow fills them from the members when the dialog
    // is initialised.
    CreateControls();
    CreateButtons({{wxID_OK, kBeginDrilling}, {wxID_CANCEL, kClose}});
    Bind(wxEVT_TIMER, &CNewDrillingDlg::OnTimer, this, IDT_PAGE_READY);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBeginDrilling(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDrillingReview(); }, IDC_REVIEW);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnQuestionFiltering(); }, IDC_FILTER);
    for (int id : {IDC_ANTONYMS, IDC_ANALOGIES, IDC_SENTENCE})
        Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSubjectChanged(); }, id);
    NavigateDrillPage();
}

// The timer sends its events to this dialog, so it must not run on after it.
CNewDrillingDlg::~CNewDrillingDlg() { m_pageReady.Stop(); }

void CNewDrillingDlg::CreateControls()
{
    wxStaticBoxSizer* configuration = ui::Group(this, kConfiguration);
    wxWindow* box = configuration->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    m_questionsBox = new wxComboBox(box, IDC_QUESTIONS, wxString(), wxDefaultPosition, wxDefaultSize,
                                    Numbers(strings::CurrentLanguage() == strings::Language::Chinese ? 1 : 7, 28));
    // The list is only a suggestion, since the box can be edited: the antonym preset of 5 minutes
    // shows although the list starts at 7. Typed text is therefore checked in OnBeginDrilling.
    m_minutesBox = new wxComboBox(box, IDC_MINUTES, wxString(), wxDefaultPosition, wxDefaultSize, Numbers(7, 30));
    grid->Add(ui::Label(box, kQuestionsLabel), wxSizerFlags().CentreVertical());
    grid->Add(m_questionsBox);
    grid->Add(ui::Label(box, kMinutesLabel), wxSizerFlags().CentreVertical());
    grid->Add(m_minutesBox);
    configuration->Add(grid, ui::Item());

    wxStaticBoxSizer* subjects = ui::Group(this, kSubjects);
    wxWindow* subjectBox = subjects->GetStaticBox();
    const int ids[] = {IDC_ANTONYMS, IDC_ANALOGIES, IDC_SENTENCE};
    const int labels[] = {kAntonyms, kAnalogies, kSentence};
    for (int i = 0; i < 3; ++i) {
        // The group style on the first button alone joins all three, so that choosing one clears
        // the others.
        m_subjects[i] = new wxRadioButton(subjectBox, ids[i], ui::Text(labels[i]), wxDefaultPosition, wxDefaultSize,
                                          i == 0 ? wxRB_GROUP : 0);
        subjects->Add(m_subjects[i], ui::Item());
    }

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(configuration, ui::Item().Expand());
    top->Add(subjects, ui::Item().Expand());
    ContentSizer()->Add(top);
    auto* more = new wxBoxSizer(wxHORIZONTAL);
    more->Add(new wxButton(this, IDC_REVIEW, ui::Text(kDrillingReview)), ui::Item());
    more->Add(new wxButton(this, IDC_FILTER, ui::Text(kQuestionFiltering)), ui::Item());
    ContentSizer()->Add(more, wxSizerFlags().Centre());
}

bool CNewDrillingDlg::TransferDataToWindow()
{
    m_questionsBox->SetValue(wxString::FromUTF8(m_questions));
    m_minutesBox->SetValue(wxString::FromUTF8(m_minutes));
    for (int i = 0; i < 3; ++i)
        m_subjects[i]->SetValue(i == m_subject);
    return true;
}

bool CNewDrillingDlg::TransferDataFromWindow()
{
    m_questions = ui::Utf8(m_questionsBox->GetValue());
    m_minutes = ui::Utf8(m_minutesBox->GetValue());
    // If no button is set, the subject keeps its value.
    for (int i = 0; i < 3; ++i)
        if (m_subjects[i]->GetValue())
            m_subject = i;
    return true;
}

bool CNewDrillingDlg::NavigateDrillPage()
{
    // False when there is no browser to load the page in or no valid subject to choose it by.
    if (!m_browser || !IsSubject(m_subject))
        return false;
    return m_browser->Navigate(wxString::FromUTF8(drill::PageUrl(CDrilling::PagesOf(m_subject).drill)));
}

bool CNewDrillingDlg::AreValidCounts(const std::string& questions, const std::string& minutes)
{
    // Judged by the leading number: "12x" passes as 12, while "0", an empty text and "abc" are
    // refused.
    return CDrilling::ParseCount(questions) > 0 && CDrilling::ParseCount(minutes) > 0;
}

void CNewDrillingDlg::OnSubjectChanged()
{
    const int before = m_subject;
    TransferDataFromWindow();
    // Choosing the same subject again does not reload the page.
    if (m_subject != before)
        NavigateDrillPage();
}

void CNewDrillingDlg::OnTimer(wxTimerEvent& event)
{
    // Without a browser there is nothing to wait for, so the dialog counts as ready at the first
    // tick.
    if (event.GetId() == IDT_PAGE_READY && (!m_browser || !m_browser->IsLoading())) {
        m_pageReady.Stop();
        // EndModal may be called only on a dialog shown modally.
        if (IsModal())
            EndModal(wxID_OK);
    }
}

void CNewDrillingDlg::OnBeginDrilling()
{
    TransferDataFromWindow();
    // On invalid input the dialog stays open and the stored settings are left alone.
    if (!AreValidCounts(m_questions, m_minutes)) {
        msgbox::Show(strings::Load(kInvalidInput));
        return;
    }
    // Only this button stores the settings. A preset run ends in OnTimer and a review in
    // OnDrillingReview, so neither changes what the next dialog offers.
    CDrillingSettingSection setting;
    setting.WriteDWORD(CDrillingSettingSection::Time, static_cast<DWORD>(CDrilling::ParseCount(m_minutes)));
    setting.WriteDWORD(CDrillingSettingSection::Questions, static_cast<DWORD>(CDrilling::ParseCount(m_questions)));
    setting.WriteDWORD(CDrillingSettingSection::Section, static_cast<DWORD>(m_subject));
    EndModal(wxID_OK);
}

void CNewDrillingDlg::OnDrillingReview()
{
    CDrillingListDlg list(this);
    if (list.ShowModal() != wxID_OK)
        return;
    // The list's type is numbered like the subject, from 0, so it is taken as it is. The drill
    // number tells the caller that a stored section was chosen; the counts play no part then.
    m_subject = list.GetChosenType();
    m_drillNumber = list.GetChosenDrillNumber();
    EndModal(wxID_OK);
}

void CNewDrillingDlg::OnQuestionFiltering()
{
    // The filter dialog's result is not used here; this dialog stays open after it.
    CQuestionFilterDlg filter(this);
    filter.ShowModal();
}
