#pragma once
#include <cstdint>
#include <string>

/// A colour as the display settings store it: 0x00BBGGRR; kColorDefault stands for "automatic".
constexpr std::uint32_t kColorDefault = 0xFF000000u;

/// Cells, hover and chosen state of the colour popup, and the colours it reports; no drawing.
class CColorPopupModel {
public:
    static constexpr int kColours = 40;
    static constexpr int kColumns = 8;
    static constexpr int kRows = kColours / kColumns + (kColours % kColumns ? 1 : 0);
    static constexpr int kNone = -1;
    static constexpr int kCustomCell = -2;
    static constexpr int kDefaultCell = -3;

    enum class Key { Up, Down, Left, Right };

    /// The box's name, shown as its tip.
    static std::string Name(int index);
    static std::uint32_t ColorRef(int index);

    CColorPopupModel(std::uint32_t initial, bool hasDefaultText, bool hasCustomText);

    int Hover() const { return m_hover; }
    int Chosen() const { return m_chosen; }
    std::uint32_t Initial() const { return m_initial; }
    std::uint32_t Current() const { return m_current; }
    bool HasDefault() const { return m_hasDefault; }
    bool HasCustom() const { return m_hasCustom; }

    /// The cell an arrow key moves the hover to.
    int NextCell(Key key) const;
    /// Moves the hover; returns the colour the selection change reports.
    std::uint32_t Select(int cell);
    /// The colour the popup ends with; a cancel restores the initial colour.
    std::uint32_t End(bool ok);
    void SetCurrent(std::uint32_t colour) { m_current = colour; }

private:
    int ChosenFor(std::uint32_t colour) const;
    int AfterLastBox() const;
    int BeforeFirstBox() const;

    std::uint32_t m_initial;
    std::uint32_t m_current;
    bool m_hasDefault;
    bool m_hasCustom;
    int m_chosen = kNone;
    int m_hover = kNone;
};
