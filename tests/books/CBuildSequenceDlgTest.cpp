/*
 * Drives the dialog that gives the words of a book new random keys in the ReverseNo column of
 * "Kestrone". The fixture opens the book's view and notes its words in order, and the dialog works
 * on a clone of that record set. Keys depend on a seed from the clock and on the order of the
 * words, so the tests repeat the calculation with RandomKeys. The start value 99999 lies above any
 * key the build can give and marks words that were not written.
 */
#include "study/books/CBuildSequenceDlg.h"

#include "platform/recordset/Field.h"
#include "platform/recordset/Recordset.h"
#include "platform/text/StringTable.h"
#include "study/books/RandomKeys.h"

#include "BooksDialogFixture.h"

#include <ctime>

#include <wx/button.h>
#include <wx/app.h>
#include <wx/gauge.h>

class BuildSequenceDlgTest : public BooksDialogTest {
protected:
    void SetUp() override
    {
        BooksDialogTest::SetUp();
        // "zzz" is not in "Kestrone", so the view shows four of these five words.
        AddBook("Basic", "Core words", {"abandon", "laconic", "o'clock", "naïve", "zzz"});
        SetAll("ReverseNo", 99999);
        m_list = ado::Recordset::Create();
        m_list->Open("SELECT * FROM \"V_Basic\"", m_db);
        for (m_list->MoveFirst(); !m_list->IsEOF(); m_list->MoveNext())
            m_words.push_back(m_list->GetField("Word").Value().ToString());
        // The loop above left the record set at its end; the clones are made from it once it is
        // back on the first row.
        m_list->MoveFirst();
    }

    /// What the word list does: the book's name and a clone of its open record set.
    std::unique_ptr<CBuildSequenceDlg> MakeDialog(bool withRows = true)
    {
        auto dialog = std::make_unique<CBuildSequenceDlg>(nullptr);
        dialog->SetBookName("Basic");
        if (withRows)
            dialog->SetRecordset(m_list->Clone());
        return dialog;
    }

    /// Whether the book's keys are those of a seed taken from the clock between the two times.
    bool KeysFromSeedBetween(std::time_t from, std::time_t to)
    {
        const auto keys = Column("ReverseNo");
        // The exact second in which the dialog read the clock is unknown, so every second in the
        // range is tried with a new generator.
        for (std::time_t seed = from; seed <= to; ++seed) {
            books::RandomKeys generator{std::uint32_t(seed)};
            bool same = true;
            // Must follow the list's order, since the build draws one number per word in that
            // order. With 4 words a drawn number of 10 gives key 2, and two words may get the same
            // key. After a mismatch no more numbers are drawn, which does no harm because this
            // seed has already failed.
            for (const std::string& word : m_words)
                same = same && keys.at(word) == generator.Next() % long(m_words.size());
            if (same)
                return true;
        }
        return false;
    }
    void ExpectUntouched()
    {
        for (const auto& [word, key] : Column("ReverseNo"))
            EXPECT_EQ(key, 99999) << word;
    }

    ado::RecordsetPtr m_list;
    std::vector<std::string> m_words;
};

TEST_F(BuildSequenceDlgTest, BuildGivesEveryWordOfTheBookANewKeyAndReports)
{
    ASSERT_EQ(m_words.size(), 4u);
    auto dialog = MakeDialog();
    int gauge = -1;
    const std::time_t before = std::time(nullptr);
    const int result = RunModal(*dialog, [&] {
        EXPECT_EQ(Find<wxGauge>(dialog.get(), CBuildSequenceDlg::IDC_PROGRESS)->GetRange(), 100);
        Press(dialog.get(), wxID_OK);
        // Read before the modal loop ends. With three of four words done the gauge stands at 3 *
        // 100 / 4 = 75, and it is not moved to 100 after the last word.
        gauge = Find<wxGauge>(dialog.get(), CBuildSequenceDlg::IDC_PROGRESS)->GetValue();
    });
    // The two clock readings enclose the build, so the seed must lie between them.
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(gauge, 75) << "the share done before the last word";
    EXPECT_TRUE(KeysFromSeedBetween(before, after));
    for (const auto& [word, key] : Column("ReverseNo")) {
        const bool inBook = std::find(m_words.begin(), m_words.end(), word) != m_words.end();
        if (inBook)
            EXPECT_LT(key, 4) << word;
        else
            EXPECT_EQ(key, 99999) << word;
    }
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Building random sequence for book Basic of 4 words completed.\n");
    EXPECT_EQ(m_boxes.Boxes()[0].style, unsigned(msgbox::OK | msgbox::IconInformation));
}

TEST_F(BuildSequenceDlgTest, BuildWithoutRowsDoesNothingAndStaysOpen)
{
    auto dialog = MakeDialog(false);
    test::ExpectOkRefused(*dialog);
    EXPECT_EQ(m_boxes.Count(), 0u);
    ExpectUntouched();
}

