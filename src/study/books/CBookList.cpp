/*
 * Holds the books in memory and converts between a book and its list text. Load fills the list;
 * EntryAt and IndexOf share its positions, so an index from one fits the other until the next
 * Load.
 */
#include "study/books/CBookList.h"

#include "platform/recordset/ColumnSet.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"

namespace {

constexpr const char* kSelectBooks = "SELECT * FROM \"Books\" ORDER BY \"Name\"";
constexpr const char* kEntrySeparator = " (";

std::string TextOf(const ado::Statement& statement, std::optional<size_t> column)
{
    if (!column)
        return {};
    return ado::Variant::FromView(statement.Column(int(*column))).ToString();
}

} // namespace

std::string CBookList::ListEntry(const std::string& name, const std::string& description)
{
    return name + kEntrySeparator + description + ")";
}

// "Verbs (Common)" gives "Verbs", but "Verbs (old) (Common)" also gives "Verbs", so a name holding
// " (" is cut short. A text without the separator comes back whole.
std::string CBookList::NameFromEntry(const std::string& entry)
{
    return entry.substr(0, entry.find(kEntrySeparator));
}

void CBookList::Load(ado::Connection& connection)
{
    m_books.clear();
    ado::Statement statement = connection.Prepare(kSelectBooks);
    const ado::ColumnSet columns = ado::ColumnSet::FromStatement(statement);
    const size_t name = columns.Require("Name", ado::kSourceRecordset);
    // "Name" is required, while a table without "Description" still loads, with entries such as
    // "Verbs ()".
    const std::optional<size_t> description = columns.Find("Description");
    while (statement.Step())
        m_books.push_back({TextOf(statement, name), TextOf(statement, description)});
}

// An index outside the list throws std::out_of_range.
std::string CBookList::EntryAt(size_t index) const
{
    const Book& book = m_books.at(index);
    return ListEntry(book.name, book.description);
}

// The comparison respects case, unlike BookNameTaken.
std::optional<size_t> CBookList::IndexOf(const std::string& name) const
{
    if (name.empty())
        return std::nullopt;
    for (size_t i = 0; i < m_books.size(); ++i) {
        if (m_books[i].name == name)
            return i;
    }
    return std::nullopt;
}
