-- Word list "Frequence.mdb": how common each word is in present-day English.
PRAGMA encoding = 'UTF-8';
CREATE TABLE "Frequence" (
  "Word"               TEXT COLLATE NOCASE NOT NULL,
  "Phone"              TEXT,
  "ExplanationChinese" TEXT,
  "Frequence"          INTEGER,
  "ExplanationEnglish" TEXT,
  "Memorization"       TEXT,
  "Root"               TEXT,
  "Sample"             TEXT,
  "ContemporaryRank"   INTEGER,
  "BncRank"            INTEGER
);
CREATE INDEX "Frequence.Word" ON "Frequence" ("Word");
