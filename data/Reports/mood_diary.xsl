<?xml version="1.0" encoding="UTF-8"?>
<!-- The moods recorded through each day of the period beside the hours worked that day. -->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:exsl="http://exslt.org/common"
    exclude-result-prefixes="exsl">
  <xsl:include href="lib/report_common.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:param name="StartOfWeek" select="0"/>
  <xsl:param name="Is24HoursFormat" select="1"/>
  <xsl:param name="ReportingPeriodStart" select="0"/>
  <xsl:param name="ReportingPeriodEnd" select="0"/>
  <xsl:param name="RegularHours" select="8"/>

  <xsl:variable name="moods" select="/ROOT/AVAILABLEMOODS/MOOD"/>

  <xsl:variable name="fromKey">
    <xsl:call-template name="date-of"><xsl:with-param name="day" select="$ReportingPeriodStart"/><xsl:with-param name="form" select="'key'"/></xsl:call-template>
  </xsl:variable>
  <xsl:variable name="toKey">
    <xsl:call-template name="date-of"><xsl:with-param name="day" select="$ReportingPeriodEnd"/><xsl:with-param name="form" select="'key'"/></xsl:call-template>
  </xsl:variable>
  <xsl:variable name="entriesTree">
    <xsl:call-template name="period-entries">
      <xsl:with-param name="fromKey" select="$fromKey"/>
      <xsl:with-param name="toKey" select="$toKey"/>
    </xsl:call-template>
  </xsl:variable>
  <xsl:variable name="entryDays" select="exsl:node-set($entriesTree)/D"/>

  <!-- Each day with recorded moods: its day number, the hours worked and the last mood of the day. -->
  <xsl:variable name="daysTree">
    <xsl:for-each select="/ROOT/MOODSDAILY/DAY[MOODSTATE][translate(@DATE, '-', '') &gt;= $fromKey and translate(@DATE, '-', '') &lt;= $toKey]">
      <xsl:sort select="@DATE"/>
      <xsl:variable name="n"><xsl:call-template name="day-number"><xsl:with-param name="date" select="@DATE"/></xsl:call-template></xsl:variable>
      <xsl:variable name="last" select="MOODSTATE[last()]"/>
      <D N="{$n}" MIN="{sum($entryDays[@N = $n]/E/@WORK)}" MOOD="{$last/@MOODID}" NAME="{$moods[@ID = $last/@MOODID]/@NAME}" COLOR="{$moods[@ID = $last/@MOODID]/@COLOR}">
        <xsl:for-each select="MOODSTATE">
          <S TIME="{@STARTTIME}" NAME="{$moods[@ID = current()/@MOODID]/@NAME}" COLOR="{$moods[@ID = current()/@MOODID]/@COLOR}"/>
        </xsl:for-each>
      </D>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="days" select="exsl:node-set($daysTree)/D"/>

  <!-- A colour from the plan goes into a style only as six hexadecimal digits. -->
  <xsl:template name="swatch">
    <xsl:param name="color"/>
    <xsl:variable name="clean" select="translate($color, 'ABCDEF', 'abcdef')"/>
    <span class="swatch">
      <xsl:if test="string-length($clean) = 6 and translate($clean, '0123456789abcdef', '') = ''">
        <xsl:attribute name="style">background:#<xsl:value-of select="$clean"/></xsl:attribute>
      </xsl:if>
    </span>
  </xsl:template>

  <xsl:template match="/">
    <html>
      <HEAD>
        <META NAME="Report" CONTENT="Mood diary"/>
        <title>Mood diary</title>
        <xsl:call-template name="style"/>
      </HEAD>
      <body>
        <h1>Mood diary</h1>
        <xsl:call-template name="scope-caption">
          <xsl:with-param name="category" select="0"/>
          <xsl:with-param name="fromDay" select="$ReportingPeriodStart"/>
          <xsl:with-param name="toDay" select="$ReportingPeriodEnd"/>
        </xsl:call-template>
        <xsl:choose>
          <xsl:when test="not($days)"><p class="muted">No mood was recorded in this period.</p></xsl:when>
          <xsl:otherwise>
            <h2>Hours worked, coloured by the day's last mood</h2>
            <xsl:variable name="barsTree">
              <xsl:for-each select="$days">
                <xsl:variable name="clean" select="translate(@COLOR, 'ABCDEF', 'abcdef')"/>
                <B MIN="{@MIN}">
                  <xsl:if test="string-length($clean) = 6 and translate($clean, '0123456789abcdef', '') = ''">
                    <xsl:attribute name="COLOR"><xsl:value-of select="$clean"/></xsl:attribute>
                  </xsl:if>
                  <xsl:attribute name="LABEL"><xsl:call-template name="weekday-name"><xsl:with-param name="day" select="@N"/><xsl:with-param name="short" select="true()"/></xsl:call-template></xsl:attribute>
                  <xsl:attribute name="SUB"><xsl:variable name="d"><xsl:call-template name="date-of"><xsl:with-param name="day" select="@N"/></xsl:call-template></xsl:variable><xsl:value-of select="substring($d, 6)"/></xsl:attribute>
                </B>
              </xsl:for-each>
            </xsl:variable>
            <xsl:call-template name="bar-chart">
              <xsl:with-param name="bars" select="exsl:node-set($barsTree)/B[position() &lt;= 62]"/>
              <xsl:with-param name="reference" select="$RegularHours * 60"/>
              <xsl:with-param name="referenceLabel" select="concat('regular ', $RegularHours, ' h')"/>
            </xsl:call-template>

            <h2>Moods and hours</h2>
            <table id="moods">
              <tr><th>Mood at the end of the day</th><th class="n">Days</th><th class="n">Average hours worked</th></tr>
              <xsl:for-each select="$days[not(@MOOD = preceding-sibling::D/@MOOD)]">
                <xsl:variable name="group" select="$days[@MOOD = current()/@MOOD]"/>
                <tr>
                  <td><xsl:call-template name="swatch"><xsl:with-param name="color" select="@COLOR"/></xsl:call-template><xsl:value-of select="@NAME"/></td>
                  <td class="n"><xsl:value-of select="count($group)"/></td>
                  <td class="n"><xsl:value-of select="format-number(sum($group/@MIN) div 60 div count($group), '0.0')"/></td>
                </tr>
              </xsl:for-each>
            </table>

            <h2>Day by day</h2>
            <table id="days">
              <tr><th>Day</th><th>Moods recorded</th><th class="n">Hours worked</th></tr>
              <xsl:for-each select="$days">
                <tr>
                  <td>
                    <xsl:call-template name="weekday-name"><xsl:with-param name="day" select="@N"/><xsl:with-param name="short" select="true()"/></xsl:call-template>
                    <xsl:text> </xsl:text>
                    <xsl:call-template name="date-of"><xsl:with-param name="day" select="@N"/></xsl:call-template>
                  </td>
                  <td>
                    <xsl:for-each select="S">
                      <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
                      <xsl:call-template name="time"><xsl:with-param name="time" select="@TIME"/><xsl:with-param name="is24" select="$Is24HoursFormat"/></xsl:call-template>
                      <xsl:text> </xsl:text>
                      <xsl:call-template name="swatch"><xsl:with-param name="color" select="@COLOR"/></xsl:call-template>
                      <xsl:value-of select="@NAME"/>
                    </xsl:for-each>
                  </td>
                  <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="@MIN"/></xsl:call-template></td>
                </tr>
              </xsl:for-each>
            </table>
          </xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
