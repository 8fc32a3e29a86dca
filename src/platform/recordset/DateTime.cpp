/*
 * Converts between calendar fields, seconds counted from 1899-12-30, OLE day numbers and text. The
 * second count is the hub: both OLE conversions go through it, and it rests on DaysFromCivil and
 * CivilFromDays, shifted by kDayZero. The two parsers read the date part with a Scanner, then
 * share Finish for the optional time and the final range check, so a parsed result is a real date.
 * The numeric conversions do no such check.
 */
#include "platform/recordset/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace ado {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // Years start in March here, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
    // era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // The 153/5 term gives the days before a month counted from March: April is month 1, (153 + 2)
    // / 5 = 31.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Day 1460 is the leap day closing year 3:
    // (1460 - 1) / 365 = 3, where a plain division would give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Works out to -25569; subtracting it turns days from 1970 into days from 1899-12-30.
const std::int64_t kDayZero = DaysFromCivil(1899, 12, 30);

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month has to be 1 to 12 already, as it indexes the table.
    return m == 2 && leap ? 29 : days[m - 1];
}

// A small scanner over the literal text: digits, separators, blanks.
struct Scanner {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    void SkipBlanks()
    {
        while (!AtEnd() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
    }
    bool Number(int& value, int& digits)
    {
        value = 0;
        digits = 0;
        // Stopping at nine digits keeps the value within an int; further digits stay unread for
        // the caller to trip over.
        while (!AtEnd() && text[pos] >= '0' && text[pos] <= '9' && digits < 9) {
            value = value * 10 + (text[pos++] - '0');
            ++digits;
        }
        return digits > 0;
    }
    bool Accept(char c)
    {
        if (!AtEnd() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // Ignores the case of letters and moves on only after a full match, so another word can be
    // tried at the same place.
    bool AcceptWord(std::string_view word)
    {
        if (text.size() - pos < word.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i)
            if ((text[pos + i] | 0x20) != (word[i] | 0x20))
                return false;
        pos += word.size();
        return true;
    }
};

// Checks only the shape: the hour may have one digit, minutes and seconds need two. Ranges are
// left to IsValid(), except for the hour before AM or PM.
bool ParseTime(Scanner& s, DateTime& t, bool allowMeridiem)
{
    int digits = 0;
    if (!s.Number(t.hour, digits) || !s.Accept(':') || !s.Number(t.minute, digits) || digits != 2)
        return false;
    if (s.Accept(':')) {
        if (!s.Number(t.second, digits) || digits != 2)
            return false;
        if (s.Accept('.')) {
            int fraction = 0;
            // The fraction is read past and dropped, never rounded into the seconds.
            s.Number(fraction, digits);
        }
    }
    s.SkipBlanks();
    if (allowMeridiem) {
        const bool pm = s.AcceptWord("PM");
        if (pm || s.AcceptWord("AM")) {
            if (t.hour < 1 || t.hour > 12)
                return false;
            // The remainder turns 12 into 0 first, so 12 AM is 0, 12 PM is 12 and 1 PM is 13.
            t.hour = t.hour % 12 + (pm ? 12 : 0);
        }
    }
    return true;
}

std::optional<DateTime> Finish(Scanner& s, DateTime t, bool allowMeridiem)
{
    s.SkipBlanks();
    if (!s.AtEnd()) {
        if (s.text[s.pos] == 'T')
            ++s.pos;
        if (!ParseTime(s, t, allowMeridiem))
            return std::nullopt;
        s.SkipBlanks();
    }
    // Leftover text fails the whole parse, as does a date such as 2/30/2005 that has the right
    // shape only.
    if (!s.AtEnd() || !t.IsValid())
        return std::nullopt;
    return t;
}

} // namespace

std::optional<DateTime> DateTime::ParseIso(std::string_view text)
{
    Scanner s{text};
    DateTime t;
    int digits = 0;
    if (!s.Number(t.year, digits) || digits != 4 || !s.Accept('-') || !s.Number(t.month, digits) ||
        digits != 2 || !s.Accept('-') || !s.Number(t.day, digits) || digits != 2)
        return std::nullopt;
    return Finish(s, t, false);
}

std::optional<DateTime> DateTime::ParseLiteral(std::string_view text)
{
    Scanner s{text};
    s.SkipBlanks();
    DateTime t;
    int a = 0, b = 0, c = 0, digitsA = 0, digits = 0;
    if (!s.Number(a, digitsA))
        return std::nullopt;
    const char separator = s.AtEnd() ? '\0' : s.text[s.pos];
    if (separator != '/' && separator != '-')
        return std::nullopt;
    ++s.pos;
    // The second separator must equal the first, so "3/4-2005" is refused. From here digits holds
    // the width of the third number.
    if (!s.Number(b, digits) || !s.Accept(separator) || !s.Number(c, digits))
        return std::nullopt;
    if (digitsA == 4) {
        t.year = a, t.month = b, t.day = c;
    } else {
        if (digits != 4 && digits != 2)
            return std::nullopt;
        // Two-digit years below 30 fall in the 2000s, the others in the 1900s: 29 is 2029, 30 is
        // 1930.
        t.month = a, t.day = b, t.year = digits == 2 ? (c < 30 ? 2000 + c : 1900 + c) : c;
    }
    return Finish(s, t, true);
}

bool DateTime::IsValid() const
{
    // The month is tested before DaysInMonth() uses it as an index; keep that order.
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

std::int64_t DateTime::SerialSeconds() const
{
    const std::int64_t days = DaysFromCivil(year, month, day) - kDayZero;
    return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSerialSeconds(std::int64_t seconds)
{
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // The remainder is negative before day zero, so a day is borrowed: -1 second becomes day -1
    // with 86399 left, 1899-12-29 23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    DateTime t;
    CivilFromDays(days + kDayZero, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

double DateTime::OleDate() const
{
    const std::int64_t seconds = SerialSeconds();
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    // OLE dates before day zero keep the time of day as a positive fraction: -1.25 is 29 Dec 06:00.
    const double fraction = static_cast<double>(rest) / kSecondsPerDay;
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

DateTime DateTime::FromOleDate(double days)
{
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    // Rounding absorbs the inexact binary fraction. A result of 86400 is fine, since adding it to
    // the day start carries into the next day.
    const auto timeOfDay = static_cast<std::int64_t>(std::llround(fraction * kSecondsPerDay));
    // The time is added even for negative days: -1.25 gives -86400 + 21600 = -64800 seconds.
    const std::int64_t dayStart = static_cast<std::int64_t>(whole) * kSecondsPerDay;
    return FromSerialSeconds(dayStart + timeOfDay);
}

DateTime DateTime::Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // tm_sec may be 60 in a leap second, which IsValid() would refuse.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return t;
}

std::string DateTime::ToIso() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return text;
}

} // namespace ado
