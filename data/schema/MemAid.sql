-- Word roots "MemAid.mdb": the roots, and under each root the words that have it.
PRAGMA encoding = 'UTF-8';
CREATE TABLE "MemRoot" (
  "RootNo"      INTEGER NOT NULL PRIMARY KEY,
  "RootType"    TEXT,
  "Root"        TEXT,
  "RootEnglish" TEXT,
  "RootChinese" TEXT
);
CREATE TABLE "MemWord" (
  "RootNo"             INTEGER NOT NULL REFERENCES "MemRoot" ("RootNo"),
  "Word"               TEXT COLLATE NOCASE NOT NULL,
  "Phone"              TEXT,
  "ExplanationChinese" TEXT,
  "ExplanationEnglish" TEXT,
  "Memorization"       TEXT,
  "WordRoot"           TEXT,
  "Sample"             TEXT
);
CREATE INDEX "MemWord.Word" ON "MemWord" ("Word");
CREATE INDEX "MemWord.RootNo" ON "MemWord" ("RootNo");
