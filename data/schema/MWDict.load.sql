-- One entry per part of speech; its senses numbered, each with WordNet's examples in angle
-- brackets as the dictionary prints them.
INSERT INTO "MWDict" ("Word", "Entry", "Index", "MainEntry", "Pronunciation", "Wav", "Function", "Explanation")
SELECT e."Word",
       CASE WHEN e."EntryNo" = 1 THEN e."Word" ELSE e."Word" || '[' || e."EntryNo" || ']' END,
       e."EntryNo", e."Word",
       (SELECT '\' || w."Phone" || '\' FROM temp."Word" w WHERE w."Word" = e."Word"),
       e."Word" || '.wav', e."Function",
       (SELECT group_concat(line, '<BR>') FROM (
          SELECT '<B>' || ROW_NUMBER() OVER (ORDER BY s."SenseNo") || '</B> : '
                 || replace(replace(replace(s."Def", '&', '&amp;'), '<', '&lt;'), '>', '&gt;')
                 || coalesce(' <I>&lt;' || replace(replace(replace(s."FirstExample", '&', '&amp;'), '<', '&lt;'), '>', '&gt;')
                             || '&gt;</I>', '') AS line
          FROM temp."SenseText" s
          WHERE s."Word" = e."Word" AND s."Function" = e."Function"
          ORDER BY s."SenseNo"))
FROM temp."Entry" e
ORDER BY e."Word", e."EntryNo";
