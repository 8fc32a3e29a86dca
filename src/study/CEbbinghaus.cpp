/*
 * Builds an options page that edits six day counts beside a small drawn forgetting curve. The
 * constructor copies the stored intervals into m_intervals, and each edit's validator is bound to
 * one element of that array. The edits are created empty: TransferDataToWindow() fills them and
 * TransferDataFromWindow() brings typed values back. Save() writes the array and not the edits, so
 * a transfer from the window has to come first.
 */
#include "study/CEbbinghaus.h"

#include "foundation/settings/CEbbinghausSection.h"
#include "platform/dialogs/StandardDialog.h"
#include "platform/dialogs/UIntRangeValidator.h"

#include <cmath>

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

enum : int {
    kCaption = 600,
    kFrame = 601,
    kSentence1 = 602,
    kSentence2 = 603,
    kSentence3 = 604,
    kAttribution = 605,
    kReviewDays = 606,
    kReset = 607,
};

/// Retention falling off after learning and lifted again by each review.
class CurveView : public wxWindow {
public:
    explicit CurveView(wxWindow* parent) : wxWindow(parent, wxID_ANY)
    {
        // The paint background style is required by wxAutoBufferedPaintDC, which OnPaint uses; the
        // handler therefore has to clear the whole area itself.
        SetMinSize(FromDIP(wxSize(120, 90)));
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CurveView::OnPaint, this);
    }

private:
    // Draws the axes, then one exponential decay per gap between reviews. The picture is fixed: it
    // follows the window's size but not the intervals typed on the page.
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const wxSize size = GetClientSize();
        const int left = FromDIP(6), bottom = size.y - FromDIP(6), width = size.x - 2 * left;
        const int height = bottom - FromDIP(6);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(left, bottom, left + width, bottom);
        dc.DrawLine(left, bottom, left, bottom - height);
        dc.SetPen(wxPen(wxColour(200, 40, 40), FromDIP(2)));
        // Each review brings retention back to the top and makes it fall more slowly.
        const double reviews[] = {0.0, 0.12, 0.3, 0.6, 1.0};
        wxPoint last(left, bottom - height);
        for (size_t r = 0; r + 1 < 5; ++r) {
            // The decay constant grows fourfold per review: 0.06, 0.24, 0.96, 3.84. The first
            // stretch, 0.12 wide, falls to exp(-2), about 14% of the height; the last, 0.4 wide,
            // only to about 90%.
            const double strength = 0.06 * double(1 << (2 * r));
            const wxPoint top(left + int(reviews[r] * width), bottom - height);
            // Joins the end of the previous stretch to the top, which gives the nearly upright
            // jump at a review. On the first pass both points are the same.
            dc.DrawLine(last, top);
            last = top;
            for (double x = reviews[r]; x <= reviews[r + 1]; x += 0.01) {
                const wxPoint point(left + int(x * width),
                                    bottom - int(height * std::exp(-(x - reviews[r]) / strength)));
                dc.DrawLine(last, point);
                last = point;
            }
        }
    }
};

} // namespace

// The first edit's id is 1022, out of sequence with the other five, so go through this array
// instead of counting up from the first id.
const int CEbbinghaus::kEditIds[kIntervals] = {1022, 1017, 1018, 1019, 1020, 1021};

CEbbinghaus::CEbbinghaus(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    CEbbinghausSection section;
    for (int i = 0; i < kIntervals; ++i)
        m_intervals[i] = section.ReadInterval(i);
    CreateControls();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); }, IDC_RESET);
}

wxString CEbbinghaus::Caption() { return ui::Text(kCaption); }

void CEbbinghaus::CreateControls()
{
    wxStaticBoxSizer* frame = ui::Group(this, kFrame);
    // The controls are children of the static box, not of the panel; the button's command event
    // still travels up to the panel, where the constructor binds it.
    wxWindow* box = frame->GetStaticBox();

    auto* sentences = new wxBoxSizer(wxVERTICAL);
    for (int id : {kSentence1, kSentence2, kSentence3})
        sentences->Add(ui::Label(box, id, 300), ui::Item());
    sentences->Add(ui::Label(box, kAttribution), ui::Item().Right());
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new CurveView(box), ui::Item().Expand());
    top->Add(sentences, wxSizerFlags(1));
    frame->Add(top, wxSizerFlags().Expand());

    frame->Add(ui::Label(box, kReviewDays), ui::Item());
    auto* days = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < kIntervals; ++i) {
        auto* edit = new wxTextCtrl(box, kEditIds[i], wxEmptyString, wxDefaultPosition, wxSize(FromDIP(40), -1), 0,
                                    UIntRangeValidator(&m_intervals[i], 0, CEbbinghausSection::kMaxDays));
        days->Add(edit, ui::Item());
    }
    days->AddStretchSpacer();
    days->Add(new wxButton(box, IDC_RESET, ui::Text(kReset)), ui::Item());
    frame->Add(days, wxSizerFlags().Expand());

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(frame, ui::Item().Expand());
    SetSizer(sizer);
}

void CEbbinghaus::OnReset()
{
    for (int i = 0; i < kIntervals; ++i)
        m_intervals[i] = CEbbinghausSection::DefaultInterval(i);
    // The validators copy the array into the edits, replacing whatever was typed there, valid or
    // not.
    TransferDataToWindow();
}

bool CEbbinghaus::Save()
{
    CEbbinghausSection section;
    for (int i = 0; i < kIntervals; ++i)
        section.WriteInterval(i, m_intervals[i]);
    return true;
}
