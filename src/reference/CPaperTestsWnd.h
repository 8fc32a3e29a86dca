/*
 * Ties the window to WK_PAPERTESTS, the kind CReferenceCatalog pairs with the question query.
 */
#pragma once
#include "foundation/settings/WindowKind.h"
#include "reference/CReferenceWnd.h"

/// The sample question window.
class CPaperTestsWnd : public CReferenceWnd {
public:
    explicit CPaperTestsWnd(CWndGroup* group) : CReferenceWnd(group, WK_PAPERTESTS) {}
};
