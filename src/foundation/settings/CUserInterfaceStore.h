#pragma once
#include "platform/settings/RegFile.h"

#include <filesystem>
#include <optional>
#include <string>

/// The user-interface state (toolbar layouts and the dock state), kept apart from the program's
/// settings in User.reg beside the settings root, under the key of the application title, so
/// that each interface language keeps its own. The file and its keys are created on demand.
class CUserInterfaceStore {
public:
    /// Keys of the store.
    static constexpr const char* kSettingsKey = "Settings";
    static constexpr const char* kToolBarKey = "Windows\\ToolBar";

    CUserInterfaceStore();

    static std::filesystem::path Path();

    /// A text value; nothing when it is missing or a number.
    std::optional<std::string> ReadText(const std::string& key, const std::string& name) const;
    bool WriteText(const std::string& key, const std::string& name, const std::string& text);

private:
    platform::RegFile m_file;
};
