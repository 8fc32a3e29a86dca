INSERT INTO "MemRoot" ("RootNo", "RootType", "Root", "RootEnglish", "RootChinese")
SELECT CAST("RootNo" AS INTEGER), min("RootType"), min("Root"), min("RootEnglish"), min("RootChinese")
FROM temp."Roots" GROUP BY CAST("RootNo" AS INTEGER) ORDER BY 1;

-- Memorization: all the word's roots, so that a word seen under one root shows its others too.
INSERT INTO "MemWord" ("RootNo", "Word", "Phone", "ExplanationChinese", "ExplanationEnglish", "Memorization",
                       "WordRoot", "Sample")
SELECT wr."RootNo", w."Word", w."Phone", w."Chinese",
       (SELECT "Def" FROM temp."SenseText" s WHERE s."Word" = w."Word" ORDER BY "SenseNo" LIMIT 1),
       (SELECT "Roots" FROM temp."RootText" r WHERE r."Word" = w."Word"),
       (SELECT "Root" FROM "MemRoot" m WHERE m."RootNo" = wr."RootNo"),
       (SELECT "FirstExample" FROM temp."SenseText" s
         WHERE s."Word" = w."Word" AND "FirstExample" IS NOT NULL ORDER BY "SenseNo" LIMIT 1)
FROM temp."WordRoot" wr JOIN temp."Word" w ON w."Word" = wr."Word"
ORDER BY wr."RootNo", w."Word";
