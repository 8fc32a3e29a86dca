/*
 * Names the download values in enum order and supplies an account when the stored one reads as
 * empty, which includes a wrong type or an overlong text.
 */
#include "foundation/settings/CDownloadSection.h"

CDownloadSection::CDownloadSection() { OpenKey("Download", {"MW Site", "DrEye Site", "DrEye Account"}); }

std::string CDownloadSection::ReadAccount() const
{
    const std::string account = ReadString(DrEyeAccount);
    return account.empty() ? kDefaultAccount : account;
}
