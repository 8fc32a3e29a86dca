#pragma once
#include "support/DialogDriver.h"
#include "support/MessageBoxRecorder.h"
#include "support/Pump.h"
#include "support/SettingsRootTest.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

using test::Press;
using test::RunModal;

// A private settings root for each test, holding only what the test writes into it.
class DialogTest : public test::SettingsRootTest {
protected:
    void SetUp() override
    {
        test::SettingsRootTest::SetUp();
        WriteRoot();
    }

    static wxTextCtrl* Edit(wxWindow* dialog, int id)
    {
        return wxDynamicCast(wxWindow::FindWindowById(id, dialog), wxTextCtrl);
    }
    static wxCheckBox* Check(wxWindow* dialog, int id)
    {
        return wxDynamicCast(wxWindow::FindWindowById(id, dialog), wxCheckBox);
    }
    /// Whether the control is the focus widget of its window (the window itself need not be active).
    static bool HoldsFocus(wxWindow* control)
    {
        return gtk_widget_is_focus(control->GetHandle()) != 0;
    }

    test::MessageBoxRecorder m_boxes;
};
