#include "platform/settings/RegFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::RegFile;
using platform::RegValue;

namespace {
const char kRoot[] = "HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone";

RegValue Text(const std::string& text)
{
    RegValue value;
    value.type = RegValue::Type::String;
    value.text = text;
    return value;
}

RegValue Number(std::uint32_t number)
{
    RegValue value;
    value.dword = number;
    return value;
}
} // namespace

TEST(RegFile, ParsesTheExportLayoutWithoutRegardToCase)
{
    test::TempDir dir;
    test::WriteFile(dir / "s.reg",
                    "Windows Registry Editor Version 5.00\r\n\r\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone]\r\n"
                    "\"Application Path\"=\"/data/words \\\"x\\\" \\\\ y\"\r\n\r\n"
                    "[hkey_local_machine\\software\\tarsk software\\kestrone\\OPTIONS\\pronounce]\r\n"
                    "\"repeat times\"=dword:0000000A\r\n");
    RegFile file(dir / "s.reg", kRoot, false);
    auto path = file.Read("", "application path");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->text, "/data/words \"x\" \\ y");
    auto times = file.Read("Options\\Pronounce", "Repeat Times");
    ASSERT_TRUE(times);
    EXPECT_EQ(times->type, RegValue::Type::Dword);
    EXPECT_EQ(times->dword, 10u);
    EXPECT_FALSE(file.Read("Options", "Repeat Times"));
}

TEST(RegFile, BadLinesAreSkippedOnReadingAndKeptOnWriting)
{
    test::TempDir dir;
    const std::string original = "Windows Registry Editor Version 5.00\n\n"
                                 "; a comment\n"
                                 "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Current]\n"
                                 "\"Broken\"=dword:12\n"
                                 "\"Unclosed\"=\"abc\n"
                                 "\"Current Book\"=\"All\"\n"
                                 "@=\"default\"\n"
                                 "\n"
                                 "[HKEY_CURRENT_USER\\Other]\n"
                                 "\"Kept\"=dword:00000001\n";
    test::WriteFile(dir / "s.reg", original);
    RegFile file(dir / "s.reg", kRoot, false);
    EXPECT_FALSE(file.Read("Current", "Broken"));
    EXPECT_FALSE(file.Read("Current", "Unclosed"));
    EXPECT_EQ(file.Read("Current", "Current Book")->text, "All");

    ASSERT_TRUE(file.Write("Current", "current book", Text("GRE")));
    ASSERT_TRUE(file.Write("Current", "Current Word In Browse Mode", Text("laconic")));
    const std::string after = test::ReadFile(dir / "s.reg");
    for (const char* kept : {"; a comment\n", "\"Broken\"=dword:12\n", "\"Unclosed\"=\"abc\n", "@=\"default\"\n",
                             "[HKEY_CURRENT_USER\\Other]\n\"Kept\"=dword:00000001\n"})
        EXPECT_NE(after.find(kept), std::string::npos) << kept;
    // The existing value keeps its stored name and its line; the new one joins the end of its key.
    EXPECT_NE(after.find("\"Current Book\"=\"GRE\"\n@=\"default\"\n\"Current Word In Browse Mode\"=\"laconic\"\n\n["),
              std::string::npos)
        << after;
    EXPECT_EQ(after.find("\"current book\""), std::string::npos);
}

TEST(RegFile, WritesReplaceTheFileAndNeverCreateTheRoot)
{
    test::TempDir dir;
    RegFile root(dir / "missing.reg", kRoot, false);
    EXPECT_FALSE(root.Available());
    EXPECT_FALSE(root.CreateKey("Current"));
    EXPECT_FALSE(root.Write("Current", "Current Book", Text("All")));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.reg"));

    RegFile user(dir / "sub" / "User.reg", "HKEY_CURRENT_USER\\Software\\Tarsk Software\\Lexiwheel", true);
    ASSERT_TRUE(user.Write("Settings", "ToolBarEx1", Text("1,0,32775")));
    EXPECT_EQ(user.Read("settings", "toolbarex1")->text, "1,0,32775");
    EXPECT_EQ(test::ReadFile(dir / "sub" / "User.reg").rfind("Windows Registry Editor Version 5.00\n", 0), 0u);
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "sub"))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(RegFile, TextsThatWouldBreakTheLayoutAreRefused)
{
    test::TempDir dir;
    test::WriteFile(dir / "s.reg", "Windows Registry Editor Version 5.00\n");
    RegFile file(dir / "s.reg", kRoot, false);
    EXPECT_FALSE(file.Write("Current", "Current Book", Text("two\nlines")));
    EXPECT_TRUE(file.Write("Current", "Current Book", Text("100% \"naïve\" o'clock \\ #")));
    EXPECT_EQ(file.Read("Current", "Current Book")->text, "100% \"naïve\" o'clock \\ #");
    EXPECT_TRUE(file.Write("Current", "Number", Number(0xFFFFFFFFu)));
    EXPECT_EQ(file.Read("Current", "Number")->dword, 0xFFFFFFFFu);
}

TEST(RegFile, AnUnwritableFileIsNotAvailable)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root can write any file";
    test::TempDir dir;
    test::WriteFile(dir / "s.reg", "Windows Registry Editor Version 5.00\n");
    chmod((dir / "s.reg").c_str(), 0444);
    RegFile file(dir / "s.reg", kRoot, false);
    EXPECT_FALSE(file.Available());
}
