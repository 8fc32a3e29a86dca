/*
 * Puts four settings pages into one property sheet and moves data only for the page in view.
 * Opening the sheet fills the first page, a page change reads back the page being left and fills
 * the one being entered, and OK validates and reads the page shown. The pages' members thus hold
 * the current values, which SaveAll() then writes.
 */
#include "study/COptions.h"

#include "platform/dialogs/StandardDialog.h"
#include "study/CEbbinghaus.h"
#include "study/COptPronounce.h"
#include "study/COptStartup.h"
#include "study/CTimeInterval.h"

#include <algorithm>

#include <wx/bookctrl.h>
#include <wx/textctrl.h>

namespace {

constexpr int kCaption = 61258;

// GTK scrolls tabs that do not fit rather than widening the book; every tab should show.
void FitTabs(wxBookCtrlBase* book)
{
    // Adds up the label widths plus 40 DIP per tab for the padding around the text; the height of
    // -1 stays free.
    int width = 0;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        width += book->GetTextExtent(book->GetPageText(i)).x + book->FromDIP(40);
    book->SetMinSize(wxSize(std::max(width, book->GetBestSize().x), -1));
}

} // namespace

COptions::COptions(wxWindow* parent)
    : wxPropertySheetDialog(parent, wxID_ANY, ui::Text(kCaption))
{
    CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = GetBookCtrl();
    m_ebbinghaus = new CEbbinghaus(book);
    m_timeInterval = new CTimeInterval(book);
    m_pronounce = new COptPronounce(book);
    m_startup = new COptStartup(book);
    book->AddPage(m_ebbinghaus, CEbbinghaus::Caption(), true);
    book->AddPage(m_timeInterval, CTimeInterval::Caption());
    book->AddPage(m_pronounce, COptPronounce::Caption());
    book->AddPage(m_startup, COptStartup::Caption());
    // Needs the pages in place to measure their labels, and must come before LayoutDialog() so
    // that the sheet is sized to the wider book.
    FitTabs(book);
    LayoutDialog();
    // Bound last, so page changes raised while the pages are being added do not reach the
    // handlers.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &COptions::OnPageChanging, this);
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &COptions::OnPageChanged, this);
}

bool COptions::SaveAll()
{
    // Pages saved before a failing one stay written; nothing is rolled back.
    return m_ebbinghaus->Save() && m_timeInterval->Save() && m_pronounce->Save() && m_startup->Save();
}

wxWindow* COptions::ShownPage() const { return GetBookCtrl()->GetCurrentPage(); }

bool COptions::TransferDataToWindow()
{
    // Without a page there is nothing to move, which counts as success here and in the two methods
    // below.
    wxWindow* page = ShownPage();
    return !page || page->TransferDataToWindow();
}

bool COptions::Validate()
{
    wxWindow* page = ShownPage();
    return !page || page->Validate();
}

bool COptions::TransferDataFromWindow()
{
    wxWindow* page = ShownPage();
    return !page || page->TransferDataFromWindow();
}

void COptions::OnPageChanging(wxBookCtrlEvent& event)
{
    event.Skip();
    const int old = event.GetOldSelection();
    // Nothing is left behind when no page was selected before, and book events rising from a
    // control inside a page are not about this sheet's tabs.
    if (old == wxNOT_FOUND || event.GetEventObject() != GetBookCtrl())
        return;
    wxWindow* page = GetBookCtrl()->GetPage(size_t(old));
    if (page->Validate() && page->TransferDataFromWindow())
        return;
    event.Veto();
    // A vetoed tab click still shows the clicked page under GTK; the refused page comes back
    // once the click has been handled, with the focus on the edit the validator chose.
    wxWindow* refused = wxWindow::FindFocus();
    CallAfter([this, old, refused] { KeepPage(size_t(old), refused); });
}

void COptions::KeepPage(size_t page, wxWindow* refused)
{
    wxBookCtrlBase* book = GetBookCtrl();
    // ChangeSelection() sends no page events, unlike SetSelection(), so going back does not run
    // OnPageChanging() again.
    if (book->GetSelection() != int(page))
        book->ChangeSelection(page);
    // Focus is restored only to a control on the refused page, not to the tabs or a button.
    // Selecting the text lets the next keystroke replace the rejected value.
    if (refused && refused != book && book->GetPage(page)->IsDescendant(refused)) {
        refused->SetFocus();
        if (auto* edit = wxDynamicCast(refused, wxTextCtrl))
            edit->SelectAll();
    }
}

void COptions::OnPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != GetBookCtrl() || event.GetSelection() == wxNOT_FOUND)
        return;
    // Edits are created empty, so this is where a page opened for the first time gets its numbers.
    GetBookCtrl()->GetPage(size_t(event.GetSelection()))->TransferDataToWindow();
}
