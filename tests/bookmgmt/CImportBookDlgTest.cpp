/*
 * Tests the import of a word file as a new book, from the input fields through the confirmation to
 * the stored words and the closing report. Each test writes words.txt, fills in the import dialog
 * and presses OK. Steps for the confirmation and word list dialogs are registered beforehand,
 * because the press returns only after those dialogs have closed. A failed or cancelled import
 * must leave the import dialog open and add no row to Books.
 */
#include "study/books/CImportBookDlg.h"

#include "platform/text/StringTable.h"
#include "study/books/CBookManagementDlg.h"
#include "study/books/CImportConfirmDlg.h"
#include "study/books/CImportedWordsDlg.h"

#include "../books/BooksDialogFixture.h"
#include "BookDialogDriver.h"

#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

class ImportBookDlgTest : public BooksDialogTest {
protected:
    // Takes UTF-8 strings, which are converted for the controls; names and descriptions may hold
    // Chinese text.
    void Fill(wxWindow& dialog, const std::string& file, const std::string& name, const std::string& description)
    {
        Find<wxTextCtrl>(&dialog, CImportBookDlg::IDC_FILE)->SetValue(wxString::FromUTF8(file));
        Find<wxTextCtrl>(&dialog, CImportBookDlg::IDC_BOOK_NAME)->SetValue(wxString::FromUTF8(name));
        Find<wxTextCtrl>(&dialog, CImportBookDlg::IDC_DESCRIPTION)->SetValue(wxString::FromUTF8(description));
    }
    // Every call writes the same file, so a later call in one test replaces the earlier content.
    std::string WriteImport(const std::string& bytes)
    {
        test::WriteFile(m_data / "words.txt", bytes);
        return (m_data / "words.txt").string();
    }
    // Meant for count(*) queries, which yield one row in every case, so the result of Step isn't
    // checked.
    long long Count(const std::string& sql) const
    {
        ado::Statement rows = m_db->Prepare(sql);
        rows.Step();
        return rows.Column(0).integer;
    }
};

TEST_F(ImportBookDlgTest, MissingInputIsReportedAndTheDialogStays)
{
    const std::string file = WriteImport("zeal\n");
    struct Case {
        std::string file, name;
        std::vector<std::string> boxes;
    };
    // The name is checked before the file: with both missing, only the text for the name appears.
    // A path that can't be opened gives two boxes, first the system's reason and then the import's
    // own text.
    const std::vector<Case> cases = {
        {file, "", {strings::Load(61272)}},
        {"", "Book", {strings::Load(61273)}},
        {"", "", {strings::Load(61272)}},
        {(m_data / "none.txt").string(), "Book",
         {"Failed to open file: '" + (m_data / "none.txt").string() + "' ! \nReason: No such file or directory",
          strings::Load(1340)}},
    };
    for (const Case& c : cases) {
        CImportBookDlg dialog(nullptr);
        dialog.SetConnection(m_db);
        m_boxes.Clear();
        const int result = RunModal(dialog, [&] {
            Fill(dialog, c.file, c.name, "d");
            Press(&dialog, wxID_OK);
        });
        // RunModal gives wxID_ABORT when the steps end with the dialog still open, so this shows
        // that OK didn't close it.
        EXPECT_EQ(result, wxID_ABORT);
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.Boxes())
            texts.push_back(box.text);
        EXPECT_EQ(texts, c.boxes);
    }
    EXPECT_EQ(Count("SELECT count(*) FROM Books"), 2);
}

