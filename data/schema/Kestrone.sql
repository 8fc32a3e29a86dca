-- Main word database "Kestrone.MDB".
PRAGMA encoding = 'UTF-8';

CREATE TABLE "Kestrone" (
  "Word"        TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  "Phone"       TEXT,
  "Explanation" TEXT,
  "Function"    TEXT,
  "Wav"         TEXT NULL,
  "Downloaded"  INTEGER NOT NULL DEFAULT 0,
  "Difficulty"  INTEGER DEFAULT 0,
  "NewWord"     TEXT DEFAULT '',
  "Studies"     INTEGER NOT NULL DEFAULT 0,
  "LastStudied" DATETIME NULL,
  "ReverseNo"   INTEGER DEFAULT 0
);

CREATE TABLE "Books" (
  "Name"        TEXT COLLATE NOCASE PRIMARY KEY,
  "Description" TEXT,
  "Table"       TEXT,
  "System"      TEXT
);

CREATE VIEW "V_NewWord" AS SELECT * FROM "Kestrone" WHERE "NewWord" = '1';

-- Word rows edited through the NewWord book land in "Kestrone".
CREATE TRIGGER "V_NewWord.Update" INSTEAD OF UPDATE ON "V_NewWord"
BEGIN
  UPDATE "Kestrone" SET
    "Word" = NEW."Word", "Phone" = NEW."Phone", "Explanation" = NEW."Explanation",
    "Function" = NEW."Function", "Wav" = NEW."Wav", "Downloaded" = NEW."Downloaded",
    "Difficulty" = NEW."Difficulty", "NewWord" = NEW."NewWord", "Studies" = NEW."Studies",
    "LastStudied" = NEW."LastStudied", "ReverseNo" = NEW."ReverseNo"
  WHERE "Word" = OLD."Word";
END;

INSERT INTO "Books" ("Name", "Description", "Table", "System") VALUES
  ('All', 'All words', 'Kestrone', '1'),
  ('NewWord', 'New words', 'V_NewWord', '1');

-- Import staging: each line of an import file is stored whole; "V_Import" cuts it into the word
-- (characters 1-30), the transcription (31-60) and the explanation (the rest), numbered in file order.
CREATE TABLE "Import" (
  "Content" TEXT
);

CREATE VIEW "V_Import" AS
SELECT "Word", "Phone", "Explanation",
       CAST(ROW_NUMBER() OVER (ORDER BY "Line") AS TEXT) AS "ListNo"
FROM (
  SELECT rowid AS "Line",
         trim(substr("Content", 1, 30), ' ' || char(9, 13)) AS "Word",
         NULLIF(trim(substr("Content", 31, 30), ' ' || char(9, 13)), '') AS "Phone",
         NULLIF(trim(substr("Content", 61), ' ' || char(9, 13)), '') AS "Explanation"
  FROM "Import"
)
WHERE "Word" <> ''
ORDER BY "Line";
