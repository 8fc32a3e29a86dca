#pragma once
#include <string_view>

/// Least SimilarityPercent at which a word found by a search counts as the word sought.
inline constexpr int WORD_SIMILARITY_THRESHOLD = 85;

/// How alike two words are, 0 to 100: the characters that are equal at equal positions within
/// the shorter word, as a percentage of its length (rounded down); 0 when either is empty.
/// Characters are Unicode code points of the UTF-8 text and are compared exactly (case counts).
int SimilarityPercent(std::string_view a, std::string_view b);
