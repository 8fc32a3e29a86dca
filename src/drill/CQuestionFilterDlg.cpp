/*
 * Shows one check box per question source in three groups and moves their state to and from the
 * stored filter section. A source index ties everything together: it selects the box, its id, its
 * label and its stored flag. The constructor must build the boxes before any transfer, because
 * both transfer methods use every box pointer unchecked.
 */
#include "drill/CQuestionFilterDlg.h"

#include "foundation/settings/CPaperTestFilterSection.h"

#include <wx/checkbox.h>
#include <wx/statbox.h>

namespace {

enum : int {
    kCaption = 1700,
    kNoTests = 1701,
    kDomesticTests = 1702,
    kPP2 = 1703,
};

// Index ranges of the three groups.
constexpr int kFirstDomestic = 27;
constexpr int kPP2Index = 50;

// Runs of consecutive box ids: the first source index of the run and its first id.
struct IdRun {
    int firstIndex;
    int firstId;
};
// Runs must stay in ascending firstIndex order, because CheckBoxId keeps the last run that starts
// at or before the index. Index 30 falls in the run {27, 1099} and gets 1099 + 30 - 27 = 1102.
constexpr IdRun kIdRuns[] = {{0, 1065}, {6, 1075}, {27, 1099}, {45, 1127}, {46, 1117}, {50, 1123}};

} // namespace

CQuestionFilterDlg::CQuestionFilterDlg(wxWindow* parent) : StandardDialog(parent, ui::Text(kCaption))
{
    CreateControls();
    CreateButtons();
}

int CQuestionFilterDlg::CheckBoxId(int index)
{
    if (index < 0 || index >= kSources)
        return wxID_NONE;
    const IdRun* run = &kIdRuns[0];
    for (const IdRun& candidate : kIdRuns)
        if (candidate.firstIndex <= index)
            run = &candidate;
    return run->firstId + index - run->firstIndex;
}

wxString CQuestionFilterDlg::CheckBoxLabel(int index)
{
    const auto& names = CPaperTestFilterSection::SourceNames();
    if (index < 0 || index >= int(names.size()))
        return {};
    wxString label = wxString::FromUTF8(names[size_t(index)]);
    // Only a leading "NO" is rewritten; the same letters later in a name stay.
    if (label.StartsWith("NO"))
        label.replace(0, 2, "No");
    return label;
}

void CQuestionFilterDlg::CreateControls()
{
    // Together the three ranges must cover 0 to kSources - 1, or some box pointers stay null.
    ContentSizer()->Add(CreateGroup(kNoTests, 0, kFirstDomestic - 1, 6), ui::Item().Expand());
    ContentSizer()->Add(CreateGroup(kDomesticTests, kFirstDomestic, kPP2Index - 1, 6), ui::Item().Expand());
    ContentSizer()->Add(CreateGroup(kPP2, kPP2Index, kPP2Index, 6), ui::Item().Expand());
}

wxSizer* CQuestionFilterDlg::CreateGroup(int titleId, int first, int last, int columns)
{
    wxStaticBoxSizer* group = ui::Group(this, titleId);
    auto* grid = new wxGridSizer(columns, wxSize(FromDIP(8), FromDIP(4)));
    for (int i = first; i <= last; ++i) {
        m_boxes[size_t(i)] = new wxCheckBox(group->GetStaticBox(), CheckBoxId(i), CheckBoxLabel(i));
        grid->Add(m_boxes[size_t(i)]);
    }
    group->Add(grid, ui::Item());
    return group;
}

bool CQuestionFilterDlg::TransferDataToWindow()
{
    const CPaperTestFilterSection section;
    for (int i = 0; i < kSources; ++i) {
        m_included[size_t(i)] = section.IsSourceIncluded(i);
        m_boxes[size_t(i)]->SetValue(m_included[size_t(i)]);
    }
    return StandardDialog::TransferDataToWindow();
}

bool CQuestionFilterDlg::TransferDataFromWindow()
{
    if (!StandardDialog::TransferDataFromWindow())
        return false;
    // Reached only after the base transfer succeeded, so a refused transfer stores no flag.
    CPaperTestFilterSection section;
    for (int i = 0; i < kSources; ++i) {
        m_included[size_t(i)] = m_boxes[size_t(i)]->GetValue();
        section.SetSourceIncluded(i, m_included[size_t(i)] ? 1 : 0);
    }
    return true;
}
