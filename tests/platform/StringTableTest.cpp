#include "platform/StringTable.h"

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
    EXPECT_TRUE(strings::Load(999999).empty());
    EXPECT_FALSE(strings::Has(999999));
}
