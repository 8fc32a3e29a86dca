/*
 * Checks the string table: how a locale name picks the language, how entries are looked up by
 * number, and how placeholders are filled from strings and integers.
 */
#include "platform/text/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, LanguageFollowsTheLocale)
{
    struct Case {
        const char* locale;
        strings::Language language;
    } cases[] = {{"zh_CN.UTF-8", strings::Language::Chinese}, {"zh_TW", strings::Language::Chinese},
                 {"en_US.UTF-8", strings::Language::English}, {"C", strings::Language::English},
                 {"", strings::Language::English}, {"de_DE", strings::Language::English}};
    for (const auto& c : cases)
        EXPECT_EQ(strings::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(StringTable, EntriesComeInBothLanguages)
{
    EXPECT_EQ(strings::Load(57344, strings::Language::English), "Lexiwheel");
    EXPECT_EQ(strings::Load(57344, strings::Language::Chinese), "万词启航");
    // An unknown number gives an empty text and does not throw; Has() tells whether an entry
    // exists.
    EXPECT_TRUE(strings::Load(999999).empty());
    EXPECT_FALSE(strings::Has(999999));
}

TEST(StringTable, FormatFillsPlaceholdersFromTextsAndNumbers)
{
    // The percent sign belongs to an argument and must come through as it is, not be read as
    // another placeholder.
    const std::string word = "o'clock 100%";
    EXPECT_EQ(strings::Format("Word \"%s\" not found.", word), "Word \"o'clock 100%\" not found.");
    EXPECT_EQ(strings::Format("%s of %d words", std::string("Basic"), 4), "Basic of 4 words");
    // Positional arguments let a translation take them in another order.
    EXPECT_EQ(strings::Format("%2$s 的 %1$s", std::string("first"), "second"), "second 的 first");
    EXPECT_EQ(strings::Format("no placeholders"), "no placeholders");
    // A long argument shows that the result is not cut to a short fixed length.
    EXPECT_EQ(strings::Format("%s", std::string(300, 'x')), std::string(300, 'x'));
}
