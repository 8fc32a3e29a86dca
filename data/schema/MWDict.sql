-- M-W dictionary "MWDict.mdb": one row per entry of a word (the download window adds more).
-- Texts hold markup; the shipped rows are WordNet's senses, escaped.
PRAGMA encoding = 'UTF-8';
CREATE TABLE "MWDict" (
  "Word"           TEXT COLLATE NOCASE NOT NULL,
  "Entry"          TEXT,
  "Index"          INTEGER,
  "MainEntry"      TEXT,
  "Pronunciation"  TEXT,
  "Wav"            TEXT,
  "Function"       TEXT,
  "InflectedForms" TEXT,
  "Etymology"      TEXT,
  "Date"           TEXT,
  "Explanation"    TEXT
);
CREATE INDEX "MWDict.Word" ON "MWDict" ("Word");
