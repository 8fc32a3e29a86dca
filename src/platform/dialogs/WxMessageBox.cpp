/*
 * Connects the message-box seam to wxMessageBox: the installed handler translates the style flags,
 * shows the modal box and translates the answer back.
 */
#include "platform/dialogs/WxMessageBox.h"

#include "platform/dialogs/MessageBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

namespace platform {
namespace {

long WxStyle(unsigned style)
{
    long flags = 0;
    switch (style & 0xF) {
    case msgbox::OKCancel: flags = wxOK | wxCANCEL; break;
    case msgbox::YesNo: flags = wxYES_NO; break;
    case msgbox::YesNoCancel: flags = wxYES_NO | wxCANCEL; break;
    default: flags = wxOK; break;
    }
    // The icon is compared as a whole field, not bit by bit: IconWarning (0x30) contains the bits
    // of both IconError (0x10) and IconQuestion (0x20).
    switch (style & 0xF0) {
    case msgbox::IconError: flags |= wxICON_ERROR; break;
    case msgbox::IconQuestion: flags |= wxICON_QUESTION; break;
    case msgbox::IconWarning: flags |= wxICON_WARNING; break;
    case msgbox::IconInformation: flags |= wxICON_INFORMATION; break;
    default: break;
    }
    // The second button is Cancel beside OK but No beside Yes, matching DefaultResult.
    if (style & msgbox::DefButton2)
        flags |= (style & 0xF) == msgbox::OKCancel ? wxCANCEL_DEFAULT : wxNO_DEFAULT;
    return flags;
}

int ToResult(int answer)
{
    switch (answer) {
    case wxYES: return msgbox::IdYes;
    case wxNO: return msgbox::IdNo;
    case wxCANCEL: return msgbox::IdCancel;
    default: return msgbox::IdOk;
    }
}

} // namespace

void InstallWxMessageBox()
{
    msgbox::SetHandler([](const std::string& text, const std::string& caption, unsigned style) {
        // Looked up at each call, because the top window can change or be absent; the box then has
        // no parent.
        wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        return ToResult(wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption), WxStyle(style), parent));
    });
}

} // namespace platform
