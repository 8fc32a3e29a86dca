/*
 * Writes a pseudo-random ReverseNo into each row of a record set and words the report on it.
 * WriteRandomSequence opens a transaction on the record set's own connection and lets WriteKeys go
 * through the rows by position. A failure ends in a commit, not a rollback, before the exception
 * goes on to the caller.
 */
#include "study/books/RandomSequence.h"

#include "platform/recordset/Field.h"
#include "platform/recordset/Recordset.h"
#include "platform/text/StringTable.h"
#include "platform/recordset/Transaction.h"
#include "study/books/BookTexts.h"
#include "study/books/RandomKeys.h"

namespace books {
namespace {

constexpr int kSequenceReport = 61256;

void WriteKeys(ado::Recordset& rows, long count, RandomKeys& keys, const SequenceProgress& progress)
{
    const size_t reverseNo = rows.GetField("ReverseNo").Index();
    int shown = -1;
    for (long i = 0; i < count; ++i) {
        rows.Move(i, ado::BookmarkStart::First);
        // With 100 rows a key of 32767 becomes 67.
        rows.SetValue(reverseNo, ado::Variant(keys.Next() % count));
        rows.Update();
        // The product is taken in long long, since long may have 32 bits. The last of 1000 rows
        // gives 99, so 100 is not reported.
        const int percent = int(static_cast<long long>(i) * 100 / count);
        if (progress && percent != shown) {
            shown = percent;
            progress(percent);
        }
    }
}

} // namespace

long WriteRandomSequence(ado::Recordset& rows, std::uint32_t seed, const SequenceProgress& progress)
{
    RandomKeys keys(seed);
    const long count = rows.RecordCount();
    // Leaves before a transaction is opened and before the count can serve as a zero divisor.
    if (count <= 0)
        return 0;
    ado::Transaction transaction(*rows.ActiveConnection());
    try {
        WriteKeys(rows, count, keys, progress);
    } catch (...) {
        // What was written stays written; the row that failed keeps its old key.
        try {
            // The failed row's pending change is dropped before the commit. Errors of both
            // clean-up steps are swallowed so that the final throw passes on the original one.
            rows.CancelUpdate();
        } catch (...) {
        }
        try {
            transaction.Commit();
        } catch (...) {
        }
        throw;
    }
    transaction.Commit();
    return count;
}

std::string SequenceReport(const std::string& bookName, long count)
{
    return FormatText(strings::Load(kSequenceReport), bookName.c_str(), int(count));
}

} // namespace books
