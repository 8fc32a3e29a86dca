/*
 * Reads and writes texts in User.reg, which sits beside the main settings file. Unlike a section,
 * it owns its RegFile, takes the key on each call and fixes the path when constructed.
 */
#include "foundation/settings/CUserInterfaceStore.h"

#include "foundation/settings/CRegistrySection.h"
#include "platform/text/StringTable.h"

namespace {
enum { kApplicationTitle = 57344 };
}

// The loaded title is part of the root key, so changing that string makes the store use a
// different key.
CUserInterfaceStore::CUserInterfaceStore()
    : m_file(Path(), "HKEY_CURRENT_USER\\Software\\Tarsk Software\\" + strings::Load(kApplicationTitle), true)
{
}

std::filesystem::path CUserInterfaceStore::Path() { return CRegistrySection::RootPath().parent_path() / "User.reg"; }

std::optional<std::string> CUserInterfaceStore::ReadText(const std::string& key, const std::string& name) const
{
    auto value = m_file.Read(key, name);
    // nullopt covers a missing value and one of another type, so a stored empty text can be told
    // from none.
    if (!value || value->type != platform::RegValue::Type::String)
        return std::nullopt;
    return value->text;
}

bool CUserInterfaceStore::WriteText(const std::string& key, const std::string& name, const std::string& text)
{
    platform::RegValue value;
    value.type = platform::RegValue::Type::String;
    value.text = text;
    return m_file.Write(key, name, value);
}
