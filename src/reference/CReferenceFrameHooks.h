#pragma once

class CMainFrame;

/// Gives the reference windows and the main view their display settings dialogs, the main view
/// its display mode dialog, and the main frame the MemAid filter and the close of any tool window.
class CReferenceFrameHooks {
public:
    static void Install(CMainFrame& frame);
};
