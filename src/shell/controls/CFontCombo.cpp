/*
 * Fills a drop-down with the system's font names and paints each entry in its own face. FillFonts
 * asks fontconfig once which families are TrueType and stores the answer as a number in the client
 * data of each entry. OnDrawItem reads it back through FontType to decide on the mark, so painting
 * needs no fontconfig lookup for it. Row height, font size and mark position are fixed pixel
 * values that depend on each other.
 */
#include "shell/controls/CFontCombo.h"

#include <fontconfig/fontconfig.h>
#include <wx/dc.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace {
const char* const kTrueTypeMark[] = {
    "12 12 3 1",
    "  c None",
    "g c #808080",
    "k c #000000",
    "gggggg      ",
    "gggggg      ",
    "  gg        ",
    "  gkkkkkk   ",
    "  gkkkkkk   ",
    "  gg kk     ",
    "  gg kk     ",
    "     kk     ",
    "     kk     ",
    "     kk     ",
    "            ",
    "            ",
};

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

/// The families that have a TrueType face.
std::set<std::string> TrueTypeFamilies()
{
    std::set<std::string> families;
    // An empty pattern matches every font; the object set limits the result to the two properties
    // read below.
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr));
    if (!pattern || !objects)
        return families;
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts)
        return families;
    for (int i = 0; i < fonts->nfont; ++i) {
        // The strings FcPatternGetString returns belong to the pattern, so they are copied and not
        // freed here.
        FcChar8* format = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch ||
            std::string(reinterpret_cast<const char*>(format)) != "TrueType")
            continue;
        FcChar8* family = nullptr;
        // A font can carry several family names, for example in different languages; each is
        // stored, so any of them finds the mark.
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            families.insert(reinterpret_cast<const char*>(family));
    }
    return families;
}
} // namespace

CFontCombo::CFontCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxOwnerDrawnComboBox(parent, id, wxString(), pos, size, 0, nullptr, wxCB_SORT),
      m_trueTypeMark(kTrueTypeMark)
{
}

void CFontCombo::FillFonts()
{
    SetPopupMinWidth(200);
    const std::set<std::string> trueType = TrueTypeFamilies();
    for (const wxString& face : wxFontEnumerator::GetFacenames()) {
        // Fontconfig's names are UTF-8, so the face is converted to UTF-8 before the lookup.
        const int type = trueType.count(face.ToStdString(wxConvUTF8)) ? kTrueTypeFontType : 0;
        // The pointer holds the number itself, so it must not be dereferenced or freed.
        Append(face, reinterpret_cast<void*>(static_cast<std::intptr_t>(type)));
    }
}

int CFontCombo::FontType(unsigned int item) const
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(GetClientData(item)));
}

wxCoord CFontCombo::OnMeasureItem(size_t) const
{
    // Matches the 16 pixel font in OnDrawItem; the 12 pixel mark, drawn 2 down, leaves 2 below.
    return 16;
}

void CFontCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (item == wxNOT_FOUND)
        return;
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    if (selected) {
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
    }
    dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (FontType(static_cast<unsigned int>(item)) & kTrueTypeFontType)
        dc.DrawBitmap(m_trueTypeMark, rect.GetLeft(), rect.GetTop() + 2, true);
    const wxString face = GetString(static_cast<unsigned int>(item));
    wxFont font(wxFontInfo(wxSize(0, 16)).FaceName(face).AntiAliased());
    const wxFont previous = dc.GetFont();
    dc.SetFont(font.IsOk() ? font : GetFont());
    // The 12 pixels of the mark and a gap of 5 are kept even without a mark, so the names line up.
    dc.DrawText(face, rect.GetLeft() + 12 + 5, rect.GetTop());
    dc.SetFont(previous);
}
