/*
 * Runs the book-choosing dialog against a test database and checks what it lists, what it
 * preselects and what it hands back. A test usually writes the stored current book into the
 * settings root, builds a dialog that gets the connection and that stored name as its preset
 * result, and then runs it modally with a callback that reads or presses controls while it is
 * open. The preset has to go in before the modal run, because the opening selection is derived
 * from it. Message boxes end up in m_boxes, so a refusal or a read error is seen as a count and a
 * text.
 */
#include "study/books/CSelectBookDlg.h"

#include "foundation/settings/CCurrentSection.h"
#include "platform/text/StringTable.h"

#include "BooksDialogFixture.h"

#include <wx/button.h>
#include <wx/listbox.h>

namespace {

// The name is pasted into the quoted value as it is, so a caller must escape quotes itself: Mark's
// "best" has to come in as Mark's \"best\" with the backslashes in the string.
std::string CurrentBookSetting(const std::string& book)
{
    return "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Current]\n\"Current Book\"=\"" + book + "\"\n";
}

// Converts to UTF-8 so that the Chinese entries compare equal to the literals in the tests.
std::vector<std::string> Entries(wxListBox* list)
{
    std::vector<std::string> entries;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        entries.push_back(list->GetString(i).ToStdString(wxConvUTF8));
    return entries;
}

} // namespace

class SelectBookDlgTest : public BooksDialogTest {
protected:
    void SetUp() override
    {
        BooksDialogTest::SetUp();
        // The names are picked to be awkward: one has parentheses of its own, like those the list
        // puts around the description, one has quotes and an apostrophe, and one is not ASCII.
        AddBook("GRE (2004)", "Old list", {"abandon"});
        AddBook("Mark's \"best\"", "o'clock", {"abase"});
        AddBook("新词汇", "常用 (核心)", {"abate"});
    }
    void TearDown() override
    {
        // The runner is static and would outlive the test. One test sets a lambda that refers to
        // its local variables, so it has to be dropped here.
        CSelectBookDlg::SetBookManagementRunner({});
        BooksDialogTest::TearDown();
    }

    /// What the study session does: preset the stored current book, run, read the result.
    std::unique_ptr<CSelectBookDlg> MakeDialog()
    {
        auto dialog = std::make_unique<CSelectBookDlg>(nullptr);
        dialog->SetConnection(m_db);
        dialog->SetResult(CCurrentSection().ReadString(CCurrentSection::CurrentBook));
        return dialog;
    }
    wxListBox* List(CSelectBookDlg& dialog) { return Find<wxListBox>(&dialog, CSelectBookDlg::IDC_BOOK_LIST); }
};

