/*
 * Creates the reference windows and wires them to the main frame. InstallHooks registers a set of
 * callbacks per catalogue entry; the open callback leads through OpenFor and Open to Make, which
 * chooses the class for the kind. The other callbacks find their window by kind each time they run
 * instead of keeping a pointer, so a window closed in the meantime is simply not found.
 */
#include "reference/CReferenceWindows.h"

#include "platform/text/StringTable.h"
#include "shell/CMainFrame.h"
#include "shell/CPageKeys.h"
#include "study/CWordView.h"
#include "reference/CBarronWnd.h"
#include "reference/CDrEyeWnd.h"
#include "reference/CFrequenceWnd.h"
#include "reference/CMWDictWnd.h"
#include "reference/CMWThesWnd.h"
#include "reference/CMemAidWnd.h"
#include "reference/CPaperTestsWnd.h"
#include "reference/CRainbowWnd.h"
#include "reference/CRedbookWnd.h"
#include "reference/CTaishaWnd.h"

std::unique_ptr<CReferenceWnd> CReferenceWindows::Make(int kind, CWndGroup* group)
{
    switch (kind) {
    case WK_MWDICT: return std::make_unique<CMWDictWnd>(group);
    case WK_MWTHES: return std::make_unique<CMWThesWnd>(group);
    case WK_BARRON: return std::make_unique<CBarronWnd>(group);
    case WK_REDBOOK: return std::make_unique<CRedbookWnd>(group);
    case WK_FREQUENCE: return std::make_unique<CFrequenceWnd>(group);
    case WK_MEMAID: return std::make_unique<CMemAidWnd>(group);
    case WK_PAPERTESTS: return std::make_unique<CPaperTestsWnd>(group);
    case WK_RAINBOW: return std::make_unique<CRainbowWnd>(group);
    case WK_TAISHA: return std::make_unique<CTaishaWnd>(group);
    case WK_DREYE: return std::make_unique<CDrEyeWnd>(group);
    default: return nullptr;
    }
}

CReferenceWnd* CReferenceWindows::Open(int kind, CWndGroup* group, wxWindow* frame)
{
    std::unique_ptr<CReferenceWnd> window = Make(kind, group);
    if (!window)
        return nullptr;
    // The title has to be read before the next statement, which moves the window out of this
    // pointer.
    const wxString title = wxString::FromUTF8(strings::Load(window->GetEntry().titleId));
    // The cast back relies on CLookupWnd::Open returning the object it was given, which Make
    // created as a CReferenceWnd; a null result stays null.
    return static_cast<CReferenceWnd*>(CLookupWnd::Open(std::move(window), frame, title));
}

CReferenceWnd* CReferenceWindows::OpenFor(CMainFrame& frame, int kind)
{
    // Keeps to one window per kind. A null result therefore does not by itself mean failure.
    if (CLookupWnd::FindOpen(kind))
        return nullptr;
    CReferenceWnd* window = Open(kind, &frame.GetGroup(), &frame);
    if (!window)
        return nullptr;
    // Set before the first lookup, which is queued.
    window->SetWordSource([&frame] { return frame.GetView() ? frame.GetView()->GetCurrentWord() : std::string(); });
    // Both key routes, the window's own and the page's, use this one function. It and the word
    // source hold the frame by reference, so the frame must outlive the window.
    const auto translate = [&frame](int key, int modifiers) { return frame.TranslateKey(key, modifiers, nullptr); };
    window->SetKeyTranslator(translate);
    CPageKeys::Install(window, translate);
    return window;
}

void CReferenceWindows::InstallHooks(CMainFrame& frame)
{
    for (const CReferenceCatalog::Entry& entry : CReferenceCatalog::All()) {
        // Copied so that the callbacks capture a plain number by value and do not depend on the
        // loop variable.
        const int kind = entry.kind;
        CFrameHooks::ToolWindow hooks;
        hooks.open = [&frame, kind](int) { OpenFor(frame, kind); };
        hooks.refresh = [kind] {
            if (CLookupWnd* window = CLookupWnd::FindOpen(kind))
                window->PostRefresh();
        };
        // Left unset for a kind without display settings, such as WK_DREYE, so that callback is
        // empty there.
        if (entry.displayCommand != 0)
            hooks.displaySettings = [kind] {
                if (CLookupWnd* window = CLookupWnd::FindOpen(kind))
                    window->ShowDisplaySettings();
            };
        hooks.selectedText = [kind] {
            CLookupWnd* window = CLookupWnd::FindOpen(kind);
            // With the window closed the caller gets an empty string, the same type of answer as
            // for a selection.
            return window ? window->GetSelectedText() : std::string();
        };
        frame.GetHooks().SetToolWindow(kind, std::move(hooks));
    }
}
