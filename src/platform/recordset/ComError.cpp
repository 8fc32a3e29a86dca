/*
 * Builds the exceptions that the record-set layer throws. FromAdo looks up a fixed code and text
 * for one of the layer's own failures and puts the detail into it, while FromSqlite takes its text
 * from SQLite and keeps the primary result code. IsWriteRefused later reads that code, which stays
 * 0 for errors that did not come from SQLite.
 */
#include "platform/recordset/ComError.h"

#include <sqlite3.h>

namespace ado {
namespace {

struct ErrorText {
    long hresult;
    const char* text;
};

// Several errors share a code: NotCapable and NotUpdatable are both 0x800A0CB3, and 0x80004005
// also serves for SQLite's own errors. Only the text tells these apart, so a caller cannot decide
// by HResult alone.
ErrorText TextOf(AdoError error)
{
    switch (error) {
    case AdoError::InvalidArgument:
        return {0x800A0BB9L, "Arguments are of the wrong type, are out of acceptable range, or are in "
                             "conflict with one another."};
    case AdoError::NoCurrentRecord:
        return {0x800A0BCDL, "Either BOF or EOF is True, or the current record has been deleted. "
                             "Requested operation requires a current record."};
    case AdoError::IllegalOperation:
        return {0x800A0C93L, "Operation is not allowed in this context."};
    case AdoError::NotCapable:
        return {0x800A0CB3L, "Object or provider is not capable of performing requested operation."};
    case AdoError::NotUpdatable:
        return {0x800A0CB3L, "Current Recordset does not support updating. This may be a limitation "
                             "of the provider, or of the selected locktype."};
    case AdoError::FieldNotUpdatable:
        return {0x80040E21L, "Multiple-step operation generated errors. Check each status value."};
    case AdoError::ItemNotFound:
        return {0x800A0CC1L, "Item cannot be found in the collection corresponding to the requested "
                             "name or ordinal."};
    case AdoError::ObjectClosed:
        return {0x800A0E78L, "Operation is not allowed when the object is closed."};
    case AdoError::ObjectOpen:
        return {0x800A0E79L, "Operation is not allowed when the object is open."};
    case AdoError::RowNotFound:
        return {0x80040E38L, "Row cannot be located for updating. Some values may have been changed "
                             "since it was last read."};
    case AdoError::InsufficientBaseTable:
        return {0x80004005L, "Insufficient base table information for updating or refreshing."};
    case AdoError::InsufficientKey:
        return {0x80004005L, "Insufficient key column information for updating or refreshing."};
    case AdoError::TrailingCharacters:
        return {0x80040E14L, "Characters found after end of SQL statement."};
    case AdoError::MissingParameters:
        return {0x80040E10L, "No value given for one or more required parameters."};
    case AdoError::FileNotFound:
        // The %s marks where FromAdo inserts the detail; a text without it ignores the detail.
        return {0x80004005L, "Could not find file '%s'."};
    case AdoError::TypeMismatch:
        return {0x80020005L, "Type mismatch."};
    case AdoError::DateSyntax:
        return {0x80040E14L, "Syntax error in date in query expression '%s'."};
    }
    return {0x80004005L, "Unspecified error"};
}

} // namespace

// The base class is initialised first and copies text, so moving text into m_description
// afterwards leaves what() intact.
ComError::ComError(long code, std::string errorSource, std::string text)
    : std::runtime_error(text), m_hresult(code), m_source(std::move(errorSource)),
      m_description(std::move(text))
{
}

// With a handle, the message is that of the latest failed call on it, so this must run before
// another SQLite call on the same handle replaces it. Without one, the general text for resultCode
// is used.
ComError ComError::FromSqlite(sqlite3* db, int resultCode)
{
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    ComError error(0x80004005L, "SQLite", message ? message : "");
    // Extended result codes carry the primary code in their low byte: 1544
    // (SQLITE_READONLY_DIRECTORY) & 0xFF is 8, SQLITE_READONLY. IsWriteRefused can therefore
    // compare with primary codes only.
    error.m_sqliteCode = resultCode & 0xFF;
    return error;
}

bool ComError::IsWriteRefused() const
{
    return m_sqliteCode == SQLITE_READONLY || m_sqliteCode == SQLITE_CANTOPEN || m_sqliteCode == SQLITE_PERM;
}

ComError ComError::FromAdo(AdoError error, std::string source, const std::string& detail)
{
    const ErrorText e = TextOf(error);
    std::string text = e.text;
    // Only the first %s is replaced, and the detail itself is not searched, so a path that
    // contains %s stays as it is.
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, detail);
    return ComError(e.hresult, std::move(source), std::move(text));
}

} // namespace ado
