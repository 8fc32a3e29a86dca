/*
 * Takes a text file through three steps to a new word book: Clear empties the staging data, Stage
 * reads the file into it, and Confirm opens the query over the staged words and hands it to
 * CImportConfirmDlg. OnImport runs them in this order and stops at the first that fails, leaving
 * the dialog open. Stage and Confirm also leave counts in members, from which EndReport works out
 * how many lines gave no word.
 */
#include "study/books/CImportBookDlg.h"

#include "study/books/ShownPercent.h"
#include "foundation/ado/AdoConstants.h"
#include "foundation/ado/CAdoQuery.h"
#include "foundation/ado/ComErrorBox.h"
#include "platform/recordset/ComError.h"
#include "platform/recordset/Connection.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/recordset/Recordset.h"
#include "platform/text/StringTable.h"
#include "study/books/BookImport.h"
#include "study/books/BookTexts.h"
#include "study/books/CImportConfirmDlg.h"
#include "study/books/ImportFileReader.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum : int {
    kCaption = 1320,
    kFile = 1321,
    kBrowse = 1322,
    kBookName = 1323,
    kDescription = 1324,
    kProgress = 1325,
    kFormat = 1326,
    kFormat1 = 1327,
    kFormat2 = 1328,
    kFormat3 = 1329,
    kImport = 1330,
    kCancel = 1331,
    kClearFailed = 1337,
    kOpenFailed = 1338,
    kLinesSkipped = 1339,
    kStageFailed = 1340,
    kFileFilter = 1341,
    kImporting = 61271,
    kNoBookName = 61272,
    kNoFileName = 61273,
    kImported = 61274,
};

} // namespace

CImportBookDlg::CImportBookDlg(wxWindow* parent) : StandardDialog(parent, ui::Text(kCaption))
{
    CreateControls();
    CreateButtons({{wxID_OK, kImport}, {wxID_CANCEL, kCancel}});
    Bind(wxEVT_BUTTON, &CImportBookDlg::OnImport, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CImportBookDlg::OnBrowse, this, IDC_BROWSE);
}

void CImportBookDlg::CreateControls()
{
    auto* grid = new wxFlexGridSizer(3, wxSize(FromDIP(6), FromDIP(6)));
    grid->AddGrowableCol(1);
    const auto label = wxSizerFlags().CentreVertical();
    grid->Add(ui::Label(this, kFile), label);
    m_fileEdit = new wxTextCtrl(this, IDC_FILE, wxString(), wxDefaultPosition, FromDIP(wxSize(280, -1)));
    grid->Add(m_fileEdit, wxSizerFlags().Expand());
    grid->Add(new wxButton(this, IDC_BROWSE, ui::Text(kBrowse)));
    grid->Add(ui::Label(this, kBookName), label);
    m_nameEdit = new wxTextCtrl(this, IDC_BOOK_NAME);
    grid->Add(m_nameEdit, wxSizerFlags().Expand());
    // The grid has three columns and just the file row has a button, so an empty spacer fills the
    // third cell; without it the next label would move up into this row.
    grid->AddSpacer(0);
    grid->Add(ui::Label(this, kDescription), label);
    m_descriptionEdit = new wxTextCtrl(this, IDC_DESCRIPTION);
    grid->Add(m_descriptionEdit, wxSizerFlags().Expand());
    grid->AddSpacer(0);
    ContentSizer()->Add(grid, ui::Item().Expand());

    wxStaticBoxSizer* format = ui::Group(this, kFormat);
    for (int line : {kFormat1, kFormat2, kFormat3})
        format->Add(ui::Label(format->GetStaticBox(), line), ui::Item());
    ContentSizer()->Add(format, ui::Item().Expand());

    m_progressText = new wxStaticText(this, IDC_PROGRESS_TEXT, ui::Text(kProgress));
    ContentSizer()->Add(m_progressText, ui::Item().Expand());
    m_progress = new wxGauge(this, IDC_PROGRESS, 100);
    ContentSizer()->Add(m_progress, ui::Item().Expand());
}

bool CImportBookDlg::TransferDataToWindow()
{
    // ChangeValue sets the text without sending wxEVT_TEXT, unlike SetValue.
    m_fileEdit->ChangeValue(wxString::FromUTF8(m_fileName));
    m_nameEdit->ChangeValue(wxString::FromUTF8(m_bookName));
    m_descriptionEdit->ChangeValue(wxString::FromUTF8(m_description));
    return StandardDialog::TransferDataToWindow();
}

bool CImportBookDlg::TransferDataFromWindow()
{
    m_fileName = ui::Utf8(m_fileEdit->GetValue());
    m_bookName = ui::Utf8(m_nameEdit->GetValue());
    m_description = ui::Utf8(m_descriptionEdit->GetValue());
    return StandardDialog::TransferDataFromWindow();
}

