/*
 * Translates SQL text in one pass from left to right, without parsing statements. RewriteJetSql
 * looks at the character at the current position and picks a helper for the token that starts
 * there; the helper appends its output and returns the position just behind that token. Quoted
 * parts and comments are consumed whole, so their contents never reach the date or function-name
 * conversions.
 */
#include "platform/recordset/JetSql.h"

#include "platform/recordset/ComError.h"
#include "platform/recordset/DateTime.h"
#include "platform/text/TextCompare.h"

namespace ado {
namespace {

bool IsWordChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Copies a literal or identifier that runs to `close` (doubled `close` stays inside).
size_t CopyQuoted(std::string_view sql, size_t pos, char close, std::string& out)
{
    out += sql[pos++];
    while (pos < sql.size()) {
        out += sql[pos];
        if (sql[pos++] == close) {
            // A doubled quote or backtick is one escaped character, so 'it''s' is copied as one
            // literal; a ] ends its name at once, even when another ] follows.
            if (pos < sql.size() && sql[pos] == close && close != ']') {
                out += sql[pos++];
                continue;
            }
            break;
        }
    }
    return pos;
}

// The delimiters change, so the escapes change with them: a doubled " inside becomes one plain ",
// and a single ' is doubled. "it's" gives 'it''s'.
size_t ConvertDoubleQuoted(std::string_view sql, size_t pos, std::string& out)
{
    out += '\'';
    ++pos;
    while (pos < sql.size()) {
        const char c = sql[pos++];
        if (c == '"') {
            if (pos < sql.size() && sql[pos] == '"') {
                out += '"';
                ++pos;
                continue;
            }
            break;
        }
        out += c;
        if (c == '\'')
            out += '\'';
    }
    out += '\'';
    return pos;
}

size_t ConvertDate(std::string_view sql, size_t pos, std::string& out)
{
    const size_t close = sql.find('#', pos + 1);
    // Without a closing # the literal is the rest of the text; it then serves only the error,
    // which is thrown before close is used as a position.
    const std::string_view literal =
        sql.substr(pos, close == std::string_view::npos ? std::string_view::npos : close - pos + 1);
    const auto date = close == std::string_view::npos
                          ? std::nullopt
                          : DateTime::ParseLiteral(sql.substr(pos + 1, close - pos - 1));
    if (!date)
        throw ComError::FromAdo(AdoError::DateSyntax, kSourceConnection, std::string(literal));
    out += '\'' + date->ToIso() + '\'';
    return close + 1;
}

size_t CopyComment(std::string_view sql, size_t pos, std::string& out)
{
    const bool line = sql[pos + 1] == '-';
    const size_t end = line ? sql.find('\n', pos) : sql.find("*/", pos + 2);
    // A line comment stops before its newline, which the main loop then copies; an unclosed
    // comment runs to the end of the text.
    const size_t stop = end == std::string_view::npos ? sql.size() : end + (line ? 0 : 2);
    out.append(sql.substr(pos, stop - pos));
    return stop;
}

size_t ConvertWord(std::string_view sql, size_t pos, std::string& out)
{
    size_t end = pos;
    while (end < sql.size() && IsWordChar(sql[end]))
        ++end;
    const std::string_view word = sql.substr(pos, end - pos);
    // Blanks may stand between name and parenthesis, so Left (x, 2) is a call while LEFT JOIN is
    // not. They are only looked at here; the main loop copies them.
    size_t next = end;
    while (next < sql.size() && (sql[next] == ' ' || sql[next] == '\t'))
        ++next;
    const bool call = next < sql.size() && sql[next] == '(';
    const bool qualified = pos > 0 && sql[pos - 1] == '.';
    if (call && !qualified && EqualsNoCase(word, "Left"))
        out += "jet_left";
    else if (call && !qualified && EqualsNoCase(word, "Right"))
        out += "jet_right";
    else
        out.append(word);
    return end;
}

} // namespace

std::string RewriteJetSql(std::string_view sql)
{
    std::string out;
    out.reserve(sql.size() + 16);
    size_t pos = 0;
    while (pos < sql.size()) {
        const char c = sql[pos];
        const char next = pos + 1 < sql.size() ? sql[pos + 1] : '\0';
        if (c == '\'')
            pos = CopyQuoted(sql, pos, '\'', out);
        else if (c == '[')
            pos = CopyQuoted(sql, pos, ']', out);
        else if (c == '`')
            pos = CopyQuoted(sql, pos, '`', out);
        else if (c == '"')
            pos = ConvertDoubleQuoted(sql, pos, out);
        else if (c == '#')
            pos = ConvertDate(sql, pos, out);
        else if ((c == '-' && next == '-') || (c == '/' && next == '*'))
            pos = CopyComment(sql, pos, out);
        else if (IsWordChar(c) && !(c >= '0' && c <= '9'))
            pos = ConvertWord(sql, pos, out);
        else if (c >= '0' && c <= '9') {
            // The whole run is taken, so letters behind a digit cannot start a word: 2Left( stays
            // as it is.
            while (pos < sql.size() && IsWordChar(sql[pos]))
                out += sql[pos++];
        } else {
            out += c;
            ++pos;
        }
    }
    return out;
}

} // namespace ado
