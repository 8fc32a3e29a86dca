#include "study/books/RandomKeys.h"

namespace books {

int RandomKeys::Next()
{
    // The classic 15-bit linear congruential generator of the C runtimes.
    m_state = m_state * 214013u + 2531011u;
    return int((m_state >> 16) & 0x7FFFu);
}

} // namespace books
