#pragma once
#include "foundation/xml/IDisplaySettingsDialog.h"
#include "platform/dialogs/StandardDialog.h"
#include "reference/COutputSettingModel.h"

#include <memory>
#include <optional>

class CColorButton;
class CFontCombo;
class wxCheckListBox;
class wxChoice;
class wxComboBox;
class wxCommandEvent;

/// "Output Setting": which elements of one style sheet's page are shown, and the colours and font
/// of the selected element's CSS rule. OK writes both into the sheet and saves its file; a typed
/// font value that could not stand in a style sheet is refused with a message and the dialog
/// stays open.
class COutputSettingDlg : public StandardDialog, public IDisplaySettingsDialog {
public:
    enum : int {
        kFontNameId = 1049,
        kFrontColorId = 1050,
        kBackColorId = 1051,
        kElementsId = 1062,
        kFontSizeId = 1063,
        kFontStyleId = 1064,
        kFontWeightId = 1065,
    };

    COutputSettingDlg(wxWindow* parent, OutputSheet which);
    ~COutputSettingDlg() override;

    /// Fills the list from the sheet and runs modally; true after OK.
    bool Run(CXmlDocument& styleSheet) override;
    /// Fills the dialog from the sheet without running it.
    void Attach(CXmlDocument& styleSheet);

    /// The controls' values as a rule holds them.
    COutputSettingModel::Values ReadControls() const;
    void ShowValues(const COutputSettingModel::Values& values);
    COutputSettingModel* GetModel() const { return m_model.get(); }

    bool TransferDataFromWindow() override;

private:
    void CreateControls();
    void FillElementList();
    /// Stores the controls into the current rule; false (with the message shown) when a typed
    /// value is refused.
    bool StoreCurrentRule();
    void OnSelChangeElements(wxCommandEvent& event);

    OutputSheet m_which;
    std::unique_ptr<COutputSettingModel> m_model;
    int m_selected = wxNOT_FOUND;
    wxCheckListBox* m_elements = nullptr;
    CColorButton* m_front = nullptr;
    CColorButton* m_back = nullptr;
    CFontCombo* m_fontName = nullptr;
    wxComboBox* m_fontSize = nullptr;
    wxChoice* m_fontStyle = nullptr;
    wxChoice* m_fontWeight = nullptr;
};

// The dialog of each style sheet.
#define LW_OUTPUT_SETTING(name)                                                                     \
    class COutputSetting##name : public COutputSettingDlg {                                         \
    public:                                                                                         \
        explicit COutputSetting##name(wxWindow* parent) : COutputSettingDlg(parent, OutputSheet::name) {} \
    };
LW_OUTPUT_SETTING(Barron)
LW_OUTPUT_SETTING(MWDict)
LW_OUTPUT_SETTING(MWThes)
LW_OUTPUT_SETTING(Frequence)
LW_OUTPUT_SETTING(MemAid)
LW_OUTPUT_SETTING(PaperTests)
LW_OUTPUT_SETTING(Rainbow)
LW_OUTPUT_SETTING(Redbook)
LW_OUTPUT_SETTING(Taisha)
LW_OUTPUT_SETTING(Main)
LW_OUTPUT_SETTING(Tiny)
#undef LW_OUTPUT_SETTING
