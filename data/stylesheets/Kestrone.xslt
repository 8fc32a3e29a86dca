<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html" encoding="UTF-8" indent="no"/>

<!-- Display switches: 1 shows the element, 0 hides it. display_mode 0 is one line, 1 two lines.
     The _tinymode values are the mini window's set; the _bk values keep the main set while the
     mini window hides those elements. -->
<xsl:variable name="display_mode" select="1"/>
<xsl:variable name="display_word" select="1"/>
<xsl:variable name="display_word_uppercase" select="0"/>
<xsl:variable name="display_phone" select="1"/>
<xsl:variable name="display_exp_cn" select="1"/>
<xsl:variable name="display_newwordsymbol" select="1"/>
<xsl:variable name="display_reversesymbol" select="1"/>
<xsl:variable name="display_difficulty" select="1"/>
<xsl:variable name="display_book" select="1"/>
<xsl:variable name="display_wordcount" select="1"/>
<xsl:variable name="display_times" select="1"/>
<xsl:variable name="display_progress" select="1"/>

<xsl:variable name="display_mode_tinymode" select="0"/>
<xsl:variable name="display_word_tinymode" select="1"/>
<xsl:variable name="display_word_uppercase_tinymode" select="0"/>
<xsl:variable name="display_phone_tinymode" select="1"/>
<xsl:variable name="display_exp_cn_tinymode" select="1"/>
<xsl:variable name="display_newwordsymbol_tinymode" select="1"/>
<xsl:variable name="display_reversesymbol_tinymode" select="0"/>

<xsl:variable name="display_difficulty_bk" select="1"/>
<xsl:variable name="display_book_bk" select="1"/>
<xsl:variable name="display_wordcount_bk" select="1"/>
<xsl:variable name="display_times_bk" select="1"/>
<xsl:variable name="display_progress_bk" select="1"/>

<xsl:template name="shown">
  <xsl:param name="on"/>
  <xsl:if test="string($on) = '0'">
    <xsl:attribute name="style">display:none</xsl:attribute>
  </xsl:if>
</xsl:template>

