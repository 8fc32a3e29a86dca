<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="no"/>

<!-- Display switches: 1 shows the element, 0 hides it. -->
<xsl:variable name="display_entryword" select="1"/>
<xsl:variable name="display_entryword_title" select="0"/>
<xsl:variable name="display_function" select="1"/>
<xsl:variable name="display_function_title" select="0"/>
<xsl:variable name="display_definition" select="1"/>
<xsl:variable name="display_definition_title" select="0"/>
<xsl:variable name="display_synonyms" select="1"/>
<xsl:variable name="display_synonyms_title" select="1"/>
<xsl:variable name="display_antonyms" select="1"/>
<xsl:variable name="display_antonyms_title" select="1"/>
<xsl:variable name="display_related" select="1"/>
<xsl:variable name="display_related_title" select="1"/>
<xsl:variable name="display_contrasted" select="1"/>
<xsl:variable name="display_contrasted_title" select="1"/>
<xsl:variable name="display_idioms" select="1"/>
<xsl:variable name="display_idioms_title" select="1"/>

<xsl:template match="/">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
<title>M-W Thesaurus</title>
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
.pair { margin-right:10px; }
.sense { position:relative; padding:3px 0 3px 22px; border-top:1px dotted #e0dacb; }
.num { position:absolute; left:2px; top:8px; color:#9a6b1f; font-weight:bold; }
.entryname { margin:8px 0 2px 0; color:#1c3d6e; font-weight:bold; }
.CSSBEGIN{}
.EntryWord{ color:#1c3d6e; font-family:"DejaVu Serif", "Noto Serif CJK SC", serif; font-size:18pt; font-weight:bold;}
.EntryWord-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Function{ color:#8e3b2f; font-size:9pt; font-style:italic;}
.Function-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Definition{ color:#222222; font-size:10pt;}
.Definition-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Synonyms{ color:#1f5f8b; font-size:10pt;}
.Synonyms-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Antonyms{ color:#a12a2a; font-size:10pt;}
.Antonyms-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Related{ color:#1f5f8b; font-size:10pt;}
.Related-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Contrasted{ color:#a12a2a; font-size:10pt;}
.Contrasted-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Idioms{ color:#222222; font-size:10pt;}
.Idioms-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
</style>
</head>
<body ondblclick="window.external.OnDoubleClickMWThes()">
<div class="page">
<xsl:if test="not(xml/row)"><div class="none">No entry for this word. · 本词表未收录此词。</div></xsl:if>
<xsl:for-each select="xml/row">
<div class="entry">
<div class="head">
<xsl:if test="$display_entryword = 1 and string(@EntryWord) != ''"><span class="pair">
<xsl:if test="$display_entryword_title = 1"><span class="EntryWord-Title">Entry Word: </span></xsl:if><span class="EntryWord"><xsl:value-of select="@EntryWord" disable-output-escaping="yes"/></span></span></xsl:if>
<xsl:if test="$display_function = 1 and string(@Function) != ''"><span class="pair">
<xsl:if test="$display_function_title = 1"><span class="Function-Title">Function: </span></xsl:if><span class="Function"><xsl:value-of select="@Function" disable-output-escaping="yes"/></span></span></xsl:if></div>
<xsl:for-each select="childrow">
<xsl:if test="not(preceding-sibling::childrow) or preceding-sibling::childrow[1]/@Entry != @Entry"><xsl:if test="preceding-sibling::childrow"><div class="entryname"><xsl:value-of select="@Entry"/></div></xsl:if></xsl:if>
<div class="sense"><span class="num"><xsl:value-of select="@Index"/></span>
<xsl:if test="$display_definition = 1 and string(@Definition) != ''"><div class="field">
<xsl:if test="$display_definition_title = 1"><span class="label Definition-Title">Meaning</span></xsl:if><span class="Definition"><xsl:value-of select="@Definition" disable-output-escaping="yes"/></span></div></xsl:if>
<xsl:if test="$display_synonyms = 1 and string(@Synonyms) != ''"><div class="field">
<xsl:if test="$display_synonyms_title = 1"><span class="label Synonyms-Title">Synonyms</span></xsl:if><span class="Synonyms"><xsl:value-of select="@Synonyms" disable-output-escaping="yes"/></span></div></xsl:if>
<xsl:if test="$display_related = 1 and string(@Related) != ''"><div class="field">
<xsl:if test="$display_related_title = 1"><span class="label Related-Title">Related Words</span></xsl:if><span class="Related"><xsl:value-of select="@Related" disable-output-escaping="yes"/></span></div></xsl:if>
<xsl:if test="$display_contrasted = 1 and string(@Contrasted) != ''"><div class="field">
<xsl:if test="$display_contrasted_title = 1"><span class="label Contrasted-Title">Contrasted Words</span></xsl:if><span class="Contrasted"><xsl:value-of select="@Contrasted" disable-output-escaping="yes"/></span></div></xsl:if>
<xsl:if test="$display_antonyms = 1 and string(@Antonyms) != ''"><div class="field">
<xsl:if test="$display_antonyms_title = 1"><span class="label Antonyms-Title">Antonyms</span></xsl:if><span class="Antonyms"><xsl:value-of select="@Antonyms" disable-output-escaping="yes"/></span></div></xsl:if>
<xsl:if test="$display_idioms = 1 and string(@Idioms) != ''"><div class="field">
<xsl:if test="$display_idioms_title = 1"><span class="label Idioms-Title">Idioms</span></xsl:if><span class="Idioms"><xsl:value-of select="@Idioms" disable-output-escaping="yes"/></span></div></xsl:if></div>
</xsl:for-each></div>
</xsl:for-each>
</div>
</body>
</html>
</xsl:template>

</xsl:stylesheet>
