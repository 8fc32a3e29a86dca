-- Word list "Barron.mdb": short English and Chinese explanations with an example.
PRAGMA encoding = 'UTF-8';
CREATE TABLE "Barron" (
  "Word"               TEXT COLLATE NOCASE NOT NULL,
  "ExplanationEnglish" TEXT,
  "ExplanationChinese" TEXT,
  "Sample"             TEXT
);
CREATE INDEX "Barron.Word" ON "Barron" ("Word");
