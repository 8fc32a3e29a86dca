/*
 * Drives the options sheet from stored settings to the screen and back. A test prepares the
 * settings root, opens the sheet, works its controls through the fixture's helpers, and then reads
 * the result through the section classes or the root's text. OK and saving are separate steps:
 * pressing OK checks the shown page and closes the sheet, and SaveAll, called afterwards, writes
 * the values. A refusal shows up as a recorded message box, with the sheet still open on the same
 * page. The sheet is mostly shown modeless, but one test runs it modally and another clicks its
 * tabs with the real pointer.
 */
#include "study/COptions.h"

#include "foundation/settings/CApplicationSection.h"
#include "foundation/settings/CEbbinghausSection.h"
#include "foundation/settings/CPaperTestFilterSection.h"
#include "foundation/settings/CPronounceSection.h"
#include "foundation/settings/CStartupSection.h"
#include "foundation/settings/CTimeIntervalSection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"
#include "platform/text/WxTranslations.h"
#include "study/CEbbinghaus.h"
#include "study/COptPronounce.h"
#include "study/COptStartup.h"
#include "study/CTimeInterval.h"

#include "DialogFixture.h"
#include "support/WindowManager.h"

#include <cstdlib>
#include <filesystem>

#include <wx/bookctrl.h>

namespace {

// The values serve as page indexes in the book control, so they must follow the order in which the
// sheet adds its pages.
enum Page : size_t { kEbbinghausPage, kTimeIntervalPage, kPronouncePage, kStartupPage };

const int* const kIntervalIds = CEbbinghaus::kEditIds;

// Builds one section of the settings text, a header and its values, closed by a blank line.
// Numbers become eight hex digits, so 750 is written as dword:000002ee.
std::string Key(const std::string& subkey, const std::vector<std::pair<std::string, DWORD>>& values)
{
    std::string text = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Options\\" + subkey + "]\n";
    for (const auto& [name, value] : values)
        text += "\"" + name + "\"=dword:" + wxString::Format("%08x", value).ToStdString() + "\n";
    return text + "\n";
}

// Every option stored, with values inside every range.
std::string StoredOptions()
{
    return Key("Ebbinghaus", {{"0", 2}, {"1", 4}, {"2", 8}, {"3", 16}, {"4", 32}, {"5", 64}}) +
           Key("Time Interval", {{"Learn", 5}, {"DelayedExplanation", 1}}) +
           Key("Pronounce", {{"Pronounce", 1}, {"InformPronError", 0}, {"Repeat Times", 3}, {"Repeat Interval", 750}}) +
           Key("Startup", {{"Ebbinghaus Reminder", 0}, {"Direct To LEARN Mode", 1}});
}

// Reads through a section of its own, so the result is what the settings hold and not what the
// edits show.
std::vector<DWORD> StoredIntervals()
{
    CEbbinghausSection section;
    std::vector<DWORD> days;
    for (int i = 0; i < CEbbinghaus::kIntervals; ++i)
        days.push_back(section.ReadInterval(i));
    return days;
}

// Holds one sheet at a time in m_sheet. The helpers dereference it unchecked, so a test has to
// call Open before it uses them.
class OptionsTest : public DialogTest {
protected:
    /// Builds and shows the sheet (modeless, so that no test waits on it).
    COptions& Open()
    {
        // The old sheet is destroyed first; the assignment alone would build the new one while the
        // old one still existed.
        m_sheet.reset();
        m_sheet = std::make_unique<COptions>(nullptr);
        m_sheet->Show();
        test::PumpFor(10);
        return *m_sheet;
    }
    wxBookCtrlBase* Book() const { return m_sheet->GetBookCtrl(); }
    int Selection() const { return Book()->GetSelection(); }
    // SetSelection sends the page-changing events, unlike ChangeSelection, so the sheet takes part
    // in this change as well.
    void Select(Page page) { Book()->SetSelection(page); }
    /// A tab click: the page-changing notification first (GTK undoes a vetoed click itself),
    /// then the change when it was allowed. True when the sheet let the shown page go.
    bool Click(Page page)
    {
        // The event names the new page first and the current one second. ProcessEvent returns
        // after the handlers have run, so IsAllowed then tells whether one of them vetoed the
        // change.
        wxBookCtrlEvent changing(wxEVT_BOOKCTRL_PAGE_CHANGING, Book()->GetId(), int(page), Selection());
        changing.SetEventObject(Book());
        Book()->GetEventHandler()->ProcessEvent(changing);
        if (!changing.IsAllowed())
            return false;
        Book()->SetSelection(page);
        return true;
    }
    wxString Text(int id) const { return Edit(m_sheet.get(), id)->GetValue(); }
    // ChangeValue sets the text without sending a text event, so the sheet learns of it only when
    // it reads the edit.
    void Type(int id, const char* text) { Edit(m_sheet.get(), id)->ChangeValue(text); }
    bool Checked(int id) const { return Check(m_sheet.get(), id)->GetValue(); }
    void SetChecked(int id, bool on) { Check(m_sheet.get(), id)->SetValue(on); }
    /// OK as the user presses it; true when the sheet accepted it and closed.
    bool PressOk()
    {
        Press(m_sheet.get(), wxID_OK);
        // An accepted OK hides the sheet but does not destroy it, which is why tests can still
        // call SaveAll on it afterwards.
        return !m_sheet->IsShown();
    }

