/*
 * Tests defining a book by criteria instead of by a file. Each run of the criterion dialog yields
 * one SQL condition with an And/Or relation, the new book dialog joins these into one text, and
 * the confirmation shows how many words match before the book is created. Nested dialogs get their
 * steps through WhenOpened ahead of the press that opens them. Criteria that are refused or match
 * nothing must leave books, words and schema unchanged.
 */
#include "study/books/CNewBookDlg.h"

#include "platform/text/StringTable.h"
#include "study/books/CBookManagementDlg.h"
#include "study/books/CCriterionDlg.h"
#include "study/books/CNewBookConfirmDlg.h"
#include "study/books/CNewBookWordsDlg.h"

#include "../books/BooksDialogFixture.h"
#include "BookDialogDriver.h"

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

class NewBookDlgTest : public BooksDialogTest {
protected:
    // Adds a third book to the two already there and gives three words difficulty 3, which is
    // where the expected counts of 3 words and 3 or 4 books come from.
    void SetUp() override
    {
        BooksDialogTest::SetUp();
        AddBook("Mine", "my words", {"abate", "maize"});
        m_db->Execute("UPDATE Kestrone SET Difficulty = 3 WHERE Word IN ('abase', 'laconic', 'maize')");
    }
    // SetSelection sends no event in wxWidgets, so the choice event is built and processed by
    // hand; without it the dialog's handlers wouldn't notice the selection.
    static void Choose(wxWindow& dialog, int id, int index)
    {
        auto* choice = Find<wxChoice>(&dialog, id);
        ASSERT_NE(choice, nullptr) << id;
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    // SetValue does send a text event, so no event has to be made here as in Choose.
    static void Type(wxWindow& dialog, int id, const std::string& text)
    {
        Find<wxTextCtrl>(&dialog, id)->SetValue(wxString::FromUTF8(text));
    }
    /// Adds one criterion through the criterion dialog.
    static void AddCriterion(CNewBookDlg& dialog, const std::function<void(CCriterionDlg&)>& fill)
    {
        // The fill function is captured by copy because the step is stored and runs later, inside
        // the Press below.
        test::WhenOpened<CCriterionDlg>([fill](CCriterionDlg& criterion) {
            fill(criterion);
            Press(&criterion, wxID_OK);
        });
        Press(&dialog, CNewBookDlg::IDC_ADD_CRITERION);
    }
    // Each row reads "relation|condition", such as "Or|Difficulty >= 3".
    static std::vector<std::string> Rows(wxWindow& dialog)
    {
        std::vector<std::string> rows;
        auto* list = Find<wxListCtrl>(&dialog, CNewBookDlg::IDC_CRITERIA);
        for (long i = 0; i < list->GetItemCount(); ++i)
            rows.push_back((list->GetItemText(i, 0) + "|" + list->GetItemText(i, 1)).ToStdString(wxConvUTF8));
        return rows;
    }
    // Returned as text so that the helper also serves queries for names and joined word lists.
    std::string Count(const std::string& sql) const
    {
        ado::Statement rows = m_db->Prepare(sql);
        rows.Step();
        return ado::Variant::FromView(rows.Column(0)).ToString();
    }
};

TEST_F(NewBookDlgTest, CriterionDialogBuildsEachRowAndKeepsTheRelation)
{
    CNewBookDlg dialog(nullptr);
    dialog.SetConnection(m_db);
    RunModal(dialog, [&] {
        AddCriterion(dialog, [](CCriterionDlg& c) {
            Choose(c, CCriterionDlg::IDC_RELATION, 1);
            // Setting a control in a criterion row also selects that row's radio button, as the
            // checks on row 1 show.
            Choose(c, CCriterionDlg::IDC_DIFFICULTY_OP, 1);
            Choose(c, CCriterionDlg::IDC_DIFFICULTY, 3);
            EXPECT_EQ(c.GetRow(), 1);
            EXPECT_TRUE(c.RowButton(1)->GetValue());
        });
        AddCriterion(dialog, [](CCriterionDlg& c) {
            // The text becomes a double-quoted SQL string with inner double quotes doubled, so "x"
            // turns into ""x"", while the single quote stays as it is.
            Type(c, CCriterionDlg::IDC_RANGE_TEXT, "o'clock \"x\"");
            Choose(c, CCriterionDlg::IDC_RANGE_OP, 3);
            EXPECT_EQ(c.GetRow(), 4);
        });
        AddCriterion(dialog, [](CCriterionDlg& c) {
            Choose(c, CCriterionDlg::IDC_RELATION, 1);
            auto* books = Find<wxChoice>(&c, CCriterionDlg::IDC_SOURCE_BOOK);
            std::vector<std::string> entries;
            for (unsigned i = 0; i < books->GetCount(); ++i)
                entries.push_back(books->GetString(i).ToStdString(wxConvUTF8));
            // All is not offered as a source, and the entries have a blank before the parenthesis.
            EXPECT_EQ(entries, (std::vector<std::string>{"Mine (my words)", "NewWord (New words)"}));
            Choose(c, CCriterionDlg::IDC_SOURCE_OP, 0);
            Choose(c, CCriterionDlg::IDC_SOURCE_BOOK, 0);
            // Choosing in the source row must not reset the relation that was set before it.
            EXPECT_EQ(Find<wxChoice>(&c, CCriterionDlg::IDC_RELATION)->GetSelection(), 1);
        });
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"Or|Difficulty >= 3", "And|Word < \"o'clock \"\"x\"\"\"",
                                                          "Or|Word IN (SELECT Word From `V_Mine`)"}));
        // The first row's Or is left out of the text because nothing stands before it to join.
        // Each condition gets its own parentheses.
        EXPECT_EQ(dialog.CriteriaText(),
                  "(Difficulty >= 3) And (Word < \"o'clock \"\"x\"\"\") Or (Word IN (SELECT Word From `V_Mine`))");
        // The first selected row goes.
        Find<wxListCtrl>(&dialog, CNewBookDlg::IDC_CRITERIA)->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Press(&dialog, CNewBookDlg::IDC_DELETE_CRITERION);
        // With the middle row gone, the last one keeps its own Or and now joins directly to the
        // first.
        EXPECT_EQ(dialog.CriteriaText(), "(Difficulty >= 3) Or (Word IN (SELECT Word From `V_Mine`))");
    });
    EXPECT_EQ(m_boxes.Count(), 0u) << m_boxes.LastText();
}

