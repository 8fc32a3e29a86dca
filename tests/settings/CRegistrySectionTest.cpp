/*
 * Checks the settings sections against the text of a registry-style settings file. A typical case
 * writes a starting root, reads or writes through section objects, and then compares both the
 * values read back and the raw file text, so that names and number formats on disk are pinned as
 * well. Sections are often built anew for the reading, which shows that a value does not live in
 * the object that wrote it. The root, the waiting deferred value and the two handlers are shared
 * by all sections through static functions, so the order of steps within a case matters.
 */
#include "SettingsFixture.h"

#include "foundation/settings/CApplicationSection.h"
#include "foundation/settings/CCurrentSection.h"
#include "foundation/settings/CDrillingSettingSection.h"
#include "foundation/settings/CEbbinghausSection.h"
#include "foundation/settings/CMemAidFilterSection.h"
#include "foundation/settings/CPaperTestFilterSection.h"
#include "foundation/settings/CPronounceSection.h"
#include "foundation/settings/CSelectReviewWordsSection.h"
#include "foundation/settings/CStartupSection.h"
#include "foundation/settings/CTimeIntervalSection.h"
#include "foundation/settings/CWindowSection.h"
#include "foundation/settings/CWordFilterSection.h"
#include "foundation/settings/CWordTestSettingSection.h"
#include "foundation/settings/WindowKind.h"
#include "platform/settings/RegFile.h"

#include <cstdio>
#include <memory>

namespace {

// Has the opening bracket but no closing one: users append a subkey and "]" to get a whole key
// header. It ends in a backslash, so it cannot serve for the root key itself.
const std::string kKeyPrefix = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\";

struct SectionCase {
    const char* key;
    std::function<std::unique_ptr<CRegistrySection>()> make;
    // How many value indexes the section has, running from 0 to names - 1. It is 0 for the review
    // intervals, which are read by number through ReadInterval instead.
    int names;
};

// Gives a factory and not a section, because constructing a section already opens its key. The
// tables can thus be built at any time, while the key is touched only when `make` is called after
// the root is ready.
template <class T> std::function<std::unique_ptr<CRegistrySection>()> Make()
{
    return [] { return std::make_unique<T>(); };
}

// The window sections need a kind for their constructor, so they are spelled out as lambdas where
// the others use Make.
std::vector<SectionCase> Sections()
{
    return {
        {"Current", Make<CCurrentSection>(), 3},
        {"Options\\Pronounce", Make<CPronounceSection>(), 4},
        {"Options\\Time Interval", Make<CTimeIntervalSection>(), 2},
        {"Options\\Startup", Make<CStartupSection>(), 2},
        {"Options\\Ebbinghaus", Make<CEbbinghausSection>(), 0},
        {"Select Review Words", Make<CSelectReviewWordsSection>(), 3},
        {"Output Filter\\Paper-based Test Questions", Make<CPaperTestFilterSection>(), 51},
        {"Output Filter\\Memorization", Make<CMemAidFilterSection>(), 1},
        {"Word Test Setting", Make<CWordTestSettingSection>(), 7},
        {"GRE Drilling Setting", Make<CDrillingSettingSection>(), 3},
        {"Word Filter", Make<CWordFilterSection>(), 20},
        {"Windows\\Kestrone(Tiny)", [] { return std::make_unique<CWindowSection>(WK_MAIN_TINY); }, 3},
        {"Windows\\DrEye", [] { return std::make_unique<CWindowSection>(WK_DREYE); }, 3},
    };
}

} // namespace

TEST_F(SettingsTest, AFreshRootGetsEverySubkeyAndReadsNothing)
{
    WriteRoot();
    for (const auto& c : Sections()) {
        auto section = c.make();
        // Construction alone must have added the subkey to the file; no value has been written
        // yet.
        EXPECT_TRUE(section->HasKey()) << c.key;
        EXPECT_NE(RootText().find(kKeyPrefix + c.key + "]"), std::string::npos) << c.key;
        for (int i = 0; i < c.names; ++i) {
            EXPECT_EQ(section->ReadDWORD(i), 0u) << c.key << " " << i;
            EXPECT_EQ(section->ReadString(i), "") << c.key << " " << i;
        }
        // An index past the names is a missing value, and cannot be written.
        EXPECT_EQ(section->ReadDWORD(c.names), 0u) << c.key;
        // `c.names` is the first index past the end. For a section with 3 names the loop above
        // covers 0, 1 and 2, and this tries 3.
        EXPECT_FALSE(section->WriteDWORD(c.names, 1)) << c.key;
    }
}

