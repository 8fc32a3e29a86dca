#pragma once
#include "support/SettingsRootTest.h"

// A private settings root for each test, holding only what the test writes into it, and no
// root-failure handler left over from another test.
class SettingsTest : public test::SettingsRootTest {
protected:
    void SetUp() override
    {
        test::SettingsRootTest::SetUp();
        CRegistrySection::SetRootFailureHandler({});
    }
    void TearDown() override
    {
        test::SettingsRootTest::TearDown();
        CRegistrySection::SetRootFailureHandler({});
    }
};
