#include "study/books/BookDifficulty.h"

#include "platform/recordset/Connection.h"
#include "platform/recordset/SqlIdentifier.h"
#include "platform/text/StringTable.h"
#include "study/books/BookTexts.h"

namespace books {
namespace {

constexpr int kDifficultyReport = 61264;

} // namespace

DifficultyCheck CheckDifficultyRequest(int level, const std::string& table)
{
    if (level < 0)
        return DifficultyCheck::NoLevel;
    if (table.empty())
        return DifficultyCheck::NoTable;
    return DifficultyCheck::Ready;
}

long SetBookDifficulty(ado::Connection& connection, const std::string& table, int level)
{
    // A book's view joins "Kestrone"; SQLite cannot update through it, and an update through a
    // trigger would count no rows, so the words are changed in "Kestrone" itself.
    // The qualified column makes a table without "Word" an error, not the text 'Word'.
    const std::string sql = "UPDATE \"Kestrone\" SET \"Difficulty\" = ?1 WHERE \"Word\" IN (SELECT \"b\".\"Word\" FROM " +
                            ado::QuoteIdentifier(table) + " AS \"b\")";
    return connection.Execute(sql, {ado::Variant(level)});
}

std::string DifficultyReport(long count, const std::string& bookLabel, int level)
{
    return FormatText(strings::Load(kDifficultyReport), int(count), bookLabel.c_str(), level);
}

} // namespace books
