/*
 * Supplies the parts a lookup window needs from one catalog entry, picked by window kind in the
 * constructor. On creation the entry gives the style sheet, the lookup source and, where columns
 * hold stored markup, a cleaning filter for the renderer. The settings dialogs come from one
 * factory shared by all windows of the class.
 */
#include "reference/CReferenceWnd.h"

#include "foundation/browser/CCustomControlSite.h"
#include "foundation/browser/CHtmlBrowserCtrl.h"
#include "foundation/settings/CApplicationSection.h"
#include "foundation/xml/CXmlDocument.h"
#include "foundation/xml/IDisplaySettingsDialog.h"
#include "platform/text/StringTable.h"

namespace {

// A function-local static is built on first use, so a factory may be set even during the static
// initialisation of another source file.
CReferenceWnd::DialogFactory& Dialogs()
{
    static CReferenceWnd::DialogFactory factory;
    return factory;
}

} // namespace

void CReferenceWnd::SetDisplaySettingsDialogs(DialogFactory factory) { Dialogs() = std::move(factory); }

// The kind must be one the catalog lists, because the result of Find is dereferenced at once.
CReferenceWnd::CReferenceWnd(CWndGroup* group, int kind)
    : CLookupWnd(group, kind), m_entry(*CReferenceCatalog::Find(kind))
{
}

bool CReferenceWnd::OnCreateWindow()
{
    GetRenderer().LoadStyleSheet(CApplicationSection::DataFile(strings::Load(m_entry.styleSheetId)).string());
    SetSource(CReferenceCatalog::CreateSource(m_entry));
    if (!m_entry.markupColumns.empty())
        GetRenderer().SetDataFilter(
            [this](CXmlDocument& data) { CReferenceCatalog::CleanStoredMarkup(m_entry, data); });
    return true;
}

void CReferenceWnd::OnWindowReady()
{
    // The page may call its own double-click method and nothing else.
    GetBrowser()->GetSite().SetAllowedMethods({m_entry.doubleClickDispId});
    CLookupWnd::OnWindowReady();
}

void CReferenceWnd::ShowDisplaySettings()
{
    if (m_entry.displayCommand == 0 || !Dialogs())
        return;
    const std::unique_ptr<IDisplaySettingsDialog> dialog = Dialogs()(GetKind());
    if (dialog && GetRenderer().ShowDisplaySettings(*dialog))
        Refresh();
}
