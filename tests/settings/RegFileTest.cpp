/*
 * Runs RegFile against real files in temporary folders and checks both what it reads and the exact
 * text it leaves behind. A test writes registry-export text, opens a RegFile on the path with a
 * root key and a flag, and names keys relative to that root. Write must have reached the file when
 * it returns, while WriteDeferred keeps the value in the object until Flush is called or its time
 * is over. The object keeps a parsed copy between calls, so several tests change the file behind
 * its back or open a second RegFile to see what is really stored.
 */
#include "platform/settings/RegFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using platform::RegFile;
using platform::RegValue;

namespace {
// Headers in the test files spell this key out in full, while keys given to Read and Write start
// below it: "Current" means this path plus "\Current". The doubled backslashes are C++ escapes;
// the file has single ones in headers.
const char kRoot[] = "HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone";

RegValue Text(const std::string& text)
{
    RegValue value;
    value.type = RegValue::Type::String;
    value.text = text;
    return value;
}

// Leaves type at RegValue's default and so relies on that default being the number type. If the
// default changed, numbers written through here would no longer come back through dword.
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
    // An empty key name addresses the root key itself.
    auto path = file.Read("", "application path");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->text, "/data/words \"x\" \\ y");
    auto times = file.Read("Options\\Pronounce", "Repeat Times");
    ASSERT_TRUE(times);
    EXPECT_EQ(times->type, RegValue::Type::Dword);
    EXPECT_EQ(times->dword, 10u);
    // Options exists here just as the parent of Options\Pronounce. A read must not fall through to
    // a subkey, so the value is not found one level up.
    EXPECT_FALSE(file.Read("Options", "Repeat Times"));
}

TEST(RegFile, BadLinesAreSkippedOnReadingAndKeptOnWriting)
{
    test::TempDir dir;
    // Two lines are malformed on purpose: a dword with two digits instead of eight, and a text
    // without its closing quote. The comment, the default value "@" and the key outside the root
    // are there to show that a rewrite carries along what Read and Write do not deal with.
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
    // Comes after both bad lines in the same key, so it proves that a bad line is passed over
    // without ending the key.
    EXPECT_EQ(file.Read("Current", "Current Book")->text, "All");

    // Names the value in other letter case than the file does. The write has to find the existing
    // line and change it in place instead of adding a second one.
    ASSERT_TRUE(file.Write("Current", "current book", Text("GRE")));
    ASSERT_TRUE(file.Write("Current", "Current Word In Browse Mode", Text("laconic")));
    const std::string after = test::ReadFile(dir / "s.reg");
    // The searched texts include their line ends, so a line that was completed, reformatted or
    // joined to another would not be found. The last one also checks that the foreign header is
    // still directly followed by its value.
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
    // With the flag false a missing file stays missing: neither CreateKey nor Write may make it,
    // and both report failure.
    RegFile root(dir / "missing.reg", kRoot, false);
    EXPECT_FALSE(root.Available());
    EXPECT_FALSE(root.CreateKey("Current"));
    EXPECT_FALSE(root.Write("Current", "Current Book", Text("All")));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.reg"));

    // With the flag true the first write makes the file, and here the folder "sub" as well.
    RegFile user(dir / "sub" / "User.reg", "HKEY_CURRENT_USER\\Software\\Tarsk Software\\Lexiwheel", true);
    ASSERT_TRUE(user.Write("Settings", "ToolBarEx1", Text("1,0,32775")));
    EXPECT_EQ(user.Read("settings", "toolbarex1")->text, "1,0,32775");
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with the header line.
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
    // A line feed inside a text would end its line in the file and turn the rest into a line of
    // its own, so Write must refuse it. Quotes and backslashes can be escaped, and the next text
    // must come back unchanged, non-ASCII letters included.
    EXPECT_FALSE(file.Write("Current", "Current Book", Text("two\nlines")));
    EXPECT_TRUE(file.Write("Current", "Current Book", Text("100% \"naïve\" o'clock \\ #")));
    EXPECT_EQ(file.Read("Current", "Current Book")->text, "100% \"naïve\" o'clock \\ #");
    // The largest 32-bit value needs all eight hex digits and would be damaged by a detour through
    // a signed 32-bit number.
    EXPECT_TRUE(file.Write("Current", "Number", Number(0xFFFFFFFFu)));
    EXPECT_EQ(file.Read("Current", "Number")->dword, 0xFFFFFFFFu);
}

