#pragma once
#include "BooksFixture.h"
#include "platform/dialogs/MessageBox.h"
#include "support/DialogDriver.h"
#include "support/Pump.h"

#include <functional>

#include <wx/dialog.h>
#include <wx/event.h>

using test::Press;
using test::RunModal;

// Dialogs run modally, driven from inside their own loop (test::RunModal).
class BooksDialogTest : public BooksTest {
protected:
    template <typename Control>
    static Control* Find(wxWindow* dialog, int id)
    {
        return wxDynamicCast(wxWindow::FindWindowById(id, dialog), Control);
    }
};
