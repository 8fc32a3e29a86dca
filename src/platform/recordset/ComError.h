#pragma once
#include <stdexcept>
#include <string>

struct sqlite3;

namespace ado {

/// The failures the record-set layer reports itself, each with the English text ADO (or the
/// database engine it stood for) gives for it.
enum class AdoError {
    InvalidArgument,      ///< bad Filter, Sort or Find criteria, bad bookmark, bad argument
    NoCurrentRecord,      ///< "Either BOF or EOF is True, ..."
    IllegalOperation,     ///< an operation not allowed in the current state
    NotCapable,           ///< the cursor kind does not offer the operation
    NotUpdatable,         ///< a write through a read-only record set
    FieldNotUpdatable,    ///< a write to a computed column
    ItemNotFound,         ///< unknown field, parameter or index name
    ObjectClosed,         ///< the record set or its connection is closed
    ObjectOpen,           ///< a property that can only change while closed
    RowNotFound,          ///< the row to update or delete is gone from its table
    InsufficientBaseTable,///< the row's columns do not name one base table to insert into or delete from
    InsufficientKey,      ///< the row cannot be told apart in its base table
    TrailingCharacters,   ///< a second statement after the first
    MissingParameters,    ///< fewer parameter values than placeholders
    FileNotFound,         ///< the database file does not exist (detail: the path)
    TypeMismatch,         ///< a value that cannot be converted
    DateSyntax,           ///< a #date# literal that is no date (detail: the literal)
};

/// Stands for a COM error: thrown by every operation of the layer. what() is the description.
/// Errors of SQLite itself have the source "SQLite" and sqlite3_errmsg as description; the
/// layer's own errors name the ADO object that raised them ("ADODB.Recordset", ...).
class ComError : public std::runtime_error {
public:
    ComError(long code, std::string errorSource, std::string text);

    static ComError FromSqlite(sqlite3* db, int resultCode);
    static ComError FromAdo(AdoError error, std::string source, const std::string& detail = {});

    long HResult() const { return m_hresult; }
    const std::string& Source() const { return m_source; }
    const std::string& Description() const { return m_description; }
    /// SQLite refused to write: the database file, its folder or its journal cannot be written.
    bool IsWriteRefused() const;

private:
    long m_hresult;
    int m_sqliteCode = 0; ///< SQLite's primary result code for its own errors; 0 for the others
    std::string m_source;
    std::string m_description;
};

/// Sources of the layer's own errors.
inline constexpr const char* kSourceConnection = "ADODB.Connection";
inline constexpr const char* kSourceRecordset = "ADODB.Recordset";
inline constexpr const char* kSourceField = "ADODB.Field";
inline constexpr const char* kSourceCommand = "ADODB.Command";

} // namespace ado
