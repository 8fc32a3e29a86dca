/*
 * Sends text straight to the dc's graphics context, or through the dc when it has none.
 */
#include "shell/controls/QuickText.h"

#include <wx/graphics.h>

namespace quicktext {

void Draw(wxDC& dc, const wxString& text, int x, int y)
{
    if (wxGraphicsContext* context = dc.GetGraphicsContext())
        context->DrawText(text, x, y);
    else
        dc.DrawText(text, x, y);
}

} // namespace quicktext