    void TearDown() override
    {
        // The sheet is destroyed before the base fixture takes down its own state.
        m_sheet.reset();
        DialogTest::TearDown();
    }

    std::unique_ptr<COptions> m_sheet;
};

} // namespace

TEST_F(OptionsTest, PagesComeInOrderUnderTheirCaptions)
{
    for (auto language : {strings::Language::English, strings::Language::Chinese}) {
        strings::SetLanguage(language);
        COptions& sheet = Open();
        // English is restored before the first check, because a failing ASSERT leaves the test at
        // once and would otherwise pass Chinese on to later tests. The sheet keeps the captions it
        // was built with.
        strings::SetLanguage(strings::Language::English);
        const bool chinese = language == strings::Language::Chinese;
        EXPECT_EQ(sheet.GetTitle(), wxString::FromUTF8(chinese ? "设置..." : "Options..."));
        ASSERT_EQ(Book()->GetPageCount(), 4u);
        const char* captions[2][4] = {{"Ebbinghaus", "Time Interval", "Pronunciation", "Start Up"},
                                      {"艾宾浩斯", "时间间隔", "发音", "启动"}};
        // The bool picks the row: 0 is English, 1 is Chinese.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(Book()->GetPageText(i), wxString::FromUTF8(captions[chinese][i])) << i;
        EXPECT_EQ(Selection(), int(kEbbinghausPage));
        EXPECT_NE(wxDynamicCast(Book()->GetPage(0), CEbbinghaus), nullptr);
        EXPECT_NE(wxDynamicCast(Book()->GetPage(3), COptStartup), nullptr);
    }
}

