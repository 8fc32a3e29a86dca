/*
 * Runs the display setting dialogs with scripted input and checks what they leave behind. The
 * output setting dialog edits a copy of a style sheet in a temporary folder, the filter dialog
 * stores a number in the settings, and the mode dialog only returns its choice. Each test sets
 * controls in a callback that runs while the dialog is open, presses OK or Cancel, and then reads
 * the file, setting or choice.
 */
#include "foundation/settings/CMemAidFilterSection.h"
#include "foundation/xml/CXmlDocument.h"
#include "reference/CMemAidFilterDlg.h"
#include "reference/COutputModeDlg.h"
#include "reference/COutputSettingDlg.h"
#include "support/DataDirectory.h"
#include "support/DialogDriver.h"
#include "support/MessageBoxRecorder.h"
#include "support/SettingsRootTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>

namespace {

class DisplaySettingDialogsTest : public test::SettingsRootTest {
protected:
    void SetUp() override
    {
        SettingsRootTest::SetUp();
        WriteRoot();
        test::CopyTestData(m_dir.Path(), {"Barron.xslt"});
        ASSERT_TRUE(m_sheet.Load((m_dir / "Barron.xslt").string()));
    }
    template <typename T>
    static T* Find(wxWindow& dialog, int id)
    {
        // Searches below the given dialog only, so the same id in another window is not found. The
        // cast gives null when the control is missing or of another class.
        return dynamic_cast<T*>(wxWindow::FindWindowById(id, &dialog));
    }
    void Select(wxDialog& dialog, int item)
    {
        auto* list = Find<wxCheckListBox>(dialog, COutputSettingDlg::kElementsId);
        list->SetSelection(item);
        // SetSelection changes the list without sending an event, so the event of a user's click
        // is built and sent by hand; without it the dialog would not learn that another element
        // was chosen.
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(item);
        list->ProcessWindowEvent(event);
    }

    test::TempDir m_dir;
    test::MessageBoxRecorder m_boxes;
    CXmlDocument m_sheet;
};

TEST_F(DisplaySettingDialogsTest, ARefusedFontSizeKeepsTheDialogOpenAndWritesNothing)
{
    const std::string before = test::ReadFile(m_dir / "Barron.xslt");
    COutputSettingBarron dialog(nullptr);
    dialog.Attach(m_sheet);
    test::ExpectOkRefused(dialog, [&] {
        Select(dialog, 0);
        // Written as typed, this text would end the sheet's style element early, so it has to be
        // refused as a font size.
        Find<wxComboBox>(dialog, COutputSettingDlg::kFontSizeId)->SetValue("12px}</style><script>x()</script>");
    });
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_NE(m_boxes.LastText().find("font size"), std::string::npos) << m_boxes.LastText();
    EXPECT_EQ(test::ReadFile(m_dir / "Barron.xslt"), before);
}

TEST_F(DisplaySettingDialogsTest, OkWritesTheTypedSizeAndTheTicksCancelWritesNothing)
{
    const std::string before = test::ReadFile(m_dir / "Barron.xslt");
    {
        // Kept in a scope of its own, so this dialog is gone before the next one attaches to the
        // same m_sheet.
        COutputSettingBarron dialog(nullptr);
        dialog.Attach(m_sheet);
        EXPECT_EQ(test::RunModal(dialog, [&] {
            Select(dialog, 0);
            Find<wxComboBox>(dialog, COutputSettingDlg::kFontSizeId)->SetValue("31px");
            // Moving on to another element makes the dialog put the typed size of element 0 aside,
            // so Cancel has to drop this held change as well.
            Select(dialog, 4);
            test::Press(&dialog, wxID_CANCEL);
        }), wxID_CANCEL);
    }
    EXPECT_EQ(test::ReadFile(m_dir / "Barron.xslt"), before) << "Cancel keeps every byte";

    COutputSettingBarron dialog(nullptr);
    dialog.Attach(m_sheet);
    EXPECT_EQ(test::RunModal(dialog, [&] {
        Select(dialog, 0);
        Find<wxComboBox>(dialog, COutputSettingDlg::kFontSizeId)->SetValue("31px");
        Select(dialog, 4);
        // Ticks element 1, which the saved sheet shows as display_word_uppercase set to "1".
        Find<wxCheckListBox>(dialog, COutputSettingDlg::kElementsId)->Check(1, true);
        test::Press(&dialog, wxID_OK);
    }), wxID_OK);
    const std::string saved = test::ReadFile(m_dir / "Barron.xslt");
    EXPECT_NE(saved.find("font-size:31px"), std::string::npos) << "the size typed for Word, kept through the change";
    // Loaded into a new document, so the check sees the file on disk and not what m_sheet holds in
    // memory.
    CXmlDocument reread;
    ASSERT_TRUE(reread.Load((m_dir / "Barron.xslt").string()));
    EXPECT_EQ(reread.GetAttribute(CXmlDocument::VariableExpression("display_word_uppercase"), "select"), "1");
    EXPECT_EQ(m_boxes.Count(), 0u) << m_boxes.LastText();
}

TEST_F(DisplaySettingDialogsTest, TheFilterAndModeDialogsOpenOnTheirStoredChoice)
{
    {
        CMemAidFilterDlg filter(nullptr);
        test::RunModal(filter, [&] {
            EXPECT_TRUE(Find<wxRadioButton>(filter, CMemAidFilterDlg::kAllWordsId)->GetValue());
            test::Press(&filter, wxID_CANCEL);
        });
    }
    // 0 stands for all words and 1 for the current word only; Cancel must leave the 0.
    EXPECT_EQ(CMemAidFilterSection().ReadDWORD(CMemAidFilterSection::Criteria), 0u);
    {
        CMemAidFilterDlg filter(nullptr);
        test::RunModal(filter, [&] {
            Find<wxRadioButton>(filter, CMemAidFilterDlg::kCurrentWordId)->SetValue(true);
            test::Press(&filter, wxID_OK);
        });
    }
    EXPECT_EQ(CMemAidFilterSection().ReadDWORD(CMemAidFilterSection::Criteria), 1u);

    for (const bool oneLine : {true, false}) {
        // Choice 0 is one line and 1 is two lines. OK without touching a button must give back the
        // choice passed in.
        COutputModeDlg mode(nullptr, oneLine ? 0 : 1);
        test::RunModal(mode, [&] {
            EXPECT_EQ(Find<wxRadioButton>(mode, COutputModeDlg::kOneLineId)->GetValue(), oneLine);
            EXPECT_EQ(Find<wxRadioButton>(mode, COutputModeDlg::kTwoLineId)->GetValue(), !oneLine);
            test::Press(&mode, wxID_OK);
        });
        EXPECT_EQ(mode.GetChoice(), oneLine ? 0 : 1);
    }
}

} // namespace
