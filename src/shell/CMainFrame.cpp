#include "shell/CMainFrame.h"

#include "foundation/settings/CApplicationSection.h"
#include "platform/DatabaseWordCount.h"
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
    const std::string data = CApplicationSection().ReadString(0);
    const std::string database = platform::DataFile(data, "Kestrone.MDB").string();
    std::string error;
    const long long words = platform::CountWords(database, error);
    if (words < 0) {
        const wxString text =
            wxString::Format(wxString::FromUTF8(strings::Load(kDatabaseError)), wxString::FromUTF8(database),
                             wxString::FromUTF8(error));
        SetStatusText(text);
        msgbox::Show(text.ToStdString(wxConvUTF8), msgbox::IconError);
        return;
    }
    SetStatusText(wxString::Format(wxString::FromUTF8(strings::Load(kWordCount)), int(words)));
}
