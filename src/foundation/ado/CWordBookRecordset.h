#pragma once
#include "foundation/ado/CWordRecord.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"

#include <functional>
#include <string>

/// Arguments of CWordBookRecordset::Move that jump to either end.
inline constexpr long MOVE_TO_FIRST_RECORD = 1000000;
inline constexpr long MOVE_TO_LAST_RECORD = 1000001;

/// The word book being studied: one client-side record set over the main database, in word
/// order, list order or random order, optionally narrowed by a condition. Uses the connection
/// it is given and never opens or closes one. Failures are reported with the COM error box and
/// turned into the operation's failure value.
class CWordBookRecordset {
public:
    /// Runs the dialog that writes a new random sequence into `rows` (a clone of the book's
    /// record set, null while no book is open); true when it ended with OK.
    using SequenceDialog = std::function<bool(const std::string& bookName, ado::RecordsetPtr rows)>;

    CWordBookRecordset();
    /// Closes the book, saving the current row's edits; silent.
    virtual ~CWordBookRecordset();
    CWordBookRecordset(const CWordBookRecordset&) = delete;
    CWordBookRecordset& operator=(const CWordBookRecordset&) = delete;

    void SetConnection(ado::ConnectionPtr connection) { m_connection = std::move(connection); }

    /// Opens the book's words, those that meet `condition` (SQL, may be empty) when it is given,
    /// in the chosen order with the first row current, keeping the filter. An empty result is
    /// opened without a box. False, reported, when the book is unknown, its table or query does
    /// not exist or the query fails: the book that was open then stays open and current.
    bool Open(const std::string& bookName, const std::string& condition);
    /// Saves the current row's edits and closes.
    void Close();
    /// The book's "Table" value; empty for a book that is not listed (reported).
    std::string GetBookTable(const std::string& bookName);
    /// MOVE_TO_FIRST_RECORD, MOVE_TO_LAST_RECORD or count rows on (back when negative). Running
    /// past either end keeps the current row and gives false.
    bool Move(long count);
    /// Makes the word's row current, or the row of a word close to it (SimilarityPercent at
    /// least WORD_SIMILARITY_THRESHOLD). False, without a box and moving nothing, when none is.
    bool LocateWord(const std::string& word);
    /// Random order (by ReverseNo) or the book's order (ListNo where the book has it, else Word).
    /// The current row stays current.
    void SetRandomOrder(bool random);
    bool IsRandomOrder() const { return m_randomOrder; }
    bool HasListNo();
    /// A live handle on the current row, marked as a row of the book.
    CWordRecord GetCurrentRecord();
    const std::string& GetBookName() const { return m_bookName; }
    long GetRecordCount();
    /// 1-based in the current order and filter; the layer's negative codes without a row.
    long GetAbsolutePosition();
    /// Criteria text in the record-set filter syntax; "" removes the filter.
    bool SetFilter(const std::string& filter);
    /// The same with criteria of values (never read as text); `text` is what IsFiltered reports.
    bool SetFilter(ado::Recordset::FilterBuilder builder, const std::string& text);
    bool IsFiltered();
    /// Runs the installed sequence dialog on a clone of the rows.
    bool BuildRandomSequence();
    /// Asks, then removes the current word from the book's own table (never from "All" or
    /// "NewWord", nor from the word database) and moves on to the next word.
    bool DeleteCurrentWord();

    /// The program installs its dialog once; without one, BuildRandomSequence gives false.
    static void SetSequenceDialog(SequenceDialog dialog);

private:
    ado::RecordsetPtr NewRows() const;
    void KeepFilter();
    ado::Recordset& Rows() const;
    bool IsOnRow() const;
    std::string QuotedSource(const std::string& table) const;
    void ApplyOrder();
    bool IsAccepted(const std::string& word) const;
    bool FindWord(const std::string& word);
    bool RemoveFromBook(const std::string& word);

    std::string m_bookName;
    bool m_randomOrder = false;
    std::string m_condition;
    std::string m_filterText;
    ado::Recordset::FilterBuilder m_filterBuilder;
    ado::RecordsetPtr m_recordset;
    ado::ConnectionPtr m_connection;
};
