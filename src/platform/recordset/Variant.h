#pragma once
#include "platform/recordset/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ado {

enum class VariantKind : std::uint8_t { Empty, Null, Integer, Real, Text, Date };

/// A value without its own storage: what the row store hands out and what comparisons work on.
/// Text points into storage owned elsewhere; a Date holds DateTime serial seconds in `integer`.
struct ValueView {
    VariantKind kind = VariantKind::Empty;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

/// A field or parameter value. Equality (==) is exact: same kind and same value, text compared
/// character for character. Conversions that cannot be made throw ComError "Type mismatch.".
class Variant {
public:
    Variant() = default;
    Variant(int value) : m_kind(VariantKind::Integer), m_integer(value) {}
    Variant(long value) : m_kind(VariantKind::Integer), m_integer(value) {}
    Variant(long long value) : m_kind(VariantKind::Integer), m_integer(value) {}
    Variant(double value) : m_kind(VariantKind::Real), m_real(value) {}
    Variant(const char* text) : m_kind(VariantKind::Text), m_text(text ? text : "") {}
    Variant(std::string text) : m_kind(VariantKind::Text), m_text(std::move(text)) {}
    Variant(std::string_view text) : m_kind(VariantKind::Text), m_text(text) {}
    Variant(const DateTime& date) : m_kind(VariantKind::Date), m_integer(date.SerialSeconds()) {}
    Variant(bool) = delete;

    static Variant Null();
    /// Copies the viewed value, text included.
    static Variant FromView(const ValueView& view);

    VariantKind Kind() const { return m_kind; }
    bool IsEmpty() const { return m_kind == VariantKind::Empty; }
    bool IsNull() const { return m_kind == VariantKind::Null; }
    bool IsNullOrEmpty() const { return IsEmpty() || IsNull(); }
    bool IsText() const { return m_kind == VariantKind::Text; }
    bool IsInteger() const { return m_kind == VariantKind::Integer; }

    /// Integer as is; Real rounded (ties to even); Text parsed as a number; Date as its OLE day
    /// number rounded; Empty as 0. Null and other text throw.
    long long ToInt() const;
    double ToReal() const;
    /// Empty and Null give ""; integers as digits; reals in the shortest form that reads back the
    /// same; dates as "YYYY-MM-DD HH:MM:SS". The form never depends on the locale.
    std::string ToString() const;
    /// Date as is; Text in the ISO or literal forms; numbers as OLE dates. Others throw.
    DateTime ToDate() const;
    /// The text of a Text value (empty for other kinds), without a copy.
    const std::string& Text() const { return m_text; }

    ValueView View() const;

    friend bool operator==(const Variant& a, const Variant& b);
    friend bool operator!=(const Variant& a, const Variant& b) { return !(a == b); }

private:
    VariantKind m_kind = VariantKind::Empty;
    std::int64_t m_integer = 0;
    double m_real = 0;
    std::string m_text;
};

/// The one order of record-set values (Sort, Filter, Find, Seek): Empty and Null first, then
/// numbers by value, then dates, then text compared as NOCASE does.
int CompareValues(const ValueView& a, const ValueView& b);

} // namespace ado
