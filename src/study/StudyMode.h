#pragma once

/// The study modes, with the numbers other windows may store or compare.
enum StudyMode : int {
    modeNone = 0,   ///< no list open, blank page
    modeBrowse = 1, ///< the whole current book
    modeLearn = 2,  ///< the book's words never studied
    modeReview = 3, ///< the words chosen in the review selection
};
