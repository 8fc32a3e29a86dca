/*
 * Splits a style sheet's text into editable class rules and joins them again. The constructor
 * finds the first rule, keeps what stands before it as the prefix, and hands each name and brace
 * body to ParseRule(), which looks up the known properties one at a time. ToString() writes the
 * prefix and then the rules in their stored order.
 */
#include "foundation/xml/CStyleSheetRules.h"

#include "platform/text/HexDigits.h"

#include <optional>

namespace {

constexpr char kFirstRule[] = ".CSSBEGIN";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string Without(std::string text, char removed)
{
    std::string kept;
    for (char c : text)
        if (c != removed)
            kept += c;
    return kept;
}

/// The value after the first occurrence of the key, up to the next ";".
std::optional<std::string> Property(const std::string& body, const std::string& key)
{
    // This is a plain text search, so the key must include its colon. The value is returned
    // untrimmed: "font-size: 12px;" gives " 12px" with its blank.
    const size_t at = body.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    const size_t begin = at + key.size();
    const size_t end = body.find(';', begin);
    if (end == std::string::npos)
        return std::nullopt;
    return body.substr(begin, end - begin);
}

/// "#" removed, then read as hexadecimal up to the first other character (a leading blank or a
/// colour name reads as 0); too large a number stops at 0x7FFFFFFF. 0xRRGGBB becomes 0x00BBGGRR.
ColorRef ParseColor(const std::string& value)
{
    unsigned long number = 0;
    for (char c : Without(value, '#')) {
        const int digit = hex::DigitValue(c);
        if (digit < 0)
            break;
        number = number * 16 + unsigned(digit);
        if (number > 0x7FFFFFFFul) {
            number = 0x7FFFFFFFul;
            break;
        }
    }
    // Swaps the red and blue bytes: "#FF8000" is read as 0xFF8000 and becomes 0x0080FF.
    return ColorRef(((number >> 16) & 0xFF) | (number & 0xFF00) | ((number & 0xFF) << 16));
}

void ReadColor(const std::string& body, const std::string& key, std::optional<ColorRef>& color)
{
    if (const auto value = Property(body, key))
        color = ParseColor(*value);
}

void ReadText(const std::string& body, const std::string& key, std::string& text)
{
    // A missing property leaves the member as it was, which for a new rule is empty.
    if (const auto value = Property(body, key))
        text = *value;
}

CStyleRule ParseRule(const std::string& name, const std::string& body)
{
    CStyleRule rule;
    rule.name = Trim(name);
    // The blank keeps "background-color:" from matching.
    ReadColor(body, " color:", rule.color);
    ReadColor(body, "background-color:", rule.backgroundColor);
    // The quotes go because this text ends up inside a style sheet attribute or element as plain
    // family names; ToString() does not put them back.
    if (const auto family = Property(body, "font-family:"))
        rule.fontFamily = Without(*family, '"');
    ReadText(body, "font-size:", rule.fontSize);
    ReadText(body, "font-style:", rule.fontStyle);
    ReadText(body, "font-weight:", rule.fontWeight);
    return rule;
}

} // namespace

CStyleSheetRules::CStyleSheetRules(const std::string& text)
{
    size_t start = text.find(kFirstRule);
    if (start == std::string::npos)
        start = text.find('.');
    // Without any rule the whole text is kept, so that writing it back loses nothing.
    m_prefix = start == std::string::npos ? text : text.substr(0, start);
    while (start != std::string::npos) {
        const size_t open = text.find('{', start);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        // The name runs from after the dot to the brace and the body lies between the braces, so
        // ".Word { color:#fff; }" gives "Word " (trimmed later) and " color:#fff; ".
        m_rules.push_back(ParseRule(text.substr(start + 1, open - start - 1), text.substr(open + 1, close - open - 1)));
        // The search resumes behind the closing brace, so a dot inside a body, as in "1.5em", does
        // not start a rule.
        start = text.find('.', close + 1);
    }
}

CStyleRule* CStyleSheetRules::FindRule(const std::string& name)
{
    // The pointer leads into m_rules, so edits through it show up in ToString().
    for (CStyleRule& rule : m_rules)
        if (rule.name == name)
            return &rule;
    return nullptr;
}

std::string CStyleSheetRules::ToString() const
{
    std::string text = m_prefix;
    for (size_t i = 0; i < m_rules.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += m_rules[i].ToString();
    }
    return text;
}
