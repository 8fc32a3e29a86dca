#include "platform/recordset/Statement.h"

#include "platform/recordset/ComError.h"

#include <sqlite3.h>

namespace ado {
namespace {

std::string TextOrEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

void Statement::Finalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Statement::Statement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement) {}

void Statement::Bind(int index, const Variant& value)
{
    sqlite3_stmt* s = m_statement.get();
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
        rc = sqlite3_bind_text(s, index, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throw ComError::FromSqlite(m_db, rc);
}

void Statement::BindAll(const std::vector<Variant>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        Bind(static_cast<int>(i + 1), values[i]);
}

int Statement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(m_statement.get());
}

bool Statement::Step()
{
    const int rc = sqlite3_step(m_statement.get());
    if (rc == SQLITE_ROW)
        return true;
    sqlite3_reset(m_statement.get());
    if (rc == SQLITE_DONE)
        return false;
    throw ComError::FromSqlite(m_db, rc);
}

void Statement::Reset()
{
    sqlite3_reset(m_statement.get());
}

int Statement::ColumnCount() const
{
    return sqlite3_column_count(m_statement.get());
}

ValueView Statement::Column(int index) const
{
    sqlite3_stmt* s = m_statement.get();
    ValueView view;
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
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
        view.text = std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, index)));
        break;
    }
    }
    return view;
}

std::string Statement::ColumnName(int index) const
{
    return TextOrEmpty(sqlite3_column_name(m_statement.get(), index));
}

std::string Statement::DeclaredType(int index) const
{
    return TextOrEmpty(sqlite3_column_decltype(m_statement.get(), index));
}

std::string Statement::OriginTable(int index) const
{
    return TextOrEmpty(sqlite3_column_table_name(m_statement.get(), index));
}

std::string Statement::OriginColumn(int index) const
{
    return TextOrEmpty(sqlite3_column_origin_name(m_statement.get(), index));
}

bool Statement::IsReadOnly() const
{
    return sqlite3_stmt_readonly(m_statement.get()) != 0;
}

} // namespace ado
