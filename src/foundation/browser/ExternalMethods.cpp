/*
 * Holds the table of methods that a page may call and turns a page's JSON message into a checked
 * ExternalCall. Decode finds the method by name, converts each argument with ToScriptValue and
 * then applies ArgumentsMatch, so the type test sees converted types and not the JSON ones. A
 * message that fails at any stage yields nullopt, never a partly filled call.
 */
#include "foundation/browser/ExternalMethods.h"

#include <cmath>
#include <cstdint>

#include "foundation/browser/JsonValue.h"

namespace {

using T = ScriptValue::Type;

// The empty argument list means "not tested" here, not "takes no arguments", because
// ArgumentsMatch returns before reading it.
ExternalMethods::Method Plain(const char* name, int dispId) { return {name, dispId, false, {}}; }

ExternalMethods::Method Tested(const char* name, int dispId, std::vector<T> args)
{
    return {name, dispId, true, std::move(args)};
}

} // namespace

const std::vector<ExternalMethods::Method>& ExternalMethods::All()
{
    // The identifiers are not contiguous (12354, 12373 and 12374 are absent), so they cannot serve
    // as indexes into this list. FindByName and FindById return the first match, so names and
    // identifiers must stay unique. The list is built once, which keeps the pointers they return
    // valid.
    static const std::vector<Method> methods = {
        Plain("DifficultyLevelChanged", 12345),
        Plain("OnDoubleClickTaisha", 12346),
        Plain("OnDoubleClickRedbook", 12347),
        Plain("OnDoubleClickBarron", 12348),
        Plain("OnDoubleClickFrequence", 12349),
        Plain("OnDoubleClickMWDict", 12350),
        Plain("OnDoubleClickMWThes", 12351),
        Plain("OnDoubleClickPaperTests", 12352),
        Plain("OnDoubleClickRainbow", 12353),
        Plain("OnDoubleClickMemorization", 12355),
        Tested("OnAnswerConfirm", 12356, {T::String, T::Int}),
        Tested("OnDrillingEnd", 12357, {T::Bool}),
        Plain("OnQuitDrilling", 12358),
        Plain("OnGotoNextSentence", 12359),
        Plain("OnGotoPreviousSentence", 12360),
        Plain("OnShowDrillingResult", 12361),
        Plain("OnExitDrillingReview", 12362),
        Plain("OnDoubleClickDrillSentence", 12363),
        Plain("OnCorrectExplanation", 12364),
        Plain("OnQuitWordTest", 12365),
        Tested("OnAnswerConfirmWordTest", 12366, {T::Bool}),
        Plain("OnGotoNextWordTest", 12367),
        Plain("ToggleWindowMode", 12368),
        Tested("OnDragging", 12369, {T::Int, T::Int}),
        Plain("OnGotoWordPrevious", 12370),
        Plain("OnGotoWordNext", 12371),
        Plain("OnPronounce", 12372),
        Plain("Pause", 12375),
        Plain("Resume", 12376),
        Plain("OnOutputSettingTinyMode", 12377),
        Plain("OnPronounceTestWord", 12378),
        Plain("OnDoubleClickDrEye", 12379),
    };
    return methods;
}

const ExternalMethods::Method* ExternalMethods::FindByName(const std::string& name)
{
    for (const Method& method : All())
        if (name == method.name)
            return &method;
    return nullptr;
}

const ExternalMethods::Method* ExternalMethods::FindById(int dispId)
{
    for (const Method& method : All())
        if (dispId == method.dispId)
            return &method;
    return nullptr;
}

bool ExternalMethods::ArgumentsMatch(const Method& method, const std::vector<ScriptValue>& args)
{
    if (!method.tested)
        return true;
    // The counts must agree before the loop, which uses one index for both lists.
    if (args.size() != method.args.size())
        return false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].type != method.args[i])
            return false;
    return true;
}

// Arrays and objects keep only the fact that they are objects; their contents are dropped. Null
// leaves the ScriptValue as constructed.
ScriptValue ExternalMethods::ToScriptValue(const JsonValue& value)
{
    ScriptValue out;
    switch (value.GetType()) {
    case JsonValue::Type::Null:
        break;
    case JsonValue::Type::Bool:
        out.type = T::Bool;
        out.boolValue = value.GetBool();
        break;
    case JsonValue::Type::Number: {
        const double number = value.GetNumber();
        // A JSON number does not say whether it is an integer, so a whole value in 32-bit range
        // becomes Int: 3.0 gives Int 3, while 3.5 and 2147483648 become Double. The range test
        // must come before the cast, which is undefined for values that do not fit.
        if (number == std::floor(number) && number >= INT32_MIN && number <= INT32_MAX) {
            out.type = T::Int;
            out.intValue = static_cast<std::int32_t>(number);
        } else {
            out.type = T::Double;
            out.doubleValue = number;
        }
        break;
    }
    case JsonValue::Type::String:
        out.type = T::String;
        out.stringValue = value.GetString();
        break;
    case JsonValue::Type::Array:
    case JsonValue::Type::Object:
        out.type = T::Object;
        break;
    }
    return out;
}

// {"m": "OnDragging", "a": [3, 4]} gives identifier 12369 with two Int arguments. With [3.5, 4]
// the first becomes Double and the call is refused. "Pause" is accepted with whatever arguments
// are sent, and they are passed on in the call.
std::optional<ExternalCall> ExternalMethods::Decode(const JsonValue& message)
{
    const JsonValue* name = message.Find("m");
    const JsonValue* args = message.Find("a");
    // Both members are required, so a call without arguments must still send an empty array.
    if (!name || name->GetType() != JsonValue::Type::String || !args
        || args->GetType() != JsonValue::Type::Array)
        return std::nullopt;
    const Method* method = FindByName(name->GetString());
    if (!method)
        return std::nullopt;
    ExternalCall call;
    call.dispId = method->dispId;
    call.name = method->name;
    for (const JsonValue& arg : args->GetArray())
        call.args.push_back(ToScriptValue(arg));
    if (!ArgumentsMatch(*method, call.args))
        return std::nullopt;
    return call;
}
