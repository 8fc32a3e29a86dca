#include "shell/controls/CColorPopupModel.h"

#include "platform/text/StringTable.h"

namespace {
struct BoxColour {
    std::uint8_t red, green, blue;
};

// In box order, row by row; the names follow in the string table in the same order.
const BoxColour kTable[CColorPopupModel::kColours] = {
    {0, 0, 0}, // Black
    {165, 42, 0}, // Brown
    {0, 64, 64}, // Dark Olive Green
    {0, 85, 0}, // Dark Green
    {0, 0, 94}, // Dark Teal
    {0, 0, 139}, // Dark blue
    {75, 0, 130}, // Indigo
    {40, 40, 40}, // Dark grey
    {139, 0, 0}, // Dark red
    {255, 104, 32}, // Orange
    {139, 139, 0}, // Dark yellow
    {0, 147, 0}, // Green
    {56, 142, 142}, // Teal
    {0, 0, 255}, // Blue
    {123, 123, 192}, // Blue-grey
    {102, 102, 102}, // Grey - 40
    {255, 0, 0}, // Red
    {255, 173, 91}, // Light orange
    {50, 205, 50}, // Lime
    {60, 179, 113}, // Sea green
    {127, 255, 212}, // Aqua
    {125, 158, 192}, // Light blue
    {128, 0, 128}, // Violet
    {127, 127, 127}, // Grey - 50
    {255, 192, 203}, // Pink
    {255, 215, 0}, // Gold
    {255, 255, 0}, // Yellow
    {0, 255, 0}, // Bright green
    {64, 224, 208}, // Turquoise
    {192, 255, 255}, // Skyblue
    {72, 0, 72}, // Plum
    {192, 192, 192}, // Light grey
    {255, 228, 225}, // Rose
    {210, 180, 140}, // Tan
    {255, 255, 224}, // Light yellow
    {152, 251, 152}, // Pale green 
    {175, 238, 238}, // Pale turquoise
    {104, 131, 139}, // Pale blue
    {230, 230, 250}, // Lavender
    {255, 255, 255}, // White
};
constexpr int kLast = CColorPopupModel::kColours - 1;
constexpr int kFirstNameString = 1402;
} // namespace

std::string CColorPopupModel::Name(int index)
{
    return strings::Load(kFirstNameString + index);
}

std::uint32_t CColorPopupModel::ColorRef(int index)
{
    const BoxColour& c = kTable[index];
    return std::uint32_t(c.red) | std::uint32_t(c.green) << 8 | std::uint32_t(c.blue) << 16;
}

CColorPopupModel::CColorPopupModel(std::uint32_t initial, bool hasDefaultText, bool hasCustomText)
    : m_initial(initial), m_current(initial), m_hasDefault(hasDefaultText), m_hasCustom(hasCustomText)
{
    m_chosen = ChosenFor(initial);
    m_hover = m_chosen;
}

int CColorPopupModel::ChosenFor(std::uint32_t colour) const
{
    if (colour == kColorDefault && m_hasDefault)
        return kDefaultCell;
    for (int i = 0; i < kColours; ++i)
        if (ColorRef(i) == colour)
            return i;
    return m_hasCustom ? kCustomCell : kNone;
}

int CColorPopupModel::AfterLastBox() const
{
    if (m_hasCustom)
        return kCustomCell;
    return m_hasDefault ? kDefaultCell : 0;
}

int CColorPopupModel::BeforeFirstBox() const
{
    if (m_hasDefault)
        return kDefaultCell;
    return m_hasCustom ? kCustomCell : kLast;
}

int CColorPopupModel::NextCell(Key key) const
{
    const int cell = m_hover;
    const bool forward = key == Key::Down || key == Key::Right;
    if (cell == kDefaultCell)
        return forward ? 0 : (m_hasCustom ? kCustomCell : kLast);
    if (cell == kCustomCell)
        return forward ? (m_hasDefault ? kDefaultCell : 0) : kLast;
    if (cell < 0)
        return 0;
    switch (key) {
    case Key::Down:
        return cell + kColumns <= kLast ? cell + kColumns : AfterLastBox();
    case Key::Right:
        return cell < kLast ? cell + 1 : AfterLastBox();
    case Key::Up:
        return cell >= kColumns ? cell - kColumns : BeforeFirstBox();
    case Key::Left:
        return cell > 0 ? cell - 1 : BeforeFirstBox();
    }
    return cell;
}

std::uint32_t CColorPopupModel::Select(int cell)
{
    if (cell >= kColours)
        cell = kCustomCell;
    m_hover = cell;
    if (cell == kCustomCell)
        return m_initial;
    if (cell == kDefaultCell)
        m_current = kColorDefault;
    else if (cell >= 0)
        m_current = ColorRef(cell);
    return m_current;
}

std::uint32_t CColorPopupModel::End(bool ok)
{
    if (!ok)
        m_current = m_initial;
    return m_current;
}
