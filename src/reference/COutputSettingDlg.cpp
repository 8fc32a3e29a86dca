/*
 * Edits the colours, font and visibility of a style sheet's elements, one element at a time. Run
 * attaches a model to the sheet, fills the list and shows the dialog. Selecting an element first
 * stores the controls into the rule that was current, then loads the new element's values, so the
 * controls and the model's current rule have to change together. OK stores the last rule and then
 * saves the check marks. A value the model refuses stops either step with a message.
 */
#include "reference/COutputSettingDlg.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"
#include "shell/controls/CColorButton.h"
#include "shell/controls/CFontCombo.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

enum : int {
    kCaption = 1900,
    kElementsGroup = 1901,
    kColorGroup = 1902,
    kFrontColor = 1903,
    kBackColor = 1904,
    kFontGroup = 1905,
    kFontName = 1906,
    kFontSize = 1907,
    kFontStyle = 1908,
    kFontWeight = 1909,
};

constexpr const char* kSizes[] = {"8px",  "9px",  "10px", "11px", "12px", "14px", "16px",
                                  "18px", "20px", "24px", "28px", "36px", "48px", "72px"};
constexpr const char* kStyles[] = {"normal", "italic"};
constexpr const char* kWeights[] = {"normal", "bold", "bolder", "lighter", "100", "200", "300",
                                    "400",    "500",  "600",    "700",     "800", "900"};

// kColorDefault is the button's sign for "no colour in the rule"; RuleColor turns it back into an
// empty optional, so an unset colour survives showing and reading.
std::uint32_t ButtonColor(const std::optional<ColorRef>& color) { return color ? *color : kColorDefault; }
std::optional<ColorRef> RuleColor(std::uint32_t color)
{
    return color == kColorDefault ? std::nullopt : std::optional<ColorRef>(color);
}

// The first item that begins with the text, without regard to case.
int PrefixMatch(const wxArrayString& items, const wxString& text)
{
    // In kWeights "bold" finds item 1, ahead of "bolder", while "bolder" finds item 2. An empty
    // text would match the first item, so callers test for that beforehand.
    const wxString wanted = text.Lower();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Lower().StartsWith(wanted))
            return int(i);
    return wxNOT_FOUND;
}

// The box is editable, so a size outside the list is kept as text: "12px" selects item 4, "13px"
// is shown as it stands, and an empty value clears the field.
void ShowText(wxComboBox& box, const std::string& value)
{
    const wxString text = wxString::FromUTF8(value);
    const int match = text.empty() ? wxNOT_FOUND : PrefixMatch(box.GetStrings(), text);
    if (match != wxNOT_FOUND)
        box.SetSelection(match);
    else
        box.SetValue(text);
}

// A drop-down list shows nothing for a value it does not hold, and then gives "".
void ShowText(wxChoice& choice, const std::string& value)
{
    const wxString text = wxString::FromUTF8(value);
    choice.SetSelection(text.empty() ? wxNOT_FOUND : PrefixMatch(choice.GetStrings(), text));
}

// N is deduced from the array, so a list can grow without a count to keep in step.
template <size_t N>
wxArrayString Items(const char* const (&items)[N])
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(item);
    return list;
}

} // namespace

COutputSettingDlg::COutputSettingDlg(wxWindow* parent, OutputSheet which)
    : StandardDialog(parent, ui::Text(kCaption)), m_which(which)
{
    CreateControls();
    CreateButtons();
}

COutputSettingDlg::~COutputSettingDlg() = default;

// Only builds the controls; the element list and the font names stay empty until Attach.
void COutputSettingDlg::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxStaticBoxSizer* list = ui::Group(this, kElementsGroup);
    m_elements = new wxCheckListBox(list->GetStaticBox(), kElementsId, wxDefaultPosition, FromDIP(wxSize(180, 230)));
    list->Add(m_elements, ui::Item().Expand().Proportion(1));
    row->Add(list, ui::Item().Expand());

    auto* right = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* colors = ui::Group(this, kColorGroup);
    auto* colorGrid = new wxFlexGridSizer(2, FromDIP(wxSize(8, 4)));
    wxWindow* colorBox = colors->GetStaticBox();
    m_front = new CColorButton(colorBox, kFrontColorId);
    m_back = new CColorButton(colorBox, kBackColorId);
    colorGrid->Add(ui::Label(colorBox, kFrontColor), wxSizerFlags().CenterVertical());
    colorGrid->Add(m_front);
    colorGrid->Add(ui::Label(colorBox, kBackColor), wxSizerFlags().CenterVertical());
    colorGrid->Add(m_back);
    colors->Add(colorGrid, ui::Item());
    right->Add(colors, ui::Item().Expand());

    wxStaticBoxSizer* font = ui::Group(this, kFontGroup);
    wxWindow* fontBox = font->GetStaticBox();
    auto* fontGrid = new wxFlexGridSizer(2, FromDIP(wxSize(8, 4)));
    m_fontName = new CFontCombo(fontBox, kFontNameId, wxDefaultPosition, FromDIP(wxSize(170, -1)));
    m_fontSize = new wxComboBox(fontBox, kFontSizeId, "", wxDefaultPosition, wxDefaultSize, Items(kSizes));
    m_fontStyle = new wxChoice(fontBox, kFontStyleId, wxDefaultPosition, wxDefaultSize, Items(kStyles));
    m_fontWeight = new wxChoice(fontBox, kFontWeightId, wxDefaultPosition, wxDefaultSize, Items(kWeights));
    const std::pair<int, wxWindow*> fields[] = {
        {kFontName, m_fontName}, {kFontSize, m_fontSize}, {kFontStyle, m_fontStyle}, {kFontWeight, m_fontWeight}};
    // The grid has two columns and fills row by row, so each label must be added just before its
    // control.
    for (const auto& [label, control] : fields) {
        fontGrid->Add(ui::Label(fontBox, label), wxSizerFlags().CenterVertical());
        fontGrid->Add(control, wxSizerFlags().Expand());
    }
    font->Add(fontGrid, ui::Item());
    right->Add(font, ui::Item().Expand());
    row->Add(right, wxSizerFlags().Expand());
    ContentSizer()->Add(row, wxSizerFlags().Expand());

    // Only selection is handled here. Check marks need no handler, since TransferDataFromWindow
    // reads them all at the end.
    m_elements->Bind(wxEVT_LISTBOX, &COutputSettingDlg::OnSelChangeElements, this);
}

