#pragma once

/// The interval slider of the Misc. bar: positions 1 to 20 stand for the seconds per word of
/// automatic navigation, one second a step up to 15, then 20, 30, 40, 50 and 60.
namespace interval {

constexpr int kFirstPosition = 1;
constexpr int kLastPosition = 20;

/// Where the slider stands for a stored value (16 to 19 show as 15; 70 and more at the end).
int PositionFromSeconds(unsigned seconds);
/// The value written for a slider position.
unsigned SecondsFromPosition(int position);

} // namespace interval
