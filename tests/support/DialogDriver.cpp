/*
 * Drives modal dialogs from code: the actions are queued before the dialog opens and run inside
 * its event loop.
 */
#include "support/DialogDriver.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

namespace test {

void Press(wxWindow* dialog, int id)
{
    wxWindow* button = wxWindow::FindWindowById(id, dialog);
    // A missing button returns from Press only; the caller's later steps still run.
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

int RunModal(wxDialog& dialog, const std::function<void()>& actions)
{
    // Must be queued first, because ShowModal blocks until the dialog ends.
    dialog.CallAfter([&dialog, actions] {
        actions();
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
    return dialog.ShowModal();
}

void ExpectOkRefused(wxDialog& dialog, const std::function<void()>& beforeOk, const std::function<void()>& whileOpen)
{
    bool stillOpen = false;
    const int result = RunModal(dialog, [&] {
        if (beforeOk)
            beforeOk();
        Press(&dialog, wxID_OK);
        // Must be read before Cancel is pressed, which ends the modal state.
        stillOpen = dialog.IsModal();
        if (whileOpen)
            whileOpen();
        Press(&dialog, wxID_CANCEL);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, wxID_CANCEL);
}

} // namespace test
