/*
 * Ties the reference window to the kind WK_MWTHES; its behaviour is CReferenceWnd's.
 */
#pragma once
#include "foundation/settings/WindowKind.h"
#include "reference/CReferenceWnd.h"

/// The M-W thesaurus window.
class CMWThesWnd : public CReferenceWnd {
public:
    explicit CMWThesWnd(CWndGroup* group) : CReferenceWnd(group, WK_MWTHES) {}
};
