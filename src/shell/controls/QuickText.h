#pragma once
#include <wx/dc.h>

/// Text drawing for controls that repaint often.
namespace quicktext {

/// Draws one line of text with the dc's font and text colour. A graphics-context dc measures
/// every text it draws only to grow its bounding box, which costs as much as the drawing; this
/// draws straight into its context instead.
void Draw(wxDC& dc, const wxString& text, int x, int y);

} // namespace quicktext
