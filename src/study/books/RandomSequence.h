#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace ado {
class Recordset;
}

namespace books {

/// Called with the share of the rows done, 0 to 99, each time it grows.
using SequenceProgress = std::function<void(int percent)>;

/// Gives every row of the open record set, in its order, a new ReverseNo: a key from RandomKeys
/// (seeded with `seed`) modulo the number of rows n, so keys lie in 0..min(n, 32768)-1 and may
/// repeat. The rows are written in one transaction. Returns n. Throws ado::ComError; the rows
/// written before the failure are committed and keep their new keys.
long WriteRandomSequence(ado::Recordset& rows, std::uint32_t seed, const SequenceProgress& progress = {});

/// The report of a finished sequence, in the current language.
std::string SequenceReport(const std::string& bookName, long count);

} // namespace books