TEST(RegFile, AnUnwritableFileIsNotAvailable)
{
    // Permission bits do not hold root back, so under root the file would count as writable and
    // the expectation below would fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "root can write any file";
    test::TempDir dir;
    test::WriteFile(dir / "s.reg", "Windows Registry Editor Version 5.00\n");
    // Mode 0444 still lets the file be read. Being present and readable is therefore not enough
    // for Available; it has to be writable too.
    chmod((dir / "s.reg").c_str(), 0444);
    RegFile file(dir / "s.reg", kRoot, false);
    EXPECT_FALSE(file.Available());
}

TEST(RegFile, AKeyHeaderWithTrailingBlanksIsItsKey)
{
    // If blanks after the bracket kept the second header from being recognised, its Learn line
    // would be taken as part of Options. The two keys hold different numbers, 1 and 7, so a mix-up
    // shows in what is read.
    for (const char* blanks : {" ", "\t", "  \t "}) {
        // PrintToString shows a tab as an escape, so a failure tells which blanks were in use.
        SCOPED_TRACE(testing::PrintToString(blanks));
        test::TempDir dir;
        test::WriteFile(dir / "s.reg", std::string("Windows Registry Editor Version 5.00\n\n"
                                                   "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Options]\n"
                                                   "\"Learn\"=dword:00000001\n\n"
                                                   "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Current]") +
                                           blanks + "\n\"Learn\"=dword:00000007\n");
        RegFile file(dir / "s.reg", kRoot, false);
        EXPECT_TRUE(file.KeyExists("Current"));
        ASSERT_TRUE(file.Read("Current", "Learn"));
        EXPECT_EQ(file.Read("Current", "Learn")->dword, 7u);
        // Write and CreateKey both have to find the header with its blanks; either of them could
        // otherwise append a fresh "Current" header.
        ASSERT_TRUE(file.Write("Current", "Learn", Number(8)));
        ASSERT_TRUE(file.CreateKey("Current"));
        const std::string after = test::ReadFile(dir / "s.reg");
        // First and last occurrence are at the same place when the header has not been repeated.
        EXPECT_EQ(after.find("Kestrone\\Current]"), after.rfind("Kestrone\\Current]")) << "no second header\n" << after;
        // New objects parse the file from scratch, so these checks do not depend on what the first
        // object remembers. Options must still hold its own 1 after 8 was written to Current.
        EXPECT_EQ(RegFile(dir / "s.reg", kRoot, false).Read("Options", "Learn")->dword, 1u);
        EXPECT_EQ(RegFile(dir / "s.reg", kRoot, false).Read("Current", "Learn")->dword, 8u);
    }
}

TEST(RegFile, RewritingKeepsTheFilesPermissions)
{
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
        test::TempDir dir;
        test::WriteFile(dir / "s.reg", "Windows Registry Editor Version 5.00\n");
        // chmod is not narrowed by the umask as a mode given on creation is, so the file starts
        // with exactly the bits under test.
        ASSERT_EQ(chmod((dir / "s.reg").c_str(), mode), 0);
        RegFile file(dir / "s.reg", kRoot, false);
        ASSERT_TRUE(file.Write("Current", "Current Book", Text("All")));
        // Goes on to the second way into the file. A file put in place of the old one has its own
        // mode, so the old bits must survive the direct write as well as the flush.
        ASSERT_TRUE(file.WriteDeferred("Current", "Current Word In Browse Mode", Text("abate")));
        ASSERT_TRUE(file.Flush());
        struct stat status {};
        ASSERT_EQ(stat((dir / "s.reg").c_str(), &status), 0);
        // The mask drops the file-type bits of st_mode and leaves the permission bits to compare.
        EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_NE(test::ReadFile(dir / "s.reg").find("\"abate\""), std::string::npos);
    }
}

