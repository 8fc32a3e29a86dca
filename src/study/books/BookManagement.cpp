/*
 * Creates, lists, resets and deletes word books. A book consists of a word table, a view "V_" +
 * name joining that table to "Kestrone", an update trigger on the view and a row of "Books" that
 * points to the view. CreateBook at the end is the way in for dialogs: it checks the name, asks
 * whether it is taken, builds the parts, and turns an ado::ComError into a box and false. The
 * functions in namespace books let that error through to their caller. Changes made of several
 * statements run in an ado::Transaction with an explicit Commit.
 */
#include "study/books/BookManagement.h"

#include "platform/recordset/Schema.h"

#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/recordset/Recordset.h"
#include "platform/recordset/Schema.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/recordset/Statement.h"
#include "platform/recordset/TableInfo.h"
#include "platform/text/StringTable.h"
#include "platform/text/TextCompare.h"
#include "platform/recordset/Transaction.h"

#include <algorithm>
#include <array>
#include <optional>

namespace books {
namespace {

// CreateBook shows the first two in a box; DeleteBookObjects throws the last two as the text of a
// ComError.
enum : int { kInvalidName = 1300, kNameExists = 1301, kNotOwnView = 1302, kSystemBook = 61270 };
constexpr const char* kSource = "Lexiwheel.Books";

// The columns of "Kestrone" that a study session writes through a book.
constexpr std::array<const char*, 11> kWordColumns = {"Word",       "Phone",   "Explanation", "Function",
                                                     "Wav",        "Downloaded", "Difficulty", "NewWord",
                                                     "Studies",    "LastStudied", "ReverseNo"};

std::string TextOf(const ado::ValueView& value)
{
    return value.kind == ado::VariantKind::Text ? std::string(value.text) : std::string();
}

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). "é" is C3 A9: C3
// counts, A9 does not, so the result is 1.
size_t CodePoints(const std::string& text)
{
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

// Compares without case, as SQLite does for its object names. The prefix "sqlite_" is refused
// because SQLite keeps it for its own objects.
bool IsReservedName(const std::string& name)
{
    static const std::array<const char*, 5> kReserved = {"Kestrone", "Books", "Import", "V_Import", "V_NewWord"};
    for (const char* reserved : kReserved)
        if (ado::EqualsNoCase(name, reserved))
            return true;
    return name.size() >= 7 && ado::EqualsNoCase(name.substr(0, 7), "sqlite_");
}

// The inner join leaves out a book word that has no row in "Kestrone". "Kestrone".* already yields
// a column "Word", so the book's own copy is given the name "Word2".
std::string ViewSql(const std::string& table, bool withListNo)
{
    const std::string t = ado::QuoteIdentifier(table);
    std::string sql = "SELECT \"Kestrone\".*, " + t + ".\"Word\" AS \"Word2\"";
    if (withListNo)
        sql += ", " + t + ".\"ListNo\" AS \"ListNo\"";
    return sql + " FROM \"Kestrone\" INNER JOIN " + t + " ON \"Kestrone\".\"Word\" = " + t + ".\"Word\"";
}

// SQLite views cannot be written directly, so this trigger passes an UPDATE of the view on to
// "Kestrone". The row is found by OLD."Word" because "Word" is itself among the columns set; with
// NEW a changed spelling would not find its row. Changes to columns outside kWordColumns, such as
// "ListNo", have no effect.
std::string UpdateTriggerSql(const std::string& view)
{
    std::string sets;
    for (const char* column : kWordColumns) {
        const std::string c = ado::QuoteIdentifier(column);
        sets += (sets.empty() ? "" : ", ") + c + " = NEW." + c;
    }
    return "CREATE TRIGGER " + ado::QuoteIdentifier(view + ".Update") + " INSTEAD OF UPDATE ON " +
           ado::QuoteIdentifier(view) + " BEGIN UPDATE \"Kestrone\" SET " + sets +
           " WHERE \"Word\" = OLD.\"Word\"; END";
}

} // namespace

// Appends to rows without clearing it, so a caller that reloads must empty it first. The column
// numbers follow the SELECT list, which has the order of BookRow's members.
void LoadBookRows(ado::Connection& connection, std::vector<BookRow>& rows)
{
    ado::Statement books = connection.Prepare(
        "SELECT \"Name\", \"Description\", \"Table\", \"System\" FROM \"Books\" ORDER BY \"Name\"");
    while (books.Step())
        rows.push_back({TextOf(books.Column(0)), TextOf(books.Column(1)), TextOf(books.Column(2)),
                        TextOf(books.Column(3))});
}

std::string BookLabel(const std::string& name, const std::string& description)
{
    return name + "(" + description + ")";
}

// The first failing test decides the result. Length is counted in characters, so 64 Chinese
// characters pass although they take 192 bytes.
NameCheck CheckBookName(const std::string& name)
{
    if (name.empty())
        return NameCheck::Empty;
    if (CodePoints(name) > kMaxBookNameLength)
        return NameCheck::TooLong;
    // Without the cast, bytes of multi-byte characters would be negative where char is signed and
    // would count as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return NameCheck::ControlCharacter;
    return IsReservedName(name) ? NameCheck::Reserved : NameCheck::Ok;
}

// A "Books" row is enough for a yes, even when its table is gone. The schema is asked for both
// names because CreateBookObjects makes both: "Verbs" is also taken when only "V_Verbs" exists.
bool BookNameTaken(ado::Connection& connection, const std::string& name)
{
    ado::Statement book = connection.Prepare("SELECT 1 FROM \"Books\" WHERE \"Name\" = ?1 COLLATE NOCASE");
    book.Bind(1, ado::Variant(name));
    if (book.Step())
        return true;
    return ado::table_info::SchemaName(connection, name, {}) || ado::table_info::SchemaName(connection, "V_" + name, {});
}

// The order matters: the index needs the table, and the trigger needs the view.
void CreateBookObjects(const ado::ConnectionPtr& connection, const std::string& name, const std::string& description,
                       bool withListNo)
{
    const std::string view = "V_" + name;
    ado::Schema schema(connection);
    ado::Transaction step(*connection);
    std::vector<ado::ColumnDefinition> columns = {{"Word", "VARCHAR(30)", true, true, true}};
    if (withListNo)
        columns.push_back({"ListNo", "INTEGER"});
    schema.CreateTable(name, columns);
    if (withListNo)
        schema.CreateIndex(name + ".ListNo", name, {"ListNo"});
    schema.CreateView(view, ViewSql(name, withListNo));
    connection->Execute(UpdateTriggerSql(view));
    // "Table" receives the view's name, not the word table's, and DeleteBookObjects later relies
    // on that. The blank in "System" is not "1", so IsSystem() is false and the book can be
    // deleted.
    connection->Execute("INSERT INTO \"Books\" (\"Name\", \"Description\", \"Table\", \"System\") VALUES (?1, ?2, ?3, ' ')",
                        {ado::Variant(name), ado::Variant(description), ado::Variant(view)});
    step.Commit();
}

// Both refusals come before the transaction starts. The reserved-name test is needed beside the
// view test: a row named "Import" with table "V_Import" would fit the "V_" pattern.
void DeleteBookObjects(const ado::ConnectionPtr& connection, const BookRow& book)
{
    if (book.IsSystem())
        throw ado::ComError(0, kSource, strings::Load(kSystemBook));
    if (!ado::EqualsNoCase(book.table, "V_" + book.name) || IsReservedName(book.name))
        throw ado::ComError(0, kSource, strings::Load(kNotOwnView));
    ado::Schema schema(connection);
    // SQLite drops a view's triggers with the view and a table's indexes with the table, so
    // neither is named here.
    ado::Transaction step(*connection);
    // A part left from an earlier failure is no reason to keep the rest.
    if (schema.Find(book.table, "view"))
        schema.DropView(book.table);
    if (schema.Find(book.name, "table"))
        schema.DropTable(book.name);
    connection->Execute("DELETE FROM \"Books\" WHERE \"Name\" = ?1", {ado::Variant(book.name)});
    step.Commit();
}

// A word that the book yields twice is still changed and counted once, and one whose Studies is
// already 0 counts too. The alias "b" matters: if the table had no "Word" column, an unqualified
// name would mean "Kestrone"."Word" and match every word, whereas "b"."Word" makes the statement
// fail.
long ClearStudyHistory(ado::Connection& connection, const std::string& table)
{
    // Through "Kestrone" itself: the count is then the words changed, whatever the book's view.
    const std::string sql =
        "UPDATE \"Kestrone\" SET \"Studies\" = 0, \"LastStudied\" = NULL WHERE \"Word\" IN (SELECT \"b\".\"Word\" FROM " +
        ado::QuoteIdentifier(table) + " AS \"b\")";
    return connection.Execute(sql);
}

void AddEachRow(ado::Connection& connection, ado::Recordset& rows,
                const std::function<void(size_t index, size_t total)>& add)
{
    // A negative count would turn into a huge size_t, so it becomes 0.
    const size_t total = size_t(std::max(0L, rows.RecordCount()));
    ado::Transaction step(connection);
    try {
        // The caller may have moved through the rows already, so the walk starts over.
        rows.MoveFirst();
        for (size_t index = 0; !rows.IsEOF(); ++index) {
            add(index, total);
            rows.MoveNext();
        }
    } catch (const ado::ComError&) {
        // Keeps the finished rows before passing the error on: when add throws at index 7, the
        // work for rows 0 to 6 stays.
        step.Commit();
        throw;
    }
    step.Commit();
}

} // namespace books

// Each return of false comes after a box has been shown. The name is checked first because that
// needs no connection; a null connection is then thrown as a ComError so that it is reported like
// a database failure.
bool CreateBook(const std::string& name, const std::string& description,
                const std::shared_ptr<ado::Connection>& connection, bool withListNo)
{
    if (books::CheckBookName(name) != books::NameCheck::Ok) {
        msgbox::Show(strings::Load(books::kInvalidName), msgbox::OK);
        return false;
    }
    try {
        if (!connection)
            throw ado::ComError::FromAdo(ado::AdoError::ObjectClosed, ado::kSourceConnection);
        if (books::BookNameTaken(*connection, name)) {
            msgbox::Show(strings::Load(books::kNameExists), msgbox::OK);
            return false;
        }
        books::CreateBookObjects(connection, name, description, withListNo);
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
    return true;
}
