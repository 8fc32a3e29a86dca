#pragma once
#include "foundation/settings/WindowKind.h"
#include "reference/CReferenceWnd.h"

/// The Taisha word list window.
class CTaishaWnd : public CReferenceWnd {
public:
    explicit CTaishaWnd(CWndGroup* group) : CReferenceWnd(group, WK_TAISHA) {}
};