bool COutputSettingDlg::Run(CXmlDocument& styleSheet)
{
    // The model must exist before the dialog is shown, because OK is refused without one.
    Attach(styleSheet);
    return ShowModal() == wxID_OK;
}

void COutputSettingDlg::Attach(CXmlDocument& styleSheet)
{
    m_front->SetColor(0);
    m_back->SetColor(0);
    m_fontName->FillFonts();
    // Must come before FillElementList, which takes labels and check marks from the model.
    m_model = std::make_unique<COutputSettingModel>(styleSheet, m_which);
    FillElementList();
}

void COutputSettingDlg::FillElementList()
{
    m_elements->Clear();
    // The new list has no selection, and m_selected has to agree with it.
    m_selected = wxNOT_FOUND;
    const auto& elements = m_model->Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const int item = m_elements->Append(wxString::FromUTF8(elements[i].label));
        // The list is not sorted, so row i is element i of the model; the flags given to Save rely
        // on this order.
        m_elements->Check(unsigned(item), m_model->IsShown(i));
    }
}

// Reads the values in the order of the fields of Values. Font name and size may be free text,
// whereas style and weight can only be list items or "".
COutputSettingModel::Values COutputSettingDlg::ReadControls() const
{
    return {RuleColor(m_front->GetColor()),
            RuleColor(m_back->GetColor()),
            ui::Utf8(m_fontName->GetValue()),
            ui::Utf8(m_fontSize->GetValue()),
            ui::Utf8(m_fontStyle->GetStringSelection()),
            ui::Utf8(m_fontWeight->GetStringSelection())};
}

void COutputSettingDlg::ShowValues(const COutputSettingModel::Values& values)
{
    m_front->SetColor(ButtonColor(values.front));
    m_back->SetColor(ButtonColor(values.back));
    const wxString family = wxString::FromUTF8(values.family);
    const int face = family.empty() ? wxNOT_FOUND : PrefixMatch(m_fontName->GetStrings(), family);
    // A family that begins an entry in the font list is replaced by that entry's full name, so
    // "arial" can appear as "Arial"; one with no match stays as written.
    m_fontName->SetValue(face == wxNOT_FOUND ? family : m_fontName->GetString(unsigned(face)));
    ShowText(*m_fontSize, values.size);
    ShowText(*m_fontStyle, values.style);
    ShowText(*m_fontWeight, values.weight);
}

bool COutputSettingDlg::StoreCurrentRule()
{
    // No model or no current rule means there is nothing to store, which counts as success: the
    // first selection after Attach goes through here.
    if (!m_model || !m_model->HasCurrentRule())
        return true;
    const COutputSettingModel::Values values = ReadControls();
    // CheckValues gives 0 for acceptable values, otherwise the string table id of the message to
    // show. The model is left untouched in that case.
    if (const int message = COutputSettingModel::CheckValues(values)) {
        msgbox::Show(strings::Load(message), msgbox::IconWarning);
        return false;
    }
    m_model->Store(values);
    return true;
}

void COutputSettingDlg::OnSelChangeElements(wxCommandEvent&)
{
    // A refused value keeps its element selected, so that it can be corrected.
    if (!StoreCurrentRule()) {
        // m_selected still holds the previous row. SetSelection sends no event in wx, so this does
        // not call the handler again.
        m_elements->SetSelection(m_selected);
        return;
    }
    // Taken over only after the store, while the controls still held the previous element's
    // values.
    m_selected = m_elements->GetSelection();
    if (m_selected == wxNOT_FOUND)
        return;
    // The model finds the element by its label. If it gives no values, the controls keep what they
    // showed.
    if (const auto values = m_model->Select(ui::Utf8(m_elements->GetString(unsigned(m_selected)))))
        ShowValues(*values);
}

bool COutputSettingDlg::TransferDataFromWindow()
{
    // Returning false keeps the dialog open, so the user can correct a refused value. The rule
    // being edited has seen no selection change since, so it is stored here.
    if (!m_model || !StoreCurrentRule())
        return false;
    std::vector<bool> shown;
    for (unsigned i = 0; i < m_elements->GetCount(); ++i)
        shown.push_back(m_elements->IsChecked(i));
    // One flag per row, in the model's element order. Visibility reaches the model only here,
    // after OK, whereas Store may already have run for several elements.
    m_model->Save(shown);
    return StandardDialog::TransferDataFromWindow();
}
