<?xml version="1.0" encoding="UTF-8"?>
<!-- The result table of a drilling section: one row per question in record order, its link
     choosing that question by its 1-based position. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="no"/>
<xsl:template match="/">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
<title>Drilling Result</title>
<style type="text/css">
body { margin:0; padding:10px 14px; font-family:Arial, "DejaVu Sans", sans-serif; font-size:10pt; background:#ffffff; }
h1 { font-size:12pt; background:#7f7f7f; color:#ffffff; padding:4px 8px; margin:0 0 8px 0; }
table { border-collapse:collapse; width:100%; }
th, td { border:1px solid #b0b0b0; padding:3px 6px; text-align:center; }
th { background:#e4e4e4; }
tr.Wrong td { color:#b00000; }
.Summary { margin-top:8px; }
</style>
</head>
<body>
<h1>Drilling Result</h1>
<table>
<tr><th>No.</th><th>Question</th><th>Your Answer</th><th>Correct Answer</th><th>Time (s)</th></tr>
<xsl:for-each select="xml/row">
<xsl:variable name="right" select="normalize-space(@UserAnswer) != '' and @UserAnswer = @AnswerIndex"/>
<tr>
<xsl:if test="not($right)"><xsl:attribute name="class">Wrong</xsl:attribute></xsl:if>
<td><a id="Question{position()}" href="kestrone:app/gotoquestion?{position()}"><xsl:value-of select="position()"/></a></td>
<td style="text-align:left"><xsl:value-of select="@QuestionEn"/></td>
<td><xsl:choose><xsl:when test="normalize-space(@UserAnswer) = ''">-</xsl:when><xsl:otherwise><xsl:value-of select="@UserAnswer"/></xsl:otherwise></xsl:choose></td>
<td><xsl:value-of select="@AnswerIndex"/></td>
<td><xsl:value-of select="format-number(number(concat('0', @TimeSpent)) div 1000, '0.0')"/></td>
</tr>
</xsl:for-each>
</table>
<div class="Summary">Right: <b id="RightCount"><xsl:value-of select="count(xml/row[normalize-space(@UserAnswer) != '' and @UserAnswer = @AnswerIndex])"/></b>
 of <b id="QuestionCount"><xsl:value-of select="count(xml/row)"/></b></div>
</body>
</html>
</xsl:template>
</xsl:stylesheet>
