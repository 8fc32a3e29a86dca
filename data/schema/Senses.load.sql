-- WordNet senses, one row per sense in the order WordNet ranks them. Function names the part
-- of speech as the dictionaries do; a sense's first example is its first that uses the word.
CREATE TEMP TABLE "Sense" AS
SELECT json_extract(l."Json", '$.word') AS "Word",
       CAST(s.key AS INTEGER) + 1 AS "SenseNo",
       CASE json_extract(s.value, '$.pos')
         WHEN 'n' THEN 'noun' WHEN 'v' THEN 'verb' WHEN 'r' THEN 'adverb' ELSE 'adjective' END AS "Function",
       json_extract(s.value, '$.def') AS "Def",
       json_extract(s.value, '$.ex') AS "Ex",
       json_extract(s.value, '$.syn') AS "Syn",
       json_extract(s.value, '$.ant') AS "Ant"
FROM temp."WordNetLines" l, json_each(l."Json", '$.senses') s
WHERE trim(l."Json") <> '';

CREATE TEMP TABLE "SenseText" AS
SELECT "Word", "SenseNo", "Function", "Def",
       (SELECT group_concat(e.value, '; ') FROM json_each(s."Ex") e) AS "Examples",
       coalesce((SELECT e.value FROM json_each(s."Ex") e WHERE instr(lower(e.value), lower(s."Word")) > 0
                 ORDER BY e.key LIMIT 1),
                json_extract(s."Ex", '$[0]')) AS "FirstExample",
       (SELECT group_concat(e.value, ', ') FROM json_each(s."Syn") e) AS "Synonyms",
       (SELECT group_concat(e.value, ', ') FROM json_each(s."Ant") e) AS "Antonyms"
FROM temp."Sense" s;

-- The entries of a word: one per part of speech, numbered in the order of their first sense.
CREATE TEMP TABLE "Entry" AS
SELECT "Word", "Function", "FirstSense",
       ROW_NUMBER() OVER (PARTITION BY "Word" ORDER BY "FirstSense") AS "EntryNo"
FROM (SELECT "Word", "Function", min("SenseNo") AS "FirstSense" FROM temp."Sense" GROUP BY "Word", "Function");

-- The word list's Chinese explanation, its lines joined by the literal two characters \n.
CREATE TEMP TABLE "Word" AS
SELECT trim("Word") AS "Word", NULLIF(trim("Phone"), '') AS "Phone",
       NULLIF(replace(trim("Explanation", ' ' || char(13)), '\n', char(10)), '') AS "Chinese",
       CAST("Frq" AS INTEGER) AS "Frq", CAST(trim("Bnc", ' ' || char(13)) AS INTEGER) AS "Bnc"
FROM temp."Words"
WHERE trim("Word") <> '';
