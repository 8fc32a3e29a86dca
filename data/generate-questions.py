#!/usr/bin/env python3
"""Generates the sample GRE questions of "PaperTests.mdb" from the committed word list and
WordNet senses: antonym questions from WordNet antonym pairs, analogies from synonym and
antonym pairs, sentence completions from WordNet examples with the word left out. A few per
question source, always the same (fixed seed). Standard library only.

  data/generate-questions.py [--sources data/sources] [--out data/sources/questions.tsv]
"""
import argparse
import json
import os
import random
import re

SOURCES = ([f"NO{p}-{s}" for p in range(2, 9) for s in range(1, 4)] + [f"NO9-{s}" for s in range(1, 7)] +
           ["D9004", "D9010", "D9102", "D9104", "D9110", "D9202", "D9204", "D9210", "D9302", "D9304", "D9310",
            "D9402", "D9404", "D9410", "D9504", "D9510", "D9604", "D9610", "D9704", "D9711", "D9804", "D9811",
            "D9904", "PP2"])
LETTERS = "ABCDE"
COLUMNS = ["ID", "Type", "Source", "AnswerIndex", "QuestionEn", "QuestionCn", "AnswerEn", "AnswerCn", "ChoiceEn",
           "ChoiceCn", "ExplanationCn", "Words"]
ANTONYM, ANALOGY, SENTENCE = 1, 2, 3


def load_words(path):
    words = {}
    with open(path, encoding="utf-8") as f:
        next(f)
        for line in f:
            word, _phone, _function, explanation, *_ = line.rstrip("\n").split("\t")
            words[word] = explanation.split("\\n")[0].strip()
    return words


def load_senses(path, words):
    senses = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            entry = json.loads(line)
            if entry["word"] in words:
                senses[entry["word"]] = entry["senses"]
    return senses


def single(term):
    return re.fullmatch(r"[a-z]+", term) is not None


def clean(text):
    return " ".join(text.replace("\t", " ").split())


