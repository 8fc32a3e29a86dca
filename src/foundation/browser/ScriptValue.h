#pragma once
#include <cstdint>
#include <string>

/// One argument of a page's call of window.external, typed as the page's script passed it:
/// whole numbers within 32 bits are Int, other numbers Double; null and undefined are Empty;
/// objects and arrays are Object (no method takes one).
struct ScriptValue {
    enum class Type { Empty, Bool, Int, Double, String, Object };

    Type type = Type::Empty;
    bool boolValue = false;
    std::int32_t intValue = 0;
    double doubleValue = 0;
    std::string stringValue;
};
