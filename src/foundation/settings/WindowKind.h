#pragma once

/// The program's top-level windows. They key the window list, the placement keys under
/// "Windows" and the double-click search message.
enum WindowKind : int {
    WK_MAIN_TINY = -1,
    WK_MAIN = 0,
    WK_MWDICT = 1,
    WK_MWTHES = 2,
    WK_DOWNLOAD = 3,
    WK_BARRON = 4,
    WK_REDBOOK = 5,
    WK_FREQUENCE = 6,
    WK_MEMAID = 7,
    WK_DRILLING = 8,
    WK_WORDTEST = 9,
    WK_PAPERTESTS = 10,
    WK_RAINBOW = 11,
    WK_TAISHA = 12,
    WK_DREYE = 13,
};
