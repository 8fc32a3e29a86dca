-- Synonyms and antonyms over all senses; the roots as the memory aid.
INSERT INTO "Rainbow" ("Word", "Phone", "ExplanationChinese", "ExplanationEnglish", "Antonym", "Memorization",
                       "Synonym", "Sample")
SELECT w."Word", w."Phone", w."Chinese",
       (SELECT "Def" FROM temp."SenseText" s WHERE s."Word" = w."Word" ORDER BY "SenseNo" LIMIT 1),
       (SELECT group_concat(a, ', ') FROM (SELECT DISTINCT j.value AS a FROM temp."Sense" s, json_each(s."Ant") j
         WHERE s."Word" = w."Word")),
       (SELECT "Roots" FROM temp."RootText" r WHERE r."Word" = w."Word"),
       (SELECT group_concat(a, ', ') FROM (SELECT DISTINCT j.value AS a FROM temp."Sense" s, json_each(s."Syn") j
         WHERE s."Word" = w."Word" LIMIT 10)),
       (SELECT "FirstExample" FROM temp."SenseText" s
         WHERE s."Word" = w."Word" AND "FirstExample" IS NOT NULL ORDER BY "SenseNo" LIMIT 1)
FROM temp."Word" w
WHERE EXISTS (SELECT 1 FROM temp."Sense" s WHERE s."Word" = w."Word")
ORDER BY w."Word";
