/*
 * Sorts failed progress writes into refused ones, told once, and others, shown each time; s_told
 * is shared by the whole process.
 */
#include "foundation/ado/CStudyProgressNotice.h"

#include "foundation/ado/ComErrorBox.h"
#include "foundation/settings/CApplicationSection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/text/StringTable.h"

namespace {

constexpr int kProgressNotSaved = 702;

bool s_told = false;

} // namespace

void CStudyProgressNotice::Report(const ado::ComError& error)
{
    if (!error.IsWriteRefused()) {
        ShowComError(error);
        return;
    }
    if (s_told)
        return;
    // Set before the box opens, so that a refusal arriving while it is up does not open another.
    s_told = true;
    const std::string folder = CApplicationSection().ReadString(CApplicationSection::ApplicationPath);
    msgbox::Show(strings::Format(strings::Load(kProgressNotSaved), folder, error.Description()),
                 msgbox::OK | msgbox::IconWarning);
}

void CStudyProgressNotice::Rearm()
{
    s_told = false;
}
