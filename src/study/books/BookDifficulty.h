#pragma once
#include <string>

namespace ado {
class Connection;
}

namespace books {

/// Why a difficulty cannot be set yet: no level chosen (-1) or no table named.
enum class DifficultyCheck { Ready, NoLevel, NoTable };

DifficultyCheck CheckDifficultyRequest(int level, const std::string& table);

/// Gives every word of the book read through `table` (a book's table or view, or "Kestrone"
/// itself) the difficulty `level`, with one UPDATE of "Kestrone", and returns the number of words
/// it changed. The table name is quoted, never pasted. Throws ado::ComError.
long SetBookDifficulty(ado::Connection& connection, const std::string& table, int level);

/// The report of a finished update, in the current language.
std::string DifficultyReport(long count, const std::string& bookLabel, int level);

} // namespace books
