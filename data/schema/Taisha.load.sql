INSERT INTO "TaishaEntry" ("Word", "Pronunciation", "ExpCn", "ExpEn")
SELECT w."Word", w."Phone", w."Chinese",
       (SELECT "Def" FROM temp."SenseText" s WHERE s."Word" = w."Word" ORDER BY "SenseNo" LIMIT 1)
FROM temp."Word" w
WHERE EXISTS (SELECT 1 FROM temp."Sense" s WHERE s."Word" = w."Word")
ORDER BY w."Word";

-- An antonym's Chinese is the word list's first line for it, when the list has the word.
INSERT INTO "TaishaJijing" ("Word", "AntonymEn", "AntonymCn", "Synonym", "Sample")
SELECT s."Word", s."Antonyms",
       (SELECT group_concat(j.value || ' ' || substr(w."Chinese", 1, instr(w."Chinese" || char(10), char(10)) - 1), '; ')
        FROM json_each(s2."Ant") j JOIN temp."Word" w ON w."Word" = j.value),
       s."Synonyms", s."Examples"
FROM temp."SenseText" s JOIN temp."Sense" s2 ON s2."Word" = s."Word" AND s2."SenseNo" = s."SenseNo"
WHERE (s."Synonyms" IS NOT NULL OR s."Antonyms" IS NOT NULL OR s."Examples" IS NOT NULL)
  AND EXISTS (SELECT 1 FROM temp."Word" w WHERE w."Word" = s."Word")
ORDER BY s."Word", s."SenseNo";
