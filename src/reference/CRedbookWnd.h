#pragma once
#include "foundation/settings/WindowKind.h"
#include "reference/CReferenceWnd.h"

/// The Redbook word list window.
class CRedbookWnd : public CReferenceWnd {
public:
    explicit CRedbookWnd(CWndGroup* group) : CReferenceWnd(group, WK_REDBOOK) {}
};
