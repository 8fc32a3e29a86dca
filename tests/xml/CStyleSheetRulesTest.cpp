#include "foundation/xml/CStyleSheetRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const std::optional<ColorRef> kUnset;

struct ParseCase {
    const char* text;
    const char* name;
    std::optional<ColorRef> color;
    std::optional<ColorRef> background;
    const char* family;
    const char* size;
    const char* style;
    const char* weight;
};

} // namespace

TEST(CStyleSheetRules, ReadsEachPropertyAsTheRuleWritesIt)
{
    const ParseCase cases[] = {
        {".Word{ color:#FF0000; background-color:#FFFFFF; font-family:\"Arial\"; font-size:12pt;}", "Word",
         0x000000FF, 0x00FFFFFF, "Arial", "12pt", "", ""},
        {".CSSBEGIN{ color:#0f0a05; background-color:#102030; font-family:\"Times New Roman\", serif; "
         "font-size: 9pt; font-style:italic; font-weight:bold;}",
         "CSSBEGIN", 0x00050A0F, 0x00302010, "Times New Roman, serif", " 9pt", "italic", "bold"},
        // A blank after the colon, or a colour name, reads as black.
        {".A{ color: #FF0000; background-color:red;}", "A", 0, 0, "", "", "", ""},
        // Three digits are one number: 0xF00 is green 0x0F.
        {".A{ color:#F00; background-color:F00;}", "A", 0x00000F00, 0x00000F00, "", "", "", ""},
        // Reading stops at the first character that is not a hexadecimal digit.
        {".A{ color:#00FF00 !important; background-color:#0000FFzz;}", "A", 0x0000FF00, 0x00FF0000, "", "", "", ""},
        // Too large a number stops at 0x7FFFFFFF.
        {".A{ color:#123456789; background-color:#FFFFFFFFFF;}", "A", 0x00FFFFFF, 0x00FFFFFF, "", "", "", ""},
        // "color:" right after the brace has no blank before it; "background-color:" never counts.
        {".A{color:#FF0000; background-color:#00FF00;}", "A", kUnset, 0x0000FF00, "", "", "", ""},
        {".A{ background-color:#00FF00;}", "A", kUnset, 0x0000FF00, "", "", "", ""},
        // A property without its ";" stays unset.
        {".A{ color:#FF0000; font-size:12pt}", "A", 0x000000FF, kUnset, "", "", "", ""},
        // The first occurrence of a key wins; the name is trimmed.
        {".  B \n{ font-size:1pt; font-size:2pt; color:#000001;}", "B", 0x00010000, kUnset, "", "1pt", "", ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        CStyleSheetRules rules(c.text);
        ASSERT_EQ(rules.Rules().size(), 1u);
        const CStyleRule& rule = rules.Rules()[0];
        EXPECT_EQ(rule.name, c.name);
        EXPECT_EQ(rule.color, c.color);
        EXPECT_EQ(rule.backgroundColor, c.background);
        EXPECT_EQ(rule.fontFamily, c.family);
        EXPECT_EQ(rule.fontSize, c.size);
        EXPECT_EQ(rule.fontStyle, c.style);
        EXPECT_EQ(rule.fontWeight, c.weight);
    }
}

TEST(CStyleSheetRules, WritesTheFixedForm)
{
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {".Word{ color:#FF0000; background-color:#FFFFFF; font-family:\"Arial\"; font-size:12pt;}",
         ".Word{ color:#ff0000; background-color:#ffffff; font-family:Arial; font-size:12pt; font-style:; "
         "font-weight:;}"},
        {".A{ color:#0F0A05; background-color:#F00; font-family:x; font-size:1pt; font-style:normal; "
         "font-weight:bold;}",
         ".A{ color:#0f0a05; background-color:#000f00; font-family:x; font-size:1pt; font-style:normal; "
         "font-weight:bold;}"},
        // The text before ".CSSBEGIN" stays as it is, white space included.
        {"body{ margin:0; font-size:1.5em; }\n  .CSSBEGIN{ color:#000000; background-color:#FFFFFF;}"
         "\n.Word{ color:#0000FF; background-color:#FFFFFF;}",
         "body{ margin:0; font-size:1.5em; }\n  .CSSBEGIN{ color:#000000; background-color:#ffffff; font-family:; "
         "font-size:; font-style:; font-weight:;}\n.Word{ color:#0000ff; background-color:#ffffff; font-family:; "
         "font-size:; font-style:; font-weight:;}"},
        // Without ".CSSBEGIN" the rules start at the first dot.
        {"p { }\n.A{ color:#010203;}", "p { }\n.A{ color:#010203; font-family:; font-size:; font-style:; font-weight:;}"},
        // The next rule is looked for after the closing brace, so a dot inside a body starts none.
        {".A{ font-size:1.5em;}\n.B{ font-family:a.b;}",
         ".A{ font-family:; font-size:1.5em; font-style:; font-weight:;}\n"
         ".B{ font-family:a.b; font-size:; font-style:; font-weight:;}"},
        // Text between rules and after the last one is not written back.
        {".A{ color:#000000;} junk\n.B{ color:#FFFFFF;} tail",
         ".A{ color:#000000; font-family:; font-size:; font-style:; font-weight:;}\n"
         ".B{ color:#ffffff; font-family:; font-size:; font-style:; font-weight:;}"},
        // A last rule without its closing brace is dropped with everything after it.
        {".A{ color:#000000;}\n.B{ color:#FFFFFF;\n.C{ color:#FFFFFF;",
         ".A{ color:#000000; font-family:; font-size:; font-style:; font-weight:;}"},
        {".A{ color:#000000;}\n.B color:#FFFFFF;", ".A{ color:#000000; font-family:; font-size:; font-style:; font-weight:;}"},
        {"x .A", "x "},
        // No rule at all: the text comes back unchanged.
        {"body{ margin:0 }", "body{ margin:0 }"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string written = CStyleSheetRules(c.text).ToString();
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(CStyleSheetRules(written).ToString(), written);
    }
}

TEST(CStyleSheetRules, FindRuleComparesWithCaseAndEditsInPlace)
{
    CStyleSheetRules rules("body{}\n.CSSBEGIN{ color:#000000; background-color:#ffffff;}\n"
                           ".Word{ color:#FF0000; background-color:#FFFFFF; font-family:\"Arial\";}\n"
                           ".Word{ color:#00FF00;}");
    EXPECT_EQ(rules.FindRule("word"), nullptr);
    EXPECT_EQ(rules.FindRule("Phone"), nullptr);
    CStyleRule* word = rules.FindRule("Word");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word, &rules.Rules()[1]);

    word->color = 0x00563412;
    word->fontFamily = "SimSun";
    word->fontWeight = "bold";
    EXPECT_EQ(rules.ToString(),
              "body{}\n.CSSBEGIN{ color:#000000; background-color:#ffffff; font-family:; font-size:; font-style:; "
              "font-weight:;}\n.Word{ color:#123456; background-color:#ffffff; font-family:SimSun; font-size:; "
              "font-style:; font-weight:bold;}\n.Word{ color:#00ff00; font-family:; font-size:; font-style:; "
              "font-weight:;}");
}
