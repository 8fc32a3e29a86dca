#pragma once
#include "foundation/settings/CRegistrySection.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// A private settings root for each test, holding only what the test writes into it.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        CRegistrySection::ResetRoot();
        CRegistrySection::SetRootFailureHandler({});
    }
    void TearDown() override
    {
        CRegistrySection::ResetRoot();
        CRegistrySection::SetRootFailureHandler({});
    }

    void WriteRoot(const std::string& body = "")
    {
        test::WriteFile(m_config.SettingsFile(), "Windows Registry Editor Version 5.00\n\n" + body);
    }
    std::string RootText() const { return test::ReadFile(m_config.SettingsFile()); }

    test::ScopedConfigHome m_config;
};
