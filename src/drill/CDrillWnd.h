#pragma once
#include "drill/CDrilling.h"
#include "drill/IDrillHost.h"
#include "foundation/browser/IScriptExternal.h"
#include "reference/CLookupWnd.h"

#include <string>

class CMainFrame;

/// The GRE drilling tool window: timed sections in the drill pages, their review in the review
/// pages, the drilling dialogs. It does not follow the current word. Only its own pages reach the
/// drilling methods of window.external, and each only in its state (see CDrilling).
class CDrillWnd : public CLookupWnd, public IScriptExternal, private IDrillHost {
public:
    explicit CDrillWnd(CWndGroup* group);
    ~CDrillWnd() override;

    /// The subject a frame command presets: 0 antonyms, 1 analogies, 2 sentences, -1 to ask.
    static int SubjectOfCommand(int commandId);
    /// Opens the window for a frame command unless one is open (which is returned then).
    static CDrillWnd* Open(int commandId, CWndGroup* group, wxWindow* frame);
    /// Lets the frame's drilling commands open the window, with the frame's keys, and its double
    /// click search the main window for the selected text.
    static void InstallFrameHook(CMainFrame& frame);

    bool Refresh() override { return false; }
    bool Invoke(int dispId, const std::vector<ScriptValue>& args) override;

    CDrilling& GetDrilling() { return m_drilling; }

protected:
    /// A place the pages fit in.
    WindowRect FirstPlacement() const override;
    void OnWindowReady() override;
    void OnClose(wxCloseEvent& event) override;

private:
    // IDrillHost
    bool RunNewDrillingDialog(DrillingChoice& choice) override;
    bool LoadStyleSheet(const std::string& fileName) override;
    void ShowPage(const std::string& page, bool onlyIfOther) override;
    bool RenderQuestion(const ado::FieldsPtr& fields) override;
    void SetElementText(const std::string& id, const std::string& text) override;
    void RunScript(const std::string& script) override;
    long RunResultDialog(const ado::RecordsetPtr& questions) override;
    void RunCorrectExplanation(const ado::RecordsetPtr& questions) override;
    void PostClose() override;

    CDrilling m_drilling;
    bool m_closing = false;
};
