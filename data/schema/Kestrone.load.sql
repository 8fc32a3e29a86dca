-- Fills "Kestrone" from the imported word list (temp table "Words": Word, Phone, Function,
-- Explanation; explanation lines are joined by the two characters \n). An empty word is refused
-- by the NOT NULL key, so a broken list fails the build instead of adding a blank row.
INSERT INTO "Kestrone" ("Word", "Phone", "Function", "Explanation")
SELECT NULLIF(trim("Word", ' ' || char(13)), ''),
       NULLIF(trim("Phone", ' ' || char(13)), ''),
       NULLIF(trim("Function", ' ' || char(13)), ''),
       NULLIF(replace(trim("Explanation", ' ' || char(13)), '\n', char(10)), '')
FROM temp."Words";
