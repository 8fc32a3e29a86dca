#include "support/DialogDriver.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>

namespace test {

void Press(wxWindow* dialog, int id)
{
    wxWindow* button = wxWindow::FindWindowById(id, dialog);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

int RunModal(wxDialog& dialog, const std::function<void()>& actions)
{
    dialog.CallAfter([&dialog, actions] {
        actions();
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
    return dialog.ShowModal();
}

} // namespace test
