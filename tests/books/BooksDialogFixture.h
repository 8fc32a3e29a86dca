#pragma once
#include "BooksFixture.h"
#include "platform/MessageBox.h"
#include "support/Pump.h"

#include <functional>

#include <wx/dialog.h>
#include <wx/event.h>

// Dialogs run modally, driven from inside their own loop; a dialog still open afterwards ends
// with wxID_ABORT, so no test waits on a window.
class BooksDialogTest : public BooksTest {
protected:
    static int RunModal(wxDialog& dialog, const std::function<void()>& actions)
    {
        dialog.CallAfter([&dialog, actions] {
            actions();
            if (dialog.IsModal())
                dialog.EndModal(wxID_ABORT);
        });
        return dialog.ShowModal();
    }
    template <typename Control>
    static Control* Find(wxWindow* dialog, int id)
    {
        return wxDynamicCast(wxWindow::FindWindowById(id, dialog), Control);
    }
    /// Presses a button the way a click does: its command event, from the button itself.
    static void Press(wxWindow* dialog, int id)
    {
        wxWindow* button = wxWindow::FindWindowById(id, dialog);
        ASSERT_NE(button, nullptr) << "no button " << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
};
