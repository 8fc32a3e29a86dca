#pragma once
// Header only: the settings sections live above the platform layer the support libraries link.
#include "foundation/settings/CRegistrySection.h"
#include "platform/recordset/Connection.h"
#include "support/DataDirectory.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test {

/// A private settings root for each test; the sections forget the root of the test before.
class SettingsRootTest : public testing::Test {
protected:
    void SetUp() override { CRegistrySection::ResetRoot(); }
    void TearDown() override { CRegistrySection::ResetRoot(); }

    void WriteRoot(const std::string& body = "") { WriteFile(m_config.SettingsFile(), SettingsRootText(body)); }
    void WriteApplicationRoot(const std::filesystem::path& folder, const std::string& more = "")
    {
        WriteFile(m_config.SettingsFile(), ApplicationRootText(folder, more));
    }
    std::string RootText() const { return ReadFile(m_config.SettingsFile()); }

    ScopedConfigHome m_config;
};

/// A private copy of the test data's main database, the settings root pointing at it, and every
/// message box recorded.
class DataCopyTest : public SettingsRootTest {
protected:
    void SetUp() override
    {
        SettingsRootTest::SetUp();
        CopyTestData(m_data.Path());
        WriteDataRoot();
    }

    /// The root again, with the data folder and the keys in more.
    void WriteDataRoot(const std::string& more = "") { WriteApplicationRoot(m_data.Path(), more); }

    TempDir m_data;
    MessageBoxRecorder m_boxes;
};

/// The same, with a connection of the test's own to the copied main database, for setting up
/// and checking it.
class DatabaseCopyTest : public DataCopyTest {
protected:
    void SetUp() override
    {
        DataCopyTest::SetUp();
        m_db = ado::Connection::Open(m_data / "Kestrone.MDB");
    }
    void TearDown() override
    {
        m_db.reset();
        DataCopyTest::TearDown();
    }

    ado::ConnectionPtr m_db;
};

} // namespace test