// Pins raw index numbers to the names on disk. Moving an entry within a section's list of names
// would silently make existing settings files read as something else, and this is where it would
// show.
TEST_F(SettingsTest, ValueNamesFollowTheirIndexes)
{
    WriteRoot();
    struct Case {
        std::function<std::unique_ptr<CRegistrySection>()> make;
        int index;
        const char* line;
    } cases[] = {
        {Make<CCurrentSection>(), 1, "\"Current Word In Browse Mode\"=dword:00000007"},
        {Make<CPronounceSection>(), 3, "\"Repeat Interval\"=dword:00000007"},
        {Make<CTimeIntervalSection>(), 1, "\"DelayedExplanation\"=dword:00000007"},
        {Make<CStartupSection>(), 1, "\"Direct To LEARN Mode\"=dword:00000007"},
        {Make<CSelectReviewWordsSection>(), 2, "\"Review By Testing\"=dword:00000007"},
        {Make<CWordTestSettingSection>(), 4, "\"None-Stop To Next Word\"=dword:00000007"},
        {Make<CWordTestSettingSection>(), 6, "\"Pronounce\"=dword:00000007"},
        {Make<CDrillingSettingSection>(), 2, "\"Time\"=dword:00000007"},
        {Make<CMemAidFilterSection>(), 0, "\"Criteria\"=dword:00000007"},
        {Make<CWordFilterSection>(), 0, "\"Word Range Operation 1\"=dword:00000007"},
        {Make<CWordFilterSection>(), 17, "\"Last Studied Data 1\"=dword:00000007"},
        {Make<CWordFilterSection>(), 18, "\"Last Studied Data 2\"=dword:00000007"},
        {Make<CWordFilterSection>(), 19, "\"Last Studied Relation\"=dword:00000007"},
        {Make<CPaperTestFilterSection>(), 26, "\"NO9-6\"=dword:00000007"},
        {Make<CPaperTestFilterSection>(), 49, "\"D9904\"=dword:00000007"},
        {Make<CPaperTestFilterSection>(), 50, "\"PP2\"=dword:00000007"},
    };
    for (const auto& c : cases) {
        auto section = c.make();
        // The file text is searched as a whole, not within one key, so the name in each line has
        // to be unique among these cases; the number is 7 throughout.
        ASSERT_TRUE(section->WriteDWORD(c.index, 7)) << c.line;
        EXPECT_NE(RootText().find(c.line), std::string::npos) << c.line;
        EXPECT_EQ(c.make()->ReadDWORD(c.index), 7u) << c.line;
    }
}

