#pragma once
#include <wx/propdlg.h>

class CEbbinghaus;
class CTimeInterval;
class COptPronounce;
class COptStartup;
class wxBookCtrlEvent;

/// The Options sheet over the study settings. Each page reads its settings when the sheet is
/// built; nothing is written until SaveAll(), which the caller runs when the sheet ends with
/// wxID_OK. Only the page being left, or the page shown on OK, is validated and read back: a
/// page that was never shown keeps (and saves) what it read.
class COptions : public wxPropertySheetDialog {
public:
    explicit COptions(wxWindow* parent);

    /// Saves the pages in order and stops at the first that fails.
    bool SaveAll();

    bool TransferDataToWindow() override;
    bool Validate() override;
    bool TransferDataFromWindow() override;

private:
    wxWindow* ShownPage() const;
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void KeepPage(size_t page, wxWindow* refused);

    CEbbinghaus* m_ebbinghaus = nullptr;
    CTimeInterval* m_timeInterval = nullptr;
    COptPronounce* m_pronounce = nullptr;
    COptStartup* m_startup = nullptr;
};
