/*
 * Drives the dialog that sets a book's difficulty level, from opening it to the message box and
 * the stored values. Each modal test gives the dialog a label, a table and a connection, then
 * chooses a level and presses a button from inside the modal loop. Afterwards it compares the
 * dialog's result, the boxes recorded in m_boxes and the Difficulty column of "Kestrone". Every
 * word starts at level 1, so both a wrong write and a missed one show up.
 */
#include "study/books/CBookDifficultyDlg.h"

#include "platform/text/StringTable.h"

#include "BooksDialogFixture.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

class BookDifficultyDlgTest : public BooksDialogTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, because AddBook and SetAll work on the database it
        // opens.
        BooksDialogTest::SetUp();
        AddBook("Basic", "Core words", {"abandon", "laconic", "o'clock", "zzz"});
        // Words start at 1 rather than 0, so that choosing level 0 also makes a visible change.
        SetAll("Difficulty", 1);
    }

    /// What book management does: the book's label, its view and its own connection.
    std::unique_ptr<CBookDifficultyDlg> MakeDialog(const std::string& label = "Basic(Core words)",
                                                   const std::string& table = "V_Basic")
    {
        auto dialog = std::make_unique<CBookDifficultyDlg>(nullptr);
        dialog->SetBookLabel(label);
        dialog->SetBookTable(table);
        dialog->SetConnection(m_db);
        return dialog;
    }
    static wxChoice* Levels(wxWindow* dialog) { return Find<wxChoice>(dialog, CBookDifficultyDlg::IDC_DIFFICULTY); }

    // Words outside the list must still have the starting level 1. An empty list therefore checks
    // that nothing was written, whatever level is passed.
    void ExpectDifficulties(const std::vector<std::string>& words, long long level)
    {
        for (const auto& [word, difficulty] : Column("Difficulty")) {
            const bool inBook = std::find(words.begin(), words.end(), word) != words.end();
            EXPECT_EQ(difficulty, inBook ? level : 1) << word;
        }
    }
};

