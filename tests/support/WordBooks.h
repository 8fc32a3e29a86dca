#pragma once
#include "platform/recordset/Connection.h"

#include <string>
#include <vector>

namespace test {

/// A user book as book management makes it: word table N (Word, and ListNo when listNumbers, in
/// the order given), view V_N joining it with "Kestrone", and its row in "Books".
void AddWordBook(ado::Connection& db, const std::string& name, const std::string& description,
                 const std::vector<std::string>& words, bool listNumbers = true);

} // namespace test
