/*
 * Turns a question link into a stored number and a closed dialog; other commands go to the base
 * class.
 */
#include "drill/CQuestionBrowser.h"

#include <cstdlib>

#include <wx/dialog.h>

bool CQuestionBrowser::OnAppCmd(const std::string& command, const std::vector<std::string>& parameters)
{
    if (command != "gotoquestion")
        return CHtmlBrowserCtrl::OnAppCmd(command, parameters);
    m_chosen = parameters.empty() ? 0 : std::strtol(parameters[0].c_str(), nullptr, 10);
    if (auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(this)))
        dialog->CallAfter([dialog] {
            // The dialog may already have ended when this deferred call runs.
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
    return true;
}
