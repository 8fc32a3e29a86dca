-- Frequence is the better of the word's two corpus ranks (1 = the commonest word); a rank of
-- 0 in the word list means unranked and is left out.
INSERT INTO "Frequence" ("Word", "Phone", "ExplanationChinese", "Frequence", "ExplanationEnglish", "Root", "Sample",
                         "ContemporaryRank", "BncRank")
SELECT w."Word", w."Phone", w."Chinese",
       CASE WHEN w."Frq" > 0 AND w."Bnc" > 0 THEN min(w."Frq", w."Bnc") ELSE NULLIF(max(w."Frq", w."Bnc"), 0) END,
       (SELECT "Def" FROM temp."SenseText" s WHERE s."Word" = w."Word" ORDER BY "SenseNo" LIMIT 1),
       (SELECT "Roots" FROM temp."RootText" r WHERE r."Word" = w."Word"),
       (SELECT "FirstExample" FROM temp."SenseText" s
         WHERE s."Word" = w."Word" AND "FirstExample" IS NOT NULL ORDER BY "SenseNo" LIMIT 1),
       NULLIF(w."Frq", 0), NULLIF(w."Bnc", 0)
FROM temp."Word" w
WHERE w."Frq" > 0 OR w."Bnc" > 0
ORDER BY w."Word";
