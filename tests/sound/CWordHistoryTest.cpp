/*
 * Replays scripted sequences of adds and moves on a word history and checks the word that each
 * move returns. The cases sit in one table, built from literal steps and from helpers that
 * generate long runs. The single test gives each case a fresh history and runs its steps in order.
 * A step's result depends on the steps before it in its case, so the first mismatch ends the whole
 * test.
 */
#include "study/CWordHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 'A' adds the word; 'B' and 'F' go back or forward and expect the word given ("" for none).
struct Step {
    char op;
    std::string word;
};

struct HistoryCase {
    const char* name;
    std::vector<Step> steps;
};

std::vector<Step> AddWords(int from, int to)
{
    std::vector<Step> steps;
    for (int i = from; i <= to; ++i)
        steps.push_back({'A', "w" + std::to_string(i)});
    return steps;
}

std::vector<Step> Join(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected words for stepping back from the newest: BacksFrom(20, 19) gives w19 down to w1. The
// newest word is not in the list, since the first step back already leaves it.
std::vector<Step> BacksFrom(int newest, int count)
{
    std::vector<Step> steps;
    for (int i = 1; i <= count; ++i)
        steps.push_back({'B', "w" + std::to_string(newest - i)});
    return steps;
}

// The long cases pin the capacity at twenty. After 57 adds the ring holds w38 to w57, so nineteen
// steps back end at w38. The twentieth gives "" and must leave the position alone, because the
// next step forward expects w39.
const std::vector<HistoryCase> kCases = {
    {"empty history gives nothing either way", {{'B', ""}, {'F', ""}}},
    {"empty word is ignored", {{'A', ""}, {'B', ""}, {'F', ""}, {'A', "a"}, {'A', ""}, {'B', ""}}},
    {"single entry has nowhere to go", {{'A', "a"}, {'B', ""}, {'F', ""}}},
    {"back then forward", {{'A', "a"}, {'A', "b"}, {'A', "c"}, {'B', "b"}, {'B', "a"}, {'B', ""},
                           {'F', "b"}, {'F', "c"}, {'F', ""}}},
    {"same word twice takes two entries", {{'A', "a"}, {'A', "a"}, {'B', "a"}, {'B', ""}}},
    {"add after going back drops what was ahead",
     {{'A', "a"}, {'A', "b"}, {'A', "c"}, {'A', "d"}, {'B', "c"}, {'B', "b"}, {'A', "x"}, {'F', ""},
      {'B', "b"}, {'B', "a"}, {'B', ""}, {'F', "b"}, {'F', "x"}, {'F', ""}}},
    {"add after one step back replaces the newest",
     {{'A', "a"}, {'A', "b"}, {'B', "a"}, {'A', "x"}, {'F', ""}, {'B', "a"}}},
    {"twenty adds keep all twenty", Join(Join(AddWords(1, 20), BacksFrom(20, 19)), {{'B', ""}})},
    {"twenty-one adds keep the last twenty", Join(Join(AddWords(1, 21), BacksFrom(21, 19)), {{'B', ""}})},
    {"many laps of the ring keep the last twenty",
     Join(Join(AddWords(1, 57), BacksFrom(57, 19)), {{'B', ""}, {'F', "w39"}})},
    {"forward to the newest after a full lap",
     Join(Join(Join(AddWords(1, 25), BacksFrom(25, 19)), {{'B', ""}}),
          {{'F', "w7"}, {'F', "w8"}})},
    {"add at the oldest of a full ring",
     Join(Join(AddWords(1, 22), BacksFrom(22, 19)),
          {{'A', "x"}, {'F', ""}, {'B', "w3"}, {'B', ""}, {'F', "x"}})},
};

} // namespace

TEST(CWordHistory, FollowsEachCaseOfTheRing)
{
    for (const HistoryCase& c : kCases) {
        SCOPED_TRACE(c.name);
        CWordHistory history;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + " " + step.op + " " + step.word);
            if (step.op == 'A')
                history.Add(step.word);
            else if (step.op == 'B')
                ASSERT_EQ(history.Back(), step.word);
            else
                ASSERT_EQ(history.Forward(), step.word);
        }
    }
}
