-- Shared by the reference databases' load scripts: the committed sources as temp tables.
-- "Words" (gre3000.tsv) and "Roots" (roots.tsv) are made by the import from their header
-- lines; the WordNet lines have no header, so their table exists before the import.
CREATE TEMP TABLE "WordNetLines" ("Json" TEXT);
