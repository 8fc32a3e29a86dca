#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ado {
class Connection;
class Recordset;
using ConnectionPtr = std::shared_ptr<Connection>;
}

namespace books {

/// One row of table "Books", every column read as text (a non-text value reads as "").
struct BookRow {
    std::string name;
    std::string description;
    std::string table;
    std::string system;

    bool IsSystem() const { return system == "1"; }
};

/// Every book in the order of the names. Throws ado::ComError; the rows read before stay.
void LoadBookRows(ado::Connection& connection, std::vector<BookRow>& rows);

/// How a book is shown in confirmations and reports: "Name(Description)".
std::string BookLabel(const std::string& name, const std::string& description);

/// Why a typed name cannot become a book: a book's name is also the name of its word table.
enum class NameCheck { Ok, Empty, TooLong, ControlCharacter, Reserved };
constexpr size_t kMaxBookNameLength = 64; ///< in characters

NameCheck CheckBookName(const std::string& name);

/// Whether the name is taken: by a book (compared as the Books index compares, without case) or
/// by a table, view or index of the database, for the name or for its view "V_" + name.
bool BookNameTaken(ado::Connection& connection, const std::string& name);

/// Makes the word table, its view over "Kestrone" (writable through a trigger, so that a study
/// session's edits land in "Kestrone"), its index on ListNo when it has list numbers, and the
/// Books row, as one step: after a failure nothing of the book exists. The name must have passed
/// CheckBookName. Throws ado::ComError.
void CreateBookObjects(const ado::ConnectionPtr& connection, const std::string& name, const std::string& description,
                       bool withListNo);

/// Drops a user book's view and word table and deletes its Books row, as one step. Refuses (with
/// a ComError, changing nothing) a system book, or a book whose Table is not its own view
/// "V_" + name, so that no other table or view can be dropped through a Books row. The words
/// stay in "Kestrone" with their study state.
void DeleteBookObjects(const ado::ConnectionPtr& connection, const BookRow& book);

/// Sets Studies to 0 and LastStudied to Null for every word read through the book's table or
/// view; returns the number of words changed. Throws ado::ComError.
long ClearStudyHistory(ado::Connection& connection, const std::string& table);

/// Calls add on each row from the first, with its index and the number of rows, in one
/// transaction. A failure throws ado::ComError; what was added before it stays.
void AddEachRow(ado::Connection& connection, ado::Recordset& rows,
                const std::function<void(size_t index, size_t total)>& add);

} // namespace books

/// Makes a user book: reports an unusable or taken name and a failure with their boxes.
/// True when the book was made; the caller then fills its word table.
bool CreateBook(const std::string& name, const std::string& description,
                const std::shared_ptr<ado::Connection>& connection, bool withListNo);
