// One wx application for the whole test binary, started before the first test and kept running
// until the last one ends. Message boxes and log messages never open modal windows here.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/log.h>

#include "platform/text/StringTable.h"
#include "support/Pump.h"

namespace test {
std::vector<std::function<void()>>& StartHooks();
std::vector<std::function<void()>>& StopHooks();
}

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

class GuiEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "lexiwheel-test";
        static char* argv[] = {name, nullptr};
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "cannot start wx (is a display available?)";
        delete wxLog::SetActiveTarget(new wxLogStderr);
        ASSERT_TRUE(wxTheApp->CallOnInit());
        m_loop = new wxEventLoop;
        wxEventLoopBase::SetActive(m_loop);
        for (auto& hook : test::StartHooks())
            hook();
    }

    void TearDown() override
    {
        for (auto& hook : test::StopHooks())
            hook();
        test::PumpFor(50);
        wxEventLoopBase::SetActive(nullptr);
        delete m_loop;
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

private:
    wxEventLoop* m_loop = nullptr;
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    strings::SetLanguage(strings::Language::English);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new GuiEnvironment);
    return RUN_ALL_TESTS();
}