TEST_F(NewBookDlgTest, CriterionDialogSaysWhatIsMissing)
{
    CCriterionDlg criterion(nullptr);
    criterion.SetConnection(m_db);
    RunModal(criterion, [&] {
        Press(&criterion, wxID_OK);
        EXPECT_EQ(m_boxes.LastText(), strings::Load(1351));
        EXPECT_EQ(m_boxes.Boxes().back().style, unsigned(msgbox::IconWarning));
        // An operator without a value is a different omission from an empty dialog and has its own
        // text.
        Choose(criterion, CCriterionDlg::IDC_STUDIES_OP, 0);
        Press(&criterion, wxID_OK);
        EXPECT_EQ(m_boxes.LastText(), strings::Load(1350));
        // Typed text takes over from the half-filled studies row and is returned unchanged as the
        // condition.
        Type(criterion, CCriterionDlg::IDC_DIY, "Studies > 1");
        Press(&criterion, wxID_OK);
        EXPECT_FALSE(criterion.IsModal());
    });
    EXPECT_EQ(criterion.GetResult(), "Studies > 1");
    EXPECT_EQ(m_boxes.Count(), 2u);
}

TEST_F(NewBookDlgTest, CreatesTheBookFromTheCriteria)
{
    CBookManagementDlg management(nullptr);
    std::string message;
    int gridRows = -1;
    RunModal(management, [&] {
        test::WhenOpened<CNewBookDlg>([&](CNewBookDlg& dialog) {
            // Pressed with no name entered: the dialog reports it and stays open for the rest of
            // the steps.
            Press(&dialog, wxID_OK);
            EXPECT_EQ(m_boxes.LastText(), strings::Load(1352));
            Type(dialog, CNewBookDlg::IDC_BOOK_NAME, "Hard \"ones\"");
            Type(dialog, CNewBookDlg::IDC_DESCRIPTION, "难词");
            AddCriterion(dialog, [](CCriterionDlg& c) {
                // This condition matches abase, laconic and maize, the words given difficulty 3 in
                // SetUp.
                Choose(c, CCriterionDlg::IDC_DIFFICULTY_OP, 0);
                Choose(c, CCriterionDlg::IDC_DIFFICULTY, 3);
            });
            test::WhenOpened<CNewBookConfirmDlg>([&](CNewBookConfirmDlg& confirm) {
                message = Find<wxStaticText>(&confirm, CNewBookConfirmDlg::IDC_MESSAGE)->GetLabel().ToStdString(wxConvUTF8);
                test::WhenOpened<CNewBookWordsDlg>([&](CNewBookWordsDlg& words) {
                    gridRows = Find<wxGrid>(&words, CNewBookWordsDlg::IDC_GRID)->GetNumberRows();
                });
                Press(&confirm, CNewBookConfirmDlg::IDC_VIEW_WORDS);
                Press(&confirm, wxID_OK);
            });
            Press(&dialog, wxID_OK);
            EXPECT_FALSE(dialog.IsModal());
        });
        Press(&management, CBookManagementDlg::IDC_DEFINE_BOOK);
        EXPECT_EQ(Find<wxListCtrl>(&management, CBookManagementDlg::IDC_BOOK_LIST)->GetItemCount(), 4);
    });
    EXPECT_EQ(message, "The new book Hard \"ones\"(难词) will contains 3 words.");
    EXPECT_EQ(gridRows, 3);
    // The double quotes in the view's name are doubled to form one identifier. The inner query
    // sorts the words so that the joined list has a predictable order.
    EXPECT_EQ(Count("SELECT group_concat(Word, ',') FROM (SELECT Word FROM \"V_Hard \"\"ones\"\"\" ORDER BY Word)"),
              "abase,laconic,maize");
    // Inside a single-quoted literal the double quotes need no doubling, and the stored view name
    // keeps them single.
    EXPECT_EQ(Count("SELECT \"Table\" FROM Books WHERE Name = 'Hard \"ones\"'"), "V_Hard \"ones\"");
}

