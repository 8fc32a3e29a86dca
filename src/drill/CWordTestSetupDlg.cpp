/*
 * Asks for the word range, the mode and the options of a word test. The constructor reads the
 * stored settings into members, TransferDataToWindow shows them, and TransferDataFromWindow reads
 * the controls back. OnBeginTest drives the closing: it checks the numbers, transfers them, checks
 * the range against the word count, saves the settings and only then ends the dialog. The range
 * itself is never saved; it stays in m_from and m_to.
 */
#include "drill/CWordTestSetupDlg.h"

#include "foundation/settings/CWordTestSettingSection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

#include <climits>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum : int {
    kCaption = 1710,
    kTestRange = 1711,
    kFromLabel = 1712,
    kToLabel = 1713,
    kFromFirstWord = 1714,
    kToLastWord = 1715,
    kModeGroup = 1716,
    kEnglishToChinese = 1717,
    kChineseToEnglish = 1718,
    kPronunciationToChinese = 1719,
    kSettingGroup = 1720,
    kIncreaseDifficulty = 1721,
    kAddToNewWord = 1722,
    kMarkAsReviewed = 1723,
    kNoneStop = 1724,
    kPronounce = 1725,
    kAutoConfirm = 1726,
    kBeginTest = 1727,
    kCancel = 1728,
    kInvalidRange = 1729,
    kNotAnInteger = 1730,
};

using Setting = CWordTestSettingSection;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A stored mode that is none of the three shows (and is saved) as the first.
TestMode StoredMode(DWORD value)
{
    // DWORD is unsigned, so this single upper bound is enough, and the result can index
    // m_modeButtons directly.
    return value <= DWORD(TestMode::PronunciationToChinese) ? TestMode(int(value)) : TestMode::EnglishToChinese;
}

} // namespace

CWordTestSetupDlg::CWordTestSetupDlg(wxWindow* parent) : StandardDialog(parent, ui::Text(kCaption))
{
    const Setting setting;
    m_mode = StoredMode(setting.ReadDWORD(Setting::Mode));
    m_increaseDifficulty = setting.ReadDWORD(Setting::IncreaseWordDifficulty) != 0;
    m_addToNewWord = setting.ReadDWORD(Setting::AddToNewWordBook) != 0;
    m_markAsReviewed = setting.ReadDWORD(Setting::MarkAsReviewed) != 0;
    m_noneStop = setting.ReadDWORD(Setting::NoneStopToNextWord) != 0;
    m_autoConfirm = setting.ReadDWORD(Setting::AutoConfirm) != 0;
    m_pronounce = setting.ReadDWORD(Setting::Pronounce) != 0;

    CreateControls();
    CreateButtons({{wxID_OK, kBeginTest}, {wxID_CANCEL, kCancel}});
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFromFirstWord(); }, IDC_FROM_FIRST_WORD);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnToLastWord(); }, IDC_TO_LAST_WORD);
    // The handler does not skip the event, so the dialog's default OK handling does not run;
    // OnBeginTest must validate, transfer and end the dialog itself.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBeginTest(); }, wxID_OK);
}

// Both ends are 1-based and inclusive, so 3 to 3 is a valid range of one word. With a word count
// of 0 no range passes.
bool CWordTestSetupDlg::IsValidRange(int from, int to, int wordCount)
{
    return from >= 1 && to <= wordCount && from <= to;
}

// Accepts an optional sign and decimal digits with blanks around them: " -12 " gives -12, while an
// empty text, a lone "+" and "1 2" are refused. On failure the target is left unchanged.
bool CWordTestSetupDlg::ParseInteger(const std::string& text, int* value)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (begin < end && (text[begin] == '-' || text[begin] == '+'))
        negative = text[begin++] == '-';
    if (begin == end)
        return false;
    long long number = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
        // Stopping just above INT_MAX keeps the sum far from overflowing however long the text is.
        // The extra 1 lets the digits of INT_MIN through: 2147483648 passes here, and the check
        // after the sign accepts it only as a negative number.
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        number = -number;
    if (number < INT_MIN || number > INT_MAX)
        return false;
    *value = int(number);
    return true;
}

void CWordTestSetupDlg::CreateControls()
{
    ContentSizer()->Add(CreateRangeGroup(), ui::Item().Expand());
    ContentSizer()->Add(CreateModeGroup(), ui::Item().Expand());
    ContentSizer()->Add(CreateSettingGroup(), ui::Item().Expand());
}

