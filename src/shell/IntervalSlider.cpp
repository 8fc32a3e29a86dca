/*
 * Converts between slider positions and seconds, clamping in both directions.
 */
#include "shell/IntervalSlider.h"

#include <algorithm>

namespace interval {

constexpr int kLastSingleStep = 15;

int PositionFromSeconds(unsigned seconds)
{
    // Division drops the units: 25 gives 2 + 14 = 16, which reads back as 16 * 10 - 140 = 20.
    const unsigned position = seconds <= unsigned(kLastSingleStep) ? seconds : seconds / 10 + 14;
    return std::clamp(int(std::min(position, unsigned(kLastPosition))), kFirstPosition, kLastPosition);
}

unsigned SecondsFromPosition(int position)
{
    position = std::clamp(position, kFirstPosition, kLastPosition);
    return position <= kLastSingleStep ? unsigned(position) : unsigned(position * 10 - 140);
}

} // namespace interval