TEST_F(SelectBookDlgTest, OpensWithTheBooksAndTheStoredCurrentBookSelected)
{
    // An entry is the book's name followed by its description in parentheses. "All" and "NewWord"
    // are not among the books added in SetUp.
    const std::vector<std::string> entries = {"All (All words)", "GRE (2004) (Old list)", "Mark's \"best\" (o'clock)",
                                              "NewWord (New words)", "新词汇 (常用 (核心))"};
    // The second member is the list index expected to be selected. "GRE" is only the beginning of
    // "GRE (2004)" and selects nothing, so the whole name has to match; an empty or unknown name
    // selects nothing either.
    struct Case {
        const char* current;
        int selected;
    } cases[] = {{"All", 0},  {"GRE (2004)", 1}, {"Mark's \\\"best\\\"", 2}, {"新词汇", 4},
                 {"", wxNOT_FOUND}, {"Gone", wxNOT_FOUND}, {"GRE", wxNOT_FOUND}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        WriteDataRoot(CurrentBookSetting(c.current));
        auto dialog = MakeDialog();
        RunModal(*dialog, [&] {
            EXPECT_EQ(Entries(List(*dialog)), entries);
            EXPECT_EQ(List(*dialog)->GetSelection(), c.selected);
        });
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(SelectBookDlgTest, OkGivesTheWholeNameOfTheChosenBook)
{
    for (const std::string name : {"All", "GRE (2004)", "Mark's \"best\"", "新词汇"}) {
        SCOPED_TRACE(name);
        // "NewWord" is none of the names tried, so a dialog that merely returned its preset would
        // fail.
        WriteDataRoot(CurrentBookSetting("NewWord"));
        const std::string before = RootText();
        auto dialog = MakeDialog();
        const int result = RunModal(*dialog, [&] {
            const std::vector<std::string> entries = Entries(List(*dialog));
            // Looks for the name plus the opening of the description: "GRE (2004)" is searched as
            // "GRE (2004) (" and finds "GRE (2004) (Old list)".
            const auto entry = std::find_if(entries.begin(), entries.end(), [&](const std::string& e) {
                return e.rfind(name + " (", 0) == 0;
            });
            ASSERT_NE(entry, entries.end());
            List(*dialog)->SetSelection(int(entry - entries.begin()));
            Press(dialog.get(), wxID_OK);
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog->GetResult(), name);
        EXPECT_EQ(RootText(), before) << "the caller stores the book, not the dialog";
    }
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(SelectBookDlgTest, OkWithoutAChoiceIsRefusedAndTheDialogStaysOpen)
{
    // No book is called "Gone", so the dialog opens without a selection and Ok has nothing to
    // take.
    WriteDataRoot(CurrentBookSetting("Gone"));
    auto dialog = MakeDialog();
    test::ExpectOkRefused(*dialog);
    // A refused Ok leaves the preset result untouched.
    EXPECT_EQ(dialog->GetResult(), "Gone");
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Invalid book name.");
    EXPECT_EQ(m_boxes.Boxes()[0].style, unsigned(msgbox::OK));
}

TEST_F(SelectBookDlgTest, CancelKeepsThePresetEvenAfterAChoice)
{
    WriteDataRoot(CurrentBookSetting("All"));
    const std::string before = RootText();
    auto dialog = MakeDialog();
    const int result = RunModal(*dialog, [&] {
        // Entry 3 is "NewWord", which differs from the preset "All", so a choice leaking through
        // Cancel would show in the result.
        List(*dialog)->SetSelection(3);
        Press(dialog.get(), wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(dialog->GetResult(), "All");
    EXPECT_EQ(RootText(), before);
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(SelectBookDlgTest, AnEmptyBooksTableGivesAnEmptyListAndOkIsRefused)
{
    // The list becomes completely empty, so "All" too is a row of this table and not an entry the
    // dialog adds by itself.
    m_db->Execute("DELETE FROM \"Books\"");
    auto dialog = MakeDialog();
    const int result = RunModal(*dialog, [&] {
        EXPECT_EQ(List(*dialog)->GetCount(), 0u);
        Press(dialog.get(), wxID_OK);
    });
    EXPECT_EQ(result, wxID_ABORT) << "still open after Ok";
    ASSERT_EQ(m_boxes.Count(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Invalid book name.");
}

TEST_F(SelectBookDlgTest, AListThatCannotBeReadShowsTheComErrorBox)
{
    // The table is renamed only in the first pass. The second pass fails earlier, for want of a
    // connection, so the missing table does not matter there.
    for (bool withConnection : {true, false}) {
        SCOPED_TRACE(withConnection);
        m_boxes.Clear();
        if (withConnection)
            m_db->Execute("ALTER TABLE \"Books\" RENAME TO \"Shelves\"");
        CSelectBookDlg dialog(nullptr);
        dialog.SetConnection(withConnection ? m_db : nullptr);
        RunModal(dialog, [&] { EXPECT_EQ(List(dialog)->GetCount(), 0u); });
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.LastText().rfind("COM error message.", 0), 0u) << m_boxes.LastText();
    }
}

TEST_F(SelectBookDlgTest, BookManagementRunsOwnedByTheDialogAndTheListIsNotFilledAgain)
{
    {
        // This dialog is built while no runner is set; its own scope ends it before the runner is
        // installed below.
        CSelectBookDlg dialog(nullptr);
        EXPECT_FALSE(Find<wxButton>(&dialog, CSelectBookDlg::IDC_BOOK_MANAGEMENT)->IsEnabled())
            << "nothing to run yet";
    }
    wxWindow* owner = nullptr;
    // Adding a book from inside the runner makes a refill visible: the list would grow from 5
    // entries to 6.
    CSelectBookDlg::SetBookManagementRunner([&](wxWindow* window) {
        owner = window;
        AddBook("Added", "meanwhile", {});
    });
    auto dialog = MakeDialog();
    RunModal(*dialog, [&] {
        EXPECT_TRUE(Find<wxButton>(dialog.get(), CSelectBookDlg::IDC_BOOK_MANAGEMENT)->IsEnabled());
        Press(dialog.get(), CSelectBookDlg::IDC_BOOK_MANAGEMENT);
        EXPECT_EQ(List(*dialog)->GetCount(), 5u);
    });
    EXPECT_EQ(owner, dialog.get());
}

TEST_F(SelectBookDlgTest, TextsInBothLanguages)
{
    struct Case {
        strings::Language language;
        const char* caption;
        const char* ok;
        const char* cancel;
        const char* management;
    } cases[] = {
        {strings::Language::English, "Select Book", "Ok", "Cancel", "Book Management..."},
        {strings::Language::Chinese, "选择词汇书", "确定", "取消", "词汇书管理..."},
    };
    for (const Case& c : cases) {
        strings::SetLanguage(c.language);
        CSelectBookDlg dialog(nullptr);
        // English comes back before the texts are read, so the labels checked below must have been
        // fixed when the dialog was constructed. It also keeps the global language from leaking
        // into other tests.
        strings::SetLanguage(strings::Language::English);
        EXPECT_EQ(dialog.GetTitle(), wxString::FromUTF8(c.caption));
        EXPECT_EQ(Find<wxButton>(&dialog, wxID_OK)->GetLabel(), wxString::FromUTF8(c.ok));
        EXPECT_EQ(Find<wxButton>(&dialog, wxID_CANCEL)->GetLabel(), wxString::FromUTF8(c.cancel));
        EXPECT_EQ(Find<wxButton>(&dialog, CSelectBookDlg::IDC_BOOK_MANAGEMENT)->GetLabel(),
                  wxString::FromUTF8(c.management));
    }
}
