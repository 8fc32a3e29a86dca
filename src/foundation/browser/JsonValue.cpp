/*
 * Parses JSON text in one left-to-right pass by recursive descent and builds a tree of JsonValue.
 * Parse makes a short-lived JsonReader, whose ReadValue picks a reader by the first character;
 * objects and arrays call back into it for their contents. The readers share one cursor, m_pos,
 * and move it past what they accept. A false return passes straight up and ends in nullopt, so a
 * half-filled tree is never handed out.
 */
#include "foundation/browser/JsonValue.h"

#include <cmath>
#include <cstdlib>

#include "foundation/browser/JsonString.h"
#include "platform/text/HexDigits.h"

class JsonReader {
public:
    explicit JsonReader(const std::string& text) : m_text(text) {}

    std::optional<JsonValue> ReadDocument()
    {
        JsonValue value;
        if (!ReadValue(value, 0))
            return std::nullopt;
        SkipSpace();
        if (m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    // Bounds the recursion, so deeply nested text is refused before it can exhaust the stack. The
    // outermost value has depth 0; a number inside 64 arrays has depth 64 and is still read, one
    // inside 65 is refused.
    static constexpr int kMaxDepth = 64;

    bool ReadValue(JsonValue& value, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        SkipSpace();
        if (m_pos >= m_text.size())
            return false;
        switch (m_text[m_pos]) {
        case '{': return ReadObject(value, depth);
        case '[': return ReadArray(value, depth);
        case '"': value.m_type = JsonValue::Type::String; return ReadString(value.m_string);
        case 't': value.m_type = JsonValue::Type::Bool; value.m_bool = true; return Literal("true");
        // m_bool is left alone because the callers pass a freshly built value, where it is already
        // false.
        case 'f': value.m_type = JsonValue::Type::Bool; return Literal("false");
        case 'n': value.m_type = JsonValue::Type::Null; return Literal("null");
        default: return ReadNumber(value);
        }
    }

    bool ReadObject(JsonValue& value, int depth)
    {
        value.m_type = JsonValue::Type::Object;
        ++m_pos;
        SkipSpace();
        if (Consume('}'))
            return true;
        do {
            SkipSpace();
            std::string name;
            // ReadString skips one character unchecked, so the quote must be confirmed here. This
            // also refuses a comma before the closing brace, as in {"a":1,}.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"' || !ReadString(name))
                return false;
            SkipSpace();
            if (!Consume(':'))
                return false;
            JsonValue member;
            if (!ReadValue(member, depth + 1))
                return false;
            // A repeated name replaces the earlier member: {"a":1,"a":2} keeps 2.
            value.m_object[name] = std::move(member);
            SkipSpace();
        } while (Consume(','));
        return Consume('}');
    }

    bool ReadArray(JsonValue& value, int depth)
    {
        value.m_type = JsonValue::Type::Array;
        ++m_pos;
        SkipSpace();
        if (Consume(']'))
            return true;
        // After a comma another value is required: in [1,] the bracket reaches ReadNumber, which
        // refuses it.
        do {
            JsonValue item;
            if (!ReadValue(item, depth + 1))
                return false;
            value.m_array.push_back(std::move(item));
            SkipSpace();
        } while (Consume(','));
        return Consume(']');
    }

    // Expects m_pos on the opening quote. Bytes are copied as they come and checked as UTF-8 once
    // the closing quote is found; running out of text first is a failure.
    bool ReadString(std::string& out)
    {
        ++m_pos;
        const std::size_t start = out.size();
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return json::IsValidUtf8(out.substr(start));
            // Without the cast, bytes of 0x80 and above would be negative where char is signed,
            // and would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
            } else if (!ReadEscape(out)) {
                return false;
            }
        }
        return false;
    }

    bool ReadEscape(std::string& out)
    {
        if (m_pos >= m_text.size())
            return false;
        const char c = m_text[m_pos++];
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': return ReadUnicodeEscape(out);
        default: return false;
        }
    }

    bool ReadHex4(unsigned& code)
    {
        if (m_pos + 4 > m_text.size())
            return false;
        code = 0;
        for (int k = 0; k < 4; ++k) {
            const int digit = hex::DigitValue(m_text[m_pos++]);
            if (digit < 0)
                return false;
            code = (code << 4) | static_cast<unsigned>(digit);
        }
        return true;
    }

    bool ReadUnicodeEscape(std::string& out)
    {
        unsigned code = 0;
        if (!ReadHex4(code))
            return false;
        // A high surrogate needs a low one right after it. m_pos is at most the text's length
        // here, so compare cannot throw; at the very end it just finds no match.
        if (code >= 0xD800 && code <= 0xDBFF && m_text.compare(m_pos, 2, "\\u") == 0) {
            const std::size_t save = m_pos;
            m_pos += 2;
            unsigned low = 0;
            if (!ReadHex4(low))
                return false;
            if (low >= 0xDC00 && low <= 0xDFFF)
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            else
                m_pos = save;
        }
        if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD; // a lone surrogate has no UTF-8 form
        AppendUtf8(out, code);
        return true;
    }

    // The first byte carries the length mark and the top bits, each later byte six more bits:
    // U+20AC becomes E2 82 AC.
    static void AppendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool ReadNumber(JsonValue& value)
    {
        const std::size_t start = m_pos;
        Consume('-');
        // A leading zero stands alone: of 012 just the 0 is taken, and the caller then fails on
        // the 12 left over.
        if (Consume('0')) {
        } else if (!Digits()) {
            return false;
        }
        if (Consume('.') && !Digits())
            return false;
        if (Consume('e') || Consume('E')) {
            if (!Consume('+'))
                Consume('-');
            if (!Digits())
                return false;
        }
        const std::string number = m_text.substr(start, m_pos - start);
        value.m_type = JsonValue::Type::Number;
        value.m_number = std::strtod(number.c_str(), nullptr);
        // A number too large for a double, such as 1e999, comes back from strtod as infinity and
        // is refused.
        return std::isfinite(value.m_number);
    }

    bool Digits()
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
            ++m_pos;
        return m_pos > start;
    }

    // Does not look past the word: in truex the x is left for the caller to refuse.
    bool Literal(const char* word)
    {
        const std::string text(word);
        if (m_text.compare(m_pos, text.size(), text) != 0)
            return false;
        m_pos += text.size();
        return true;
    }

    bool Consume(char c)
    {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void SkipSpace()
    {
        while (m_pos < m_text.size()
               && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n'
                   || m_text[m_pos] == '\r'))
            ++m_pos;
    }

    // Held by reference, so the text must outlive the reader; Parse keeps both within one
    // expression.
    const std::string& m_text;
    std::size_t m_pos = 0;
};

std::optional<JsonValue> JsonValue::Parse(const std::string& text)
{
    return JsonReader(text).ReadDocument();
}

// A value that is not an object has an empty map and gives nullptr. The pointer leads into this
// value's own map, so it must not outlive the value.
const JsonValue* JsonValue::Find(const std::string& name) const
{
    const auto it = m_object.find(name);
    return it == m_object.end() ? nullptr : &it->second;
}