class Generator:
    def __init__(self, words, senses, seed=2026):
        self.words = words
        self.senses = senses
        self.rng = random.Random(seed)
        self.by_pos = {}
        for word, word_senses in senses.items():
            self.by_pos.setdefault(word_senses[0]["pos"].replace("s", "a"), []).append(word)
        for pool in self.by_pos.values():
            pool.sort()
        self.used = set()
        self.antonym_pairs = sorted({(w, a) for w, ss in senses.items() for s in ss for a in s["ant"]
                                     if single(a) and single(w)})
        self.synonym_pairs = sorted({(w, y) for w, ss in senses.items() for s in ss for y in s["syn"]
                                     if single(y) and single(w) and y != w})
        self.sentences = sorted((w, s["pos"], e) for w, ss in senses.items() for s in ss for e in s["ex"]
                                if len(e.split()) >= 6 and re.search(rf"\b{re.escape(w)}\b", e))
        self.rng.shuffle(self.antonym_pairs)
        # Popped from the end: pairs whose both words have a Chinese explanation come first.
        self.antonym_pairs.sort(key=lambda pair: pair[1] in words)
        self.rng.shuffle(self.synonym_pairs)
        self.rng.shuffle(self.sentences)

    def chinese(self, word):
        return self.words.get(word, "")

    def named(self, word):
        chinese = self.chinese(word)
        return f"{word}（{chinese}）" if chinese else word

    def related(self, word):
        out = {word}
        for s in self.senses.get(word, []):
            out.update(s["syn"])
            out.update(s["ant"])
        return out

    def distractors(self, pos, avoid, count=4):
        pool = self.by_pos.get(pos.replace("s", "a"), [])
        picked = []
        while len(picked) < count:
            word = self.rng.choice(pool)
            if word not in avoid and word not in picked and all(word not in self.related(p) for p in picked):
                picked.append(word)
        return picked

    def arrange(self, answer, others):
        choices = others[:]
        at = self.rng.randrange(5)
        choices.insert(at, answer)
        return choices, LETTERS[at]

    def antonym(self):
        while True:
            stem, answer = self.antonym_pairs.pop()
            if stem not in self.used:
                break
        self.used.add(stem)
        pos = self.senses[stem][0]["pos"]
        choices, letter = self.arrange(answer, self.distractors(pos, self.related(stem) | self.related(answer)))
        definition = self.senses[stem][0]["def"]
        explanation = (f"{self.named(stem)}：{definition}。反义词为 {self.named(answer)}。"
                       f"其余选项与 {stem} 意思并不相反。")
        return dict(Type=ANTONYM, QuestionEn=stem.upper(), QuestionCn=self.chinese(stem), AnswerEn=answer,
                    AnswerCn=self.chinese(answer), choices=choices, letter=letter, ExplanationCn=explanation,
                    words=[stem] + choices)

    def analogy(self):
        relation_pairs, other_pairs, relation = ((self.synonym_pairs, self.antonym_pairs, "同义")
                                                 if self.rng.random() < 0.5 else
                                                 (self.antonym_pairs, self.synonym_pairs, "反义"))
        stem = relation_pairs[self.rng.randrange(len(relation_pairs))]
        answer = relation_pairs[self.rng.randrange(len(relation_pairs))]
        while answer[0] in stem:
            answer = relation_pairs[self.rng.randrange(len(relation_pairs))]
        wrong = [other_pairs[self.rng.randrange(len(other_pairs))] for _ in range(2)]
        while len(wrong) < 4:
            a, b = self.rng.sample(sorted(self.senses), 2)
            if b not in self.related(a):
                wrong.append((a, b))
        pairs, letter = self.arrange(answer, wrong)
        choices = [f"{a} : {b}" for a, b in pairs]
        explanation = (f"题干 {self.named(stem[0])} 与 {self.named(stem[1])} 为{relation}关系；"
                       f"正确选项 {self.named(answer[0])} 与 {self.named(answer[1])} 同为{relation}关系。")
        return dict(Type=ANALOGY, QuestionEn=f"{stem[0].upper()} : {stem[1].upper()}",
                    QuestionCn=f"{self.chinese(stem[0]) or stem[0]} : {self.chinese(stem[1]) or stem[1]}", AnswerEn=choices[LETTERS.index(letter)],
                    AnswerCn=f"{self.chinese(answer[0]) or answer[0]} : {self.chinese(answer[1]) or answer[1]}", choices=choices,
                    choices_cn=[f"{self.chinese(a) or a} : {self.chinese(b) or b}" for a, b in pairs], letter=letter,
                    ExplanationCn=explanation, words=[w for pair in [stem] + pairs for w in pair])

    def sentence(self):
        while True:
            word, pos, example = self.sentences.pop()
            if word not in self.used:
                break
        self.used.add(word)
        question = re.sub(rf"\b{re.escape(word)}\b", "_____", example, count=1)
        question = question[0].upper() + question[1:]
        if question[-1] not in ".!?":
            question += "."
        choices, letter = self.arrange(word, self.distractors(pos, self.related(word)))
        definition = next(s["def"] for s in self.senses[word] if example in s["ex"])
        explanation = f"空格处应填 {self.named(word)}：{definition}。"
        return dict(Type=SENTENCE, QuestionEn=question, QuestionCn="", AnswerEn=word, AnswerCn=self.chinese(word),
                    choices=choices, letter=letter, ExplanationCn=explanation, words=[word] + choices)

    def rows(self, per_source):
        number = 0
        for source in SOURCES:
            for make in per_source:
                number += 1
                q = make(self)
                choices_cn = q.get("choices_cn") or [self.chinese(c) or c for c in q["choices"]]
                yield {
                    "ID": str(number), "Type": str(q["Type"]), "Source": source, "AnswerIndex": q["letter"],
                    "QuestionEn": q["QuestionEn"], "QuestionCn": q["QuestionCn"], "AnswerEn": q["AnswerEn"],
                    "AnswerCn": q["AnswerCn"],
                    "ChoiceEn": "\\n".join(f"{l}. {c}" for l, c in zip(LETTERS, q["choices"])),
                    "ChoiceCn": "\\n".join(f"{l}. {c}" for l, c in zip(LETTERS, choices_cn)),
                    "ExplanationCn": q["ExplanationCn"],
                    "Words": "|".join(dict.fromkeys(w for w in q["words"] if w in self.words)),
                }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sources", default=os.path.join(here, "sources"))
    parser.add_argument("--out", default=os.path.join(here, "sources", "questions.tsv"))
    args = parser.parse_args()
    words = load_words(os.path.join(args.sources, "gre3000.tsv"))
    senses = load_senses(os.path.join(args.sources, "wordnet.jsonl"), words)
    generator = Generator(words, senses)
    per_source = [Generator.antonym, Generator.analogy, Generator.sentence] * 3
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        out.write("\t".join(COLUMNS) + "\n")
        for row in generator.rows(per_source):
            out.write("\t".join(clean(row[c]) for c in COLUMNS) + "\n")


if __name__ == "__main__":
    main()
