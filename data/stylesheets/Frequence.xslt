<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="no"/>

<!-- Display switches: 1 shows the element, 0 hides it. -->
<xsl:variable name="display_word" select="1"/>
<xsl:variable name="display_word_uppercase" select="0"/>
<xsl:variable name="display_phone" select="1"/>
<xsl:variable name="display_explanation_chinese" select="1"/>
<xsl:variable name="display_frequence" select="1"/>
<xsl:variable name="display_explanation_english" select="1"/>
<xsl:variable name="display_explanation_english_title" select="1"/>
<xsl:variable name="display_memorization" select="1"/>
<xsl:variable name="display_memorization_title" select="1"/>
<xsl:variable name="display_root" select="1"/>
<xsl:variable name="display_root_title" select="1"/>
<xsl:variable name="display_sample" select="1"/>
<xsl:variable name="display_sample_title" select="1"/>

<xsl:template match="/">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
<title>GRE Frequence</title>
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
.rank { border-radius:3px; padding:1px 6px; margin-right:6px; }
.ranks { color:#6d6d6d; font-size:8pt; }
.CSSBEGIN{}
.Word{ color:#1c3d6e; font-family:"DejaVu Serif", "Noto Serif CJK SC", serif; font-size:18pt; font-weight:bold;}
.Word-UpperCase{ color:#7a7a7a; font-size:10pt; font-weight:normal;}
.Phone{ color:#2e7d32; font-family:"DejaVu Sans", "Doulos SIL", "Charis SIL", sans-serif; font-size:11pt;}
.Explanation-Chinese{ color:#202020; font-family:"WenQuanYi Micro Hei", "Noto Sans CJK SC", "WenQuanYi Zen Hei", sans-serif; font-size:11pt;}
.Frequence{ color:#ffffff; background-color:#1c3d6e; font-size:10pt; font-weight:bold;}
.Explanation-English{ color:#222222; font-size:10pt;}
.Explanation-English-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Memorization{ color:#222222; font-size:10pt;}
.Memorization-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Root{ color:#6a1b9a; font-size:10pt;}
.Root-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Sample{ color:#4a4a4a; font-family:"DejaVu Serif", "Noto Serif CJK SC", serif; font-size:10pt; font-style:italic;}
.Sample-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
</style>
</head>
<body ondblclick="window.external.OnDoubleClickFrequence()">
<div class="page">
<xsl:if test="not(xml/row)"><div class="none">No entry for this word. · 本词表未收录此词。</div></xsl:if>
<xsl:for-each select="xml/row">
<div class="entry">
<div class="head">
<xsl:if test="$display_word = 1"><span class="Word"><xsl:value-of select="@Word"/></span></xsl:if>
<xsl:if test="$display_word_uppercase = 1"><span class="Word-UpperCase"><xsl:value-of select="translate(@Word, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')"/></span></xsl:if>
<xsl:if test="$display_phone = 1 and string(@Phone) != ''"><span class="Phone">[<xsl:value-of select="@Phone"/>]</span></xsl:if></div>
<xsl:if test="$display_frequence = 1 and string(@Frequence) != ''"><div class="field"><span class="Frequence rank">rank <xsl:value-of select="@Frequence"/></span><span class="ranks"><xsl:if test="@ContemporaryRank"> contemporary English #<xsl:value-of select="@ContemporaryRank"/></xsl:if><xsl:if test="@BncRank"> · British National Corpus #<xsl:value-of select="@BncRank"/></xsl:if></span></div></xsl:if>
<xsl:if test="$display_explanation_chinese = 1 and string(@ExplanationChinese) != ''"><div class="field"><span class="Explanation-Chinese"><xsl:value-of select="@ExplanationChinese"/></span></div></xsl:if>
<xsl:if test="$display_explanation_english = 1 and string(@ExplanationEnglish) != ''"><div class="field">
<xsl:if test="$display_explanation_english_title = 1"><span class="label Explanation-English-Title">English</span></xsl:if><span class="Explanation-English"><xsl:value-of select="@ExplanationEnglish"/></span></div></xsl:if>
<xsl:if test="$display_memorization = 1 and string(@Memorization) != ''"><div class="field">
<xsl:if test="$display_memorization_title = 1"><span class="label Memorization-Title">Memory aid</span></xsl:if><span class="Memorization"><xsl:value-of select="@Memorization"/></span></div></xsl:if>
<xsl:if test="$display_root = 1 and string(@Root) != ''"><div class="field">
<xsl:if test="$display_root_title = 1"><span class="label Root-Title">Roots</span></xsl:if><span class="Root"><xsl:value-of select="@Root"/></span></div></xsl:if>
<xsl:if test="$display_sample = 1 and string(@Sample) != ''"><div class="field">
<xsl:if test="$display_sample_title = 1"><span class="label Sample-Title">Example</span></xsl:if><span class="Sample"><xsl:value-of select="@Sample"/></span></div></xsl:if></div>
</xsl:for-each>
</div>
</body>
</html>
</xsl:template>

</xsl:stylesheet>