wxSizer* CWordTestSetupDlg::CreateRangeGroup()
{
    wxStaticBoxSizer* group = ui::Group(this, kTestRange);
    wxWindow* box = group->GetStaticBox();
    // Three columns, so the order of the Add calls below forms one row each for from and to:
    // label, edit, check box.
    auto* grid = new wxFlexGridSizer(3, wxSize(FromDIP(8), FromDIP(4)));
    m_fromEdit = new wxTextCtrl(box, IDC_FROM);
    m_fromFirst = new wxCheckBox(box, IDC_FROM_FIRST_WORD, ui::Text(kFromFirstWord));
    m_toEdit = new wxTextCtrl(box, IDC_TO);
    m_toLast = new wxCheckBox(box, IDC_TO_LAST_WORD, ui::Text(kToLastWord));
    const wxSizerFlags centred = wxSizerFlags().CentreVertical();
    grid->Add(ui::Label(box, kFromLabel), centred);
    grid->Add(m_fromEdit, centred);
    grid->Add(m_fromFirst, centred);
    grid->Add(ui::Label(box, kToLabel), centred);
    grid->Add(m_toEdit, centred);
    grid->Add(m_toLast, centred);
    group->Add(grid, ui::Item());
    return group;
}

wxSizer* CWordTestSetupDlg::CreateModeGroup()
{
    wxStaticBoxSizer* group = ui::Group(this, kModeGroup);
    wxWindow* box = group->GetStaticBox();
    // The position in these arrays is the TestMode value, because both transfers convert between
    // index and mode by a plain cast. Reordering them would select the wrong mode.
    const int ids[3] = {IDC_ENGLISH_TO_CHINESE, IDC_CHINESE_TO_ENGLISH, IDC_PRONUNCIATION_TO_CHINESE};
    const int texts[3] = {kEnglishToChinese, kChineseToEnglish, kPronunciationToChinese};
    for (int i = 0; i < 3; ++i) {
        // wxRB_GROUP on the first button starts the group, and the following buttons join it, so
        // that choosing one clears the others.
        m_modeButtons[i] = new wxRadioButton(box, ids[i], ui::Text(texts[i]), wxDefaultPosition, wxDefaultSize,
                                             i == 0 ? wxRB_GROUP : 0);
        group->Add(m_modeButtons[i], ui::Item());
    }
    return group;
}

wxSizer* CWordTestSetupDlg::CreateSettingGroup()
{
    wxStaticBoxSizer* group = ui::Group(this, kSettingGroup);
    wxWindow* box = group->GetStaticBox();
    m_increaseBox = AddOption(group, box, IDC_INCREASE_DIFFICULTY, kIncreaseDifficulty);
    m_addBox = AddOption(group, box, IDC_ADD_TO_NEWWORD, kAddToNewWord);
    m_markBox = AddOption(group, box, IDC_MARK_REVIEWED, kMarkAsReviewed);
    m_noneStopBox = AddOption(group, box, IDC_NONE_STOP, kNoneStop);
    m_pronounceBox = AddOption(group, box, IDC_PRONOUNCE, kPronounce);
    m_autoConfirmBox = AddOption(group, box, IDC_AUTO_CONFIRM, kAutoConfirm);
    return group;
}

// The box starts unticked; TransferDataToWindow sets its state from the member.
wxCheckBox* CWordTestSetupDlg::AddOption(wxSizer* group, wxWindow* parent, int id, int textId)
{
    auto* option = new wxCheckBox(parent, id, ui::Text(textId));
    group->Add(option, ui::Item());
    return option;
}

bool CWordTestSetupDlg::TransferDataToWindow()
{
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_fromEdit->ChangeValue(wxString::Format("%d", m_from));
    m_toEdit->ChangeValue(wxString::Format("%d", m_to));
    // The two range boxes are not stored, so they start clear with both edits enabled, which keeps
    // box and edit consistent.
    m_fromFirst->SetValue(false);
    m_toLast->SetValue(false);
    m_fromEdit->Enable();
    m_toEdit->Enable();
    m_increaseBox->SetValue(m_increaseDifficulty);
    m_addBox->SetValue(m_addToNewWord);
    m_markBox->SetValue(m_markAsReviewed);
    m_noneStopBox->SetValue(m_noneStop);
    m_pronounceBox->SetValue(m_pronounce);
    m_autoConfirmBox->SetValue(m_autoConfirm);
    m_modeButtons[int(m_mode)]->SetValue(true);
    return StandardDialog::TransferDataToWindow();
}

