/*
 * Connects dialogs and window actions to the frame and view classes through callbacks, so that
 * those classes need not name the dialogs. Install hands over two factory functions and three
 * lambdas; the factories run later, when settings are asked for, and choose the dialog class by
 * window kind or by view mode. The caller owns each dialog a factory returns.
 */
#include "reference/CReferenceFrameHooks.h"

#include "foundation/settings/WindowKind.h"
#include "reference/CMemAidFilterDlg.h"
#include "reference/COutputModeDlg.h"
#include "reference/COutputSettingDlg.h"
#include "reference/CReferenceWnd.h"
#include "shell/CMainFrame.h"
#include "study/CWordPage.h"
#include "study/CWordView.h"

#include <wx/app.h>

namespace {

std::unique_ptr<IDisplaySettingsDialog> ReferenceDialog(int kind)
{
    // The dialog's parent is the open window of the same kind, looked up at the time of the
    // request.
    wxWindow* parent = CLookupWnd::FindOpen(kind);
    switch (kind) {
    case WK_MWDICT: return std::make_unique<COutputSettingMWDict>(parent);
    case WK_MWTHES: return std::make_unique<COutputSettingMWThes>(parent);
    case WK_REDBOOK: return std::make_unique<COutputSettingRedbook>(parent);
    case WK_FREQUENCE: return std::make_unique<COutputSettingFrequence>(parent);
    case WK_RAINBOW: return std::make_unique<COutputSettingRainbow>(parent);
    case WK_TAISHA: return std::make_unique<COutputSettingTaisha>(parent);
    case WK_BARRON: return std::make_unique<COutputSettingBarron>(parent);
    case WK_PAPERTESTS: return std::make_unique<COutputSettingPaperTests>(parent);
    case WK_MEMAID: return std::make_unique<COutputSettingMemAid>(parent);
    // WK_DREYE ends here too, in line with its display command of 0 in the catalogue.
    default: return nullptr;
    }
}

std::unique_ptr<IDisplaySettingsDialog> MainViewDialog(wxWindow* parent, CWordView::DisplaySetting which)
{
    if (which == CWordView::DisplaySetting::Tiny)
        return std::make_unique<COutputSettingTiny>(parent);
    return std::make_unique<COutputSettingMain>(parent);
}

} // namespace

void CReferenceFrameHooks::Install(CMainFrame& frame)
{
    // Every tool window is a lookup window, so one close serves the download, drilling and word
    // test windows too.
    frame.GetHooks().closeToolWindow = [](int kind) {
        // Passing true forces the close: a close handler cannot veto it. A kind with no open
        // window is ignored.
        if (CLookupWnd* window = CLookupWnd::FindOpen(kind))
            window->Close(true);
    };
    frame.GetHooks().memAidFilter = [] {
        // True tells the frame that the filter was confirmed; any other way out of the dialog
        // gives false.
        CMemAidFilterDlg dialog(nullptr);
        return dialog.ShowModal() == wxID_OK;
    };
    CReferenceWnd::SetDisplaySettingsDialogs(&ReferenceDialog);
    CWordView::SetDisplaySettingFactory(&MainViewDialog);
    CWordPage::SetDisplayModeChooser(
        [](bool oneLine) { return COutputModeDlg::Choose(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, oneLine); });
}
