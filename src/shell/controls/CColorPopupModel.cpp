#include "shell/controls/CColorPopupModel.h"

namespace {
const NamedColour kTable[CColorPopupModel::kColours] = {
    {"Black", 0, 0, 0},
    {"Brown", 165, 42, 0},
    {"Dark Olive Green", 0, 64, 64},
    {"Dark Green", 0, 85, 0},
    {"Dark Teal", 0, 0, 94},
    {"Dark blue", 0, 0, 139},
    {"Indigo", 75, 0, 130},
    {"Dark grey", 40, 40, 40},
    {"Dark red", 139, 0, 0},
    {"Orange", 255, 104, 32},
    {"Dark yellow", 139, 139, 0},
    {"Green", 0, 147, 0},
    {"Teal", 56, 142, 142},
    {"Blue", 0, 0, 255},
    {"Blue-grey", 123, 123, 192},
    {"Grey - 40", 102, 102, 102},
    {"Red", 255, 0, 0},
    {"Light orange", 255, 173, 91},
    {"Lime", 50, 205, 50},
    {"Sea green", 60, 179, 113},
    {"Aqua", 127, 255, 212},
    {"Light blue", 125, 158, 192},
    {"Violet", 128, 0, 128},
    {"Grey - 50", 127, 127, 127},
    {"Pink", 255, 192, 203},
    {"Gold", 255, 215, 0},
    {"Yellow", 255, 255, 0},
    {"Bright green", 0, 255, 0},
    {"Turquoise", 64, 224, 208},
    {"Skyblue", 192, 255, 255},
    {"Plum", 72, 0, 72},
    {"Light grey", 192, 192, 192},
    {"Rose", 255, 228, 225},
    {"Tan", 210, 180, 140},
    {"Light yellow", 255, 255, 224},
    {"Pale green ", 152, 251, 152},
    {"Pale turquoise", 175, 238, 238},
    {"Pale blue", 104, 131, 139},
    {"Lavender", 230, 230, 250},
    {"White", 255, 255, 255},
};
constexpr int kLast = CColorPopupModel::kColours - 1;
} // namespace

const NamedColour& CColorPopupModel::Colour(int index)
{
    return kTable[index];
}

std::uint32_t CColorPopupModel::ColorRef(int index)
{
    const NamedColour& c = kTable[index];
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
