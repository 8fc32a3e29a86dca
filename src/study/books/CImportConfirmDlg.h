#pragma once
#include "study/books/CBookConfirmDlg.h"

#include <string>

/// Shows how many words an import will give the new book, then creates and fills it.
/// The caller sets the staged words (the open V_Import query), the book's name and description.
class CImportConfirmDlg : public CBookConfirmDlg {
public:
    explicit CImportConfirmDlg(wxWindow* parent);

    /// The program's phonetic letters for an imported transcription.
    static void ConvertPhone(std::string& phone);

private:
    bool UsesListNumbers(ado::Recordset& rows) override;
    void ShowWords(const ado::RecordsetPtr& rows) override;
    void FillBook(ado::Connection& connection, const std::string& book, bool withListNo, ado::Recordset& rows,
                  const Progress& progress) override;
};
