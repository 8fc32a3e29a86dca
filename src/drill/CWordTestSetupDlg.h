#pragma once
#include "drill/TestMode.h"
#include "platform/dialogs/StandardDialog.h"

#include <string>

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

/// "Word Testing": the range of the current word list to test, the test mode and the test's
/// options. The options and the mode are read from "Word Test Setting" when the dialog is built
/// and written only by "Begin Test" with a valid range (1 <= From <= To <= word count); the
/// caller sets the word count and the default range, and reads the range back afterwards.
class CWordTestSetupDlg : public StandardDialog {
public:
    enum : int {
        IDC_PRONOUNCE = 1034,
        IDC_FROM_FIRST_WORD = 1130,
        IDC_TO_LAST_WORD = 1131,
        IDC_INCREASE_DIFFICULTY = 1132,
        IDC_ADD_TO_NEWWORD = 1133,
        IDC_MARK_REVIEWED = 1134,
        IDC_FROM = 1135,
        IDC_TO = 1136,
        IDC_NONE_STOP = 1137,
        IDC_AUTO_CONFIRM = 1138,
        IDC_ENGLISH_TO_CHINESE = 1142,
        IDC_CHINESE_TO_ENGLISH = 1143,
        IDC_PRONUNCIATION_TO_CHINESE = 1144,
    };

    explicit CWordTestSetupDlg(wxWindow* parent = nullptr);

    void SetWordCount(int count) { m_wordCount = count; }
    void SetFrom(int from) { m_from = from; }
    void SetTo(int to) { m_to = to; }
    int GetFrom() const { return m_from; }
    int GetTo() const { return m_to; }
    TestMode GetMode() const { return m_mode; }

    static bool IsValidRange(int from, int to, int wordCount);
    /// Reads a whole number as the dialog's edits accept it: an optional sign and decimal digits,
    /// blanks around them, within the range of int.
    static bool ParseInteger(const std::string& text, int* value);

    bool TransferDataToWindow() override;
    bool Validate() override;
    bool TransferDataFromWindow() override;

private:
    void CreateControls();
    wxSizer* CreateRangeGroup();
    wxSizer* CreateModeGroup();
    wxSizer* CreateSettingGroup();
    wxCheckBox* AddOption(wxSizer* group, wxWindow* parent, int id, int textId);

    void OnFromFirstWord();
    void OnToLastWord();
    void OnBeginTest();
    void Save() const;

    int m_from = 0;
    int m_to = 0;
    int m_wordCount = 0;
    bool m_increaseDifficulty = false;
    bool m_markAsReviewed = false;
    bool m_addToNewWord = false;
    bool m_noneStop = false;
    bool m_autoConfirm = false;
    bool m_pronounce = false;
    TestMode m_mode = TestMode::EnglishToChinese;

    wxTextCtrl* m_fromEdit = nullptr;
    wxTextCtrl* m_toEdit = nullptr;
    wxCheckBox* m_fromFirst = nullptr;
    wxCheckBox* m_toLast = nullptr;
    wxCheckBox* m_increaseBox = nullptr;
    wxCheckBox* m_addBox = nullptr;
    wxCheckBox* m_markBox = nullptr;
    wxCheckBox* m_noneStopBox = nullptr;
    wxCheckBox* m_pronounceBox = nullptr;
    wxCheckBox* m_autoConfirmBox = nullptr;
    wxRadioButton* m_modeButtons[3] = {};
};
