/*
 * Supplies the import's part of the shared confirmation dialog: its texts, the list number check,
 * the word preview and the filling of the book. The overrides pass their work on to the functions
 * in books and to CImportedWordsDlg.
 */
#include "study/books/CImportConfirmDlg.h"

#include "study/books/BookImport.h"
#include "study/books/CImportedWordsDlg.h"

namespace {

enum : int { kCaption = 1332, kViewWords = 1333, kCreate = 1334, kCancel = 1335, kWillContain = 61277, kCreating = 61278 };

// The last entry is 0, where CNewBookConfirmDlg gives the id of a creation failure text.
constexpr CBookConfirmDlg::Texts kTexts{kCaption, kViewWords, kCreate, kCancel, kWillContain, kCreating, 0};

} // namespace

CImportConfirmDlg::CImportConfirmDlg(wxWindow* parent) : CBookConfirmDlg(parent, kTexts)
{
}

// Changes the string in place and needs no dialog object.
void CImportConfirmDlg::ConvertPhone(std::string& phone)
{
    books::ConvertPhone(phone);
}

bool CImportConfirmDlg::UsesListNumbers(ado::Recordset& rows)
{
    return books::UsesListNumbers(rows);
}

void CImportConfirmDlg::ShowWords(const ado::RecordsetPtr& rows)
{
    CImportedWordsDlg words(this);
    words.SetRecordset(rows);
    words.ShowModal();
}

void CImportConfirmDlg::FillBook(ado::Connection& connection, const std::string& book, bool withListNo,
                                 ado::Recordset& rows, const Progress& progress)
{
    books::FillImportedBook(connection, book, withListNo, rows, progress);
}
