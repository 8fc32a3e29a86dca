#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

/// A parsed JSON value, for the short messages pages send to the program.
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    /// Strict JSON (RFC 8259); nothing after the value but white space. Nesting deeper than 64
    /// levels, bad escapes and text that is not UTF-8 are refused.
    static std::optional<JsonValue> Parse(const std::string& text);

    Type GetType() const { return m_type; }
    bool IsNull() const { return m_type == Type::Null; }
    bool GetBool() const { return m_bool; }
    double GetNumber() const { return m_number; }
    const std::string& GetString() const { return m_string; }
    const std::vector<JsonValue>& GetArray() const { return m_array; }
    /// The member of that name, or nullptr.
    const JsonValue* Find(const std::string& name) const;
    std::size_t MemberCount() const { return m_object.size(); }

private:
    friend class JsonReader;
    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    std::vector<JsonValue> m_array;
    std::map<std::string, JsonValue> m_object;
};