// Checks only that both edits hold integers, and stops at the first that does not, selecting its
// text for retyping. The parsed values are discarded so the members stay untouched; the range is
// checked later, in OnBeginTest.
bool CWordTestSetupDlg::Validate()
{
    for (wxTextCtrl* edit : {m_fromEdit, m_toEdit}) {
        int unused = 0;
        if (!ParseInteger(edit->GetValue().ToStdString(wxConvUTF8), &unused)) {
            msgbox::Show(strings::Load(kNotAnInteger), msgbox::OK | msgbox::IconWarning);
            edit->SetFocus();
            edit->SelectAll();
            return false;
        }
    }
    return StandardDialog::Validate();
}

bool CWordTestSetupDlg::TransferDataFromWindow()
{
    // A disabled edit still holds its text, so a range end set by a check box is read in the same
    // way as a typed one.
    if (!ParseInteger(m_fromEdit->GetValue().ToStdString(wxConvUTF8), &m_from) ||
        !ParseInteger(m_toEdit->GetValue().ToStdString(wxConvUTF8), &m_to))
        return false;
    m_increaseDifficulty = m_increaseBox->GetValue();
    m_addToNewWord = m_addBox->GetValue();
    m_markAsReviewed = m_markBox->GetValue();
    m_noneStop = m_noneStopBox->GetValue();
    m_pronounce = m_pronounceBox->GetValue();
    m_autoConfirm = m_autoConfirmBox->GetValue();
    // If no button were ticked, m_mode would keep its earlier value.
    for (int i = 0; i < 3; ++i)
        if (m_modeButtons[i]->GetValue())
            m_mode = TestMode(i);
    return StandardDialog::TransferDataFromWindow();
}

// Only the range's own edit is refreshed, so what was typed into the other controls stays.
void CWordTestSetupDlg::OnFromFirstWord()
{
    const bool checked = m_fromFirst->GetValue();
    if (checked) {
        m_from = 1;
        m_fromEdit->ChangeValue(wxString::Format("%d", m_from));
    }
    // Ticking locks the edit at 1; clearing the box unlocks it but leaves the 1 there as a
    // starting point.
    m_fromEdit->Enable(!checked);
}

// Works like OnFromFirstWord for the other end, taking the word count as the last position.
void CWordTestSetupDlg::OnToLastWord()
{
    const bool checked = m_toLast->GetValue();
    if (checked) {
        m_to = m_wordCount;
        m_toEdit->ChangeValue(wxString::Format("%d", m_to));
    }
    m_toEdit->Enable(!checked);
}

void CWordTestSetupDlg::OnBeginTest()
{
    // Validate comes first because it reports a bad number to the user, whereas
    // TransferDataFromWindow just returns false.
    if (!Validate() || !TransferDataFromWindow())
        return;
    // The members already hold the typed values here, but a refused range keeps the dialog open
    // and nothing has been stored yet.
    if (!IsValidRange(m_from, m_to, m_wordCount)) {
        msgbox::Show(strings::Load(kInvalidRange), msgbox::OK);
        return;
    }
    // Saving must precede the close: once the setup dialog succeeds, CWordTest::SettleRange reads
    // the chosen mode back from the settings.
    Save();
    EndModal(wxID_OK);
}

// The options are stored as 1 or 0. CWordTest reads them again while the test runs, so these
// stored values, not the dialog's members, steer each question and answer.
void CWordTestSetupDlg::Save() const
{
    Setting setting;
    setting.WriteDWORD(Setting::Mode, DWORD(m_mode));
    setting.WriteDWORD(Setting::IncreaseWordDifficulty, m_increaseDifficulty);
    setting.WriteDWORD(Setting::AddToNewWordBook, m_addToNewWord);
    setting.WriteDWORD(Setting::MarkAsReviewed, m_markAsReviewed);
    setting.WriteDWORD(Setting::NoneStopToNextWord, m_noneStop);
    setting.WriteDWORD(Setting::AutoConfirm, m_autoConfirm);
    setting.WriteDWORD(Setting::Pronounce, m_pronounce);
}
