-- Question database "PaperTests.mdb": GRE verbal questions by type and source, the words each
-- question is about, and the committed drilling sections.
PRAGMA encoding = 'UTF-8';
CREATE TABLE "PaperTests" (
  "ID"             INTEGER NOT NULL PRIMARY KEY,
  "Type"           INTEGER NOT NULL,            -- 1 antonym, 2 analogy, 3 sentence completion
  "Source"         TEXT NOT NULL,
  "DrillNumber"    INTEGER NOT NULL DEFAULT 0,  -- 0 = not used in a committed section
  "QuestionNumber" INTEGER NULL,               -- position in its section; Null until answered
  "UserAnswer"     TEXT NULL,
  "TimeSpent"      INTEGER NOT NULL DEFAULT 0,
  "AnswerIndex"    TEXT NOT NULL,               -- "A" to "E"
  "QuestionEn"     TEXT,
  "QuestionCn"     TEXT,
  "AnswerEn"       TEXT,
  "AnswerCn"       TEXT,
  "ChoiceEn"       TEXT,                        -- one line per choice: "A. ..."
  "ChoiceCn"       TEXT,
  "ExplanationCn"  TEXT
);
CREATE INDEX "PaperTests.Type" ON "PaperTests" ("Type");
CREATE INDEX "PaperTests.Source" ON "PaperTests" ("Source");

CREATE TABLE "PaperTestsIndex" (
  "ID"   INTEGER NOT NULL REFERENCES "PaperTests" ("ID"),
  "Word" TEXT COLLATE NOCASE NOT NULL
);
CREATE INDEX "PaperTestsIndex.Word" ON "PaperTestsIndex" ("Word");
CREATE INDEX "PaperTestsIndex.ID" ON "PaperTestsIndex" ("ID");

CREATE TABLE "Drilling" (
  "DrillNumber" INTEGER PRIMARY KEY AUTOINCREMENT,
  "DrillTime"   DATETIME,
  "Type"        INTEGER,
  "Questions"   INTEGER,
  "TimeSpend"   INTEGER,
  "Errors"      INTEGER
);