TEST_F(BuildSequenceDlgTest, AnEmptyBookReportsNoWords)
{
    // The book's single word is not in "Kestrone", so its view has no rows. This still counts as a
    // finished build, unlike having no record set at all.
    AddBook("Empty", "", {"zzz"});
    auto rows = ado::Recordset::Create();
    rows->Open("SELECT * FROM \"V_Empty\"", m_db);
    CBuildSequenceDlg dialog(nullptr);
    dialog.SetBookName("Empty");
    dialog.SetRecordset(rows->Clone());
    EXPECT_EQ(RunModal(dialog, [&] { Press(&dialog, wxID_OK); }), wxID_OK);
    EXPECT_EQ(m_boxes.LastText(), "Building random sequence for book Empty of 0 words completed.\n");
    ExpectUntouched();
}

TEST_F(BuildSequenceDlgTest, CancelWritesNothing)
{
    const std::string settings = RootText();
    auto dialog = MakeDialog();
    EXPECT_EQ(RunModal(*dialog, [&] { Press(dialog.get(), wxID_CANCEL); }), wxID_CANCEL);
    // Destroys the dialog before the checks, so that anything written on destruction would be
    // noticed too.
    dialog.reset();
    ExpectUntouched();
    EXPECT_EQ(RootText(), settings);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(BuildSequenceDlgTest, AFailureIsReportedAndTheWordsBeforeItKeepTheirKeys)
{
    // The failing word is the third in the list's order.
    std::string literal;
    // Doubles apostrophes for the SQL literal, because the third word may be "o'clock".
    for (char ch : m_words[2])
        literal += ch == '\'' ? std::string("''") : std::string(1, ch);
    // The trigger makes the update of this one word fail with the text "refused", which must reach
    // the message box.
    m_db->Execute("CREATE TRIGGER \"Refuse\" BEFORE UPDATE OF \"ReverseNo\" ON \"Kestrone\" WHEN OLD.\"Word\" = '" +
                  literal + "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto dialog = MakeDialog();
    bool buttonsBack = false;
    test::ExpectOkRefused(*dialog, {}, [&] {
        // Both buttons must be usable after the failure, so that the user can try again or leave.
        buttonsBack = Find<wxButton>(dialog.get(), wxID_OK)->IsEnabled() &&
                      Find<wxButton>(dialog.get(), wxID_CANCEL)->IsEnabled();
    });
    EXPECT_TRUE(buttonsBack);
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("refused"), std::string::npos) << m_boxes.LastText();
    const auto keys = Column("ReverseNo");
    // The two words before the failure have keys below 4, so the build is not undone as a whole.
    // The failing word and the one after it keep the start value.
    EXPECT_LT(keys.at(m_words[0]), 4);
    EXPECT_LT(keys.at(m_words[1]), 4);
    EXPECT_EQ(keys.at(m_words[2]), 99999);
    EXPECT_EQ(keys.at(m_words[3]), 99999);
}

TEST_F(BuildSequenceDlgTest, RunTellsWhetherTheSequenceWasBuilt)
{
    for (int button : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(button);
        bool built = false;
        // Run does not return until its dialog closes, so the button press is queued first and
        // carried out by the dialog's own loop.
        wxTheApp->CallAfter([button] {
            // The dialog Run() made is the active modal window by now.
            wxWindow* dialog = wxGetTopLevelParent(wxWindow::FindWindowById(CBuildSequenceDlg::IDC_PROGRESS));
            ASSERT_NE(dialog, nullptr);
            Press(dialog, button);
            auto* modal = wxDynamicCast(dialog, wxDialog);
            // If the button did not close the dialog, it is ended here; otherwise Run would wait
            // forever and the test would hang instead of failing.
            if (modal && modal->IsModal())
                modal->EndModal(wxID_ABORT);
        });
        built = CBuildSequenceDlg::Run("Basic", m_list->Clone());
        EXPECT_EQ(built, button == wxID_OK);
    }
}

TEST_F(BuildSequenceDlgTest, TextsInBothLanguages)
{
    struct Case {
        strings::Language language;
        const char* caption;
        const char* build;
        const char* cancel;
    } cases[] = {
        {strings::Language::English, "Build Random Sequence", "Build", "Cancel"},
        {strings::Language::Chinese, "建立随机顺序", "建立", "取消"},
    };
    for (const Case& c : cases) {
        strings::SetLanguage(c.language);
        CBuildSequenceDlg dialog(nullptr);
        // As the language is back to English before the checks, the texts must have been set
        // during construction.
        strings::SetLanguage(strings::Language::English);
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8(c.caption));
        EXPECT_EQ(Find<wxButton>(&dialog, wxID_OK)->GetLabel(), wxString::FromUTF8(c.build));
        EXPECT_EQ(Find<wxButton>(&dialog, wxID_CANCEL)->GetLabel(), wxString::FromUTF8(c.cancel));
    }
}
