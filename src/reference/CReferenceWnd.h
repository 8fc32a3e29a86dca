#pragma once
#include "reference/CLookupWnd.h"
#include "reference/CReferenceCatalog.h"

#include <functional>
#include <memory>

class IDisplaySettingsDialog;

/// A reference window: a lookup window whose style sheet, lookup source, display settings and
/// page method are those the catalog gives its kind.
class CReferenceWnd : public CLookupWnd {
public:
    /// Makes the display settings dialog of a window kind; null when there is none.
    using DialogFactory = std::function<std::unique_ptr<IDisplaySettingsDialog>(int kind)>;
    static void SetDisplaySettingsDialogs(DialogFactory factory);

    CReferenceWnd(CWndGroup* group, int kind);

    /// Runs the kind's dialog on the loaded style sheet; after OK the word is shown again.
    void ShowDisplaySettings() override;
    const CReferenceCatalog::Entry& GetEntry() const { return m_entry; }

protected:
    /// Loads the style sheet (a missing one is reported and the window opens all the same) and
    /// makes the lookup source.
    bool OnCreateWindow() override;
    void OnWindowReady() override;

private:
    const CReferenceCatalog::Entry& m_entry;
};
