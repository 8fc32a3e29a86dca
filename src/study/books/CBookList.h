#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ado {
class Connection;
}

/// The word books of table "Books" as the book lists show them: each entry is the name, a blank
/// and the description in parentheses. The name of each entry is kept with it, so that a name
/// that itself holds " (" is returned whole.
class CBookList {
public:
    struct Book {
        std::string name;
        std::string description;
    };

    /// "Name (Description)".
    static std::string ListEntry(const std::string& name, const std::string& description);
    /// The name of a list entry read back from its text: the text before its first " (".
    static std::string NameFromEntry(const std::string& entry);

    /// Reads every book in the order of their names. Throws ado::ComError on failure; the books
    /// read before it stay in the list.
    void Load(ado::Connection& connection);

    const std::vector<Book>& Books() const { return m_books; }
    size_t Size() const { return m_books.size(); }
    std::string EntryAt(size_t index) const;
    /// The entry of the book with exactly this name; none for the empty name or an unknown one.
    std::optional<size_t> IndexOf(const std::string& name) const;

private:
    std::vector<Book> m_books;
};
