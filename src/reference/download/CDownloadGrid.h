#pragma once
#include "foundation/ado/CAdoQuery.h"
#include "shell/controls/CDataGridCtrl.h"

#include <string>

/// The download window's word list: the words of a word book not yet marked as downloaded, with
/// their sound file and part of speech, and a current word that moves on as words are finished.
class CDownloadGrid : public CDataGridCtrl {
public:
    CDownloadGrid();

    /// The book's words (the words of all books when the book is unknown), on startWord when it
    /// is listed, else on the first row. False when the word table cannot be read; the grid is
    /// then empty.
    bool Open(const std::string& book, const std::string& startWord);
    /// The current word; the last row's word is handed out once, then empty.
    std::string GetWord();
    bool SetWav(const std::string& name);
    bool SetFunction(const std::string& text);
    bool MarkDownloadedAndMoveNext(bool downloaded);

    /// The table a book's words are in, checked against the database: "Kestrone" when the book
    /// is unknown or names no table or view of the database.
    static std::string BookTable(const ado::ConnectionPtr& connection, const std::string& book);

private:
    bool SetText(const std::string& column, const std::string& text);
    /// The row of `word`, else the first.
    long StartRow(const std::string& word);

    CAdoQuery m_query;
    bool m_lastRowGiven = false;
};
