/*
 * Checks UTF-8 and writes text as a quoted JSON string. Both public functions walk the text by
 * SequenceLength, so they agree on what is valid: IsValidUtf8 stops at the first bad byte, while
 * Quote replaces it and carries on.
 */
#include "foundation/browser/JsonString.h"

#include <cstdio>

namespace json {
namespace {

/// Length of the UTF-8 sequence starting at i, or 0 when it is not valid UTF-8.
std::size_t SequenceLength(const std::string& text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned long code = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which is why
    // the overlong test further down needs no case for two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the following bytes without a check of its own.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
        return 0;
    return length;
}

void AppendEscape(std::string& out, unsigned code)
{
    // Room for six characters and the terminator, which is enough for codes up to 0xFFFF.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
    out += buffer;
}

} // namespace

bool IsValidUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string Quote(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = SequenceLength(utf8, i);
        if (length == 0) {
            out += "\\ufffd";
            // Only one byte is skipped, so valid text right after a broken sequence is kept; a
            // sequence cut short after two bytes gives two replacement characters.
            ++i;
            continue;
        }
        // U+2028 and U+2029 are legal in JSON but end a line in older JavaScript, where they would
        // break a string literal.
        if (length == 3 && utf8.compare(i, 2, "\xE2\x80") == 0
            && (utf8[i + 2] == '\xA8' || utf8[i + 2] == '\xA9')) {
            AppendEscape(out, utf8[i + 2] == '\xA8' ? 0x2028 : 0x2029);
        } else if (length > 1) {
            out.append(utf8, i, length);
        } else {
            const char c = utf8[i];
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            // Escaped so that text such as "</script>" cannot close a script element that the
            // result is placed in.
            case '<':
            case '>': AppendEscape(out, static_cast<unsigned>(c)); break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    AppendEscape(out, static_cast<unsigned char>(c));
                else
                    out += c;
            }
        }
        i += length;
    }
    out += '"';
    return out;
}

} // namespace json
