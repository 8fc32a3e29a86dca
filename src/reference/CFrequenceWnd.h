#pragma once
#include "foundation/settings/WindowKind.h"
#include "reference/CReferenceWnd.h"

/// The GRE frequency list window.
class CFrequenceWnd : public CReferenceWnd {
public:
    explicit CFrequenceWnd(CWndGroup* group) : CReferenceWnd(group, WK_FREQUENCE) {}
};
