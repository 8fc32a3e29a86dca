#pragma once
#include "foundation/settings/WindowKind.h"
#include "reference/CReferenceWnd.h"

/// The DrEye English-Chinese dictionary window.
class CDrEyeWnd : public CReferenceWnd {
public:
    explicit CDrEyeWnd(CWndGroup* group) : CReferenceWnd(group, WK_DREYE) {}
};
