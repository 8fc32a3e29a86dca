-- M-W thesaurus "MWThes.mdb": entries and their numbered senses (the download window adds more).
PRAGMA encoding = 'UTF-8';
CREATE TABLE "MWThesEntry" (
  "Word"      TEXT COLLATE NOCASE NOT NULL,
  "Entry"     TEXT,
  "EntryWord" TEXT,
  "Function"  TEXT
);
CREATE INDEX "MWThesEntry.Word" ON "MWThesEntry" ("Word");
CREATE TABLE "MWThesText" (
  "Word"       TEXT COLLATE NOCASE NOT NULL,
  "Entry"      TEXT,
  "Index"      INTEGER,
  "Definition" TEXT,
  "Synonyms"   TEXT,
  "Related"    TEXT,
  "Contrasted" TEXT,
  "Antonyms"   TEXT,
  "Idioms"     TEXT
);
CREATE INDEX "MWThesText.Word" ON "MWThesText" ("Word");
