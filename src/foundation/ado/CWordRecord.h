#pragma once
#include "platform/recordset/Fields.h"
#include "platform/recordset/Recordset.h"
#include "platform/recordset/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

inline constexpr int WORD_DIFFICULTY_MAX = 5;

enum WordFieldId { WORD_FIELD_WORD = 0, WORD_FIELD_PHONE = 1, WORD_FIELD_EXPLANATION = 2 };

/// One word as the rest of the program reads and changes it: a handle on the current row of the
/// record set that made it. Copies share the row; what a record shows follows the record set's
/// moves. Each write of study progress (SetDifficulty, SetNewWord, MarkStudied) updates the row in
/// the database at once, without moving the record set; a refused update is reported once (see
/// CStudyProgressNotice) and the edit dropped. Reads and writes report other failures with the COM
/// error box, except GetWord, GetListNo and SetNewWord's own write, which fail quietly; an empty
/// record fails every read.
class CWordRecord {
public:
    CWordRecord() = default;
    /// outsideBook: 1 when the row may lie outside the current book (the whole-database lookup).
    CWordRecord(ado::FieldsPtr fields, std::uint8_t outsideBook);
    CWordRecord(const CWordRecord&) = default;
    CWordRecord& operator=(const CWordRecord&) = default;
    virtual ~CWordRecord() = default;

    const ado::FieldsPtr& GetFields() const { return m_fields; }
    bool IsOutsideBook() const { return m_outsideBook != 0; }

    /// Empty after a failure, without a box.
    std::string GetWord() const;
    /// Word, Phone or Explanation as stored (Null stays Null); Empty for another id.
    ado::Variant GetField(int id) const;
    /// 0 to WORD_DIFFICULTY_MAX; a stored value outside the range is clamped, Null is 0.
    int GetDifficulty() const;
    /// True when the clamped difficulty reached the database.
    bool SetDifficulty(int difficulty);
    /// Only the text "1" marks a new word.
    bool IsNewWord() const;
    /// Writes "1" or "" (never Null); false when that did not reach the database.
    bool SetNewWord(bool newWord);
    /// The stored integer; 0 for anything else (Null included).
    long GetStudies() const;
    /// The stored integer; 0 for anything else and in books without list numbers, without a box.
    long GetListNo() const;
    /// Counts today as a day of study, at most once per calendar day (the installed clock's):
    /// the new study count, or 0 when nothing was counted (already today, or LastStudied lies in
    /// the future, or the update was refused).
    int MarkStudied();
    /// Asks the installed pronunciation player to play the word: its answer (1 queued, -1 no sound
    /// file or no player); 0 for an empty record.
    int Pronounce(int repeatCount, int intervalMs);

private:
    ado::Fields& Row() const;
    ado::Variant Value(const char* column) const;
    void Write(const char* column, const ado::Variant& value);
    bool Save();

    ado::FieldsPtr m_fields;
    std::uint8_t m_outsideBook = 0;
};
