/*
 * Drives the book management dialog through its controls while it runs modally, then checks the
 * list, the captured message boxes and the database. The steps run as a lambda inside RunModal. A
 * question is answered by queueing m_boxes.Answer before the press that raises it; without that,
 * the box takes its default button, No. Steps for a nested dialog are likewise registered with
 * WhenOpened before the press that opens it. The last test reaches the same dialog from
 * CSelectBookDlg through a registered runner.
 */
#include "study/books/CBookManagementDlg.h"

#include "platform/text/StringTable.h"
#include "study/books/CBookDifficultyDlg.h"

#include "../books/BooksDialogFixture.h"
#include "BookDialogDriver.h"

#include <wx/choice.h>
#include <wx/listctrl.h>

namespace {

class BookManagementDlgTest : public BooksDialogTest {
protected:
    // The base set-up has to run first, since everything after it uses m_db.
    void SetUp() override
    {
        BooksDialogTest::SetUp();
        ASSERT_TRUE(CreateBook("Basic", "Core words", m_db, false));
        m_db->Execute("INSERT INTO \"Basic\" VALUES ('abase'), ('maize')");
        // Zero is a Books row with no table or view created for it, so it is listed like the
        // others but clearing its history fails.
        m_db->Execute("INSERT INTO Books VALUES ('Zero', 'no table', '', ' ')");
        // Every word starts with Studies at 3, so Studied() begins at 16 and falls by one for each
        // word cleared.
        SetAll("Studies", 3);
    }
    static wxListCtrl* List(wxWindow& dialog) { return Find<wxListCtrl>(&dialog, CBookManagementDlg::IDC_BOOK_LIST); }
    static void Select(wxWindow& dialog, const std::string& name)
    {
        wxListCtrl* list = List(dialog);
        const long item = list->FindItem(-1, wxString::FromUTF8(name));
        // A failed assertion returns only from this helper; the calling test carries on without
        // the new selection.
        ASSERT_GE(item, 0) << name;
        list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // Reads the displayed rows as "name|description", in list order.
    static std::vector<std::string> Names(wxWindow& dialog)
    {
        std::vector<std::string> names;
        wxListCtrl* list = List(dialog);
        for (long i = 0; i < list->GetItemCount(); ++i)
            names.push_back((list->GetItemText(i, 0) + "|" + list->GetItemText(i, 1)).ToStdString(wxConvUTF8));
        return names;
    }
    long long Studied() const
    {
        ado::Statement rows = m_db->Prepare("SELECT count(*) FROM Kestrone WHERE Studies = 3");
        rows.Step();
        return rows.Column(0).integer;
    }
};

TEST_F(BookManagementDlgTest, ListsTheBooksInNameOrder)
{
    CBookManagementDlg dialog(nullptr);
    RunModal(dialog, [&] {
        // Basic was added after NewWord but is listed before it, which shows that the order comes
        // from the names and not from insertion.
        EXPECT_EQ(Names(dialog), (std::vector<std::string>{"All|All words", "Basic|Core words", "NewWord|New words",
                                                           "Zero|no table"}));
        Press(&dialog, wxID_OK);
        EXPECT_FALSE(dialog.IsModal());
    });
    EXPECT_EQ(m_boxes.Count(), 0u);
}

TEST_F(BookManagementDlgTest, OperationsWithoutSelectionOnlyReport)
{
    CBookManagementDlg dialog(nullptr);
    RunModal(dialog, [&] {
        for (int id : {CBookManagementDlg::IDC_BOOK_DIFFICULTY, CBookManagementDlg::IDC_CLEAR_HISTORY,
                       CBookManagementDlg::IDC_DELETE_BOOK}) {
            // Emptied for each button, so the count of one below belongs to that press alone.
            m_boxes.Clear();
            Press(&dialog, id);
            ASSERT_EQ(m_boxes.Count(), 1u) << id;
            EXPECT_EQ(m_boxes.LastText(), strings::Load(61263));
        }
        EXPECT_EQ(List(dialog)->GetItemCount(), 4);
    });
    EXPECT_EQ(Studied(), 16);
}

TEST_F(BookManagementDlgTest, DeleteAsksWithNoAsDefaultAndRefusesSystemBooks)
{
    CBookManagementDlg dialog(nullptr);
    RunModal(dialog, [&] {
        // NewWord is a system book, so the delete button answers with a refusal text.
        Select(dialog, "NewWord");
        Press(&dialog, CBookManagementDlg::IDC_DELETE_BOOK);
        EXPECT_EQ(m_boxes.LastText(), strings::Load(61270));

        Select(dialog, "Basic");
        m_boxes.Clear();
        Press(&dialog, CBookManagementDlg::IDC_DELETE_BOOK); // unanswered: the default, No
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_NE(m_boxes.LastText().find("Basic(Core words)"), std::string::npos);
        // DefButton2 makes No the default of a Yes/No box, so confirming by habit doesn't delete a
        // book.
        EXPECT_EQ(m_boxes.Boxes()[0].style, unsigned(msgbox::YesNo | msgbox::DefButton2 | msgbox::IconQuestion));
        EXPECT_EQ(List(dialog)->GetItemCount(), 4);

        // The box opens and closes within Press, so the answer has to be queued first.
        m_boxes.Answer(msgbox::IdYes);
        Press(&dialog, CBookManagementDlg::IDC_DELETE_BOOK);
        EXPECT_EQ(Names(dialog), (std::vector<std::string>{"All|All words", "NewWord|New words", "Zero|no table"}));
    });
    ado::Statement gone = m_db->Prepare("SELECT count(*) FROM sqlite_master WHERE name IN ('Basic', 'V_Basic')");
    gone.Step();
    EXPECT_EQ(gone.Column(0).integer, 0);
    // Deleting the book leaves the study counts of abase and maize in Kestrone, so all 16 words
    // still count.
    EXPECT_EQ(Studied(), 16);
}

TEST_F(BookManagementDlgTest, ClearStudyHistoryAsksThenReportsTheCount)
{
    CBookManagementDlg dialog(nullptr);
    RunModal(dialog, [&] {
        Select(dialog, "Basic");
        Press(&dialog, CBookManagementDlg::IDC_CLEAR_HISTORY); // No
        // Clearing also defaults to No, but its question carries no icon, unlike the one for
        // deleting.
        EXPECT_EQ(m_boxes.Boxes().back().style, unsigned(msgbox::YesNo | msgbox::DefButton2));
        EXPECT_EQ(Studied(), 16);

        m_boxes.Answer(msgbox::IdYes);
        Press(&dialog, CBookManagementDlg::IDC_CLEAR_HISTORY);
        EXPECT_EQ(m_boxes.LastText(), "All study history in book Basic(Core words) of 2 words have been cleared.");
        // Basic holds abase and maize, so 16 less 2 words keep their Studies value of 3.
        EXPECT_EQ(Studied(), 14);

        // Even after Yes, a book without a view gives the failure text instead of a count, and no
        // further word loses its history.
        Select(dialog, "Zero");
        m_boxes.Answer(msgbox::IdYes);
        Press(&dialog, CBookManagementDlg::IDC_CLEAR_HISTORY);
        EXPECT_EQ(m_boxes.LastText(), strings::Load(1310));
    });
    EXPECT_EQ(Studied(), 14);
}

TEST_F(BookManagementDlgTest, DifficultyRunsTheBookDifficultyDialogOnTheSelectedBook)
{
    CBookManagementDlg dialog(nullptr);
    bool seen = false;
    RunModal(dialog, [&] {
        Select(dialog, "Basic");
        // Press doesn't return until the nested dialog has closed, so its steps must be registered
        // beforehand. The seen flag proves that they ran.
        test::WhenOpened<CBookDifficultyDlg>(
            [&](CBookDifficultyDlg& difficulty) {
                Find<wxChoice>(&difficulty, CBookDifficultyDlg::IDC_DIFFICULTY)->SetSelection(4);
                Press(&difficulty, wxID_OK);
            },
            &seen);
        Press(&dialog, CBookManagementDlg::IDC_BOOK_DIFFICULTY);
    });
    EXPECT_TRUE(seen);
    EXPECT_NE(m_boxes.LastText().find("Basic(Core words)"), std::string::npos) << m_boxes.LastText();
    const auto difficulty = Column("Difficulty");
    EXPECT_EQ(difficulty.at("abase"), 4);
    EXPECT_EQ(difficulty.at("maize"), 4);
    // abate is not in Basic, so its difficulty must stay at 0 while both of the book's words
    // change to 4.
    EXPECT_EQ(difficulty.at("abate"), 0);
}

} // namespace

#include "study/books/CSelectBookDlg.h"

namespace {

TEST_F(BookManagementDlgTest, OpensFromSelectBook)
{
    // The select dialog opens book management through this runner, which is registered before the
    // dialog is built; the button is then expected to be enabled.
    CSelectBookDlg::SetBookManagementRunner(&CBookManagementDlg::Run);
    CSelectBookDlg select(nullptr);
    select.SetConnection(m_db);
    bool opened = false;
    RunModal(select, [&] {
        EXPECT_TRUE(select.FindWindow(CSelectBookDlg::IDC_BOOK_MANAGEMENT)->IsEnabled());
        test::WhenOpened<CBookManagementDlg>([&](CBookManagementDlg& management) {
            opened = true;
            EXPECT_EQ(management.Rows().size(), 4u);
            Press(&management, wxID_OK);
        });
        Press(&select, CSelectBookDlg::IDC_BOOK_MANAGEMENT);
    });
    // The runner belongs to the class and outlives the dialog, so it is reset to keep it from
    // leaking into later tests.
    CSelectBookDlg::SetBookManagementRunner({});
    EXPECT_TRUE(opened);
}

} // namespace
