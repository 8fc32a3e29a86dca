/*
 * Checks both directions of the JSON exchange with pages: quoting text so it can stand inside
 * script, and parsing what pages send. The quoting cases compare exact output, and a round trip
 * then ties the two together by parsing quoted text back. The parser is held to strict JSON, with
 * lone surrogate escapes as the one irregularity it mends.
 */
#include <gtest/gtest.h>

#include "foundation/browser/JsonString.h"
#include "foundation/browser/JsonValue.h"

TEST(JsonString, QuotesEveryCharacterThatCouldBreakScriptText)
{
    // Angle brackets are escaped so that quoted text cannot close a script element, and U+2028 and
    // U+2029 because older JavaScript takes them for line ends inside a string. Valid UTF-8 passes
    // unchanged, while bytes that are not UTF-8 become replacement characters: the three bytes of
    // an encoded surrogate give three. The text with a zero byte needs its length, or it would end
    // there.
    const std::pair<std::string, std::string> cases[] = {
        {"", R"("")"},
        {"plain word", R"("plain word")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"o'clock", R"("o'clock")"},
        {"back\\slash", R"("back\\slash")"},
        {"a\nb\r\tc", R"("a\nb\r\tc")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f\x7f", R"("\u0001\u001f\u007f")"},
        {"</script><b>", R"("\u003c/script\u003e\u003cb\u003e")"},
        {"line\xE2\x80\xA8para\xE2\x80\xA9", R"("line\u2028para\u2029")"},
        {"na\xC3\xAFve \xE4\xB8\x87 \xF0\x9F\x98\x80", "\"na\xC3\xAFve \xE4\xB8\x87 \xF0\x9F\x98\x80\""},
        {"bad\xFFutf\xC3", R"("bad\ufffdutf\ufffd")"},
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"\xC0\xAF", R"("\ufffd\ufffd")"},
        {"100% ${x}", R"("100% ${x}")"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(json::Quote(in), out);
    }
}

TEST(JsonString, QuotedTextReadsBackAsTheSameText)
{
    const std::string samples[] = {"", "a\"b\\c", "\n\r\t\x01", "</script>", "\xE2\x80\xA8",
                                   "\xE4\xB8\x87\xE8\xAF\x8D", "\xF0\x9F\x98\x80"};
    for (const std::string& text : samples) {
        SCOPED_TRACE(text);
        const auto value = JsonValue::Parse(json::Quote(text));
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetString(), text);
    }
}

TEST(JsonValue, ParsesTheValuesPagesSend)
{
    // The escape pair d83d, de00 is one character: 0x10000 + 0x3d * 0x400 + 0x200 = 0x1F600, four
    // bytes in UTF-8.
    const auto value = JsonValue::Parse(
        R"( {"m":"OnAnswerConfirm","a":["x\"y",-5,2.5,true,false,null,[1],{"k":{}}],"e":"\ud83d\ude00\u4e07"} )");
    ASSERT_TRUE(value);
    const auto& args = value->Find("a")->GetArray();
    // Guards the indexing below.
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(value->Find("m")->GetString(), "OnAnswerConfirm");
    EXPECT_EQ(args[0].GetString(), "x\"y");
    EXPECT_EQ(args[1].GetNumber(), -5);
    EXPECT_EQ(args[2].GetNumber(), 2.5);
    EXPECT_TRUE(args[3].GetBool());
    EXPECT_EQ(args[4].GetType(), JsonValue::Type::Bool);
    EXPECT_FALSE(args[4].GetBool());
    EXPECT_TRUE(args[5].IsNull());
    EXPECT_EQ(args[6].GetType(), JsonValue::Type::Array);
    EXPECT_EQ(args[7].Find("k")->GetType(), JsonValue::Type::Object);
    EXPECT_EQ(value->Find("e")->GetString(), "\xF0\x9F\x98\x80\xE4\xB8\x87");
    EXPECT_EQ(value->Find("nothing"), nullptr);
}

TEST(JsonValue, RefusesMalformedText)
{
    // Some of these are less plain: a raw tab inside a string, a number too large for a double, a
    // byte that is not UTF-8, and a hundred brackets that are deeply nested as well as unclosed.
    const std::string bad[] = {
        "", "  ", "{", "}", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "'x'", "\"open",
        "\"tab\there\"", "\"\\x\"", "\"\\u12\"", "\"\\u12G4\"", "01", "1.", ".5", "-", "1e", "+1",
        "tru", "nul", "true false", "[1] x", "1e999", "\"\xFF\"", std::string(100, '['),
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(JsonValue::Parse(text));
    }
}

TEST(JsonValue, LoneSurrogatesBecomeReplacementCharacters)
{
    // In the last case the escape after the high surrogate is no low one, so only the surrogate is
    // replaced and the A is kept. Its expected text is split in two literals because A is a hex
    // digit and would otherwise be read as part of the escape before it.
    const std::pair<const char*, const char*> cases[] = {
        {R"("\ud800")", "\xEF\xBF\xBD"},
        {R"("\udc00x")", "\xEF\xBF\xBDx"},
        {R"("\ud800\u0041")", "\xEF\xBF\xBD" "A"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        const auto value = JsonValue::Parse(in);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetString(), out);
    }
}
