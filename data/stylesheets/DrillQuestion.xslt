<?xml version="1.0" encoding="UTF-8"?>
<!-- The question of a drill or review page, shared by the three drill style sheets: the stem in
     the mode of the subject, then the five choices, each with its mark picture. The element
     "Question" carries the user's answer and the correct one for the review page. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

<xsl:template name="choices">
  <xsl:param name="text"/>
  <xsl:param name="index" select="1"/>
  <xsl:if test="string-length($text) &gt; 0">
    <xsl:variable name="line">
      <xsl:choose>
        <xsl:when test="contains($text, '&#10;')"><xsl:value-of select="substring-before($text, '&#10;')"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="letter" select="substring('ABCDE', $index, 1)"/>
    <tr>
      <td><img id="Choice{$letter}" src="PP2_ChoiceMark.gif" onclick="OnChoiceChanged(this)" alt="{$letter}"/></td>
      <td><xsl:choose>
        <xsl:when test="substring($line, 2, 2) = '. '"><xsl:value-of select="substring($line, 4)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$line"/></xsl:otherwise>
      </xsl:choose></td>
    </tr>
    <xsl:if test="$index &lt; 5">
      <xsl:call-template name="choices">
        <xsl:with-param name="text" select="substring-after($text, '&#10;')"/>
        <xsl:with-param name="index" select="$index + 1"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:if>
</xsl:template>

<xsl:template name="question">
  <xsl:param name="stem-class"/>
  <div id="Question" class="Question" useranswer="{normalize-space(xml/row/@UserAnswer)}" answerindex="{xml/row/@AnswerIndex}">
    <div class="{$stem-class}"><xsl:value-of select="xml/row/@QuestionEn"/></div>
    <table class="Choices">
      <xsl:call-template name="choices">
        <xsl:with-param name="text" select="xml/row/@ChoiceEn"/>
      </xsl:call-template>
    </table>
  </div>
</xsl:template>

</xsl:stylesheet>
