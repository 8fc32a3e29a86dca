-- The generated questions (data/generate-questions.py): texts with their lines joined by the
-- literal two characters \n, and the words of each question separated by "|".
INSERT INTO "PaperTests" ("ID", "Type", "Source", "AnswerIndex", "QuestionEn", "QuestionCn", "AnswerEn", "AnswerCn",
                          "ChoiceEn", "ChoiceCn", "ExplanationCn")
SELECT CAST("ID" AS INTEGER), CAST("Type" AS INTEGER), "Source", "AnswerIndex",
       replace("QuestionEn", '\n', char(10)), replace("QuestionCn", '\n', char(10)),
       replace("AnswerEn", '\n', char(10)), replace("AnswerCn", '\n', char(10)),
       replace("ChoiceEn", '\n', char(10)), replace("ChoiceCn", '\n', char(10)),
       replace(trim("ExplanationCn"), '\n', char(10))
FROM temp."QuestionLines";

INSERT INTO "PaperTestsIndex" ("ID", "Word")
SELECT DISTINCT CAST(q."ID" AS INTEGER), j.value
FROM temp."QuestionLines" q, json_each('["' || replace(trim(q."Words", ' ' || char(13)), '|', '","') || '"]') j
WHERE j.value <> '';
