#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

namespace test {

/// The settings root file as text: its header line, then body.
std::string SettingsRootText(const std::string& body = "");
/// A settings root whose "Application Path" names folder, then the keys in more.
std::string ApplicationRootText(const std::filesystem::path& folder, const std::string& more = "");
/// Copies entries (files or whole folders) of the test data directory into folder.
void CopyTestData(const std::filesystem::path& folder, std::initializer_list<const char*> entries = {"Kestrone.MDB"});

} // namespace test
