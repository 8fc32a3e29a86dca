#pragma once
#include "foundation/settings/WindowKind.h"
#include "reference/CReferenceWnd.h"

/// The Rainbow word list window.
class CRainbowWnd : public CReferenceWnd {
public:
    explicit CRainbowWnd(CWndGroup* group) : CReferenceWnd(group, WK_RAINBOW) {}
};
