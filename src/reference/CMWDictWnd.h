/*
 * Ties the reference window to the kind WK_MWDICT; its behaviour is CReferenceWnd's.
 */
#pragma once
#include "foundation/settings/WindowKind.h"
#include "reference/CReferenceWnd.h"

/// The M-W dictionary window.
class CMWDictWnd : public CReferenceWnd {
public:
    explicit CMWDictWnd(CWndGroup* group) : CReferenceWnd(group, WK_MWDICT) {}
};
