#pragma once
#include <functional>

class wxDialog;
class wxWindow;

namespace test {

/// Presses a button the way a click does: its command event, from the button itself.
void Press(wxWindow* dialog, int id);
/// Shows the dialog modally and runs actions from inside its loop; a dialog still open
/// afterwards ends with wxID_ABORT, so no test waits on a window.
int RunModal(wxDialog& dialog, const std::function<void()>& actions);
/// Presses OK from inside the dialog's loop and expects it refused: the dialog stays open and is
/// then cancelled. beforeOk runs ahead of OK; whileOpen right after it, while the dialog is still up.
void ExpectOkRefused(wxDialog& dialog, const std::function<void()>& beforeOk = {},
                     const std::function<void()>& whileOpen = {});

} // namespace test
