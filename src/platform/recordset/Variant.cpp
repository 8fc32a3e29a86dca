/*
 * Converts values between kinds, tests them for exact equality and puts them in one order.
 * Conversions switch on the stored kind, and whatever cannot be converted ends in the same
 * type-mismatch error. Dates share the integer field with integers, as serial seconds, so the kind
 * must be checked before that field is read. Ordering works on views rather than values, so text
 * is compared without being copied.
 */
#include "platform/recordset/Variant.h"

#include "platform/recordset/ComError.h"
#include "platform/text/TextCompare.h"

#include <charconv>
#include <cmath>

namespace ado {
namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// from_chars takes neither leading blanks nor a plus sign, so both are removed first. The whole
// rest must be consumed: " +1.5 " gives 1.5, while "1.5x" fails.
bool ParseReal(std::string_view text, double& value)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

ComError Mismatch()
{
    return ComError::FromAdo(AdoError::TypeMismatch, "");
}

// Kinds with the same rank are compared by value; Empty ties with Null, and Integer shares a rank
// with Real.
int Rank(VariantKind kind)
{
    switch (kind) {
    case VariantKind::Empty:
    case VariantKind::Null:
        return 0;
    case VariantKind::Integer:
    case VariantKind::Real:
        return 1;
    case VariantKind::Date:
        return 2;
    case VariantKind::Text:
        return 3;
    }
    return 3;
}

template <typename T> int Order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

Variant Variant::Null()
{
    Variant v;
    v.m_kind = VariantKind::Null;
    return v;
}

Variant Variant::FromView(const ValueView& view)
{
    Variant v;
    v.m_kind = view.kind;
    v.m_integer = view.integer;
    v.m_real = view.real;
    // Copying the text frees the result from the storage the view points into.
    if (view.kind == VariantKind::Text)
        v.m_text.assign(view.text);
    return v;
}

// For text the view points into this value, so it must not be used once the value is changed or
// destroyed.
ValueView Variant::View() const
{
    ValueView view;
    view.kind = m_kind;
    view.integer = m_integer;
    view.real = m_real;
    if (m_kind == VariantKind::Text)
        view.text = m_text;
    return view;
}

long long Variant::ToInt() const
{
    switch (m_kind) {
    case VariantKind::Empty:
        return 0;
    case VariantKind::Integer:
        return m_integer;
    case VariantKind::Real:
        // The limit lies just under 2^63 (about 9.223e18), so the cast below cannot overflow; NaN
        // and infinities are refused too.
        if (!std::isfinite(m_real) || std::fabs(m_real) > 9.2e18)
            throw Mismatch();
        return static_cast<long long>(std::nearbyint(m_real));
    case VariantKind::Date:
        return static_cast<long long>(std::nearbyint(DateTime::FromSerialSeconds(m_integer).OleDate()));
    case VariantKind::Text: {
        const std::string_view text = Trimmed(m_text);
        long long value = 0;
        // Whole numbers are read as integers first, because a double would lose digits beyond
        // 2^53. "2.5" stops at the point and goes through ParseReal to the Real case, giving 2.
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size())
            return value;
        double real = 0;
        if (ParseReal(text, real))
            return Variant(real).ToInt();
        throw Mismatch();
    }
    case VariantKind::Null:
        break;
    }
    throw Mismatch();
}

double Variant::ToReal() const
{
    switch (m_kind) {
    case VariantKind::Empty:
        return 0;
    case VariantKind::Integer:
        return static_cast<double>(m_integer);
    case VariantKind::Real:
        return m_real;
    case VariantKind::Date:
        return DateTime::FromSerialSeconds(m_integer).OleDate();
    case VariantKind::Text: {
        double value = 0;
        if (ParseReal(m_text, value))
            return value;
        break;
    }
    case VariantKind::Null:
        break;
    }
    throw Mismatch();
}

std::string Variant::ToString() const
{
    switch (m_kind) {
    case VariantKind::Empty:
    case VariantKind::Null:
        return {};
    case VariantKind::Integer:
        return std::to_string(m_integer);
    case VariantKind::Real: {
        char buffer[64];
        // The shortest form of a double takes at most 24 characters, so the buffer suffices and
        // the result needs no error check.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, m_real);
        return std::string(buffer, result.ptr);
    }
    case VariantKind::Date:
        return DateTime::FromSerialSeconds(m_integer).ToIso();
    case VariantKind::Text:
        return m_text;
    }
    return {};
}

DateTime Variant::ToDate() const
{
    switch (m_kind) {
    case VariantKind::Date:
        return DateTime::FromSerialSeconds(m_integer);
    case VariantKind::Text:
        if (const auto date = DateTime::ParseLiteral(m_text))
            return *date;
        break;
    case VariantKind::Integer:
    case VariantKind::Real:
        return DateTime::FromOleDate(ToReal());
    case VariantKind::Empty:
    case VariantKind::Null:
        break;
    }
    throw Mismatch();
}

bool operator==(const Variant& a, const Variant& b)
{
    // No conversion takes place: Integer 1 and Real 1.0 differ here, although CompareValues finds
    // them equal.
    if (a.m_kind != b.m_kind)
        return false;
    switch (a.m_kind) {
    case VariantKind::Empty:
    case VariantKind::Null:
        return true;
    case VariantKind::Integer:
    case VariantKind::Date:
        return a.m_integer == b.m_integer;
    case VariantKind::Real:
        return a.m_real == b.m_real;
    case VariantKind::Text:
        return a.m_text == b.m_text;
    }
    return false;
}

int CompareValues(const ValueView& a, const ValueView& b)
{
    const int rankA = Rank(a.kind);
    const int rankB = Rank(b.kind);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    switch (rankA) {
    case 0:
        return 0;
    case 1:
        // Two integers are compared as integers, since large neighbours such as 2^53 and 2^53 + 1
        // become the same double; a mixed pair is compared as doubles.
        if (a.kind == VariantKind::Integer && b.kind == VariantKind::Integer)
            return Order(a.integer, b.integer);
        return Order(a.kind == VariantKind::Integer ? static_cast<double>(a.integer) : a.real,
                     b.kind == VariantKind::Integer ? static_cast<double>(b.integer) : b.real);
    case 2:
        return Order(a.integer, b.integer);
    default:
        return CompareNoCase(a.text, b.text);
    }
}

} // namespace ado
