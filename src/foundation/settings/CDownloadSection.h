#pragma once
#include "foundation/settings/CRegistrySection.h"

#include <string>

/// Where the dictionary downloads come from: the M-W and DrEye web sites (base addresses such as
/// "http://host:port", empty until set) and the DrEye account number.
class CDownloadSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { MWSite, DrEyeSite, DrEyeAccount };
    static constexpr const char* kDefaultAccount = "907184";

    CDownloadSection();
    /// The stored account, or the default one when none is stored.
    std::string ReadAccount() const;
};
