/*
 * Shows a failed data or XML call's source, description and the support host in one message box,
 * and makes the error used for a missing object.
 */
#include "foundation/ado/ComErrorBox.h"

#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

#ifndef LEXIWHEEL_SUPPORT_HOST
#error "LEXIWHEEL_SUPPORT_HOST names the support web site; the build defines it"
#endif

namespace {

constexpr int kComErrorText = 301;
constexpr long kPointer = long(0x80004003L);

} // namespace

void ShowComError(const ado::ComError& error)
{
    msgbox::Show(strings::Format(strings::Load(kComErrorText), error.Source(), error.Description(),
                                 LEXIWHEEL_SUPPORT_HOST),
                 msgbox::OK);
}

ado::ComError NullObjectError()
{
    // Source and description stay empty, so the box shows blanks in their places.
    return ado::ComError(kPointer, {}, {});
}
