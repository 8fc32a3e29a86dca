/*
 * Checks the path of a page's call into the program: message text is parsed as JSON, the name
 * under "m" is looked up in a fixed table, and the array under "a" is tested against what that
 * method takes. What passes comes out as an identifier with typed arguments. The table itself is
 * checked first, since decoding rests on it.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/browser/ExternalMethods.h"
#include "foundation/browser/JsonValue.h"

namespace {

// Joins both steps, so text that is not JSON and a call that is refused give the same empty
// result.
std::optional<ExternalCall> DecodeText(const std::string& text)
{
    const auto message = JsonValue::Parse(text);
    return message ? ExternalMethods::Decode(*message) : std::nullopt;
}

} // namespace

TEST(ExternalMethods, TableHoldsThirtyTwoNamesWithTheirIdentifiers)
{
    const auto& all = ExternalMethods::All();
    EXPECT_EQ(all.size(), 32u);
    std::set<int> ids;
    for (const auto& method : all)
        ids.insert(method.dispId);
    EXPECT_EQ(ids.size(), 32u);
    // From 12345 to 12379 there are 35 numbers, and the three gaps leave 32. With 32 different
    // identifiers counted above, none can lie outside this range.
    for (int id = 12345; id <= 12379; ++id) {
        const bool unassigned = id == 12354 || id == 12373 || id == 12374;
        EXPECT_EQ(ids.count(id) == 0, unassigned) << id;
    }
    EXPECT_EQ(ExternalMethods::FindByName("Pause")->dispId, 12375);
    EXPECT_EQ(ExternalMethods::FindByName("OnDoubleClickDrEye")->dispId, 12379);
    // Names must match in case, and a gap in the numbering finds nothing.
    EXPECT_EQ(ExternalMethods::FindByName("ondragging"), nullptr);
    EXPECT_EQ(ExternalMethods::FindById(12354), nullptr);
}

TEST(ExternalMethods, DecodesCallsAndAppliesTheArgumentTests)
{
    struct Case {
        const char* message;
        int dispId; // 0: refused
    };
    // OnDragging takes exactly two whole numbers that fit an int; 4294967296 is 2 to the power 32
    // and is refused, not cut down to 0. Pause accepts whatever arguments come, but still needs an
    // array.
    const Case cases[] = {
        {R"({"m":"OnDragging","a":[5,-2]})", 12369},
        {R"({"m":"OnDragging","a":["5",-2]})", 0},
        {R"({"m":"OnDragging","a":[5,-2,1]})", 0},
        {R"({"m":"OnDragging","a":[5.5,-2]})", 0},
        {R"({"m":"OnDragging","a":[4294967296,1]})", 0},
        {R"({"m":"OnDrillingEnd","a":[true]})", 12357},
        {R"({"m":"OnDrillingEnd","a":[1]})", 0},
        {R"({"m":"OnAnswerConfirm","a":["B",1200]})", 12356},
        {R"({"m":"OnAnswerConfirm","a":["B"]})", 0},
        {R"({"m":"OnAnswerConfirmWordTest","a":[false]})", 12366},
        {R"({"m":"OnAnswerConfirmWordTest","a":[null]})", 0},
        {R"({"m":"Pause","a":[1,"x",{}]})", 12375},
        {R"({"m":"ondragging","a":[1,2]})", 0},
        {R"({"m":"toString","a":[]})", 0},
        {R"({"m":"Pause"})", 0},
        {R"({"m":"Pause","a":{}})", 0},
        {R"({"m":12375,"a":[]})", 0},
        {R"(["Pause"])", 0},
        {R"({"m":"Pause","a":[)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto call = DecodeText(c.message);
        EXPECT_EQ(call ? call->dispId : 0, c.dispId);
    }
}

TEST(ExternalMethods, ArgumentsKeepTheirScriptTypes)
{
    // 2147483647 is the largest 32-bit int and stays one; the next number up no longer fits and
    // arrives as a double.
    const auto call = DecodeText(R"({"m":"Resume","a":["s",-7,2147483647,2147483648,0.5,true,null,[]]})");
    ASSERT_TRUE(call);
    using T = ScriptValue::Type;
    const std::vector<T> types = {T::String, T::Int, T::Int, T::Double, T::Double, T::Bool, T::Empty, T::Object};
    // Stops the test on a wrong count, as the lines below index the arguments directly.
    ASSERT_EQ(call->args.size(), types.size());
    for (std::size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(call->args[i].type, types[i]) << i;
    EXPECT_EQ(call->args[0].stringValue, "s");
    EXPECT_EQ(call->args[1].intValue, -7);
    EXPECT_EQ(call->args[2].intValue, 2147483647);
    EXPECT_EQ(call->args[3].doubleValue, 2147483648.0);
    EXPECT_TRUE(call->args[5].boolValue);
}
