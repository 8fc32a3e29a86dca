#pragma once
#include "reference/CLookupWnd.h"
#include "shell/CMainFrame.h"
#include "support/Pump.h"
#include "wordview/WordViewFixture.h"

#include <gtest/gtest.h>

namespace test {

/// A shown main frame with one tool window's hook installed; the window and the frame are closed
/// again after each test.
class ToolWindowFrameTest : public WordViewTest {
protected:
    void OpenFrame(void (*installHook)(CMainFrame&))
    {
        m_frame = new CMainFrame;
        installHook(*m_frame);
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->Show();
        PumpFor(50);
    }
    void CloseFrame(int windowKind)
    {
        if (CLookupWnd* open = CLookupWnd::FindOpen(windowKind))
            open->Close(true);
        PumpFor(50);
        if (m_frame)
            m_frame->Destroy();
        PumpFor(30);
    }

    CMainFrame* m_frame = nullptr;
};

} // namespace test
