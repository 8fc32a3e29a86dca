-- Word list "RedBook.mdb".
PRAGMA encoding = 'UTF-8';
CREATE TABLE "RedBook" (
  "Word"               TEXT COLLATE NOCASE NOT NULL,
  "Phone"              TEXT,
  "ExplanationChinese" TEXT,
  "ExplanationEnglish" TEXT,
  "TestSubject"        TEXT,
  "Memorization"       TEXT,
  "Root"               TEXT,
  "Sample"             TEXT
);
CREATE INDEX "RedBook.Word" ON "RedBook" ("Word");
