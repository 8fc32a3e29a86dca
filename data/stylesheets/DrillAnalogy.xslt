<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:include href="DrillQuestion.xslt"/>
<xsl:output method="html" encoding="UTF-8" indent="no"/>
<xsl:template match="/">
  <xsl:call-template name="question">
    <xsl:with-param name="stem-class" select="'Stem'"/>
  </xsl:call-template>
</xsl:template>
</xsl:stylesheet>
