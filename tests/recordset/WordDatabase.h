#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace test {

/// Small databases in the layout of the main word database, written with the plain sqlite3 API
/// (not with the layer under test), and read back the same way to check what reached the file.
struct WordRow {
    std::string word;
    int listNo = 0;
    int reverseNo = 0;
};

/// Kestrone with the given words (Phone "p-<word>", Explanation "e-<word>"), the book table "B"
/// holding all of them with ListNo, its view "V_B", and Books with "All" and "B".
std::filesystem::path CreateWordDatabase(const std::filesystem::path& folder, const std::vector<WordRow>& words,
                                         const std::string& fileName = "Kestrone.MDB");
/// abandon, abase, abash, Abacus, colours, zeal, mild, Quell with list numbers in that order and
/// a random order of their own.
std::vector<WordRow> SampleWords();

void ExecSql(const std::filesystem::path& database, const std::string& sql);
/// The first column of every row, as text ("NULL" for a null).
std::vector<std::string> QueryColumn(const std::filesystem::path& database, const std::string& sql);
std::string QueryValue(const std::filesystem::path& database, const std::string& sql);

} // namespace test
