#pragma once
#include <string>

namespace platform {

/// Counts the rows of table "Kestrone" in an existing SQLite database, opened read-only.
/// Returns -1 and sets error when the file is missing, is no database, or lacks the table.
long long CountWords(const std::string& databasePath, std::string& error);

} // namespace platform
