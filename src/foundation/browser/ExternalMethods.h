#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/browser/ScriptValue.h"

class JsonValue;

/// A page's call of window.external, decoded and checked.
struct ExternalCall {
    int dispId = 0;
    std::string name;
    std::vector<ScriptValue> args;
};

/// The 32 methods of window.external with their dispatch identifiers and argument tests.
class ExternalMethods {
public:
    struct Method {
        const char* name;
        int dispId;
        /// Whether the argument count and types are tested.
        bool tested;
        std::vector<ScriptValue::Type> args;
    };

    static const std::vector<Method>& All();
    /// Matched case-sensitively; nullptr for an unknown name.
    static const Method* FindByName(const std::string& name);
    static const Method* FindById(int dispId);
    /// Whether the arguments pass the method's test (exact count and types where it has one).
    static bool ArgumentsMatch(const Method& method, const std::vector<ScriptValue>& args);

    /// Decodes the message {"m": name, "a": [args...]}; nullopt for malformed JSON, an unknown
    /// name or arguments that fail the method's test.
    static std::optional<ExternalCall> Decode(const JsonValue& message);
    static ScriptValue ToScriptValue(const JsonValue& value);
};
