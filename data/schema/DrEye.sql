-- DrEye English-Chinese dictionary "DrEye.mdb": one row per word (the download window adds more).
PRAGMA encoding = 'UTF-8';
CREATE TABLE "DrEye" (
  "Word"          TEXT COLLATE NOCASE NOT NULL,
  "Explanation"   TEXT,
  "InflectedForm" TEXT,
  "Antolytic"     TEXT
);
CREATE INDEX "DrEye.Word" ON "DrEye" ("Word");
