#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// Style bits of the gradient progress bar.
namespace progress {
constexpr std::uint32_t kVertical = 0x0004;
constexpr std::uint32_t kAlignLeft = 0x0010;
constexpr std::uint32_t kAlignRight = 0x0020;
constexpr std::uint32_t kAlignTop = 0x0040;
constexpr std::uint32_t kAlignBottom = 0x0080;
constexpr std::uint32_t kTextPercent = 0x0100;
constexpr std::uint32_t kTextPosition = 0x0200;
constexpr std::uint32_t kTextMask = 0x0300;
constexpr std::uint32_t kTextOnBar = 0x1000;
constexpr std::uint32_t kStretchGradient = 0x2000;
constexpr std::uint32_t kReverse = 0x4000;
constexpr std::uint32_t kSnake = 0x8000;

/// One solid piece of a gradient, [from, to) along the bar, colour 0x00BBGGRR.
struct Step {
    int from;
    int to;
    std::uint32_t colour;
};

/// The pieces that paint the gradient of colours over [from, to], limited to [clipFrom, clipTo].
/// fewColours: the display shows fewer than 8 bits per pixel, so each band is one piece.
std::vector<Step> GradientSteps(const std::vector<std::uint32_t>& colours, int from, int to, int clipFrom,
                                int clipTo, bool fewColours = false);

/// The text of the bar: only "%d" (the value) and "%%" are expanded, anything else stays as written.
std::string FormatText(const std::string& format, int value);
} // namespace progress

/// Range, position, step and snake of the progress bar, and the text and extent they give.
class CProgressState {
public:
    struct Span {
        int start = 0;
        int end = 0;
    };

    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    int Pos() const { return m_pos; }
    int Step() const { return m_step; }
    int Tail() const { return m_tail; }
    int SnakeLength() const { return m_snakeLength; }
    std::uint32_t Style() const { return m_style; }
    const std::string& Format() const { return m_format; }

    void SetRange(int lower, int upper);
    void SetStyle(std::uint32_t style) { m_style = style; }
    void SetStep(int step) { m_step = step; }
    void SetSnakeLength(int length) { m_snakeLength = length; }
    /// Each returns the previous position.
    int SetPos(int pos);
    int DeltaPos(int delta);
    int StepIt();
    /// An empty format or no text bits: no text; else the text bits and the format are replaced.
    void SetTextFormat(const std::string& format, std::uint32_t textBits);

    bool InRange() const;
    /// The filled part of a bar `length` long; false when nothing is filled.
    bool Filled(int length, Span& span) const;
    /// The text shown, empty without a text style.
    std::string Text() const;

private:
    int Clamp(int pos) const;
    int SnakePos(int x, bool relative);

    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_step = 10;
    int m_tail = 0;
    int m_snakeLength = 40;
    std::uint32_t m_style = 0;
    std::string m_format;
};
