/*
 * Sends each message box through one replaceable handler. Until SetHandler installs another, the
 * text goes to stderr and DefaultResult gives the answer.
 */
#include "platform/dialogs/MessageBox.h"

#include "platform/text/StringTable.h"

#include <cstdio>
#include <utility>

namespace msgbox {
namespace {

constexpr int kApplicationTitle = 57344;

int WriteToStderr(const std::string& text, const std::string& caption, unsigned style)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return DefaultResult(style);
}

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
Handler& Current()
{
    static Handler handler = WriteToStderr;
    return handler;
}

} // namespace

int DefaultResult(unsigned style)
{
    // The low four bits hold the button set. YesNo with IconQuestion and DefButton2 is 0x124: the
    // mask leaves 4, and the second button gives IdNo.
    const unsigned buttons = style & 0xF;
    const bool second = (style & DefButton2) != 0;
    switch (buttons) {
    case OKCancel: return second ? IdCancel : IdOk;
    case YesNo: return second ? IdNo : IdYes;
    case YesNoCancel: return second ? IdNo : IdYes;
    default: return IdOk;
    }
}

int Show(const std::string& text, unsigned style, const std::string& caption)
{
    const std::string& title = caption.empty() ? strings::Load(kApplicationTitle) : caption;
    return Current()(text, title, style);
}

Handler SetHandler(Handler handler)
{
    Handler previous = std::move(Current());
    Current() = handler ? std::move(handler) : Handler(WriteToStderr);
    return previous;
}

} // namespace msgbox