TEST_F(OptionsTest, AnEmptyStoreShowsTheDefaultIntervalsAndZeros)
{
    Open();
    // With nothing stored the intervals fall back to defaults, but the display interval shows 0.
    // That is outside its range of 1 to 60, yet merely showing it raises no message.
    const char* intervals[] = {"1", "3", "6", "10", "15", "25"};
    for (int i = 0; i < CEbbinghaus::kIntervals; ++i)
        EXPECT_EQ(Text(kIntervalIds[i]), intervals[i]) << i;
    Select(kTimeIntervalPage);
    EXPECT_EQ(Text(CTimeInterval::IDC_LEARN), "0");
    EXPECT_FALSE(Checked(CTimeInterval::IDC_DELAYED_EXPLANATION));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(OptionsTest, EachPageShowsTheStoredSettings)
{
    WriteRoot(StoredOptions());
    Open();
    // The six intervals all differ, so an edit filled from the wrong value would be noticed.
    const char* intervals[] = {"2", "4", "8", "16", "32", "64"};
    for (int i = 0; i < CEbbinghaus::kIntervals; ++i)
        EXPECT_EQ(Text(kIntervalIds[i]), intervals[i]) << i;
    Select(kTimeIntervalPage);
    EXPECT_EQ(Text(CTimeInterval::IDC_LEARN), "5");
    EXPECT_TRUE(Checked(CTimeInterval::IDC_DELAYED_EXPLANATION));
    Select(kPronouncePage);
    EXPECT_TRUE(Checked(COptPronounce::IDC_PRONOUNCE));
    EXPECT_FALSE(Checked(COptPronounce::IDC_INFORM_PRON_ERROR));
    EXPECT_EQ(Text(COptPronounce::IDC_REPEAT_TIMES), "3");
    EXPECT_EQ(Text(COptPronounce::IDC_REPEAT_INTERVAL), "750");
    Select(kStartupPage);
    EXPECT_FALSE(Checked(COptStartup::IDC_EBBINGHAUS_REMINDER));
    EXPECT_TRUE(Checked(COptStartup::IDC_DIRECT_TO_LEARN));
    // Reaching the last page shows that none of the page changes before it was refused.
    EXPECT_EQ(Selection(), int(kStartupPage));
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(OptionsTest, OkSavesWhatEveryPageShowsAsEntered)
{
    WriteRoot(StoredOptions());
    Open();
    // Falling intervals, even down to 0, are saved as typed: each edit has a range, but no order
    // between them is demanded.
    const char* decreasing[] = {"40", "30", "20", "10", "5", "0"};
    for (int i = 0; i < CEbbinghaus::kIntervals; ++i)
        Type(kIntervalIds[i], decreasing[i]);
    Select(kTimeIntervalPage);
    Type(CTimeInterval::IDC_LEARN, "60");
    SetChecked(CTimeInterval::IDC_DELAYED_EXPLANATION, false);
    Select(kPronouncePage);
    SetChecked(COptPronounce::IDC_PRONOUNCE, false);
    SetChecked(COptPronounce::IDC_INFORM_PRON_ERROR, true);
    Type(COptPronounce::IDC_REPEAT_TIMES, "9");
    Type(COptPronounce::IDC_REPEAT_INTERVAL, "0");
    Select(kStartupPage);
    SetChecked(COptStartup::IDC_EBBINGHAUS_REMINDER, true);
    SetChecked(COptStartup::IDC_DIRECT_TO_LEARN, false);
    ASSERT_TRUE(PressOk());
    // The sheet is already closed here, and SaveAll still collects the values of all four pages,
    // including those left before OK was pressed.
    EXPECT_TRUE(m_sheet->SaveAll());

    EXPECT_EQ(StoredIntervals(), (std::vector<DWORD>{40, 30, 20, 10, 5, 0}));
    CTimeIntervalSection time;
    EXPECT_EQ(time.ReadDWORD(CTimeIntervalSection::Learn), 60u);
    EXPECT_EQ(time.ReadDWORD(CTimeIntervalSection::DelayedExplanation), 0u);
    CPronounceSection pronounce;
    EXPECT_EQ(pronounce.ReadDWORD(CPronounceSection::Pronounce), 0u);
    EXPECT_EQ(pronounce.ReadDWORD(CPronounceSection::InformPronError), 1u);
    EXPECT_EQ(pronounce.ReadDWORD(CPronounceSection::RepeatTimes), 9u);
    EXPECT_EQ(pronounce.ReadDWORD(CPronounceSection::RepeatInterval), 0u);
    CStartupSection startup;
    EXPECT_EQ(startup.ReadDWORD(CStartupSection::EbbinghausReminder), 1u);
    EXPECT_EQ(startup.ReadDWORD(CStartupSection::DirectToLearnMode), 0u);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(OptionsTest, SaveAllWritesEachSectionsValuesInOrder)
{
    Open();
    ASSERT_TRUE(PressOk());
    ASSERT_TRUE(m_sheet->SaveAll());
    const std::string text = RootText();
    // The quotes and the equals sign belong to the search text, so "0"= finds a value name and not
    // a digit inside some number. Order is compared within each section, not between sections.
    const std::vector<std::vector<const char*>> orders = {
        {"\"0\"=", "\"1\"=", "\"2\"=", "\"3\"=", "\"4\"=", "\"5\"="},
        {"\"Learn\"=", "\"DelayedExplanation\"="},
        {"\"Pronounce\"=", "\"InformPronError\"=", "\"Repeat Times\"=", "\"Repeat Interval\"="},
        {"\"Ebbinghaus Reminder\"=", "\"Direct To LEARN Mode\"="},
    };
    for (const auto& order : orders) {
        for (size_t i = 0; i < order.size(); ++i) {
            // Presence is asserted first, since a missing name would give npos and make the
            // comparison below meaningless.
            ASSERT_NE(text.find(order[i]), std::string::npos) << order[i] << "\n" << text;
            if (i > 0) {
                EXPECT_LT(text.find(order[i - 1]), text.find(order[i])) << order[i] << "\n" << text;
            }
        }
    }
    // The display interval was never shown, so its 0 is saved as read, not refused.
    EXPECT_EQ(CTimeIntervalSection().ReadDWORD(CTimeIntervalSection::Learn), 0u);
    EXPECT_EQ(StoredIntervals(), (std::vector<DWORD>{1, 3, 6, 10, 15, 25}));
}

TEST_F(OptionsTest, CancelWritesNothing)
{
    WriteRoot(StoredOptions());
    // The whole text is compared, so a changed number, an added key or a new order would each be
    // noticed.
    const std::string before = RootText();
    Open();
    Type(kIntervalIds[0], "77");
    // Typing, Reset and leaving a page with edited values all come before Cancel, because each of
    // them could have written something on its own.
    Press(m_sheet.get(), CEbbinghaus::IDC_RESET);
    Select(kPronouncePage);
    Type(COptPronounce::IDC_REPEAT_TIMES, "8");
    SetChecked(COptPronounce::IDC_PRONOUNCE, false);
    Select(kStartupPage);
    Press(m_sheet.get(), wxID_CANCEL);
    EXPECT_FALSE(m_sheet->IsShown());
    // Destroying the sheet before the comparison also catches a write made while it is taken down.
    m_sheet.reset();
    EXPECT_EQ(RootText(), before);
}

TEST_F(OptionsTest, CancelOnAnEmptyStoreWritesNoValue)
{
    Open();
    Select(kTimeIntervalPage);
    Type(CTimeInterval::IDC_LEARN, "30");
    Press(m_sheet.get(), wxID_CANCEL);
    m_sheet.reset();
    // Searches for values and not for empty text, so section headers without values would be
    // accepted.
    EXPECT_EQ(RootText().find("dword"), std::string::npos) << RootText();
}

TEST_F(OptionsTest, ResetShowsTheDefaultIntervalsAndWritesNothingItself)
{
    WriteRoot(StoredOptions());
    Open();
    Type(kIntervalIds[2], "50");
    Press(m_sheet.get(), CEbbinghaus::IDC_RESET);
    const char* defaults[] = {"1", "3", "6", "10", "15", "25"};
    for (int i = 0; i < CEbbinghaus::kIntervals; ++i)
        EXPECT_EQ(Text(kIntervalIds[i]), defaults[i]) << i;
    // Reset has changed the edits alone, so after Cancel the stored 2 to 64 must still be there.
    // The second half shows that the defaults reach the settings through OK and SaveAll.
    Press(m_sheet.get(), wxID_CANCEL);
    m_sheet.reset();
    EXPECT_EQ(StoredIntervals(), (std::vector<DWORD>{2, 4, 8, 16, 32, 64}));

    Open();
    Press(m_sheet.get(), CEbbinghaus::IDC_RESET);
    ASSERT_TRUE(PressOk());
    m_sheet->SaveAll();
    EXPECT_EQ(StoredIntervals(), (std::vector<DWORD>{1, 3, 6, 10, 15, 25}));
}

TEST_F(OptionsTest, NumberEditsAcceptOnlyTheirRange)
{
    // One edit per case, at or just past the ends of its range. Text that is not a plain whole
    // number, such as "", "abc", "-1" or "7.5", gets the general message, while a number outside
    // the range, such as 61 for the display interval, gets the message that names the range.
    struct Case {
        Page page;
        int id;
        const char* text;
        const char* refusal; // nullptr: accepted and saved
    } cases[] = {
        {kPronouncePage, COptPronounce::IDC_REPEAT_TIMES, "0", "Please enter an integer between 1 and 9."},
        {kPronouncePage, COptPronounce::IDC_REPEAT_TIMES, "10", "Please enter an integer between 1 and 9."},
        {kPronouncePage, COptPronounce::IDC_REPEAT_TIMES, "1", nullptr},
        {kPronouncePage, COptPronounce::IDC_REPEAT_TIMES, "9", nullptr},
        {kPronouncePage, COptPronounce::IDC_REPEAT_INTERVAL, "10000", "Please enter an integer between 0 and 9999."},
        {kPronouncePage, COptPronounce::IDC_REPEAT_INTERVAL, "0", nullptr},
        {kPronouncePage, COptPronounce::IDC_REPEAT_INTERVAL, "9999", nullptr},
        {kPronouncePage, COptPronounce::IDC_REPEAT_INTERVAL, "abc", "Please enter a positive integer."},
        {kPronouncePage, COptPronounce::IDC_REPEAT_INTERVAL, "-1", "Please enter a positive integer."},
        {kTimeIntervalPage, CTimeInterval::IDC_LEARN, "0", "Please enter an integer between 1 and 60."},
        {kTimeIntervalPage, CTimeInterval::IDC_LEARN, "61", "Please enter an integer between 1 and 60."},
        {kTimeIntervalPage, CTimeInterval::IDC_LEARN, "1", nullptr},
        {kTimeIntervalPage, CTimeInterval::IDC_LEARN, "", "Please enter a positive integer."},
        {kEbbinghausPage, kIntervalIds[0], "100", "Please enter an integer between 0 and 99."},
        {kEbbinghausPage, kIntervalIds[5], "99", nullptr},
        {kEbbinghausPage, kIntervalIds[3], "0", nullptr},
        {kEbbinghausPage, kIntervalIds[4], "7.5", "Please enter a positive integer."},
    };
    WriteRoot(StoredOptions());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edit " << c.id << " \"" << c.text << '"');
        // Clearing the recorder for each case makes the count of 1 and Boxes()[0] refer to this
        // case alone.
        m_boxes.Clear();
        Open();
        Select(c.page);
        Type(c.id, c.text);
        const bool ended = PressOk();
        if (c.refusal) {
            EXPECT_FALSE(ended);
            EXPECT_TRUE(m_sheet->IsShown());
            EXPECT_EQ(Selection(), int(c.page));
            ASSERT_EQ(m_boxes.Count(), 1u);
            EXPECT_EQ(m_boxes.LastText(), c.refusal);
            EXPECT_EQ(m_boxes.Boxes()[0].style, unsigned(msgbox::OK | msgbox::IconWarning));
            EXPECT_TRUE(HoldsFocus(Edit(m_sheet.get(), c.id)));
            // The refused sheet stays open and nothing was saved, so the store needs no reset; the
            // next Open replaces the sheet.
            continue;
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(m_boxes.Count(), 0u);
        m_sheet->SaveAll();
        // A new sheet reads the settings again, so "9999" has to survive both the saving and the
        // loading to be shown here.
        m_sheet = std::make_unique<COptions>(nullptr);
        m_sheet->Show();
        Select(c.page);
        EXPECT_EQ(Text(c.id), c.text);
        m_sheet.reset();
        // An accepted case has changed the store, so the known values are put back for the next
        // one.
        WriteRoot(StoredOptions());
    }
}

TEST_F(OptionsTest, OnlyThePageShownIsCheckedOnOk)
{
    // An empty store has a display interval of 0, outside 1 to 60.
    Open();
    Select(kTimeIntervalPage);
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(m_boxes.LastText(), "Please enter an integer between 1 and 60.");
    EXPECT_EQ(Selection(), int(kTimeIntervalPage));

    m_boxes.Clear();
    // The refused sheet was never saved, so this one starts from the same empty store and again
    // shows 0.
    Open();
    Select(kTimeIntervalPage);
    Type(CTimeInterval::IDC_LEARN, "5");
    // Leaving the page hands over the 5. OK is then pressed on the startup page, and SaveAll must
    // still write the 5.
    Select(kStartupPage);
    EXPECT_TRUE(PressOk());
    EXPECT_EQ(m_boxes.Count(), 0u);
    m_sheet->SaveAll();
    EXPECT_EQ(CTimeIntervalSection().ReadDWORD(CTimeIntervalSection::Learn), 5u);
}

TEST_F(OptionsTest, ARefusedValueKeepsTheSheetOnItsPage)
{
    WriteRoot(StoredOptions());
    Open();
    Select(kPronouncePage);
    Type(COptPronounce::IDC_REPEAT_TIMES, "0");
    // The refusal comes from the tab change itself, before OK is involved: the page stays, one
    // message appears and the edit has the focus for correction.
    EXPECT_FALSE(Click(kStartupPage));
    EXPECT_EQ(Selection(), int(kPronouncePage));
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Please enter an integer between 1 and 9.");
    EXPECT_TRUE(HoldsFocus(Edit(m_sheet.get(), COptPronounce::IDC_REPEAT_TIMES)));

    Type(COptPronounce::IDC_REPEAT_TIMES, "4");
    EXPECT_TRUE(Click(kStartupPage));
    EXPECT_EQ(Selection(), int(kStartupPage));
    // Still 1, the box from the first attempt: the accepted change adds none.
    EXPECT_EQ(m_boxes.Count(), 1u);
    // The page that was left keeps what it read back, and saves it from another page.
    ASSERT_TRUE(PressOk());
    m_sheet->SaveAll();
    EXPECT_EQ(CPronounceSection().ReadDWORD(CPronounceSection::RepeatTimes), 4u);
}

TEST_F(OptionsTest, RunsModallyUntilTheShownPageIsValid)
{
    // This sheet is a local object and not m_sheet, so the fixture's Select, Type and PressOk
    // cannot be used on it.
    COptions sheet(nullptr);
    const int result = RunModal(sheet, [&] {
        sheet.GetBookCtrl()->SetSelection(kTimeIntervalPage);
        // The store is empty, so the page shows 0 and this first OK is refused: the sheet stays
        // modal. The second OK, with 12 entered, ends the modal loop, which leaves exactly one
        // message box.
        Press(&sheet, wxID_OK);
        EXPECT_TRUE(sheet.IsModal());
        Edit(&sheet, CTimeInterval::IDC_LEARN)->ChangeValue("12");
        Press(&sheet, wxID_OK);
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_TRUE(sheet.SaveAll());
    EXPECT_EQ(CTimeIntervalSection().ReadDWORD(CTimeIntervalSection::Learn), 12u);
}

namespace {

// Wraps the text in single quotes, inside which the shell takes each character literally. A single
// quote cannot stand there, so it closes the string, adds an escaped quote and opens it again:
// it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

TEST_F(OptionsTest, TheFirstSettingsOfTheRunCommandPassEveryPageAsTheyStand)
{
    // The folder name holds both kinds of quotes, spaces and a backslash, so the path has to pass
    // the shell and the settings file's own escaping unchanged to equal data.string() below.
    const std::filesystem::path data = m_config.SettingsFile().parent_path() / "it's \"sample\" \\ data";
    // LW_SCRIPTS_DIR must be a string literal, because it is joined to the script name by placing
    // the two side by side.
    const std::string command = "bash " + ShellQuoted(LW_SCRIPTS_DIR "/write-settings.sh") + " " +
                                ShellQuoted(data.string()) + " " + ShellQuoted(m_config.SettingsFile().string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The script writes the settings file from another process, so the root is reset before
    // anything is read from it.
    CRegistrySection::ResetRoot();
    EXPECT_EQ(CApplicationSection().ReadString(CApplicationSection::ApplicationPath), data.string());

    Open();
    for (Page page : {kEbbinghausPage, kTimeIntervalPage, kPronouncePage, kStartupPage}) {
        Select(page);
        // Validate is called on each page directly, since OK checks only the page that is shown.
        EXPECT_TRUE(Book()->GetPage(page)->Validate()) << page;
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
    const char* intervals[] = {"1", "3", "6", "10", "15", "25"};
    Select(kEbbinghausPage);
    for (int i = 0; i < CEbbinghaus::kIntervals; ++i)
        EXPECT_EQ(Text(kIntervalIds[i]), intervals[i]) << i;
    Select(kTimeIntervalPage);
    EXPECT_EQ(Text(CTimeInterval::IDC_LEARN), "10");
    Select(kPronouncePage);
    EXPECT_EQ(Text(COptPronounce::IDC_REPEAT_TIMES), "1");
    EXPECT_EQ(Text(COptPronounce::IDC_REPEAT_INTERVAL), "500");
    EXPECT_TRUE(PressOk());

    // Every question source is chosen, so no sample question is hidden.
    CPaperTestFilterSection sources;
    for (size_t i = 0; i < CPaperTestFilterSection::SourceNames().size(); ++i)
        EXPECT_TRUE(sources.IsSourceIncluded(int(i))) << CPaperTestFilterSection::SourceNames()[i];
    // With all sources included there is nothing to exclude, so the clause is empty.
    EXPECT_EQ(sources.BuildExclusionClause(), "");
}

TEST_F(OptionsTest, StockButtonsSpeakTheLanguageOfTheStringTable)
{
    // English comes last so that the string table is left in English for later tests; the loop has
    // no ASSERT that could end it early.
    const struct {
        strings::Language language;
        const char* ok;
        const char* cancel;
    } cases[] = {{strings::Language::Chinese, "确认(&O)", "取消(&C)"}, {strings::Language::English, "&OK", "&Cancel"}};
    for (const auto& c : cases) {
        strings::SetLanguage(c.language);
        // The translations are applied before Open, because the stock buttons take their labels
        // when the sheet is built.
        EXPECT_TRUE(WxTranslations::Apply(c.language)) << "wx3.2-i18n holds wx's own texts";
        Open();
        EXPECT_EQ(wxWindow::FindWindowById(wxID_OK, m_sheet.get())->GetLabel(), wxString::FromUTF8(c.ok));
        EXPECT_EQ(wxWindow::FindWindowById(wxID_CANCEL, m_sheet.get())->GetLabel(), wxString::FromUTF8(c.cancel));
    }
}

namespace {

// The middle of a page's tab on the screen.
wxPoint TabCentre(wxBookCtrlBase* book, size_t page)
{
    GtkNotebook* notebook = GTK_NOTEBOOK(book->GetHandle());
    GtkWidget* label = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, gint(page)));
    GtkAllocation area;
    gtk_widget_get_allocation(label, &area);
    gint x = 0, y = 0;
    // A label has no window of its own, so its allocation is relative to the window it is drawn
    // in, and that window's origin must be added. With the origin at 300,200 and an 80 by 20 label
    // at 40,10, the middle is 380,220.
    gdk_window_get_origin(gtk_widget_get_window(label), &x, &y);
    return {x + area.x + area.width / 2, y + area.y + area.height / 2};
}

} // namespace

TEST_F(OptionsTest, AClickOnAnotherTabKeepsARefusedValueOnItsPage)
{
    test::WindowManager desktop;
    ASSERT_TRUE(desktop.IsRunning());
    WriteRoot(StoredOptions());
    Open();
    m_sheet->Raise();
    Select(kPronouncePage);
    wxTextCtrl* repeat = Edit(m_sheet.get(), COptPronounce::IDC_REPEAT_TIMES);
    Type(COptPronounce::IDC_REPEAT_TIMES, "0");
    // The user clicks into the edit first, which also makes the sheet the active window.
    ASSERT_TRUE(test::PumpUntil([&] { return m_sheet->IsShownOnScreen() && repeat->IsShownOnScreen(); }, 5000));
    ASSERT_TRUE(test::WindowManager::ClickMiddle(repeat));
    ASSERT_TRUE(test::PumpUntil([&] { return HoldsFocus(repeat); }, 10000));
    GtkNotebook* notebook = GTK_NOTEBOOK(Book()->GetHandle());
    // The position is taken once and used for both clicks, so the sheet must not move in between.
    const wxPoint tab = TabCentre(Book(), kStartupPage);

    ASSERT_TRUE(test::WindowManager::Click(tab.x, tab.y));
    ASSERT_TRUE(test::PumpUntil([&] { return m_boxes.Count() > 0; }, 10000)) << "the click reached the tab";
    // Waits on after the first message, so that a second one for the same click would still be
    // counted.
    test::PumpFor(300);
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Please enter an integer between 1 and 9.");
    EXPECT_EQ(Selection(), int(kPronouncePage));
    // GTK's own page is checked beside the book's selection, because the notebook could show
    // another page while wx still reports the old one.
    EXPECT_EQ(gtk_notebook_get_current_page(notebook), gint(kPronouncePage)) << "the page shown on the screen";
    EXPECT_TRUE(HoldsFocus(repeat));

    // OK refuses the same value, and nothing reaches the settings.
    EXPECT_FALSE(PressOk());
    // One box from the tab click and one from OK; the stored value is still the 3 from
    // StoredOptions.
    EXPECT_EQ(m_boxes.Count(), 2u);
    EXPECT_EQ(CPronounceSection().ReadDWORD(CPronounceSection::RepeatTimes), 3u);

    Type(COptPronounce::IDC_REPEAT_TIMES, "4");
    ASSERT_TRUE(test::WindowManager::Click(tab.x, tab.y));
    // The same click now goes through, as 4 is in range, and the count of boxes stays at 2.
    EXPECT_TRUE(test::PumpUntil([&] { return Selection() == int(kStartupPage); }, 10000));
    EXPECT_EQ(m_boxes.Count(), 2u);
    ASSERT_TRUE(PressOk());
    m_sheet->SaveAll();
    EXPECT_EQ(CPronounceSection().ReadDWORD(CPronounceSection::RepeatTimes), 4u);
}
