#include "shell/CMainFrame.h"

#include "foundation/settings/CApplicationSection.h"
#include "platform/ComError.h"
#include "platform/Connection.h"
#include "platform/FileNames.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <wx/statusbr.h>

namespace {
enum { kAppTitle = 57344, kWordCount = 2, kDatabaseError = 3 };
}

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(strings::Load(kAppTitle)), wxDefaultPosition, wxSize(640, 400))
{
    CreateStatusBar();
    ShowWordCount();
}

void CMainFrame::ShowWordCount()
{
    const std::string data = CApplicationSection().ReadString(CApplicationSection::ApplicationPath);
    const std::string database = platform::DataFile(data, "Kestrone.MDB").string();
    try {
        auto connection = ado::Connection::Open(database);
        auto count = connection->Prepare("SELECT COUNT(*) FROM \"Kestrone\"");
        count.Step();
        const long long words = ado::Variant::FromView(count.Column(0)).ToInt();
        SetStatusText(wxString::Format(wxString::FromUTF8(strings::Load(kWordCount)), int(words)));
    } catch (const ado::ComError& error) {
        const wxString text = wxString::Format(wxString::FromUTF8(strings::Load(kDatabaseError)),
                                               wxString::FromUTF8(database), wxString::FromUTF8(error.Description()));
        SetStatusText(text);
        msgbox::Show(text.ToStdString(wxConvUTF8), msgbox::IconError);
    }
}
