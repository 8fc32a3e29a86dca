#pragma once
#include "foundation/settings/WindowKind.h"
#include "reference/CReferenceWnd.h"

/// The Barron word list window.
class CBarronWnd : public CReferenceWnd {
public:
    explicit CBarronWnd(CWndGroup* group) : CReferenceWnd(group, WK_BARRON) {}
};
