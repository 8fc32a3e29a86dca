#pragma once
#include <wx/bitmap.h>
#include <wx/odcombo.h>

/// The font name list: each face is written in its own font; TrueType faces carry a mark.
class CFontCombo : public wxOwnerDrawnComboBox {
public:
    static constexpr int kTrueTypeFontType = 4;

    explicit CFontCombo(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize);

    /// Lists the system's font faces.
    void FillFonts();
    /// The font type of an entry (kTrueTypeFontType bit for TrueType faces).
    int FontType(unsigned int item) const;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    wxBitmap m_trueTypeMark;
};
