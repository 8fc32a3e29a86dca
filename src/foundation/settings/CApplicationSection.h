#pragma once
#include "foundation/settings/CRegistrySection.h"

#include <filesystem>
#include <string>

/// The root's own values: "Application Path", the data folder (never written by the program).
class CApplicationSection : public CRegistrySection {
public:
    /// Value indexes, in the order of the key's value names.
    enum Value : int { ApplicationPath };

    CApplicationSection();

    /// The file of that name in the data folder, found without regard to case.
    static std::filesystem::path DataFile(const std::string& name);
};
