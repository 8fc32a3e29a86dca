/*
 * Ties the reference window to the kind WK_MEMAID; its behaviour is CReferenceWnd's.
 */
#pragma once
#include "foundation/settings/WindowKind.h"
#include "reference/CReferenceWnd.h"

/// The word-root (MemAid) window.
class CMemAidWnd : public CReferenceWnd {
public:
    explicit CMemAidWnd(CWndGroup* group) : CReferenceWnd(group, WK_MEMAID) {}
};
