/*
 * Opens the settings root itself; DataFile builds a fresh section on each call, so it follows a
 * changed data folder.
 */
#include "foundation/settings/CApplicationSection.h"

#include "platform/text/FileNames.h"

CApplicationSection::CApplicationSection()
{
    OpenKey("", {"Application Path"});
}

std::filesystem::path CApplicationSection::DataFile(const std::string& name)
{
    return platform::DataFile(CApplicationSection().ReadString(ApplicationPath), name);
}
