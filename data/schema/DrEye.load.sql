-- The word list's transcription and Chinese lines in the markup the DrEye importer stores, and
-- the first WordNet synonyms as the related words.
INSERT INTO "DrEye" ("Word", "Explanation", "Antolytic")
SELECT w."Word",
       '<DIV class=ptitle>' || replace(replace(replace(w."Word", '&', '&amp;'), '<', '&lt;'), '>', '&gt;') || '</DIV>'
         || coalesce('IPA: [<SPAN class="Phone">' || w."Phone" || '</SPAN>]', '')
         || '<DIV class=pexplain>'
         || replace(replace(replace(replace(w."Chinese", '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), char(10), '<BR>')
         || '</DIV>',
       (SELECT '<DIV class=ptitle>Related words<BR>'
               || replace(replace(replace(group_concat(syn, ', '), '&', '&amp;'), '<', '&lt;'), '>', '&gt;') || '</DIV>'
        FROM (SELECT DISTINCT j.value AS syn FROM temp."Sense" s, json_each(s."Syn") j
              WHERE s."Word" = w."Word" LIMIT 8))
FROM temp."Word" w
WHERE w."Chinese" IS NOT NULL
ORDER BY w."Word";