void CImportBookDlg::OnBrowse(wxCommandEvent&)
{
    wxFileDialog chooser(this, wxString(), wxString(), wxString(), ui::Text(kFileFilter), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return;
    // Takes over what was typed so far, because TransferDataToWindow below writes all three fields
    // back and would otherwise replace a typed name or description with the old member values.
    TransferDataFromWindow();
    m_fileName = ui::Utf8(chooser.GetPath());
    TransferDataToWindow();
}

void CImportBookDlg::OnImport(wxCommandEvent&)
{
    TransferDataFromWindow();
    if (m_bookName.empty()) {
        msgbox::Show(strings::Load(kNoBookName), msgbox::OK);
        return;
    }
    if (m_fileName.empty()) {
        msgbox::Show(strings::Load(kNoFileName), msgbox::OK);
        return;
    }
    // Clearing comes before staging on each attempt, so lines left by a cancelled or failed import
    // do not end up in this book. Clear also fails without a connection, so Stage can use
    // m_connection unchecked.
    if (!Clear())
        return;
    // Stage has already shown the particular cause; this adds the general message that the import
    // stopped.
    if (!Stage()) {
        msgbox::Show(strings::Load(kStageFailed), msgbox::OK);
        return;
    }
    if (!Confirm())
        return;
    msgbox::Show(EndReport(), msgbox::OK | msgbox::IconInformation);
    EndModal(wxID_OK);
}

// The success, and the lines of the file that gave no word of the book and why.
std::string CImportBookDlg::EndReport() const
{
    std::string report = strings::Load(kImported);
    // The sizes are unsigned, so the comparison keeps the difference from wrapping round if the
    // query returns more rows than lines were staged. Example: 100 staged lines, 95 word rows and
    // 2 lines too long give 5 without a word, and the report names 7 in total, 5 and 2.
    const size_t withoutWord = m_stagedLines > m_wordRows ? m_stagedLines - m_wordRows : 0;
    if (withoutWord + m_tooLongLines > 0)
        report += "\n\n" + books::FormatText(strings::Load(kLinesSkipped), withoutWord + m_tooLongLines, withoutWord,
                                              m_tooLongLines);
    return report;
}

// Both a missing connection and a database error show the error itself first, then the general
// message that clearing failed.
bool CImportBookDlg::Clear()
{
    try {
        if (!m_connection)
            throw ado::ComError::FromAdo(ado::AdoError::ObjectClosed, ado::kSourceConnection);
        books::ClearImport(*m_connection);
        return true;
    } catch (const ado::ComError& error) {
        ShowComError(error);
    }
    msgbox::Show(strings::Load(kClearFailed), msgbox::OK);
    return false;
}

// Returns false when the file cannot be opened or the database reports an error; in both cases the
// user has seen the cause. Lines written before an error are not removed here but by the Clear of
// the next attempt.
bool CImportBookDlg::Stage()
{
    ImportFileReader reader;
    std::string reason;
    // The name is held as UTF-8, so u8path is needed; a path made from the plain string would be
    // read in the system's narrow encoding on Windows.
    if (!reader.Open(std::filesystem::u8path(m_fileName), reason)) {
        msgbox::Show(books::FormatText(strings::Load(kOpenFailed), m_fileName.c_str(), reason.c_str()), msgbox::OK);
        return false;
    }
    const std::string prefix = strings::Load(kImporting);
    try {
        // Reset first, so that a failed attempt does not leave counts from an earlier one.
        m_stagedLines = 0;
        m_tooLongLines = 0;
        books::ShownPercent shown;
        // The callback runs during staging and returns early unless ShownPercent reports a change,
        // which spares the label and gauge needless repainting.
        m_stagedLines = books::StageImport(*m_connection, reader, [&](size_t position, size_t size) {
            if (!shown.Changed(position, size))
                return;
            m_progressText->SetLabelText(wxString::FromUTF8(
                books::FormatText("%s (%zu/%zu)", prefix.c_str(), position, size)));
            m_progress->SetValue(shown.Percent());
            // Staging keeps the event loop from running, so pending repaints have to be carried
            // out at once for the progress to be seen.
            Update();
        });
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
    // Read only after StageImport has returned, when the reader is done with the file.
    m_tooLongLines = reader.TooLongLines();
    return true;
}

// Returns false if the query does not open or the confirmation does not succeed. The dialog is
// declared after the query whose record set it uses, so it is destroyed first.
bool CImportBookDlg::Confirm()
{
    CAdoQuery query(m_connection);
    if (!query.Open(books::kImportQuery, adOpenStatic, adLockOptimistic))
        return false;
    // ADO gives -1 when it cannot tell the number of rows; a static cursor can, and the lower
    // bound of 0 keeps a -1 from becoming a huge size_t.
    m_wordRows = size_t(std::max(0L, query.GetRecordset()->RecordCount()));
    CImportConfirmDlg confirm(this);
    return confirm.Confirm(query.GetRecordset(), m_bookName, m_description);
}
