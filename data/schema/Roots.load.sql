-- The committed root table against the word list: every listed word of a root that the word
-- list holds, and per word its roots in one line ("ab- away from（离开）; dur hard; lasting（坚硬，持久）").
CREATE TEMP TABLE "WordRoot" AS
SELECT CAST(r."RootNo" AS INTEGER) AS "RootNo", w."Word" AS "Word"
FROM temp."Roots" r, json_each('["' || replace(trim(r."Words", ' ' || char(13)), ' ', '","') || '"]') j
JOIN temp."Word" w ON w."Word" = j.value;

CREATE TEMP TABLE "RootText" AS
SELECT wr."Word",
       group_concat(r."Root" || ' ' || r."RootEnglish" || '（' || r."RootChinese" || '）', '; ') AS "Roots"
FROM temp."WordRoot" wr JOIN temp."Roots" r ON CAST(r."RootNo" AS INTEGER) = wr."RootNo"
GROUP BY wr."Word";
