/*
 * Reads and writes the study data of one word through the live fields of a record set row. Getters
 * go through Value and turn a failure into an empty or zero result. Setters change the row buffer
 * through Write and then call Save, which sends the row to the database at once or cancels the
 * edit. MarkStudied uses both ways to count the days on which a word was studied, and Pronounce
 * passes the word and its sound to the installed player.
 */
#include "foundation/ado/CWordRecord.h"

#include "foundation/ado/CStudyProgressNotice.h"
#include "foundation/ado/ComErrorBox.h"
#include "foundation/ado/IClock.h"
#include "foundation/ado/IPronouncer.h"
#include "foundation/settings/CApplicationSection.h"
#include "platform/recordset/Field.h"

#include <algorithm>

namespace {

// Indexed directly by the WORD_FIELD_ ids, so the order here must follow theirs.
constexpr const char* kColumnOf[] = {"Word", "Phone", "Explanation"};

// Takes the wide type so that a large stored number is limited before it is narrowed to int; -3
// becomes 0.
int Clamp(long long difficulty)
{
    return int(std::clamp<long long>(difficulty, 0, WORD_DIFFICULTY_MAX));
}

bool SameDay(const ado::DateTime& a, const ado::DateTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace

CWordRecord::CWordRecord(ado::FieldsPtr fields, std::uint8_t outsideBook)
    : m_fields(std::move(fields)), m_outsideBook(outsideBook)
{
}

ado::Fields& CWordRecord::Row() const
{
    if (!m_fields)
        throw NullObjectError();
    return *m_fields;
}

ado::Variant CWordRecord::Value(const char* column) const
{
    return Row().Item(column).Value();
}

void CWordRecord::Write(const char* column, const ado::Variant& value)
{
    Row().Item(column).SetValue(value);
}

// Study progress goes to the file as it is made, so that a crash or a kill loses none of it. A
// refused write is reported and dropped from the row buffer, so that the record set stays usable
// and the next move does not fail on the same edit again.
bool CWordRecord::Save()
{
    // Outside the try, so a missing row would throw to the caller; the setters call Write first,
    // which meets that failure inside their own handlers.
    ado::Recordset& rows = *Row().GetRecordset();
    try {
        rows.Update();
        return true;
    } catch (const ado::ComError& error) {
        CStudyProgressNotice::Report(error);
    }
    try {
        rows.CancelUpdate();
    } catch (const ado::ComError&) {
    }
    return false;
}

std::string CWordRecord::GetWord() const
{
    try {
        return Value("Word").ToString();
    } catch (const ado::ComError&) {
        return {};
    }
}

ado::Variant CWordRecord::GetField(int id) const
{
    try {
        // An unknown id gives an Empty value without a box.
        if (id < WORD_FIELD_WORD || id > WORD_FIELD_EXPLANATION)
            return {};
        return Value(kColumnOf[id]);
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return {};
    }
}

int CWordRecord::GetDifficulty() const
{
    try {
        const ado::Variant value = Value("Difficulty");
        // A word never rated holds Null and reads as 0.
        return value.IsNull() ? 0 : Clamp(value.ToInt());
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return 0;
    }
}

bool CWordRecord::SetDifficulty(int difficulty)
{
    try {
        Write("Difficulty", ado::Variant(Clamp(difficulty)));
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
    return Save();
}

bool CWordRecord::IsNewWord() const
{
    try {
        const ado::Variant value = Value("NewWord");
        // The flag is text: "1" means set, and Null, "" or a number reads as not set.
        return value.IsText() && value.Text() == "1";
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return false;
    }
}

bool CWordRecord::SetNewWord(bool newWord)
{
    try {
        Write("NewWord", ado::Variant(newWord ? "1" : ""));
    } catch (const ado::ComError&) {
        // Silent when the column cannot be written; a failure to save is still reported by Save.
        return false;
    }
    return Save();
}

long CWordRecord::GetStudies() const
{
    try {
        const ado::Variant value = Value("Studies");
        return value.IsInteger() ? long(value.ToInt()) : 0;
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return 0;
    }
}

long CWordRecord::GetListNo() const
{
    try {
        const ado::Variant value = Value("ListNo");
        // No box on failure, because not every book has this column.
        return value.IsInteger() ? long(value.ToInt()) : 0;
    } catch (const ado::ComError&) {
        return 0;
    }
}

int CWordRecord::MarkStudied()
{
    long studies = 0;
    try {
        const ado::DateTime now = IClock::Current().Now();
        const ado::Variant last = Value("LastStudied");
        // A first study starts the count at 1, whatever "Studies" holds.
        if (last.IsNullOrEmpty() || (last.IsText() && last.Text().empty())) {
            studies = 1;
        } else {
            const ado::DateTime lastDate = last.ToDate();
            // Counts once per calendar day: Monday 23:50 followed by Tuesday 00:10 raises 4 to 5,
            // a second study on Tuesday gives 0. A last date later than now, as after the clock
            // was set back, gives 0 too.
            if (!(lastDate < now) || SameDay(lastDate, now))
                return 0;
            const ado::Variant stored = Value("Studies");
            studies = long(stored.IsNullOrEmpty() ? 0 : stored.ToInt()) + 1;
        }
        // Both columns are written to the buffer before the single Save, so date and count are
        // stored or dropped together.
        Write("LastStudied", ado::Variant(now));
        Write("Studies", ado::Variant(studies));
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return 0;
    }
    return Save() ? int(studies) : 0;
}

int CWordRecord::Pronounce(int repeatCount, int intervalMs)
{
    if (!m_fields)
        return 0;
    try {
        const std::string wav = Value("Wav").ToString();
        const std::string word = Value("Word").ToString();
        IPronouncer* player = IPronouncer::Installed();
        // No player gives -1, which tells it apart from the 0 of a missing row or a failed read.
        if (!player)
            return -1;
        const std::string dataDirectory = CApplicationSection().ReadString(CApplicationSection::ApplicationPath);
        // A negative count becomes 0 first, since the cast to unsigned would make a huge number of
        // it. Without a configured folder the root directory is passed.
        return player->PlayRequest(wav, unsigned(std::max(repeatCount, 0)), intervalMs, word,
                                   dataDirectory.empty() ? std::filesystem::path("/") : std::filesystem::path(dataDirectory));
    } catch (const ado::ComError& error) {
        ShowComError(error);
        return 0;
    }
}
