#pragma once
#include <functional>
#include <string>

/// The one seam through which the program shows message boxes. The application installs a
/// handler that opens a real box; tests install one that records and answers.
namespace msgbox {

/// Button and icon flags, with the values the documented behaviour uses.
enum Style : unsigned {
    OK = 0x0,
    OKCancel = 0x1,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    IconError = 0x10,
    IconQuestion = 0x20,
    IconWarning = 0x30,
    IconInformation = 0x40,
    DefButton2 = 0x100,
};

enum Result : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

using Handler = std::function<int(const std::string& text, const std::string& caption, unsigned style)>;

/// Shows a box and returns the button pressed. The caption defaults to the application title.
int Show(const std::string& text, unsigned style = OK, const std::string& caption = {});

/// Installs a handler and returns the one it replaces. An empty handler restores the default,
/// which writes the text to stderr and answers with the box's default button.
Handler SetHandler(Handler handler);

/// The button a box of this style answers with when nobody presses one.
int DefaultResult(unsigned style);

} // namespace msgbox