TEST_F(NewBookDlgTest, RefusedOrEmptyCriteriaCreateNothing)
{
    struct Case {
        std::string diy;
        bool opens;
    };
    // Each text is placed inside parentheses. The second entry closes and reopens them, giving (0)
    // OR (Word IN (...)), which is still one valid condition and matches nothing, so the
    // confirmation opens. The first and last end the statement and add another, so they are
    // refused before it opens.
    const std::vector<Case> cases = {{"1); DELETE FROM Kestrone; --", false},
                                     {"0) OR (Word IN (SELECT Name FROM Books WHERE 0)", true},
                                     {"Word = \"nothing\"", true},
                                     {"Studies = 0); UPDATE Kestrone SET Studies = 7; SELECT (1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diy);
        CNewBookDlg dialog(nullptr);
        dialog.SetConnection(m_db);
        bool createEnabled = true;
        bool opened = false;
        m_boxes.Clear();
        RunModal(dialog, [&] {
            Type(dialog, CNewBookDlg::IDC_BOOK_NAME, "Never");
            Type(dialog, CNewBookDlg::IDC_DESCRIPTION, "d");
            AddCriterion(dialog, [&](CCriterionDlg& criterion) { Type(criterion, CCriterionDlg::IDC_DIY, c.diy); });
            test::WhenOpened<CNewBookConfirmDlg>(
                [&](CNewBookConfirmDlg& confirm) { createEnabled = confirm.FindWindow(wxID_OK)->IsEnabled(); }, &opened);
            Press(&dialog, wxID_OK);
            EXPECT_TRUE(dialog.IsModal());
        });
        EXPECT_EQ(opened, c.opens);
        // A valid condition without matches opens the confirmation with its create button
        // disabled; a refused one gives a single box instead.
        if (c.opens)
            EXPECT_FALSE(createEnabled);
        else
            EXPECT_EQ(m_boxes.Count(), 1u); // the failure's box
    }
    EXPECT_EQ(Count("SELECT count(*) FROM Books"), "3");
    // All 16 words still have Studies at 0, so neither the DELETE nor the UPDATE in the criteria
    // took effect.
    EXPECT_EQ(Count("SELECT count(*) FROM Kestrone WHERE Studies = 0"), "16");
    EXPECT_EQ(Count("SELECT count(*) FROM sqlite_master WHERE name = 'Never'"), "0");
}

} // namespace
