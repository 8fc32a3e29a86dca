/*
 * Turns the user's choices for a new word book into query text, opens the query and fills the book
 * from it. BuildCriterion writes one condition, JoinCriteria combines them, OpenCriteriaQuery
 * places the result in a SELECT, and FillNewBook inserts the words found. The SELECT is marked as
 * SqlOrigin::User because it carries the user's text, while the INSERT is built here with the word
 * as a bound value.
 */
#include "study/books/NewBookCriteria.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"
#include "platform/recordset/Recordset.h"
#include "platform/recordset/SqlIdentifier.h"
#include "study/books/BookManagement.h"

#include <algorithm>

namespace books {
namespace {

bool IsOneOf(const std::string& text, const std::vector<std::string>& choices)
{
    return std::find(choices.begin(), choices.end(), text) != choices.end();
}

bool IsSmallNumber(const std::string& text)
{
    // Accepts "0" to "999" and leading zeros, but no sign, blank or decimal point, so the text can
    // enter the query unquoted.
    return !text.empty() && text.size() <= 3 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A Jet text literal: in double quotes, inner double quotes doubled.
std::string JetText(const std::string& text)
{
    // For example, a"b becomes "a""b"; a single inner quote would end the literal early.
    std::string literal = "\"";
    for (const char c : text)
        literal += c == '"' ? std::string("\"\"") : std::string(1, c);
    return literal + "\"";
}

// A table name that the criteria language keeps as a name.
std::string BacktickName(const std::string& name)
{
    std::string quoted = "`";
    for (const char c : name)
        quoted += c == '`' ? std::string("``") : std::string(1, c);
    return quoted + "`";
}

} // namespace

const std::vector<std::string>& CompareOperations()
{
    static const std::vector<std::string> operations = {"=", ">=", ">", "<", "<=", "<>"};
    return operations;
}

const std::vector<std::string>& SourceOperations()
{
    static const std::vector<std::string> operations = {"IN", "NOT IN"};
    return operations;
}

CriterionCheck BuildCriterion(const CriterionInput& input, std::string& text)
{
    const bool compare = IsOneOf(input.operation, CompareOperations());
    switch (input.row) {
    case CriterionRow::None:
        return CriterionCheck::NoRow;
    case CriterionRow::WordSource:
        // The operation is copied into the text as it stands, so it must be one of the fixed list.
        if (!IsOneOf(input.operation, SourceOperations()) || input.bookTable.empty())
            return CriterionCheck::Insufficient;
        text = "Word " + input.operation + " (SELECT Word From " + BacktickName(input.bookTable) + ")";
        return CriterionCheck::Ok;
    case CriterionRow::Difficulty:
    case CriterionRow::StudyTimes:
        if (!compare || !IsSmallNumber(input.value))
            return CriterionCheck::Insufficient;
        text = std::string(input.row == CriterionRow::Difficulty ? "Difficulty " : "Studies ") + input.operation + " " +
               input.value;
        return CriterionCheck::Ok;
    case CriterionRow::LastStudied:
        // The date fields start at zero, so a date that was not set is refused here. The year
        // 2003, month 4 and day 5 with ">=" give LastStudied >= #2003/4/5#, without padding.
        if (!compare || input.year <= 0 || input.month <= 0 || input.day <= 0)
            return CriterionCheck::Insufficient;
        text = "LastStudied " + input.operation + " #" + std::to_string(input.year) + "/" + std::to_string(input.month) +
               "/" + std::to_string(input.day) + "#";
        return CriterionCheck::Ok;
    case CriterionRow::WordRange:
        if (!compare)
            return CriterionCheck::Insufficient;
        // An empty value is accepted here, unlike in the other rows, and gives an empty literal.
        text = "Word " + input.operation + " " + JetText(input.value);
        return CriterionCheck::Ok;
    case CriterionRow::Diy:
        // The user's own text is taken unchanged; a mistake in it shows up when the query is
        // opened.
        if (input.diyText.empty())
            return CriterionCheck::Insufficient;
        text = input.diyText;
        return CriterionCheck::Ok;
    }
    // Reached only by a value outside the enumerators, such as a cast number.
    return CriterionCheck::NoRow;
}

std::string JoinCriteria(const std::vector<Criterion>& criteria)
{
    // The WHERE clause needs a condition, and "true" lets every word through.
    if (criteria.empty())
        return "true";
    std::string joined;
    for (size_t i = 0; i < criteria.size(); ++i) {
        if (i > 0)
            joined += criteria[i].orRelation ? " Or " : " And ";
        // The brackets keep an Or inside one criterion from mixing with its neighbours. Between
        // criteria SQL's own precedence holds: (a) Or (b) And (c) means a, or both b and c.
        joined += "(" + criteria[i].text + ")";
    }
    return joined;
}

std::shared_ptr<ado::Recordset> OpenCriteriaQuery(const std::shared_ptr<ado::Connection>& connection,
                                                  const std::string& criteria)
{
    // The line break keeps a comment in the criteria from swallowing the rest of the query.
    const std::string sql = "SELECT Word, Explanation FROM Kestrone WHERE (" + criteria + "\n) ORDER BY Word";
    auto words = ado::Recordset::Create();
    words->Open(sql, connection, ado::LockType::ReadOnly, ado::SqlOrigin::User);
    return words;
}

void FillNewBook(ado::Connection& connection, const std::string& book, ado::Recordset& words,
                 const std::function<void(size_t done, size_t total)>& progress)
{
    // A table name cannot be a bound parameter, so it is quoted as an identifier. OR IGNORE passes
    // over a word that would break a uniqueness rule of the table instead of failing.
    const std::string insert = "INSERT OR IGNORE INTO " + ado::QuoteIdentifier(book) + " (\"Word\") VALUES (?1)";
    AddEachRow(connection, words, [&](size_t index, size_t total) {
        // Progress is reported before the row's insert, and an empty function is allowed.
        if (progress)
            progress(index, total);
        connection.Execute(insert, {words.GetField("Word").Value()});
    });
}

} // namespace books
