#pragma once
#include "platform/dialogs/StandardDialog.h"

#include <string>

#include <wx/timer.h>

class CHtmlBrowserCtrl;
class wxComboBox;
class wxRadioButton;

/// "New Drilling Section": the subject, the number of questions and the minutes of the next
/// section. A subject preset by a menu command ends the dialog with OK as soon as the drill
/// page of that subject has loaded, with the preset counts and no setting read or written;
/// otherwise it starts from "GRE Drilling Setting", which "Begin Drilling" writes. The drilling
/// window's browser follows the chosen subject.
class CNewDrillingDlg : public StandardDialog {
public:
    enum : int {
        IDC_REVIEW = 3,
        IDC_FILTER = 4,
        IDC_MINUTES = 1125,
        IDC_QUESTIONS = 1128,
        IDC_ANTONYMS = 1143,
        IDC_SENTENCE = 1145,
        IDC_ANALOGIES = 1146,
    };
    static constexpr int IDT_PAGE_READY = 102;

    CNewDrillingDlg(wxWindow* parent, int subject, CHtmlBrowserCtrl* drillBrowser);
    ~CNewDrillingDlg() override;

    int GetSubject() const { return m_subject; }
    const std::string& GetMinutes() const { return m_minutes; }
    const std::string& GetQuestions() const { return m_questions; }
    long GetDrillNumber() const { return m_drillNumber; }

    /// Loads the subject's drill page into the drilling window; false without a browser or subject.
    bool NavigateDrillPage();
    /// Begin Drilling takes counts whose leading number is above 0.
    static bool AreValidCounts(const std::string& questions, const std::string& minutes);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    void CreateControls();
    void OnSubjectChanged();
    void OnTimer(wxTimerEvent& event);
    void OnBeginDrilling();
    void OnDrillingReview();
    void OnQuestionFiltering();

    std::string m_minutes;
    std::string m_questions;
    int m_subject;
    CHtmlBrowserCtrl* m_browser;
    long m_drillNumber = -1;
    wxTimer m_pageReady;
    wxComboBox* m_minutesBox = nullptr;
    wxComboBox* m_questionsBox = nullptr;
    wxRadioButton* m_subjects[3] = {};
};