// The parsed file is kept, yet every change made to the file by anyone else is seen at once.
TEST(RegFile, EveryReadSeesTheFileAsItIsNow)
{
    test::TempDir dir;
    const auto root = [](const std::string& value) {
        return "Windows Registry Editor Version 5.00\n\n"
               "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Current]\n\"Current Book\"=\"" +
               value + "\"\n";
    };
    test::WriteFile(dir / "s.reg", root("GRE"));
    RegFile file(dir / "s.reg", kRoot, false);
    EXPECT_EQ(file.Read("Current", "Current Book")->text, "GRE");
    // Rewritten in place with text of the same size, within the same tick of the clock.
    test::WriteFile(dir / "s.reg", root("TOE"));
    EXPECT_EQ(file.Read("Current", "Current Book")->text, "TOE");
    // Replaced by another file.
    test::WriteFile(dir / "other.reg", root("All"));
    // The path now leads to a different file, so anything remembered about the old file no longer
    // describes it.
    std::filesystem::rename(dir / "other.reg", dir / "s.reg");
    EXPECT_EQ(file.Read("Current", "Current Book")->text, "All");
    // Our own write, then someone else's.
    ASSERT_TRUE(file.Write("Current", "Current Book", Text("SAT")));
    EXPECT_EQ(file.Read("Current", "Current Book")->text, "SAT");
    // After its own write the object knows what it stored, yet it must still notice that the file
    // was changed since.
    test::WriteFile(dir / "s.reg", root("ACT"));
    EXPECT_EQ(file.Read("Current", "Current Book")->text, "ACT");
    // A deferred value outlives a change made meanwhile, and is what is read.
    ASSERT_TRUE(file.WriteDeferred("Current", "Current Word In Browse Mode", Text("abate")));
    // The new text lacks the deferred value, so reading has to combine the file as it is now with
    // the value still waiting. Flush must likewise add the value to this text: writing out the
    // older parse would bring back ACT and lose GMAT.
    test::WriteFile(dir / "s.reg", root("GMAT"));
    EXPECT_EQ(file.Read("Current", "Current Book")->text, "GMAT");
    EXPECT_EQ(file.Read("Current", "Current Word In Browse Mode")->text, "abate");
    ASSERT_TRUE(file.Flush());
    const std::string after = test::ReadFile(dir / "s.reg");
    EXPECT_NE(after.find("\"GMAT\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"abate\""), std::string::npos) << after;
    // A file that vanished reads as nothing, and the program's root is not made again.
    std::filesystem::remove(dir / "s.reg");
    EXPECT_FALSE(file.Read("Current", "Current Book"));
    EXPECT_FALSE(file.KeyExists("Current"));
    // Even a deferred write is refused at once when the file is gone and may not be created,
    // instead of failing later at the flush.
    EXPECT_FALSE(file.WriteDeferred("Current", "Current Book", Text("GRE")));
    EXPECT_FALSE(std::filesystem::exists(dir / "s.reg"));
}

TEST(RegFile, ADeferredValueReachesTheFileWithinTheDeferral)
{
    test::TempDir dir;
    test::WriteFile(dir / "s.reg", "Windows Registry Editor Version 5.00\n");
    RegFile file(dir / "s.reg", kRoot, false);
    ASSERT_TRUE(file.WriteDeferred("Current", "Current Word In Browse Mode", Text("abate")));
    EXPECT_TRUE(file.HasDeferred());
    // Looks at the file directly, since Read would already give the deferred value.
    EXPECT_EQ(test::ReadFile(dir / "s.reg").find("abate"), std::string::npos);
    // The extra 20 ms puts the next read clearly past the deadline. Flush is not called: once that
    // Read has returned, the value must be in the file and no longer pending.
    std::this_thread::sleep_for(RegFile::kDeferral + std::chrono::milliseconds(20));
    EXPECT_EQ(file.Read("Current", "Current Word In Browse Mode")->text, "abate");
    EXPECT_FALSE(file.HasDeferred());
    EXPECT_NE(test::ReadFile(dir / "s.reg").find("\"abate\""), std::string::npos);
}

// The user-interface store is made by its first write; a key made before a deferred value was
// written must not lose that value.
TEST(RegFile, AKeyMadeInAFileNotWrittenYetKeepsTheDeferredValues)
{
    // Covers a key unrelated to the deferred value and the very key that holds it. In the second
    // case the deferred write and CreateKey both need the header "Current", which must still
    // appear once.
    for (const char* key : {"Toolbars", "Current"}) {
        SCOPED_TRACE(key);
        test::TempDir dir;
        const auto path = dir / "ui" / "s.reg";
        RegFile file(path, kRoot, true);
        ASSERT_TRUE(file.WriteDeferred("Current", "Current Word In Browse Mode", Text("abate")));
        ASSERT_TRUE(file.CreateKey(key));
        ASSERT_TRUE(file.Flush());
        // A second object with the flag false sees just what has reached the disk, nothing pending
        // in the first.
        RegFile stored(path, kRoot, false);
        EXPECT_TRUE(stored.KeyExists(key));
        ASSERT_TRUE(stored.Read("Current", "Current Word In Browse Mode"));
        EXPECT_EQ(stored.Read("Current", "Current Word In Browse Mode")->text, "abate");
        const std::string text = test::ReadFile(path);
        EXPECT_EQ(text.find("Kestrone\\Current]"), text.rfind("Kestrone\\Current]")) << "no second header\n" << text;
    }
}
