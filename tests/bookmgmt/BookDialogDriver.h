#pragma once
#include <functional>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

namespace test {

/// Drives the next modal dialog of type Dialog that opens: once its loop runs, `actions` get it,
/// and a dialog still open afterwards ends with wxID_ABORT. Call before whatever opens it.
template <typename Dialog>
void WhenOpened(std::function<void(Dialog&)> actions, bool* seen = nullptr)
{
    wxTheApp->CallAfter([actions, seen] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<Dialog*>(window);
            if (!dialog || !dialog->IsModal())
                continue;
            if (seen)
                *seen = true;
            actions(*dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_ABORT);
            return;
        }
    });
}

} // namespace test
