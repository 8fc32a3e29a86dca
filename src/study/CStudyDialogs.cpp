/*
 * Shows the study dialogs modally and turns the way each one ends into a plain value for the
 * caller. The book, review and pronunciation dialogs are built for one showing, while the filter
 * dialog is kept so that BuildWordFilter can read what the user left in it after RunWordFilter. A
 * book or review dialog that ends without OK comes back as an empty optional.
 */
#include "study/CStudyDialogs.h"

#include "study/CPronounceErrorDlg.h"
#include "study/CSelectReviewDlg.h"
#include "study/CWordFilterDlg.h"
#include "study/books/CSelectBookDlg.h"

// wxWidgets windows are released through Destroy, which lets a dialog handle its pending events
// before it is deleted; a plain delete would not.
void CStudyDialogs::Destroyer::operator()(CWordFilterDlg* dialog) const
{
    if (dialog)
        dialog->Destroy();
}

CStudyDialogs::CStudyDialogs(std::function<wxWindow*()> owner)
    : m_owner(std::move(owner))
{
}

CStudyDialogs::~CStudyDialogs() = default;

// Built at its first use: a dialog's controls cost start-up time that nothing then needs.
CWordFilterDlg& CStudyDialogs::Filter()
{
    if (!m_filter)
        m_filter.reset(new CWordFilterDlg(nullptr));
    return *m_filter;
}

wxWindow* CStudyDialogs::Owner() const
{
    return m_owner ? m_owner() : nullptr;
}

std::optional<std::string> CStudyDialogs::SelectBook(const std::shared_ptr<ado::Connection>& connection,
                                                     const std::string& currentBook)
{
    CSelectBookDlg dialog(Owner());
    dialog.SetConnection(connection);
    dialog.SetResult(currentBook);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetResult();
}

std::optional<IStudyDialogs::ReviewChoice> CStudyDialogs::SelectReviewWords(
    const std::shared_ptr<ado::Connection>& connection, const std::string& currentBook, bool reminder)
{
    CSelectReviewDlg dialog(Owner());
    dialog.SetConnection(connection);
    dialog.SetCurrentBook(currentBook);
    dialog.SetReminder(reminder);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    ReviewChoice choice;
    // The result needs no test: the dialog ignores OK while nothing is selected, so a criterion
    // exists here.
    dialog.GetCriterion(choice.criterion);
    choice.byTesting = dialog.ReviewByTesting();
    return choice;
}

IStudyDialogs::FilterEnding CStudyDialogs::RunWordFilter()
{
    switch (Filter().ShowModal()) {
    case wxID_OK:
        return FilterEnding::Apply;
    case CWordFilterDlg::kRemoveFilter:
        return FilterEnding::Remove;
    // Any other ending, such as Cancel, asks for no change to the filter.
    default:
        return FilterEnding::Close;
    }
}

CWordFilter CStudyDialogs::BuildWordFilter()
{
    // Called before any RunWordFilter, this builds the dialog and reads its initial values.
    return Filter().BuildWordFilter();
}

bool CStudyDialogs::AskDownloadPronunciation()
{
    CPronounceErrorDlg dialog(Owner());
    return dialog.ShowModal() == wxID_OK;
}
