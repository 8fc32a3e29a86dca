/*
 * Gives an SQLite connection a set of date and text functions that SQL statements can call.
 * RegisterJetFunctions() ties each name and argument count to a callback, which reads its
 * arguments through the helpers and sets one result or error. A Null argument makes the result
 * Null. Dates arrive as OLE day numbers or text and leave as ISO text or whole numbers; text
 * positions count UTF-8 code points, not bytes.
 */
#include "platform/recordset/JetFunctions.h"

#include "platform/recordset/DateTime.h"

#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace ado {
namespace {

bool AnyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

std::string_view TextOf(sqlite3_value* value)
{
    // The text must be fetched before its byte count, because the fetch may convert the value.
    // SQLite owns the memory, so the view must not outlive the callback.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string_view(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(value)));
}

std::optional<DateTime> DateOf(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    // A stored number is taken as an OLE date: 2.5 is 1900-01-01 12:00. The same digits as text go
    // to ParseLiteral(), which refuses them.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return DateTime::FromOleDate(sqlite3_value_double(value));
    return DateTime::ParseLiteral(TextOf(value));
}

void ResultText(sqlite3_context* context, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; callers pass temporaries that are gone
    // after the call.
    sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void ResultInvalidArgument(sqlite3_context* context)
{
    sqlite3_result_error(context, "Invalid procedure call or argument.", -1);
}

// The member pointer is a template argument, so each date part gets its own function with the
// plain callback signature SQLite needs. Unlike DayNumber, a value that is no date is an error
// here.
template <int DateTime::*Part> void DatePart(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto date = DateOf(argv[0]);
    if (!date)
        return sqlite3_result_error(context, "Data type mismatch in criteria expression.", -1);
    sqlite3_result_int(context, (*date).*Part);
}

void DateSerial(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    const sqlite3_int64 year = sqlite3_value_int64(argv[0]);
    const sqlite3_int64 month = sqlite3_value_int64(argv[1]) - 1;
    const sqlite3_int64 day = sqlite3_value_int64(argv[2]);
    // Months and days out of range carry over, as Jet's DateSerial(2005, 13, 0) is 2005-12-31.
    const sqlite3_int64 carry = month >= 0 ? month / 12 : -((11 - month) / 12);
    DateTime first;
    first.year = static_cast<int>(year + carry);
    first.month = static_cast<int>(month - carry * 12 + 1);
    first.day = 1;
    if (first.year < 100 || first.year > 9999 || day < -3000000 || day > 3000000)
        return ResultInvalidArgument(context);
    // The day is an offset from the first of the month, so day 0 is the last day of the month
    // before.
    ResultText(context, DateTime::FromSerialSeconds(first.SerialSeconds() + (day - 1) * 86400).ToIso());
}

// The day of a date as a whole number of days from Jet's day 0; Null for Null and for a value that
// is no date, so that one bad row is left out of a grouping by day instead of failing it.
void DayNumber(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto date = DateOf(argv[0]);
    if (!date)
        return sqlite3_result_null(context);
    const std::int64_t seconds = date->SerialSeconds();
    // Rounds down before day zero too, so every time on 1899-12-29 gives -1: for -1 second, (1 +
    // 86399) / 86400 is 1, negated.
    sqlite3_result_int64(context, seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400));
}

void Now(sqlite3_context* context, int, sqlite3_value**)
{
    ResultText(context, DateTime::Now().ToIso());
}

// Byte offset of the code point `count` code points into the text (or its end).
size_t Advance(std::string_view text, size_t from, sqlite3_int64 count)
{
    size_t pos = from;
    while (pos < text.size() && count > 0) {
        ++pos;
        // Bytes of the form 10xxxxxx continue a code point; skipping them keeps a cut from landing
        // inside a character.
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
        --count;
    }
    return pos;
}

sqlite3_int64 Length(std::string_view text)
{
    sqlite3_int64 n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void Mid(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    const std::string_view text = TextOf(argv[0]);
    const sqlite3_int64 start = sqlite3_value_int64(argv[1]);
    // Without a length the whole text's length is used, which reaches the end from any start.
    const sqlite3_int64 length = argc > 2 ? sqlite3_value_int64(argv[2]) : Length(text);
    if (start < 1 || length < 0)
        return ResultInvalidArgument(context);
    // The start counts from 1: Mid('abcd', 2, 2) takes bytes 1 up to 3, "bc". A start past the end
    // gives empty text.
    const size_t begin = Advance(text, 0, start - 1);
    const size_t end = Advance(text, begin, length);
    ResultText(context, std::string(text.substr(begin, end - begin)));
}

void Trim(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    std::string_view text = TextOf(argv[0]);
    // Only the blank is removed; tabs and line breaks stay.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    ResultText(context, std::string(text));
}

void Left(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    const std::string_view text = TextOf(argv[0]);
    const sqlite3_int64 count = sqlite3_value_int64(argv[1]);
    if (count < 0)
        return ResultInvalidArgument(context);
    // Advance() stops at the end of the text, so a count beyond the length returns all of it.
    ResultText(context, std::string(text.substr(0, Advance(text, 0, count))));
}

void Right(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(context);
    const std::string_view text = TextOf(argv[0]);
    const sqlite3_int64 count = sqlite3_value_int64(argv[1]);
    if (count < 0)
        return ResultInvalidArgument(context);
    const sqlite3_int64 skip = Length(text) - count;
    // Right of 'abcd' with 3 skips 1 and gives "bcd"; a count above the length makes skip
    // negative, and 0 is used to return the whole text.
    ResultText(context, std::string(text.substr(Advance(text, 0, skip > 0 ? skip : 0))));
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

void Register(sqlite3* db, const char* name, int args, Function function, bool deterministic = true)
{
    // The deterministic flag lets SQLite reuse a result for equal arguments, so it must stay off
    // for a function whose value changes by itself.
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, args, flags, nullptr, function, nullptr, nullptr, nullptr);
}

} // namespace

// SQLite keeps functions per connection, so each connection whose statements use them needs this
// call.
void RegisterJetFunctions(sqlite3* db)
{
    Register(db, "Year", 1, DatePart<&DateTime::year>);
    Register(db, "Month", 1, DatePart<&DateTime::month>);
    Register(db, "Day", 1, DatePart<&DateTime::day>);
    Register(db, "DateSerial", 3, DateSerial);
    Register(db, "jet_daynumber", 1, DayNumber);
    Register(db, "Now", 0, Now, false);
    // SQLite picks between the two entries by argument count; Mid() tells them apart by argc.
    Register(db, "Mid", 2, Mid);
    Register(db, "Mid", 3, Mid);
    // SQLite ignores case in function names, so this replaces its built-in one-argument trim on
    // the connection.
    Register(db, "Trim", 1, Trim);
    Register(db, "jet_left", 2, Left);
    Register(db, "jet_right", 2, Right);
}

} // namespace ado
