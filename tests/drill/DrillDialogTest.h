#pragma once
#include "support/DialogDriver.h"
#include "support/MessageBoxRecorder.h"
#include "support/SettingsRootTest.h"

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>

using test::Press;
using test::RunModal;

// A private settings root holding only what the test stores, and every message box recorded.
class DrillDialogTest : public test::SettingsRootTest {
protected:
    void SetUp() override
    {
        test::SettingsRootTest::SetUp();
        WriteRoot();
    }

    template <typename T>
    static T* Find(wxWindow* dialog, int id)
    {
        return wxDynamicCast(wxWindow::FindWindowById(id, dialog), T);
    }
    static wxCheckBox* Check(wxWindow* dialog, int id) { return Find<wxCheckBox>(dialog, id); }
    static wxTextCtrl* Edit(wxWindow* dialog, int id) { return Find<wxTextCtrl>(dialog, id); }
    static wxRadioButton* Radio(wxWindow* dialog, int id) { return Find<wxRadioButton>(dialog, id); }

    /// Toggles a check box the way a click does: its new state, then its event.
    static void Click(wxCheckBox* box)
    {
        box->SetValue(!box->GetValue());
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetInt(box->GetValue());
        click.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(click);
    }
    static bool HoldsFocus(wxWindow* control) { return gtk_widget_is_focus(control->GetHandle()) != 0; }

    /// A key of the root with its values, each as "name", DWORD value.
    static std::string Key(const std::string& key, std::initializer_list<std::pair<std::string, DWORD>> values)
    {
        std::string text = "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\" + key + "]\n";
        char hex[16];
        for (const auto& [name, value] : values) {
            std::snprintf(hex, sizeof hex, "%08x", unsigned(value));
            text += "\"" + name + "\"=dword:" + hex + "\n";
        }
        return text + "\n";
    }

    test::MessageBoxRecorder m_boxes;
};
