-- The first two WordNet senses, the word list's Chinese and the first example of any sense.
INSERT INTO "Barron" ("Word", "ExplanationEnglish", "ExplanationChinese", "Sample")
SELECT w."Word",
       (SELECT group_concat("Def", '; ') FROM (SELECT "Def" FROM temp."SenseText" s
         WHERE s."Word" = w."Word" ORDER BY "SenseNo" LIMIT 2)),
       w."Chinese",
       (SELECT "FirstExample" FROM temp."SenseText" s
         WHERE s."Word" = w."Word" AND "FirstExample" IS NOT NULL ORDER BY "SenseNo" LIMIT 1)
FROM temp."Word" w
WHERE EXISTS (SELECT 1 FROM temp."Sense" s WHERE s."Word" = w."Word")
ORDER BY w."Word";
