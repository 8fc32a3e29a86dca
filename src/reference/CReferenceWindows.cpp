#include "reference/CReferenceWindows.h"

#include "platform/text/StringTable.h"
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
    const wxString title = wxString::FromUTF8(strings::Load(window->GetEntry().titleId));
    return static_cast<CReferenceWnd*>(CLookupWnd::Open(std::move(window), frame, title));
}
