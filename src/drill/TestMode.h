#pragma once

/// What a word test asks: the stored numbers of "Word Test Setting\Mode". Ask is never stored; it
/// tells the word test window to let the settings dialog choose.
enum class TestMode : int {
    Ask = -1,
    EnglishToChinese = 0,
    ChineseToEnglish = 1,
    PronunciationToChinese = 2,
};
