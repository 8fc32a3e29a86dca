#pragma once
#include "reference/CLookupWnd.h"

#include <memory>


class CDownloadGrid;
class CDownloadManager;
class CDownloadProgressCtrl;
class CMainFrame;
class wxButton;

/// The download window: the banner, the grid of the book's words not yet downloaded, the
/// start/stop button and the progress bar. Start Download fetches, word after word from the grid's
/// current row, what the dictionaries still lack; nothing starts before it is pressed.
class CDownloadWnd : public CLookupWnd {
public:
    static constexpr int kGridId = 139;
    static constexpr int kProgressId = 140;
    static constexpr int kButtonId = 141;
    static constexpr const char* kBannerUrl = "res://Kestrone.exe/ad_banner.htm";

    explicit CDownloadWnd(CWndGroup* group);
    ~CDownloadWnd() override;

    /// The frame's download command opens this window on the book and word of the frame's view.
    static void InstallFrameHook(CMainFrame& frame);
    static CDownloadWnd* Open(CWndGroup* group, wxWindow* frame, std::string startWord);

    /// The current word of the main view leaves this window alone.
    bool Refresh() override { return false; }

    CDownloadGrid* GetGrid() const { return m_grid; }
    CDownloadManager* GetManager() const { return m_manager.get(); }
    wxButton* GetButton() const { return m_button; }
    CDownloadProgressCtrl* GetProgress() const { return m_progress; }
    bool IsRunning() const;
    /// Starts the current word when the run is on; false when there is none or it cannot start
    /// (the run then ends).
    bool StartNextWord();

protected:
    /// Room for the banner, a few rows of the grid and the button.
    WindowRect FirstPlacement() const override { return {100, 100, 740, 560}; }
    void OnWindowReady() override;
    void OnClose(wxCloseEvent& event) override;

private:
    void CreateControls();
    void SetRunning(bool running);
    void OnStartStop(wxCommandEvent& event);
    void OnDownloadDone(wxCommandEvent& event);
    void OnWordDone(wxCommandEvent& event);

    std::string m_startWord;
    CDownloadGrid* m_grid = nullptr;
    wxButton* m_button = nullptr;
    CDownloadProgressCtrl* m_progress = nullptr;
    std::unique_ptr<CDownloadManager> m_manager;
    bool m_closeWhenDone = false;
};
