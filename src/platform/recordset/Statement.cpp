/*
 * Wraps a prepared SQLite statement: values are bound, Step fetches one row at a time and Column
 * reads from the current row. m_raw marks ownership: whoever holds it non-null must give it up
 * exactly once, which Release does by handing it to the cache or finalizing it. SQLite's error
 * codes from binding and stepping become ComError.
 */
#include "platform/recordset/Statement.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/StatementCache.h"

#include <sqlite3.h>

namespace ado {
namespace {

// SQLite returns a null pointer where a result column has no declared type or origin, as for an
// expression, and a std::string must not be built from null.
std::string TextOrEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

Statement::Statement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_raw(statement) {}

Statement::Statement(sqlite3* db, sqlite3_stmt* statement, std::weak_ptr<StatementCache> cache, std::string sql,
                     int schemaVersion)
    : m_db(db), m_raw(statement), m_cache(std::move(cache)), m_sql(std::move(sql)), m_schemaVersion(schemaVersion)
{
}

Statement::~Statement() { Release(); }

void Statement::ReturnTo(std::weak_ptr<StatementCache> cache, std::string sql, int schemaVersion)
{
    m_cache = std::move(cache);
    m_sql = std::move(sql);
    m_schemaVersion = schemaVersion;
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_raw(other.m_raw), m_cache(std::move(other.m_cache)), m_sql(std::move(other.m_sql)),
      m_schemaVersion(other.m_schemaVersion)
{
    // The null pointer makes the other object's destructor do nothing; without it both would
    // release the same statement.
    other.m_raw = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The statement held so far is released first, while m_cache, m_sql and m_schemaVersion
        // still belong to it.
        Release();
        m_db = other.m_db;
        m_raw = other.m_raw;
        m_cache = std::move(other.m_cache);
        m_sql = std::move(other.m_sql);
        m_schemaVersion = other.m_schemaVersion;
        other.m_raw = nullptr;
    }
    return *this;
}

void Statement::Release()
{
    if (!m_raw)
        return;
    sqlite3_stmt* raw = m_raw;
    m_raw = nullptr;
    // The weak pointer yields nothing when the statement never had a cache or the cache is already
    // destroyed; finalizing is then left to this object.
    if (const auto cache = m_cache.lock())
        cache->Give(m_sql, raw, m_schemaVersion);
    else
        sqlite3_finalize(raw);
}

void Statement::Bind(int index, const Variant& value)
{
    sqlite3_stmt* s = m_raw;
    int rc = SQLITE_OK;
    switch (value.Kind()) {
    case VariantKind::Empty:
    case VariantKind::Null:
        rc = sqlite3_bind_null(s, index);
        break;
    case VariantKind::Integer:
        rc = sqlite3_bind_int64(s, index, value.ToInt());
        break;
    case VariantKind::Real:
        rc = sqlite3_bind_double(s, index, value.ToReal());
        break;
    case VariantKind::Text:
        rc = sqlite3_bind_text(s, index, value.Text().data(), static_cast<int>(value.Text().size()),
                               SQLITE_TRANSIENT);
        break;
    case VariantKind::Date: {
        const std::string iso = value.ToString();
        // SQLITE_TRANSIENT makes SQLite copy the text during the call. It is needed here because
        // iso is gone before the statement is stepped.
        rc = sqlite3_bind_text(s, index, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throw ComError::FromSqlite(m_db, rc);
}

// Element 0 goes to parameter 1. More values than parameters makes Bind throw; with fewer, the
// remaining parameters keep what they had, which is NULL if they were never bound.
void Statement::BindAll(const std::vector<Variant>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        Bind(static_cast<int>(i + 1), values[i]);
}

int Statement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(m_raw);
}

bool Statement::Step()
{
    const int rc = sqlite3_step(m_raw);
    if (rc == SQLITE_ROW)
        return true;
    // Both the end and a failure reset the statement, so another Step after false would run it
    // again from its first row. The bindings survive the reset.
    sqlite3_reset(m_raw);
    if (rc == SQLITE_DONE)
        return false;
    throw ComError::FromSqlite(m_db, rc);
}

void Statement::Reset()
{
    sqlite3_reset(m_raw);
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(m_raw);
}

ValueView Statement::Column(int index) const
{
    sqlite3_stmt* s = m_raw;
    ValueView view;
    // The type is asked before any value is read, since reading text can convert the stored value
    // and make the type meaningless.
    switch (sqlite3_column_type(s, index)) {
    case SQLITE_NULL:
        view.kind = VariantKind::Null;
        break;
    case SQLITE_INTEGER:
        view.kind = VariantKind::Integer;
        view.integer = sqlite3_column_int64(s, index);
        break;
    case SQLITE_FLOAT:
        view.kind = VariantKind::Real;
        view.real = sqlite3_column_double(s, index);
        break;
    default: {
        view.kind = VariantKind::Text;
        // The text is fetched before its byte count, so that the count is that of the converted
        // text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
        view.text = std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, index)));
        break;
    }
    }
    return view;
}

std::string Statement::ColumnName(int index) const
{
    return TextOrEmpty(sqlite3_column_name(m_raw, index));
}

std::string Statement::DeclaredType(int index) const
{
    return TextOrEmpty(sqlite3_column_decltype(m_raw, index));
}

std::string Statement::OriginTable(int index) const
{
    return TextOrEmpty(sqlite3_column_table_name(m_raw, index));
}

std::string Statement::OriginColumn(int index) const
{
    return TextOrEmpty(sqlite3_column_origin_name(m_raw, index));
}

bool Statement::IsReadOnly() const
{
    return sqlite3_stmt_readonly(m_raw) != 0;
}

} // namespace ado
