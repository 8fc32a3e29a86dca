-- An entry per part of speech that has synonyms or antonyms; up to five senses each.
CREATE TEMP TABLE "ThesSense" AS
SELECT s.*, e."EntryNo",
       CASE WHEN e."EntryNo" = 1 THEN s."Word" ELSE s."Word" || '[' || e."EntryNo" || ']' END AS "Entry",
       ROW_NUMBER() OVER (PARTITION BY s."Word", s."Function" ORDER BY s."SenseNo") AS "Index"
FROM temp."SenseText" s JOIN temp."Entry" e ON e."Word" = s."Word" AND e."Function" = s."Function"
WHERE s."Synonyms" IS NOT NULL OR s."Antonyms" IS NOT NULL;

INSERT INTO "MWThesEntry" ("Word", "Entry", "EntryWord", "Function")
SELECT DISTINCT "Word", "Entry", "Word", "Function" FROM temp."ThesSense" ORDER BY "Word", "EntryNo";

INSERT INTO "MWThesText" ("Word", "Entry", "Index", "Definition", "Synonyms", "Antonyms")
SELECT "Word", "Entry", "Index",
       replace(replace(replace("Def", '&', '&amp;'), '<', '&lt;'), '>', '&gt;'),
       replace(replace(replace("Synonyms", '&', '&amp;'), '<', '&lt;'), '>', '&gt;'),
       replace(replace(replace("Antonyms", '&', '&amp;'), '<', '&lt;'), '>', '&gt;')
FROM temp."ThesSense"
WHERE "Index" <= 5
ORDER BY "Word", "EntryNo", "Index";