TEST_F(BookDifficultyDlgTest, OpensWithTheBookAndNoLevelChosen)
{
    // GetLabelText drops mnemonic marks, so the "&" comes back only if the dialog escaped it when
    // setting the label.
    auto dialog = MakeDialog("A&B(100% \"x\")");
    RunModal(*dialog, [&] {
        EXPECT_EQ(Find<wxStaticText>(dialog.get(), CBookDifficultyDlg::IDC_BOOK_LABEL)->GetLabelText(),
                  "A&B(100% \"x\")");
        EXPECT_EQ(Levels(dialog.get())->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(Levels(dialog.get())->GetCount(), 6u);
        for (unsigned level = 0; level < 6; ++level)
            EXPECT_EQ(Levels(dialog.get())->GetString(level), wxString::Format("%u", level));
    });
    // -1 stands for no choice. The list holds 0 to 5 in order, so a selected index is also the
    // level.
    EXPECT_EQ(dialog->GetLevel(), -1);
}

TEST_F(BookDifficultyDlgTest, OkSetsTheLevelOfEveryWordOfTheBookAndReportsTheCount)
{
    struct Case {
        const char* label;
        const char* table;
        int level;
        // Left empty for the book with all words; the check below then expects the new level on
        // every word instead of calling ExpectDifficulties.
        std::vector<std::string> words;
        const char* report;
    } cases[] = {
        {"Basic(Core words)", "V_Basic", 3, {"abandon", "laconic", "o'clock"},
         "All 3 words in book Basic(Core words) have difficulty level set to 3."},
        {"Basic(Core words)", "V_Basic", 0, {"abandon", "laconic", "o'clock"},
         "All 3 words in book Basic(Core words) have difficulty level set to 0."},
        {"All(All words)", "Kestrone", 5, {}, "All 16 words in book All(All words) have difficulty level set to 5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        SetAll("Difficulty", 1);
        // Boxes pile up over the cases, and the count of exactly one below is meant for this case
        // alone.
        m_boxes.Clear();
        auto dialog = MakeDialog(c.label, c.table);
        const int result = RunModal(*dialog, [&] {
            Levels(dialog.get())->SetSelection(c.level);
            Press(dialog.get(), wxID_OK);
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog->GetLevel(), c.level);
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.LastText(), c.report);
        if (c.words.empty()) {
            for (const auto& [word, difficulty] : Column("Difficulty"))
                EXPECT_EQ(difficulty, c.level) << word;
        } else {
            ExpectDifficulties(c.words, c.level);
        }
    }
}

TEST_F(BookDifficultyDlgTest, TheReportOrdersItsValuesForTheLanguage)
{
    strings::SetLanguage(strings::Language::Chinese);
    auto dialog = MakeDialog("基础(核心)");
    RunModal(*dialog, [&] {
        Levels(dialog.get())->SetSelection(2);
        Press(dialog.get(), wxID_OK);
    });
    // The language is shared by all tests, so it is set back before the check. The report was
    // already made in Chinese while the dialog ran.
    strings::SetLanguage(strings::Language::English);
    EXPECT_EQ(m_boxes.LastText(), "词汇书基础(核心)中的全部3个单词的难度级别已设为2。");
}

TEST_F(BookDifficultyDlgTest, MissingChoicesAndFailuresKeepTheDialogOpenAndChangeNothing)
{
    // The level is asked for before the table, so an empty table with no level gives the message
    // about the level. The last two tables pass both checks and fail only in the database, which
    // has no table of either name.
    struct Case {
        const char* table;
        int level;
        const char* box; // the start of the one box shown
    } cases[] = {
        {"V_Basic", -1, "Please select one difficulty level."},
        {"", -1, "Please select one difficulty level."},
        {"", 4, "Invalid book name!"},
        {"V_Gone", 4, "COM error message."},
        {"V_Basic\" WHERE 1; --", 4, "COM error message."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        m_boxes.Clear();
        auto dialog = MakeDialog("Basic(Core words)", c.table);
        test::ExpectOkRefused(*dialog, [&] {
            // With -1 the list is left untouched, as a user would leave it who presses OK straight
            // away.
            if (c.level >= 0)
                Levels(dialog.get())->SetSelection(c.level);
        });
        ASSERT_EQ(m_boxes.Count(), 1u);
        // rfind with position 0 matches only at the start, so this tests a prefix; the details
        // that follow a COM error message are left open.
        EXPECT_EQ(m_boxes.LastText().rfind(c.box, 0), 0u) << m_boxes.LastText();
        ExpectDifficulties({}, 1);
    }
}

TEST_F(BookDifficultyDlgTest, CancelWritesNothing)
{
    // Besides the words, the saved settings must be the same after Cancel.
    const std::string settings = RootText();
    auto dialog = MakeDialog();
    const int result = RunModal(*dialog, [&] {
        Levels(dialog.get())->SetSelection(5);
        Press(dialog.get(), wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    ExpectDifficulties({}, 1);
    EXPECT_EQ(RootText(), settings);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(BookDifficultyDlgTest, TextsInBothLanguages)
{
    struct Case {
        strings::Language language;
        const char* caption;
        const char* ok;
        const char* cancel;
    } cases[] = {
        {strings::Language::English, "Book Difficulty Level Setting", "OK", "Cancel"},
        {strings::Language::Chinese, "词汇书难度级别设置", "确定", "取消"},
    };
    for (const Case& c : cases) {
        strings::SetLanguage(c.language);
        CBookDifficultyDlg dialog(nullptr);
        // Setting English back before the texts are read shows that the dialog takes them when it
        // is constructed, not when they are asked for.
        strings::SetLanguage(strings::Language::English);
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8(c.caption));
        EXPECT_EQ(Find<wxButton>(&dialog, wxID_OK)->GetLabel(), wxString::FromUTF8(c.ok));
        EXPECT_EQ(Find<wxButton>(&dialog, wxID_CANCEL)->GetLabel(), wxString::FromUTF8(c.cancel));
    }
}
