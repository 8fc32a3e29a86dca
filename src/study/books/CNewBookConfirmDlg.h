#pragma once
#include "study/books/CBookConfirmDlg.h"

/// Shows how many words a new book defined by criteria will hold, then creates and fills it.
/// The caller sets the criteria query, the book's name and description.
class CNewBookConfirmDlg : public CBookConfirmDlg {
public:
    explicit CNewBookConfirmDlg(wxWindow* parent);

private:
    void ShowWords(const ado::RecordsetPtr& rows) override;
    void FillBook(ado::Connection& connection, const std::string& book, bool withListNo, ado::Recordset& rows,
                  const Progress& progress) override;
};