// The counterpart for the named constants: it goes through the enumerators and ValueOf, so a
// constant that drifts away from its name is caught even if the list of names is unchanged.
TEST_F(SettingsTest, EveryValueIndexNamesItsValue)
{
    WriteRoot();
    using Filter = CWordFilterSection;
    struct Case {
        std::function<std::unique_ptr<CRegistrySection>()> make;
        int index;
        const char* name;
    } cases[] = {
        {Make<CApplicationSection>(), CApplicationSection::ApplicationPath, "Application Path"},
        {Make<CCurrentSection>(), CCurrentSection::CurrentBook, "Current Book"},
        {Make<CCurrentSection>(), CCurrentSection::CurrentWordInBrowseMode, "Current Word In Browse Mode"},
        {Make<CCurrentSection>(), CCurrentSection::CurrentWordInLearnMode, "Current Word In Learn Mode"},
        {Make<CPronounceSection>(), CPronounceSection::Pronounce, "Pronounce"},
        {Make<CPronounceSection>(), CPronounceSection::InformPronError, "InformPronError"},
        {Make<CPronounceSection>(), CPronounceSection::RepeatTimes, "Repeat Times"},
        {Make<CPronounceSection>(), CPronounceSection::RepeatInterval, "Repeat Interval"},
        {Make<CTimeIntervalSection>(), CTimeIntervalSection::Learn, "Learn"},
        {Make<CTimeIntervalSection>(), CTimeIntervalSection::DelayedExplanation, "DelayedExplanation"},
        {Make<CStartupSection>(), CStartupSection::EbbinghausReminder, "Ebbinghaus Reminder"},
        {Make<CStartupSection>(), CStartupSection::DirectToLearnMode, "Direct To LEARN Mode"},
        {Make<CSelectReviewWordsSection>(), CSelectReviewWordsSection::IncludeToday, "Include Today"},
        {Make<CSelectReviewWordsSection>(), CSelectReviewWordsSection::ExcludeNotCurrentBook, "Exclude Not Current Book"},
        {Make<CSelectReviewWordsSection>(), CSelectReviewWordsSection::ReviewByTesting, "Review By Testing"},
        {Make<CMemAidFilterSection>(), CMemAidFilterSection::Criteria, "Criteria"},
        {Make<CWordTestSettingSection>(), CWordTestSettingSection::Mode, "Mode"},
        {Make<CWordTestSettingSection>(), CWordTestSettingSection::IncreaseWordDifficulty, "Increase Word Difficulty"},
        {Make<CWordTestSettingSection>(), CWordTestSettingSection::AddToNewWordBook, "Add To NewWord Book"},
        {Make<CWordTestSettingSection>(), CWordTestSettingSection::MarkAsReviewed, "Mark As Reviewed"},
        {Make<CWordTestSettingSection>(), CWordTestSettingSection::NoneStopToNextWord, "None-Stop To Next Word"},
        {Make<CWordTestSettingSection>(), CWordTestSettingSection::AutoConfirm, "Auto Confirm"},
        {Make<CWordTestSettingSection>(), CWordTestSettingSection::Pronounce, "Pronounce"},
        {Make<CDrillingSettingSection>(), CDrillingSettingSection::Section, "Section"},
        {Make<CDrillingSettingSection>(), CDrillingSettingSection::Questions, "Questions"},
        {Make<CDrillingSettingSection>(), CDrillingSettingSection::Time, "Time"},
        {[] { return std::make_unique<CWindowSection>(WK_MAIN); }, CWindowSection::Position, "Position"},
        {[] { return std::make_unique<CWindowSection>(WK_MAIN); }, CWindowSection::Size, "Size"},
        {[] { return std::make_unique<CWindowSection>(WK_MAIN); }, CWindowSection::Active, "Active"},
        {Make<Filter>(), Filter::ValueOf(Filter::WordRange, Filter::Operation1), "Word Range Operation 1"},
        {Make<Filter>(), Filter::ValueOf(Filter::WordRange, Filter::Relation), "Word Range Relation"},
        {Make<Filter>(), Filter::ValueOf(Filter::WordDifficulty, Filter::Operation2), "Word Difficulty Operation 2"},
        {Make<Filter>(), Filter::ValueOf(Filter::StudyTimes, Filter::Data1), "Study Times Data 1"},
        {Make<Filter>(), Filter::ValueOf(Filter::LastStudied, Filter::Data2), "Last Studied Data 2"},
        {Make<Filter>(), Filter::ValueOf(Filter::LastStudied, Filter::Relation), "Last Studied Relation"},
    };
    // Each case writes its own number, starting at 0x101 and so giving dword:00000101 for the
    // first. "Pronounce" exists in two sections, and with one shared number a line written by the
    // first could satisfy the search for the second.
    DWORD mark = 0x100;
    for (const auto& c : cases) {
        ++mark;
        ASSERT_TRUE(c.make()->WriteDWORD(c.index, mark)) << c.name;
        char line[80];
        std::snprintf(line, sizeof line, "\"%s\"=dword:%08x", c.name, mark);
        // The whole file is added to the message, so a failure shows under which name the number
        // really landed.
        EXPECT_NE(RootText().find(line), std::string::npos) << line << "\n" << RootText();
    }
}

TEST_F(SettingsTest, TheApplicationPathIsTheRootsOwnValue)
{
    // The header is written out in full since this value sits directly in the root key, with no
    // subkey after it.
    WriteRoot("[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone]\n\"Application Path\"=\"/srv/words\"\n");
    EXPECT_EQ(CApplicationSection().ReadString(CApplicationSection::ApplicationPath), "/srv/words");
}

