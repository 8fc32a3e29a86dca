<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="no"/>

<xsl:template match="/">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
<title>DrEye English-Chinese Dictionary</title>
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
.ptitle { color:#1c3d6e; font-family:"DejaVu Serif", "Noto Serif CJK SC", serif; font-size:15pt; font-weight:bold; margin:0 0 3px 0; }
.sub .ptitle { color:#9a6b1f; font-family:inherit; font-size:10pt; font-weight:normal; line-height:1.5; }
.Phone { color:#2e7d32; font-family:"DejaVu Sans", "Doulos SIL", "Charis SIL", sans-serif; font-size:11pt; }
.pexplain { margin-top:4px; font-family:"WenQuanYi Micro Hei", "Noto Sans CJK SC", "WenQuanYi Zen Hei", sans-serif; font-size:11pt; line-height:1.5; }
.CSSBEGIN{}

</style>
</head>
<body ondblclick="window.external.OnDoubleClickDrEye()">
<div class="page">
<xsl:if test="not(xml/row)"><div class="none">No entry for this word. · 本词表未收录此词。</div></xsl:if>
<xsl:for-each select="xml/row">
<div class="entry"><xsl:if test="string(@Explanation) != ''"><div class="dreye"><xsl:value-of select="@Explanation" disable-output-escaping="yes"/></div></xsl:if><xsl:if test="string(@InflectedForm) != ''"><div class="dreye sub"><xsl:value-of select="@InflectedForm" disable-output-escaping="yes"/></div></xsl:if><xsl:if test="string(@Antolytic) != ''"><div class="dreye sub"><xsl:value-of select="@Antolytic" disable-output-escaping="yes"/></div></xsl:if></div>
</xsl:for-each>
</div>
</body>
</html>
</xsl:template>

</xsl:stylesheet>
