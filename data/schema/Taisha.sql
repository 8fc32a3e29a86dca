-- Word list "Taisha.mdb": an entry per word and its test notes (one per sense with synonyms,
-- antonyms or examples).
PRAGMA encoding = 'UTF-8';
CREATE TABLE "TaishaEntry" (
  "Word"          TEXT COLLATE NOCASE NOT NULL,
  "Pronunciation" TEXT,
  "ExpCn"         TEXT,
  "ExpEn"         TEXT
);
CREATE INDEX "TaishaEntry.Word" ON "TaishaEntry" ("Word");
CREATE TABLE "TaishaJijing" (
  "Word"      TEXT COLLATE NOCASE NOT NULL,
  "AnalogyEn" TEXT,
  "AnalogyCn" TEXT,
  "AntonymEn" TEXT,
  "AntonymCn" TEXT,
  "Synonym"   TEXT,
  "Sample"    TEXT
);
CREATE INDEX "TaishaJijing.Word" ON "TaishaJijing" ("Word");