TEST_F(SettingsTest, ReviewIntervalsFallBackOnlyWhenUnreadable)
{
    // Value 2 holds a real 0, which must be kept and not replaced by a default. Value 4 is stored
    // as text and is still expected to give 15. Values 0, 1, 3 and 5 are missing and give their
    // defaults 1, 3, 10 and 25.
    WriteRoot(kKeyPrefix + "Options\\Ebbinghaus]\n\"2\"=dword:00000000\n\"4\"=\"15\"\n");
    CEbbinghausSection section;
    const DWORD expected[] = {1, 3, 0, 10, 15, 25};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(section.ReadInterval(i), expected[i]) << i;
    ASSERT_TRUE(section.WriteInterval(5, 40));
    // 40 is 0x28, and the value's name is just the interval's index.
    EXPECT_NE(RootText().find("\"5\"=dword:00000028"), std::string::npos);
    EXPECT_EQ(CEbbinghausSection().ReadInterval(5), 40u);
}

TEST_F(SettingsTest, WindowPlacementPacking)
{
    WriteRoot();
    CWindowSection main(WK_MAIN);
    EXPECT_EQ(main.ReadRect(), (WindowRect{0, 0, 0, 0}));
    // Each value packs two 16-bit halves, horizontal first. The position is -10 and 20, giving
    // fff6 and 0014. The size is 790 - (-10) = 800 and 620 - 20 = 600, giving 0320 and 0258.
    ASSERT_TRUE(main.WriteRect({-10, 20, 790, 620}));
    EXPECT_NE(RootText().find("\"Position\"=dword:fff60014"), std::string::npos) << RootText();
    EXPECT_NE(RootText().find("\"Size\"=dword:03200258"), std::string::npos) << RootText();
    EXPECT_EQ(CWindowSection(WK_MAIN).ReadRect(), (WindowRect{-10, 20, 790, 620}));

    // Only the left and top edges and the size are stored, so a right edge may lie beyond the
    // signed 16-bit range: 33000 is rebuilt as 32767 plus a width of 233. Negative edges must come
    // back with their sign.
    struct Case {
        int kind;
        WindowRect rect;
    } cases[] = {{WK_MWDICT, {-300, -40, 100, 20}}, {WK_TAISHA, {32767, -32768, 33000, -32000}}, {WK_DREYE, {0, 0, 1, 1}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(CWindowSection(c.kind).WriteRect(c.rect));
        EXPECT_EQ(CWindowSection(c.kind).ReadRect(), c.rect) << c.kind;
    }
}

TEST_F(SettingsTest, UnknownWindowKindsHaveNoKey)
{
    WriteRoot();
    // These numbers belong to no window. Their sections have to behave as keyless: writes are
    // refused and the rectangle reads as all zeros.
    for (int kind : {-2, 14, 100}) {
        CWindowSection section(kind);
        EXPECT_FALSE(section.HasKey()) << kind;
        EXPECT_FALSE(section.WriteRect({1, 2, 3, 4})) << kind;
        EXPECT_FALSE(section.WriteDWORD(CWindowSection::Active, 1)) << kind;
        EXPECT_EQ(section.ReadRect(), (WindowRect{0, 0, 0, 0})) << kind;
    }
    // Neither the constructors nor the refused writes may have left even the parent key behind.
    EXPECT_EQ(RootText().find("Kestrone\\Windows"), std::string::npos);
    EXPECT_STREQ(CWindowSection::KeyName(WK_DOWNLOAD), "KS Update");
    EXPECT_STREQ(CWindowSection::KeyName(WK_PAPERTESTS), "Paper-based Test Questions");
}

// The limit counts characters, not bytes. 251 letters and 4 Chinese characters make 255 characters
// and still read whole, although they take 263 bytes in UTF-8. The case with quotes and a
// backslash checks that characters with a special meaning in the file format survive the round
// trip.
TEST_F(SettingsTest, StringsUpTo255CharactersReadWhole)
{
    WriteRoot();
    CCurrentSection section;
    struct Case {
        std::string text;
        std::string read;
    } cases[] = {
        {std::string(255, 'a'), std::string(255, 'a')},
        {std::string(255 / 3 * 1, 'x') + std::string(170, 'y'), std::string(85, 'x') + std::string(170, 'y')},
        {"万词启航 GRE 精选", "万词启航 GRE 精选"},
        {std::string(255 - 4, 'b') + "航航航航", std::string(255 - 4, 'b') + "航航航航"},
        {"o'clock \"quoted\" 100% C:\\path", "o'clock \"quoted\" 100% C:\\path"},
        {"", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(section.WriteString(CCurrentSection::CurrentBook, c.text));
        // The message gives the length in bytes, which is larger than the character count for the
        // Chinese texts.
        EXPECT_EQ(CCurrentSection().ReadString(CCurrentSection::CurrentBook), c.read) << c.text.size();
    }
}

TEST_F(SettingsTest, AStringThatCouldNotBeReadBackIsRefusedAndTheOldOneKept)
{
    WriteRoot();
    CCurrentSection section;
    ASSERT_TRUE(section.WriteString(CCurrentSection::CurrentBook, "GRE"));
    // Both texts are 256 characters long, one over the limit: 256 letters, then 250 letters and 6
    // Chinese characters.
    for (const std::string& text : {std::string(256, 'a'), std::string(250, 'b') + "航航航航航航"}) {
        EXPECT_FALSE(section.WriteString(CCurrentSection::CurrentBook, text)) << text.size();
        EXPECT_FALSE(section.WriteStringDeferred(CCurrentSection::CurrentBook, text)) << text.size();
        EXPECT_EQ(CCurrentSection().ReadString(CCurrentSection::CurrentBook), "GRE");
    }
    // Had a refused text been queued all the same, this flush would write it over "GRE".
    CRegistrySection::FlushDeferred();
    EXPECT_NE(RootText().find("\"Current Book\"=\"GRE\""), std::string::npos);
}

TEST_F(SettingsTest, ADeferredStringIsReadAtOnceAndWrittenByTheFlushOrTheNextWrite)
{
    WriteRoot();
    int scheduled = 0;
    // This scheduler only counts the requests and never flushes, so the case itself decides when
    // the waiting value reaches the file.
    CRegistrySection::SetDeferredWriteScheduler([&] { ++scheduled; });
    CCurrentSection section;
    // Taken after the section is built, because building it adds its key to the file and the
    // comparison below would otherwise fail.
    const std::string before = RootText();
    ASSERT_TRUE(section.WriteStringDeferred(CCurrentSection::CurrentWordInBrowseMode, "abate"));
    ASSERT_TRUE(section.WriteStringDeferred(CCurrentSection::CurrentWordInBrowseMode, "laconic"));
    EXPECT_EQ(scheduled, 1) << "one flush is asked for while a value waits";
    // A newly built section sees the waiting value, so it is held in common and not in the object
    // that deferred it. The second text has replaced the first without asking for another flush.
    EXPECT_EQ(CCurrentSection().ReadString(CCurrentSection::CurrentWordInBrowseMode), "laconic");
    EXPECT_EQ(RootText(), before);
    CRegistrySection::FlushDeferred();
    EXPECT_NE(RootText().find("\"Current Word In Browse Mode\"=\"laconic\""), std::string::npos);

    // A write that is not deferred takes the waiting value with it.
    ASSERT_TRUE(section.WriteStringDeferred(CCurrentSection::CurrentWordInBrowseMode, "garrulous"));
    // The flush emptied the queue, so the next deferred value asks for a flush of its own.
    EXPECT_EQ(scheduled, 2);
    ASSERT_TRUE(section.WriteString(CCurrentSection::CurrentBook, "GRE"));
    EXPECT_NE(RootText().find("\"Current Word In Browse Mode\"=\"garrulous\""), std::string::npos);
    // So does pointing the sections at another root.
    ASSERT_TRUE(section.WriteStringDeferred(CCurrentSection::CurrentWordInBrowseMode, "abstruse"));
    // The waiting value has to be written before the old root is let go, or it would be lost or
    // end up in the wrong file.
    CRegistrySection::ResetRoot();
    EXPECT_NE(RootText().find("\"Current Word In Browse Mode\"=\"abstruse\""), std::string::npos);
    // The scheduler is shared by all sections and refers to the local `scheduled`, so it must be
    // removed before this function returns.
    CRegistrySection::SetDeferredWriteScheduler({});
}

TEST_F(SettingsTest, AValueOfTheOtherTypeReadsAsNothing)
{
    // One value of each type, each then read as the other. The text "5" must not be turned into
    // the number 5, nor the number 3 into the text "3".
    WriteRoot(kKeyPrefix + "Options\\Pronounce]\n\"Pronounce\"=\"5\"\n\"Repeat Times\"=dword:00000003\n");
    CPronounceSection section;
    EXPECT_EQ(section.ReadDWORD(CPronounceSection::Pronounce), 0u);
    EXPECT_EQ(section.ReadString(CPronounceSection::RepeatTimes), "");
    EXPECT_EQ(section.ReadDWORD(CPronounceSection::RepeatTimes), 3u);
    // Writing a number over a text replaces it.
    ASSERT_TRUE(section.WriteDWORD(CPronounceSection::Pronounce, 1));
    EXPECT_EQ(section.ReadDWORD(CPronounceSection::Pronounce), 1u);
}

TEST_F(SettingsTest, NamesCompareWithoutCaseAndEveryReadSeesTheFile)
{
    // The root's own part of the path is in lower case too, so the match has to ignore case along
    // the whole path, not just in the last key.
    WriteRoot("[hkey_local_machine\\software\\tarsk software\\kestrone\\OPTIONS\\TIME INTERVAL]\n\"learn\"=dword:00000005\n");
    CTimeIntervalSection section;
    EXPECT_EQ(section.ReadDWORD(CTimeIntervalSection::Learn), 5u);
    EXPECT_EQ(RootText().find("[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Options\\Time Interval]"),
              std::string::npos)
        << "no second key is created";

    // Someone else edits the file: the same section object sees it at once.
    std::string text = RootText();
    // Swaps eight digits for eight others, leaving the rest of the file as it was. The search has
    // to succeed, since replace throws when given a position past the end.
    text.replace(text.find("00000005"), 8, "00000009");
    test::WriteFile(m_config.SettingsFile(), text);
    EXPECT_EQ(section.ReadDWORD(CTimeIntervalSection::Learn), 9u);
}

TEST_F(SettingsTest, ExclusionClauseOfTheQuestionSources)
{
    WriteRoot();
    const auto& names = CPaperTestFilterSection::SourceNames();
    ASSERT_EQ(names.size(), 51u);
    std::string all;
    for (const auto& name : names)
        all += "and Source<>'" + name + "'  ";
    // Every clause ends in two spaces, and the last pair is cut off: the expected text has them
    // between clauses but not at the end.
    all.resize(all.size() - 2);
    // Nothing has been written yet, and a missing flag counts as not included, so all 51 sources
    // are excluded.
    EXPECT_EQ(CPaperTestFilterSection().BuildExclusionClause(), all);
    // Searching backwards from position 0 can match only there, which makes this a test of how the
    // text begins.
    EXPECT_EQ(all.rfind("and Source<>'NO2-1'  and Source<>'NO2-2'  ", 0), 0u);
    // 17 is the length of the last clause without its spaces.
    EXPECT_EQ(all.substr(all.size() - 17), "and Source<>'PP2'");

    CPaperTestFilterSection section;
    for (int i = 0; i < 51; ++i)
        ASSERT_TRUE(section.SetSourceIncluded(i, 1));
    EXPECT_EQ(section.BuildExclusionClause(), "");

    // The two readers treat the flag differently. Only 1 shows the source as chosen, while only 0
    // excludes it, so 2 is neither shown as chosen nor left out of the questions.
    struct Case {
        DWORD flag;
        bool shownChosen;
        bool excluded;
    } cases[] = {{0, false, true}, {1, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        // The other 50 sources are still included from the loop above, so the clause is either
        // this single one or empty.
        section.SetSourceIncluded(27, c.flag);
        EXPECT_EQ(section.IsSourceIncluded(27), c.shownChosen) << c.flag;
        EXPECT_EQ(section.BuildExclusionClause() == "and Source<>'D9004'", c.excluded) << c.flag;
    }
}

TEST_F(SettingsTest, WordFilterKeepsTwoNumbersAmongItsTexts)
{
    WriteRoot();
    using Filter = CWordFilterSection;
    Filter filter;
    ASSERT_TRUE(filter.WriteString(Filter::ValueOf(Filter::WordDifficulty, Filter::Operation1), ">="));
    // 1700000000 is 0x6553f100, the form looked for in the file below.
    ASSERT_TRUE(filter.WriteDWORD(Filter::ValueOf(Filter::LastStudied, Filter::Data1), 1700000000u));
    ASSERT_TRUE(filter.WriteString(Filter::ValueOf(Filter::LastStudied, Filter::Relation), "And"));
    EXPECT_NE(RootText().find("\"Word Difficulty Operation 1\"=\">=\""), std::string::npos);
    EXPECT_NE(RootText().find("\"Last Studied Data 1\"=dword:6553f100"), std::string::npos) << RootText();
    // Read by plain index: 17 and 19 are what ValueOf gives for the first data value and the
    // relation of the last group, which ends the list of 20.
    EXPECT_EQ(CWordFilterSection().ReadDWORD(17), 1700000000u);
    EXPECT_EQ(CWordFilterSection().ReadString(19), "And");
}

TEST_F(SettingsTest, AMissingRootRunsTheFailureHandlerAndLeavesSectionsKeyless)
{
    int failures = 0;
    // This handler returns, so construction goes on and leaves a keyless section. The death test
    // at the end sets no handler of its own and expects the process to exit instead.
    CRegistrySection::SetRootFailureHandler([&] { ++failures; });
    {
        CPronounceSection section;
        EXPECT_FALSE(section.HasKey());
        EXPECT_FALSE(section.WriteDWORD(CPronounceSection::Pronounce, 1));
        EXPECT_EQ(section.ReadDWORD(CPronounceSection::Pronounce), 0u);
        // Intervals keep their defaults even without a key, whereas a plain number reads as 0.
        EXPECT_EQ(CEbbinghausSection().ReadInterval(1), 3u);
    }
    // One failure for each of the two sections built above. The reads and the write through the
    // keyless section do not try the root again.
    EXPECT_EQ(failures, 2) << "each new section tries the root again";
    EXPECT_FALSE(std::filesystem::exists(m_config.SettingsFile())) << "the root is never created";

    WriteRoot();
    // Keylessness is settled per object at construction, so a section built once the root exists
    // works normally and adds no failure.
    CPronounceSection later;
    EXPECT_TRUE(later.HasKey());
    EXPECT_EQ(failures, 2);
}

TEST_F(SettingsTest, ARootThatVanishesLaterIsNotRecreated)
{
    WriteRoot();
    CStartupSection section;
    ASSERT_TRUE(section.WriteDWORD(CStartupSection::EbbinghausReminder, 1));
    // The section stays alive while its file goes away. Its reads must then give nothing and its
    // writes must fail without bringing the file back.
    std::filesystem::remove(m_config.SettingsFile());
    EXPECT_EQ(section.ReadDWORD(CStartupSection::EbbinghausReminder), 0u);
    EXPECT_FALSE(section.WriteDWORD(CStartupSection::EbbinghausReminder, 1));
    // A root was found earlier in this case, and a new section now merely ends up keyless; the
    // exit expected below is for a root missing from the start.
    EXPECT_FALSE(CCurrentSection().HasKey());
    EXPECT_FALSE(std::filesystem::exists(m_config.SettingsFile()));
}

using SettingsDeathTest = SettingsTest;

// GoogleTest runs suites whose names end in DeathTest ahead of the others, which is why the
// fixture is given a second name.
TEST_F(SettingsDeathTest, AMissingRootAtStartUpEndsTheProgramWithAnError)
{
    // In this style the child process starts the test program afresh and runs up to the statement
    // under test, so the code before each EXPECT_EXIT is repeated there.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT({ CCurrentSection section; }, testing::ExitedWithCode(1), "Tarsk Software/Kestrone.reg");
    // A folder where the file should be is no settings file either.
    std::filesystem::create_directories(m_config.SettingsFile());
    // The path now exists but is a directory, so the error differs from that of a missing file.
    // Building the section is again enough to end the process; no value has to be written.
    EXPECT_EXIT({ CCurrentSection section; }, testing::ExitedWithCode(1), "cannot be written");
}
