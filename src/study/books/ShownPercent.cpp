/*
 * Tells a caller when progress has reached another whole percent.
 */
#include "study/books/ShownPercent.h"

namespace books {

bool ShownPercent::Changed(std::size_t done, std::size_t total)
{
    // A done beyond total counts as 100, and a total of zero as 0.
    const int percent = total ? int((done < total ? done : total) * 100 / total) : 0;
    if (percent == m_percent)
        return false;
    m_percent = percent;
    return true;
}

} // namespace books
