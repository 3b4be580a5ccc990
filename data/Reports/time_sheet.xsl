<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:exsl="http://exslt.org/common"
    exclude-result-prefixes="exsl">
  <xsl:include href="lib/report_common.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:param name="AffectedCategory" select="0"/>
  <xsl:param name="StartOfWeek" select="0"/>
  <xsl:param name="Is24HoursFormat" select="1"/>
  <xsl:param name="ReportingPeriodStart" select="0"/>
  <xsl:param name="ReportingPeriodEnd" select="0"/>
  <xsl:param name="RegularHours" select="8"/>


  <xsl:variable name="fromKey">
    <xsl:call-template name="date-of"><xsl:with-param name="day" select="$ReportingPeriodStart"/><xsl:with-param name="form" select="'key'"/></xsl:call-template>
  </xsl:variable>
  <xsl:variable name="toKey">
    <xsl:call-template name="date-of"><xsl:with-param name="day" select="$ReportingPeriodEnd"/><xsl:with-param name="form" select="'key'"/></xsl:call-template>
  </xsl:variable>
  <xsl:variable name="firstWeekday">
    <xsl:call-template name="week-first-weekday"><xsl:with-param name="startOfWeek" select="$StartOfWeek"/></xsl:call-template>
  </xsl:variable>
  <xsl:variable name="entriesTree">
    <xsl:call-template name="period-entries">
      <xsl:with-param name="fromKey" select="$fromKey"/>
      <xsl:with-param name="toKey" select="$toKey"/>
      <xsl:with-param name="category" select="$AffectedCategory"/>
      <xsl:with-param name="firstWeekday" select="$firstWeekday"/>
    </xsl:call-template>
  </xsl:variable>
  <!-- Only days with time, so that a day's next sibling is the next day shown. -->
  <xsl:variable name="daysTree"><xsl:copy-of select="exsl:node-set($entriesTree)/D[E]"/></xsl:variable>
  <xsl:variable name="days" select="exsl:node-set($daysTree)/D"/>
  <!-- Week totals, one per week with time: <W N="first day" MIN=""/>. -->
  <xsl:variable name="weeksTree">
    <xsl:for-each select="$days[not(@WEEK = preceding-sibling::D[1]/@WEEK)]">
      <W N="{@WEEK}" MIN="{sum($days[@WEEK = current()/@WEEK]/E/@MIN)}"/>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="weeks" select="exsl:node-set($weeksTree)/W"/>

  <xsl:template match="/">
    <html>
      <HEAD>
        <META NAME="Report" CONTENT="Time sheet"/>
        <title>Time sheet</title>
        <xsl:call-template name="style"/>
      </HEAD>
      <body>
        <h1>Time sheet</h1>
        <xsl:call-template name="scope-caption">
          <xsl:with-param name="category" select="$AffectedCategory"/>
          <xsl:with-param name="fromDay" select="$ReportingPeriodStart"/>
          <xsl:with-param name="toDay" select="$ReportingPeriodEnd"/>
        </xsl:call-template>
        <div class="summary">
          <span>Hours <b id="total-hours"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($days/E/@MIN)"/></xsl:call-template></b></span>
          <span>Days with time <b id="day-count"><xsl:value-of select="count($days)"/></b></span>
        </div>
        <xsl:choose>
          <xsl:when test="not($days)"><p class="muted">No time was recorded in this period.</p></xsl:when>
          <xsl:otherwise>
            <table id="time-sheet">
              <!-- A header row of its own, so that print repeats it on every page. -->
              <thead><tr><th>Day</th><th>Start</th><th>End</th><th>Task</th><th>Category</th><th>Note</th><th class="n">Hours</th><th class="n">Overtime</th></tr></thead>
              <xsl:for-each select="$days">
                <xsl:variable name="day" select="@N"/>
                <xsl:variable name="dayEntries" select="E"/>
                <xsl:variable name="working"><xsl:call-template name="is-working-day"><xsl:with-param name="day" select="$day"/></xsl:call-template></xsl:variable>
                <xsl:variable name="dayMinutes" select="sum($dayEntries/@MIN)"/>
                <xsl:for-each select="$dayEntries">
                  <tr>
                    <xsl:if test="$working = 0"><xsl:attribute name="class">off</xsl:attribute></xsl:if>
                    <td>
                      <xsl:if test="position() = 1">
                        <xsl:call-template name="weekday-name"><xsl:with-param name="day" select="$day"/><xsl:with-param name="short" select="true()"/></xsl:call-template>
                        <xsl:text> </xsl:text>
                        <xsl:call-template name="date-of"><xsl:with-param name="day" select="$day"/></xsl:call-template>
                      </xsl:if>
                    </td>
                    <xsl:choose>
                      <xsl:when test="$Is24HoursFormat = 1">
                        <td class="n"><xsl:value-of select="@START"/></td>
                        <td class="n"><xsl:value-of select="@END"/></td>
                      </xsl:when>
                      <xsl:otherwise>
                        <td class="n"><xsl:call-template name="time"><xsl:with-param name="time" select="@START"/><xsl:with-param name="is24" select="0"/></xsl:call-template></td>
                        <td class="n"><xsl:call-template name="time"><xsl:with-param name="time" select="@END"/><xsl:with-param name="is24" select="0"/></xsl:call-template></td>
                      </xsl:otherwise>
                    </xsl:choose>
                    <td><xsl:value-of select="@NAME"/></td>
                    <td><xsl:value-of select="@CATPATH"/></td>
                    <td><xsl:value-of select="@NOTE"/></td>
                    <td class="n"><xsl:value-of select="format-number(@MIN div 60, '0.0')"/></td>
                    <td></td>
                  </tr>
                </xsl:for-each>
                <xsl:variable name="regular" select="$RegularHours * 60 * ($working = 1)"/>
                <tr class="total">
                  <td colspan="6">
                    <xsl:text>Total </xsl:text>
                    <xsl:call-template name="date-of"><xsl:with-param name="day" select="$day"/></xsl:call-template>
                    <xsl:if test="$working = 0"> (day off)</xsl:if>
                  </td>
                  <td class="n day-total"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="$dayMinutes"/></xsl:call-template></td>
                  <td class="n"><xsl:if test="$dayMinutes &gt; $regular"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="$dayMinutes - $regular"/></xsl:call-template></xsl:if></td>
                </tr>
                <!-- The week's subtotal after its last day with time. -->
                <xsl:variable name="week" select="@WEEK"/>
                <xsl:variable name="next" select="following-sibling::D[1]"/>
                <xsl:if test="not($next) or $next/@WEEK != $week">
                  <tr class="week">
                    <td colspan="6">
                      <xsl:text>Week of </xsl:text>
                      <xsl:call-template name="date-of"><xsl:with-param name="day" select="$week"/></xsl:call-template>
                    </td>
                    <td class="n week-total"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="$weeks[@N = $week]/@MIN"/></xsl:call-template></td>
                    <td></td>
                  </tr>
                </xsl:if>
              </xsl:for-each>
              <tr class="total">
                <td colspan="6">Total</td>
                <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($days/E/@MIN)"/></xsl:call-template></td>
                <td></td>
              </tr>
            </table>
          </xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
