-- Word list "Rainbow.mdb".
PRAGMA encoding = 'UTF-8';
CREATE TABLE "Rainbow" (
  "Word"               TEXT COLLATE NOCASE NOT NULL,
  "Phone"              TEXT,
  "ExplanationChinese" TEXT,
  "ExplanationEnglish" TEXT,
  "Analogy"            TEXT,
  "Antonym"            TEXT,
  "Memorization"       TEXT,
  "Synonym"            TEXT,
  "Sample"             TEXT
);
CREATE INDEX "Rainbow.Word" ON "Rainbow" ("Word");
