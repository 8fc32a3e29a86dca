-- Every sense's definition on a line of its own, the roots of the word, two examples. Which
-- question types a word was asked in is not known for these words, so TestSubject stays empty.
INSERT INTO "RedBook" ("Word", "Phone", "ExplanationChinese", "ExplanationEnglish", "Root", "Sample")
SELECT w."Word", w."Phone", w."Chinese",
       (SELECT group_concat(line, char(10)) FROM (SELECT "SenseNo" || '. ' || "Def" AS line
         FROM temp."SenseText" s WHERE s."Word" = w."Word" ORDER BY "SenseNo")),
       (SELECT "Roots" FROM temp."RootText" r WHERE r."Word" = w."Word"),
       (SELECT group_concat("FirstExample", char(10)) FROM (SELECT "FirstExample" FROM temp."SenseText" s
         WHERE s."Word" = w."Word" AND "FirstExample" IS NOT NULL ORDER BY "SenseNo" LIMIT 2))
FROM temp."Word" w
WHERE EXISTS (SELECT 1 FROM temp."Sense" s WHERE s."Word" = w."Word")
ORDER BY w."Word";