TEST_F(ImportBookDlgTest, ImportsThroughTheConfirmation)
{
    // The first line has a word, its phonetic text and its meaning, padded with blanks into
    // columns; the second has a word alone. The blank line ends the list, so "ignored" is not read
    // and two words remain.
    const std::string file = WriteImport("zeal                          zi:l                          n. 热心\r\n"
                                         "abase\r\n\r\nignored\r\n");
    CImportBookDlg dialog(nullptr);
    dialog.SetConnection(m_db);
    bool confirmed = false;
    std::string message;
    int rowsShown = -1;
    const int result = RunModal(dialog, [&] {
        Fill(dialog, file, "Imported 'one'", "导入");
        test::WhenOpened<CImportConfirmDlg>(
            [&](CImportConfirmDlg& confirm) {
                message = Find<wxStaticText>(&confirm, CImportConfirmDlg::IDC_MESSAGE)->GetLabel().ToStdString(wxConvUTF8);
                // Registered from within the confirmation's steps, because the word list opens
                // from its button while the confirmation is still showing.
                test::WhenOpened<CImportedWordsDlg>([&](CImportedWordsDlg& words) {
                    rowsShown = Find<wxGrid>(&words, CImportedWordsDlg::IDC_GRID)->GetNumberRows();
                });
                Press(&confirm, CImportConfirmDlg::IDC_VIEW_WORDS);
                Press(&confirm, wxID_OK);
            },
            &confirmed);
        Press(&dialog, wxID_OK);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(message, "The imported book Imported 'one'(导入) will contains 2 words.");
    EXPECT_EQ(rowsShown, 2);
    EXPECT_EQ(m_boxes.LastText(), strings::Load(61274));
    EXPECT_EQ(m_boxes.Boxes().back().style, unsigned(msgbox::IconInformation));
    // Counting through the view shows that both words have a Kestrone row, since words without one
    // don't appear there.
    EXPECT_EQ(Count("SELECT count(*) FROM \"V_Imported 'one'\""), 2);
    // Phonetic text is converted on the way in: zi:l from the file is stored as zI:l.
    EXPECT_EQ(Count("SELECT count(*) FROM Kestrone WHERE Word = 'zeal' AND Phone = 'zI:l'"), 1);
}

TEST_F(ImportBookDlgTest, TheEndReportSaysWhichLinesWereLeftOutAndWhy)
{
    const std::string tooLong(70000, 'x');
    // The blanks fill the word column, so the line has phonetic text but no word.
    const std::string noWord = std::string(30, ' ') + "zi:l";
    struct Case {
        const char* what;
        std::string bytes;
        std::string report;
    };
    // The second file has six lines: zeal, no word, too long, no word, abase, too long. Four are
    // left out, two for each reason, which gives the arguments 4, 2 and 2. Unlike a blank line,
    // such lines don't end the import, and the last one also covers a file without a final line
    // break.
    const std::vector<Case> cases = {
        {"every line a word", "zeal\nabase\n", strings::Load(61274)},
        {"lines without a word and too long",
         "zeal\n" + noWord + "\n" + tooLong + "\r\n" + noWord + "\nabase\n" + tooLong,
         strings::Load(61274) + "\n\n" + strings::Format(strings::Load(1339), size_t(4), size_t(2), size_t(2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = WriteImport(c.bytes);
        CImportBookDlg dialog(nullptr);
        dialog.SetConnection(m_db);
        m_boxes.Clear();
        // Both books stay in the same database, so each case needs a name of its own.
        const std::string book = std::string("Report ") + c.what;
        std::string message;
        const int result = RunModal(dialog, [&] {
            Fill(dialog, file, book, "d");
            test::WhenOpened<CImportConfirmDlg>([&](CImportConfirmDlg& confirm) {
                message = Find<wxStaticText>(&confirm, CImportConfirmDlg::IDC_MESSAGE)->GetLabel().ToStdString(wxConvUTF8);
                Press(&confirm, wxID_OK);
            });
            Press(&dialog, wxID_OK);
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(message, "The imported book " + book + "(d) will contains 2 words.");
        // The summary and the left-out lines share one box; the user isn't shown a box per line.
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_EQ(m_boxes.LastText(), c.report);
        EXPECT_EQ(Count("SELECT count(*) FROM \"V_" + book + "\""), 2);
    }
    // No piece of an overlong line may end up as a word.
    EXPECT_EQ(Count("SELECT count(*) FROM Kestrone WHERE Word LIKE 'xxx%'"), 0);
}

TEST_F(ImportBookDlgTest, EmptyImportDisablesCreateAndCancellingLeavesNoBook)
{
    // The second file starts with a blank line, which ends the list before abase, so it offers no
    // more words than the empty one. Only the third file allows creating the book, and there the
    // confirmation is cancelled.
    for (const std::string bytes : {"", "\nabase\n", "abase\n"}) {
        const std::string file = WriteImport(bytes);
        CImportBookDlg dialog(nullptr);
        dialog.SetConnection(m_db);
        bool createEnabled = true;
        const int result = RunModal(dialog, [&] {
            Fill(dialog, file, "Nothing", "d");
            test::WhenOpened<CImportConfirmDlg>([&](CImportConfirmDlg& confirm) {
                createEnabled = confirm.FindWindow(wxID_OK)->IsEnabled();
                confirm.EndModal(wxID_CANCEL);
            });
            Press(&dialog, wxID_OK);
            // Cancelling the confirmation goes back to the import dialog, so the input can be
            // changed and tried again.
            EXPECT_TRUE(dialog.IsModal());
        });
        EXPECT_EQ(result, wxID_ABORT);
        EXPECT_EQ(createEnabled, bytes == "abase\n") << bytes;
    }
    EXPECT_EQ(Count("SELECT count(*) FROM Books"), 2);
    EXPECT_EQ(Count("SELECT count(*) FROM sqlite_master WHERE name = 'Nothing'"), 0);
}

TEST_F(ImportBookDlgTest, BookManagementListsTheImportedBook)
{
    const std::string file = WriteImport("abandon\n");
    CBookManagementDlg dialog(nullptr);
    RunModal(dialog, [&] {
        // Three dialogs are nested here, so each one's steps register those of the next before
        // pressing the button that opens it.
        test::WhenOpened<CImportBookDlg>([&](CImportBookDlg& import) {
            Fill(import, file, "Mine", "d");
            test::WhenOpened<CImportConfirmDlg>([&](CImportConfirmDlg& confirm) { Press(&confirm, wxID_OK); });
            Press(&import, wxID_OK);
        });
        Press(&dialog, CBookManagementDlg::IDC_IMPORT_BOOK);
        // All and NewWord plus Mine make three, which shows that the list is reloaded after the
        // import dialog closes.
        EXPECT_EQ(Find<wxListCtrl>(&dialog, CBookManagementDlg::IDC_BOOK_LIST)->GetItemCount(), 3);
    });
}

} // namespace

namespace {

TEST_F(ImportBookDlgTest, DatabaseFailuresStopTheImportWithTheirBoxes)
{
    const std::string file = WriteImport("abase\n");
    // The view stays missing for the whole test, while the table is only renamed so that it can
    // come back for the second press. The two presses therefore fail at different stages: writing
    // the staged words, then reading them.
    m_db->Execute("DROP VIEW V_Import");
    m_db->Execute("ALTER TABLE Import RENAME TO Staged");
    CImportBookDlg dialog(nullptr);
    dialog.SetConnection(m_db);
    RunModal(dialog, [&] {
        Fill(dialog, file, "Book", "d");
        Press(&dialog, wxID_OK);
        // The database's own message comes first, followed by the import's text.
        ASSERT_EQ(m_boxes.Count(), 2u);
        EXPECT_EQ(m_boxes.LastText(), strings::Load(1337));

        m_db->Execute("ALTER TABLE Staged RENAME TO Import");
        m_boxes.Clear();
        Press(&dialog, wxID_OK); // staged, but the staged words cannot be read
        EXPECT_EQ(m_boxes.Count(), 1u);
        EXPECT_NE(m_boxes.LastText().find("V_Import"), std::string::npos) << m_boxes.LastText();
        EXPECT_TRUE(dialog.IsModal());
    });
    // The word staged by the second press remains in Import, but no book was made from it.
    EXPECT_EQ(Count("SELECT count(*) FROM Import"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM Books"), 2);
}

} // namespace
