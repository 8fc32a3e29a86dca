/*
 * Supplies the part of the shared confirmation dialog that is particular to a book defined by
 * criteria: its texts, the word preview and the filling through books::FillNewBook.
 */
#include "study/books/CNewBookConfirmDlg.h"

#include "study/books/CNewBookWordsDlg.h"
#include "study/books/NewBookCriteria.h"

namespace {

enum : int {
    kCaption = 1365,
    kViewWords = 1366,
    kCreate = 1367,
    kCancel = 1347,
    kCreateFailed = 1353,
    kWillContain = 61275,
    kCreating = 61276,
};

constexpr CBookConfirmDlg::Texts kTexts{kCaption, kViewWords, kCreate, kCancel, kWillContain, kCreating, kCreateFailed};

} // namespace

CNewBookConfirmDlg::CNewBookConfirmDlg(wxWindow* parent) : CBookConfirmDlg(parent, kTexts)
{
}

void CNewBookConfirmDlg::ShowWords(const ado::RecordsetPtr& rows)
{
    CNewBookWordsDlg words(this);
    words.SetRecordset(rows);
    words.ShowModal();
}

// The flag for list numbers is left unnamed because FillNewBook takes no such argument; the
// import's counterpart passes it on.
void CNewBookConfirmDlg::FillBook(ado::Connection& connection, const std::string& book, bool,
                                  ado::Recordset& rows, const Progress& progress)
{
    books::FillNewBook(connection, book, rows, progress);
}
