/*
 * Runs the registered tests with the string table in English.
 */
#include <gtest/gtest.h>

#include "platform/text/StringTable.h"

int main(int argc, char** argv)
{
    strings::SetLanguage(strings::Language::English);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
