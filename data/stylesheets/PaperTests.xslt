<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="no"/>

<!-- Display switches: 1 shows the element, 0 hides it. -->
<xsl:variable name="display_source" select="1"/>
<xsl:variable name="display_question_en" select="1"/>
<xsl:variable name="display_question_cn" select="1"/>
<xsl:variable name="display_answer_en" select="1"/>
<xsl:variable name="display_answer_cn" select="1"/>
<xsl:variable name="display_choice_en" select="1"/>
<xsl:variable name="display_choice_cn" select="0"/>
<xsl:variable name="display_explanation_cn" select="1"/>

<xsl:template match="/">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
<title>Sample Questions</title>
<style type="text/css">
html { margin:0; padding:0; }
body { margin:0; padding:0; background:#fbfaf6; color:#222; font-family:"DejaVu Sans", "Noto Sans CJK SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", sans-serif; font-size:10pt; }
.page { padding:8px 12px 10px 12px; }
.entry { background:#ffffff; border:1px solid #e3dfd3; border-radius:4px; padding:7px 10px 8px 10px; margin:0 0 8px 0; }
.head { margin:0 0 4px 0; }
.head span { margin-right:8px; }
.field { margin:5px 0 0 0; white-space:pre-line; line-height:1.35; }
.label { display:block; margin:6px 0 1px 0; font-size:8pt; letter-spacing:1px; text-transform:uppercase; }
.sub { border-top:1px dotted #d9d3c3; margin-top:6px; padding-top:4px; }
.none { color:#9a9486; font-style:italic; padding:10px 12px; }
.tag { display:inline-block; border-radius:3px; padding:0 5px; margin-right:6px; background:#efe9d8; font-size:8pt; }
.Question-English { font-size:12pt; }
.answer { border-top:1px dotted #d9d3c3; padding-top:4px; }
.CSSBEGIN{}
.Source{ color:#8e3b2f; font-size:9pt; font-style:italic;}
.Question-English{ color:#222222; font-size:10pt;}
.Question-Chinese{ color:#202020; font-family:"WenQuanYi Micro Hei", "Noto Sans CJK SC", "WenQuanYi Zen Hei", sans-serif; font-size:11pt;}
.Answer-English{ color:#222222; font-size:10pt;}
.Answer-Chinese{ color:#202020; font-family:"WenQuanYi Micro Hei", "Noto Sans CJK SC", "WenQuanYi Zen Hei", sans-serif; font-size:11pt;}
.Choice-English{ color:#222222; font-size:10pt;}
.Choice-Chinese{ color:#202020; font-family:"WenQuanYi Micro Hei", "Noto Sans CJK SC", "WenQuanYi Zen Hei", sans-serif; font-size:11pt;}
.Explanation-Chinese{ color:#202020; font-family:"WenQuanYi Micro Hei", "Noto Sans CJK SC", "WenQuanYi Zen Hei", sans-serif; font-size:11pt;}
</style>
</head>
<body ondblclick="window.external.OnDoubleClickPaperTests()">
<div class="page">
<xsl:if test="not(xml/row)"><div class="none">No sample question names this word. · 没有涉及本词的例题。</div></xsl:if>
<xsl:for-each select="xml/row">
<div class="entry">
<div class="head"><span class="tag"><xsl:choose><xsl:when test="@Type = 1">Antonym 反义词</xsl:when><xsl:when test="@Type = 2">Analogy 类比</xsl:when><xsl:when test="@Type = 3">Sentence Completion 填空</xsl:when></xsl:choose></span>
<xsl:if test="$display_source = 1"><span class="Source"><xsl:value-of select="@Source"/></span></xsl:if></div>
<xsl:if test="$display_question_en = 1 and string(@QuestionEn) != ''"><div class="field"><span class="Question-English"><xsl:value-of select="@QuestionEn"/></span></div></xsl:if>
<xsl:if test="$display_question_cn = 1 and string(@QuestionCn) != ''"><div class="field"><span class="Question-Chinese"><xsl:value-of select="@QuestionCn"/></span></div></xsl:if>
<xsl:if test="$display_choice_en = 1 and string(@ChoiceEn) != ''"><div class="field"><span class="Choice-English"><xsl:value-of select="@ChoiceEn"/></span></div></xsl:if>
<xsl:if test="$display_choice_cn = 1 and string(@ChoiceCn) != ''"><div class="field"><span class="Choice-Chinese"><xsl:value-of select="@ChoiceCn"/></span></div></xsl:if>
<xsl:if test="$display_answer_en = 1 or $display_answer_cn = 1"><div class="field answer"><span class="tag">Answer 答案</span><b><xsl:value-of select="@AnswerIndex"/></b>
<xsl:if test="$display_answer_en = 1 and string(@AnswerEn) != ''"> <span class="Answer-English"><xsl:value-of select="@AnswerEn"/></span></xsl:if>
<xsl:if test="$display_answer_cn = 1 and string(@AnswerCn) != ''"> <span class="Answer-Chinese">（<xsl:value-of select="@AnswerCn"/>）</span></xsl:if></div></xsl:if>
<xsl:if test="$display_explanation_cn = 1 and string(@ExplanationCn) != ''"><div class="field"><span class="Explanation-Chinese"><xsl:value-of select="@ExplanationCn"/></span></div></xsl:if></div>
</xsl:for-each>
</div>
</body>
</html>
</xsl:template>

</xsl:stylesheet>