<xsl:template match="/">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
<title>Kestrone</title>
<style type="text/css">
html, body { margin:0; padding:0; }
html { overflow-x:hidden; overflow-y:auto; }
body { font-family:"DejaVu Sans", "Noto Sans CJK SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "AR PL UMing CN", sans-serif; }
#kestrone { padding:6px 10px; }
.bar { font-size:9pt; white-space:nowrap; overflow:hidden; border-bottom:1px solid #d8d8d8; padding-bottom:3px; margin-bottom:6px; }
.bar span { margin-right:10px; }
.oneline .entry, .oneline .entry div { display:inline; margin-right:8px; }
.twoline .entry div { display:block; }
.entry { overflow-wrap:anywhere; }
#explanation { white-space:pre-line; }
#word_upper { text-transform:uppercase; }
.new { color:#d02020; }
.new_gray { color:#c8c8c8; }
.reverse { color:#2060d0; }
.noreverse { color:#c8c8c8; }
#status { color:#a04000; letter-spacing:2px; }
#listno:not(:empty)::before { content:"#"; }
body.tiny #kestrone { padding:1px 4px; }
body.tiny .bar { border-bottom:none; margin-bottom:0; }
body.tiny .tinyonly { display:inline; }
.tinyonly { display:none; cursor:pointer; color:#808080; }
.CSSBEGIN{}
.Word{ color:#000080; font-family:"DejaVu Serif", "Noto Serif CJK SC", "WenQuanYi Micro Hei", serif; font-size:26pt; font-weight:bold;}
.Word-UpperCase{ color:#404040; font-size:16pt;}
.Phone{ color:#008000; font-family:"DejaVu Sans", "Doulos SIL", "Charis SIL", sans-serif; font-size:13pt;}
.Explanation-Chinese{ color:#000000; font-family:"WenQuanYi Micro Hei", "Noto Sans CJK SC", "WenQuanYi Zen Hei", "AR PL UMing CN", sans-serif; font-size:13pt;}
.New-Word-Symbol{ font-size:12pt;}
.Reverse-Symbol{ font-size:12pt;}
.Difficulty-Level{ font-size:9pt;}
.Book{ color:#602060; font-size:9pt;}
.Word-Count{ color:#404040; font-size:9pt;}
.Study-Times{ color:#404040; font-size:9pt;}
.Progress{ color:#404040; font-size:9pt;}
.Word-TinyMode{ color:#000080; font-size:14pt; font-weight:bold;}
.Word-UpperCase-TinyMode{ color:#404040; font-size:11pt;}
.Phone-TinyMode{ color:#008000; font-size:10pt;}
.Explanation-Chinese-TinyMode{ color:#000000; font-family:"WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif; font-size:10pt;}
</style>
<script type="text/javascript">
function EnterTinyWindowMode(manual) {
  document.body.className = 'tiny';
  var status = document.getElementById('status');
  if (status) status.style.display = manual ? 'none' : '';
}
function ExitTinyWindowMode() {
  document.body.className = '';
  var status = document.getElementById('status');
  if (status) status.style.display = '';
}
function DifficultyPicked() {
  if (window.external &amp;&amp; window.external.DifficultyLevelChanged) window.external.DifficultyLevelChanged();
}
function LeaveTinyWindow() {
  if (window.external &amp;&amp; window.external.ToggleWindowMode) window.external.ToggleWindowMode();
}
// The strip has no caption: dragging its page moves it.
var g_drag = null;
document.addEventListener('mousedown', function (e) {
  if (document.body.className == 'tiny' &amp;&amp; e.button == 0 &amp;&amp; e.target.tagName != 'SELECT' &amp;&amp; !e.target.onclick)
    g_drag = { x: e.screenX, y: e.screenY };
});
document.addEventListener('mousemove', function (e) {
  if (!g_drag) return;
  var dx = e.screenX - g_drag.x, dy = e.screenY - g_drag.y;
  if ((dx || dy) &amp;&amp; window.external &amp;&amp; window.external.OnDragging) {
    g_drag = { x: e.screenX, y: e.screenY };
    window.external.OnDragging(dx, dy);
  }
});
document.addEventListener('mouseup', function () { g_drag = null; });
function TinySettings() {
  if (window.external &amp;&amp; window.external.OnOutputSettingTinyMode) window.external.OnOutputSettingTinyMode();
}
</script>
</head>
<body>
<xsl:apply-templates select="xml/row[1]"/>
</body>
</html>
</xsl:template>

<xsl:template match="row">
<xsl:variable name="w" select="string(@Word)"/>
<xsl:variable name="d">
  <xsl:choose>
    <xsl:when test="number(@Difficulty) &gt;= 5">5</xsl:when>
    <xsl:when test="number(@Difficulty) &gt;= 1"><xsl:value-of select="floor(number(@Difficulty))"/></xsl:when>
    <xsl:otherwise>0</xsl:otherwise>
  </xsl:choose>
</xsl:variable>
<div id="kestrone">
  <xsl:attribute name="class">
    <xsl:choose><xsl:when test="string($display_mode) = '0'">oneline</xsl:when><xsl:otherwise>twoline</xsl:otherwise></xsl:choose>
  </xsl:attribute>
  <div class="bar">
    <span class="Book"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_book"/></xsl:call-template><span id="book"></span></span>
    <span class="Progress"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_progress"/></xsl:call-template><span id="wordno"></span></span>
    <span class="Word-Count"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_wordcount"/></xsl:call-template>/ <span id="wordcount"></span></span>
    <span class="Study-Times"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_times"/></xsl:call-template>&#215; <span id="times"><xsl:choose><xsl:when test="number(@Studies) = number(@Studies)"><xsl:value-of select="floor(number(@Studies))"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></span></span>
    <span class="Study-Times"><span id="listno"><xsl:if test="number(@ListNo) &gt; 0"><xsl:value-of select="floor(number(@ListNo))"/></xsl:if></span></span>
    <span class="Difficulty-Level"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_difficulty"/></xsl:call-template>
      <select id="Difficulty" onchange="DifficultyPicked()">
        <xsl:call-template name="difficulty-option"><xsl:with-param name="level" select="0"/><xsl:with-param name="chosen" select="number($d)"/></xsl:call-template>
        <xsl:call-template name="difficulty-option"><xsl:with-param name="level" select="1"/><xsl:with-param name="chosen" select="number($d)"/></xsl:call-template>
        <xsl:call-template name="difficulty-option"><xsl:with-param name="level" select="2"/><xsl:with-param name="chosen" select="number($d)"/></xsl:call-template>
        <xsl:call-template name="difficulty-option"><xsl:with-param name="level" select="3"/><xsl:with-param name="chosen" select="number($d)"/></xsl:call-template>
        <xsl:call-template name="difficulty-option"><xsl:with-param name="level" select="4"/><xsl:with-param name="chosen" select="number($d)"/></xsl:call-template>
        <xsl:call-template name="difficulty-option"><xsl:with-param name="level" select="5"/><xsl:with-param name="chosen" select="number($d)"/></xsl:call-template>
      </select>
    </span>
    <span class="New-Word-Symbol"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_newwordsymbol"/></xsl:call-template><span id="newwordsymbol" title="New word">
      <xsl:attribute name="class"><xsl:choose><xsl:when test="@NewWord = '1'">new</xsl:when><xsl:otherwise>new_gray</xsl:otherwise></xsl:choose></xsl:attribute>&#9733;</span></span>
    <span class="Reverse-Symbol"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_reversesymbol"/></xsl:call-template><span id="reverse" class="noreverse" title="Random sequence">&#8645;</span></span>
    <img id="searchsymbol" width="0" height="0" alt="" title="Found outside the book" src="data:image/svg+xml;charset=utf-8,%3Csvg xmlns='http://www.w3.org/2000/svg' width='16' height='16'%3E%3Ccircle cx='6.5' cy='6.5' r='4.5' fill='none' stroke='%23a04000' stroke-width='2'/%3E%3Cline x1='10' y1='10' x2='15' y2='15' stroke='%23a04000' stroke-width='2'/%3E%3C/svg%3E"/>
    <span id="status"></span>
    <span class="tinyonly" onclick="TinySettings()">&#9881;</span>
    <span class="tinyonly" onclick="LeaveTinyWindow()" title="Normal window">&#10530;</span>
  </div>
  <div class="entry">
    <div id="word" class="Word"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_word"/></xsl:call-template><xsl:value-of select="$w"/></div>
    <div id="word_upper" class="Word-UpperCase"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_word_uppercase"/></xsl:call-template><xsl:value-of select="$w"/></div>
    <div id="phone" class="Phone"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_phone"/></xsl:call-template><xsl:value-of select="@Phone"/></div>
    <div id="explanation" class="Explanation-Chinese"><xsl:call-template name="shown"><xsl:with-param name="on" select="$display_exp_cn"/></xsl:call-template><xsl:value-of select="@Explanation"/></div>
  </div>
</div>
</xsl:template>

<xsl:template name="difficulty-option">
  <xsl:param name="level"/>
  <xsl:param name="chosen"/>
  <option value="{$level}">
    <xsl:if test="$chosen = $level"><xsl:attribute name="selected">selected</xsl:attribute></xsl:if>
    <xsl:value-of select="$level"/>
  </option>
</xsl:template>

</xsl:stylesheet>
