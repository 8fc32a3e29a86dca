/*
 * Does the arithmetic of the progress bar without any drawing. CProgressState holds range,
 * position and style, and turns them into a filled span and a text; the functions in progress cut
 * a gradient into solid pieces and expand the text format. In snake mode the position is the head
 * of a moving piece and m_tail its end, and every position change goes through SnakePos.
 */
#include "shell/controls/CProgressState.h"

#include <algorithm>
#include <cstdlib>

namespace progress {
namespace {

int Component(std::uint32_t colour, int shift)
{
    return static_cast<int>(colour >> shift & 0xFF);
}

std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int i, int k)
{
    std::uint32_t out = 0;
    for (int shift : {0, 8, 16}) {
        const int ca = Component(a, shift);
        // The callers keep i below k, so a piece never quite reaches b; the next band starts with
        // it.
        const int value = ca + (Component(b, shift) - ca) * i / k;
        out |= static_cast<std::uint32_t>(value) << shift;
    }
    return out;
}

void AddBand(std::vector<Step>& steps, std::uint32_t a, std::uint32_t b, int from, int to, int clipFrom,
             int clipTo, bool fewColours)
{
    const int length = to - from;
    int k = 1;
    for (int shift : {0, 8, 16})
        k = std::max(k, std::abs(Component(b, shift) - Component(a, shift)));
    // More pieces than the largest channel difference would repeat colours, and more than length
    // would be empty. A difference of 10 over 100 pixels gives 10 pieces of 10. The minimum of 1
    // keeps the divisions valid for an empty band.
    k = std::max(1, std::min(k, length));
    if (fewColours)
        k = 1;
    for (int i = 0; i < k; ++i) {
        // Each edge is computed from the band's start, so rounding does not add up and pieces
        // adjoin: length 10 in 3 pieces gives 0, 3, 6, 10.
        const int stepFrom = from + i * length / k;
        const int stepTo = i + 1 == k ? to : from + (i + 1) * length / k;
        const int lo = std::max(stepFrom, clipFrom);
        const int hi = std::min(stepTo, clipTo);
        if (lo < hi)
            steps.push_back({lo, hi, Blend(a, b, i, k)});
    }
}

} // namespace

std::vector<Step> GradientSteps(const std::vector<std::uint32_t>& colours, int from, int to, int clipFrom,
                                int clipTo, bool fewColours)
{
    std::vector<Step> steps;
    if (colours.size() < 2 || to <= from)
        return steps;
    const int bands = static_cast<int>(colours.size()) - 1;
    const int length = to - from;
    for (int band = 0; band < bands; ++band) {
        const int bandFrom = from + band * length / bands;
        const int bandTo = band + 1 == bands ? to : from + (band + 1) * length / bands;
        if (bandTo <= clipFrom)
            continue;
        // The band goes in unclipped, so its colours keep their place however much of it is
        // visible.
        AddBand(steps, colours[band], colours[band + 1], bandFrom, bandTo, clipFrom, clipTo, fewColours);
        if (bandTo >= clipTo)
            break;
    }
    return steps;
}

std::string FormatText(const std::string& format, int value)
{
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // One pass from left to right, so output is not expanded again: "%%d" gives "%d", and a
        // lone % at the end stays.
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd') {
            out += std::to_string(value);
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace progress

void CProgressState::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    m_pos = Clamp(m_pos);
    m_tail = std::max(m_tail, m_lower);
}

int CProgressState::Clamp(int pos) const
{
    // A range may run downwards, with upper below lower.
    if (m_upper < m_lower)
        return std::min(std::max(pos, m_upper), m_lower);
    return std::min(std::max(pos, m_lower), m_upper);
}

int CProgressState::SetPos(int pos)
{
    if (m_style & progress::kSnake)
        return SnakePos(pos, false);
    const int previous = m_pos;
    m_pos = Clamp(pos);
    return previous;
}

int CProgressState::DeltaPos(int delta)
{
    if (m_style & progress::kSnake)
        return SnakePos(delta, true);
    return SetPos(m_pos + delta);
}

int CProgressState::StepIt()
{
    if (m_style & progress::kSnake)
        return SnakePos(m_step, true);
    const int previous = m_pos;
    int next = m_pos + m_step;
    // Wraps and keeps the excess: in 0 to 100, 95 plus 10 becomes 5, and 5 minus 10 becomes 95.
    // Exactly 100 does not wrap. Clamp catches steps longer than the range, and downward ranges
    // are only clamped.
    if (next > m_upper && m_upper > m_lower)
        next = m_lower + (next - m_upper);
    else if (next < m_lower && m_upper > m_lower)
        next = m_upper - (m_lower - next);
    m_pos = Clamp(next);
    return previous;
}

int CProgressState::SnakePos(int x, bool relative)
{
    if (relative) {
        int p = m_pos;
        // While the snake leaves at the upper end, m_pos stays there and only the tail moves, so
        // the real head is rebuilt from the tail. With range 0 to 100, length 40 and tail 70 it is
        // 110; a step of 10 makes 120 and moves the tail to 80.
        if (p == m_upper && p - m_tail < m_snakeLength)
            p = m_tail + m_snakeLength;
        x = std::abs(x) + p;
    }
    const int limit = m_upper + m_snakeLength;
    // Past the limit the whole snake has left: 150 against 140 restarts at 10, and flipping
    // kReverse sends it back from the end it left by.
    if (x > limit) {
        x = std::min(limit, x + m_lower - limit);
        m_style ^= progress::kReverse;
    }
    m_tail = std::max(x - m_snakeLength, m_lower);
    const int previous = m_pos;
    m_pos = Clamp(x);
    return previous;
}

void CProgressState::SetTextFormat(const std::string& format, std::uint32_t textBits)
{
    if (format.empty() || textBits == 0) {
        m_style &= ~progress::kTextMask;
        m_format.clear();
        return;
    }
    // Bits outside kTextMask are dropped, so alignment and the other styles survive.
    m_style = (m_style & ~progress::kTextMask) | (textBits & progress::kTextMask);
    m_format = format;
}

bool CProgressState::InRange() const
{
    return m_upper != m_lower && m_pos >= std::min(m_lower, m_upper) && m_pos <= std::max(m_lower, m_upper);
}

bool CProgressState::Filled(int length, Span& span) const
{
    if (!InRange())
        return false;
    const double range = static_cast<double>(m_upper) - m_lower;
    // Truncates: length 150 at 50 of 200 gives 37. In a downward range both differences are
    // negative, so the result stays positive.
    span.end = static_cast<int>(length * (m_pos - m_lower) / range);
    span.start = (m_style & progress::kSnake) ? static_cast<int>(length * (m_tail - m_lower) / range) : 0;
    return true;
}

std::string CProgressState::Text() const
{
    const std::uint32_t textStyle = m_style & progress::kTextMask;
    if (textStyle == 0)
        return {};
    int value = m_pos;
    std::string format = "%d";
    if (textStyle & progress::kTextPercent) {
        const long long range = static_cast<long long>(m_upper) - m_lower;
        // The product is formed in 64 bits because it can exceed an int. Truncation shows 199 of
        // 200 as 99, so 100 appears only at the upper end.
        value = range == 0 ? 0 : static_cast<int>((static_cast<long long>(m_pos) - m_lower) * 100 / range);
        format = "%d%%";
    }
    return progress::FormatText(m_format.empty() ? format : m_format, value);
}
