<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="no"/>

<!-- Display switches: 1 shows the element, 0 hides it. -->
<xsl:variable name="display_mainentry" select="1"/>
<xsl:variable name="display_mainentry_title" select="0"/>
<xsl:variable name="display_pronunciation" select="1"/>
<xsl:variable name="display_pronunciation_title" select="0"/>
<xsl:variable name="display_function" select="1"/>
<xsl:variable name="display_function_title" select="0"/>
<xsl:variable name="display_inflectedforms" select="1"/>
<xsl:variable name="display_inflectedforms_title" select="1"/>
<xsl:variable name="display_etymology" select="1"/>
<xsl:variable name="display_etymology_title" select="1"/>
<xsl:variable name="display_date" select="1"/>
<xsl:variable name="display_date_title" select="1"/>
<xsl:variable name="display_explanation" select="1"/>

<xsl:template match="/">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
<title>M-W Dictionary</title>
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
.homograph { color:#9a6b1f; margin-right:8px; }
.field .Explanation { display:block; white-space:normal; line-height:1.5; }
.CSSBEGIN{}
.MainEntry{ color:#1c3d6e; font-family:"DejaVu Serif", "Noto Serif CJK SC", serif; font-size:18pt; font-weight:bold;}
.MainEntry-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Pronunciation{ color:#2e7d32; font-family:"DejaVu Sans", "Doulos SIL", "Charis SIL", sans-serif; font-size:11pt;}
.Pronunciation-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Function{ color:#8e3b2f; font-size:9pt; font-style:italic;}
.Function-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.InflectedForms{ color:#222222; font-size:10pt;}
.InflectedForms-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Etymology{ color:#222222; font-size:10pt;}
.Etymology-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Date{ color:#222222; font-size:10pt;}
.Date-Title{ color:#9a6b1f; font-size:8pt; font-weight:bold;}
.Explanation{ color:#222222; font-size:10pt;}
</style>
</head>
<body ondblclick="window.external.OnDoubleClickMWDict()">
<div class="page">
<xsl:if test="not(xml/row)"><div class="none">No entry for this word. · 本词表未收录此词。</div></xsl:if>
<xsl:for-each select="xml/row">
<div class="entry">
<div class="head"></div>
<div class="head">
<xsl:if test="$display_mainentry = 1 and string(@MainEntry) != ''"><span class="pair">
<xsl:if test="$display_mainentry_title = 1"><span class="MainEntry-Title">Main Entry: </span></xsl:if><span class="MainEntry"><xsl:value-of select="@MainEntry" disable-output-escaping="yes"/></span></span></xsl:if><xsl:if test="@Index &gt; 1 or following-sibling::row or preceding-sibling::row"><sup class="homograph"><xsl:value-of select="@Index"/></sup></xsl:if>
<xsl:if test="$display_pronunciation = 1 and string(@Pronunciation) != ''"><span class="pair">
<xsl:if test="$display_pronunciation_title = 1"><span class="Pronunciation-Title">Pronunciation: </span></xsl:if><span class="Pronunciation"><xsl:value-of select="@Pronunciation" disable-output-escaping="yes"/></span></span></xsl:if>
<xsl:if test="$display_function = 1 and string(@Function) != ''"><span class="pair">
<xsl:if test="$display_function_title = 1"><span class="Function-Title">Function: </span></xsl:if><span class="Function"><xsl:value-of select="@Function" disable-output-escaping="yes"/></span></span></xsl:if></div>
<xsl:if test="$display_inflectedforms = 1 and string(@InflectedForms) != ''"><div class="field">
<xsl:if test="$display_inflectedforms_title = 1"><span class="label InflectedForms-Title">Inflected Form(s)</span></xsl:if><span class="InflectedForms"><xsl:value-of select="@InflectedForms" disable-output-escaping="yes"/></span></div></xsl:if>
<xsl:if test="$display_etymology = 1 and string(@Etymology) != ''"><div class="field">
<xsl:if test="$display_etymology_title = 1"><span class="label Etymology-Title">Etymology</span></xsl:if><span class="Etymology"><xsl:value-of select="@Etymology" disable-output-escaping="yes"/></span></div></xsl:if>
<xsl:if test="$display_date = 1 and string(@Date) != ''"><div class="field">
<xsl:if test="$display_date_title = 1"><span class="label Date-Title">Date</span></xsl:if><span class="Date"><xsl:value-of select="@Date" disable-output-escaping="yes"/></span></div></xsl:if>
<xsl:if test="$display_explanation = 1 and string(@Explanation) != ''"><div class="field"><span class="Explanation"><xsl:value-of select="@Explanation" disable-output-escaping="yes"/></span></div></xsl:if></div>
</xsl:for-each>
</div>
</body>
</html>
</xsl:template>

</xsl:stylesheet>
