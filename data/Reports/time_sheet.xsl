<?xml version="1.0" encoding="UTF-8"?>
<!--
  The plan entries of the period day by day, with the hours worked by now apart from those still
  planned, and overtime against the regular hours of working days. A period of more than about three
  months is summed up per month and per week, each month's weeks folded into a <details> element: a
  page of a hundred thousand rows is read by nobody and costs minutes to write.
-->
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

  <!-- Longer periods than this many days are summed up instead of listed entry by entry. -->
  <xsl:variable name="listedDays" select="92"/>
  <xsl:variable name="summed" select="$ReportingPeriodEnd - $ReportingPeriodStart + 1 &gt; $listedDays"/>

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
      <xsl:with-param name="detail" select="not($summed)"/>
    </xsl:call-template>
  </xsl:variable>
  <!-- Only days with time, so that a day's next sibling is the next day shown; each with its totals. -->
  <xsl:variable name="daysTree">
    <xsl:for-each select="exsl:node-set($entriesTree)/D[E or @MIN]">
      <!-- is-working-day written out: this runs once per day of years. -->
      <xsl:variable name="weekday" select="(@N + 6) mod 7"/>
      <xsl:variable name="working" select="number(($weekday &gt; 0 and $weekday &lt; 6) != contains($holidayList, concat('|', @N, '|')))"/>
      <!-- Listed days add up their entries; summed ones come with their totals. -->
      <xsl:variable name="worked" select="sum(E/@WORK) + sum(@WORK)"/>
      <xsl:variable name="regular" select="$RegularHours * 60 * ($working = 1)"/>
      <D N="{@N}" WEEK="{@WEEK}" MONTH="{substring(@DATE, 1, 7)}" WORKING="{$working}" WORK="{$worked}" PLAN="{sum(E/@PLAN) + sum(@PLAN)}" OVER="{($worked - $regular) * ($worked &gt; $regular)}">
        <xsl:if test="not($summed)"><xsl:copy-of select="E"/></xsl:if>
      </D>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="days" select="exsl:node-set($daysTree)/D"/>
  <!-- Week totals, one per week with time: <W N="first day" WORK="" PLAN="" OVER=""/>. Each week
       looks through all days, so only periods of up to a year use them. -->
  <xsl:variable name="weeksTree">
    <xsl:if test="$ReportingPeriodEnd - $ReportingPeriodStart &lt; 366">
      <xsl:for-each select="$days[not(@WEEK = preceding-sibling::D[1]/@WEEK)]">
        <xsl:variable name="ofWeek" select="$days[@WEEK = current()/@WEEK]"/>
        <W N="{@WEEK}" MONTH="{@MONTH}" WORK="{sum($ofWeek/@WORK)}" PLAN="{sum($ofWeek/@PLAN)}" OVER="{sum($ofWeek/@OVER)}"/>
      </xsl:for-each>
    </xsl:if>
  </xsl:variable>
  <xsl:variable name="weeks" select="exsl:node-set($weeksTree)/W"/>
  <!-- Month totals with the month's days, for summed periods: <M ID WORK PLAN OVER> holding its D. -->
  <xsl:variable name="monthsTree">
    <xsl:if test="$summed">
      <xsl:for-each select="$days[not(@MONTH = preceding-sibling::D[1]/@MONTH)]">
        <xsl:variable name="ofMonth" select=". | following-sibling::D[@MONTH = current()/@MONTH]"/>
        <M ID="{@MONTH}" WORK="{sum($ofMonth/@WORK)}" PLAN="{sum($ofMonth/@PLAN)}" OVER="{sum($ofMonth/@OVER)}">
          <xsl:copy-of select="$ofMonth"/>
        </M>
      </xsl:for-each>
    </xsl:if>
  </xsl:variable>
  <xsl:variable name="months" select="exsl:node-set($monthsTree)/M"/>

  <xsl:template name="day-label">
    <xsl:param name="day"/>
    <xsl:call-template name="weekday-name"><xsl:with-param name="day" select="$day"/><xsl:with-param name="short" select="true()"/></xsl:call-template>
    <xsl:text> </xsl:text>
    <xsl:call-template name="date-of"><xsl:with-param name="day" select="$day"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="hours-cell">
    <xsl:param name="minutes"/>
    <xsl:param name="class" select="'n'"/>
    <td class="{$class}"><xsl:if test="$minutes &gt; 0"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="$minutes"/></xsl:call-template></xsl:if></td>
  </xsl:template>

  <!-- Hours worked per day (per week, per month for longer periods) against the regular hours. -->
  <xsl:template name="chart">
    <xsl:variable name="span" select="$ReportingPeriodEnd - $ReportingPeriodStart + 1"/>
    <xsl:variable name="barsTree">
      <xsl:choose>
        <xsl:when test="$span &lt;= 62">
          <xsl:variable name="all">
            <xsl:call-template name="day-list">
              <xsl:with-param name="from" select="$ReportingPeriodStart"/>
              <xsl:with-param name="to" select="$ReportingPeriodEnd"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:for-each select="exsl:node-set($all)/D">
            <xsl:variable name="n" select="@N"/>
            <xsl:variable name="working"><xsl:call-template name="is-working-day"><xsl:with-param name="day" select="$n"/></xsl:call-template></xsl:variable>
            <B MIN="{sum($days[@N = $n]/@WORK)}" PLAN="{sum($days[@N = $n]/@PLAN)}" OFF="{1 - $working}">
              <xsl:attribute name="LABEL"><xsl:call-template name="weekday-name"><xsl:with-param name="day" select="$n"/><xsl:with-param name="short" select="true()"/></xsl:call-template></xsl:attribute>
              <xsl:attribute name="SUB"><xsl:variable name="d"><xsl:call-template name="date-of"><xsl:with-param name="day" select="$n"/></xsl:call-template></xsl:variable><xsl:value-of select="substring($d, 6)"/></xsl:attribute>
            </B>
          </xsl:for-each>
        </xsl:when>
        <xsl:when test="$span &lt;= 366">
          <xsl:for-each select="$weeks">
            <B MIN="{@WORK}" PLAN="{@PLAN}" OFF="0">
              <xsl:attribute name="SUB"><xsl:variable name="d"><xsl:call-template name="date-of"><xsl:with-param name="day" select="@N"/></xsl:call-template></xsl:variable><xsl:value-of select="substring($d, 6)"/></xsl:attribute>
            </B>
          </xsl:for-each>
        </xsl:when>
        <xsl:otherwise>
          <xsl:for-each select="$months">
            <B MIN="{@WORK}" PLAN="{@PLAN}" OFF="0" SUB="{substring(@ID, 1, 4)}" TICK="{number(substring(@ID, 6, 2) = '01' or position() = 1)}"/>
          </xsl:for-each>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="perWeek" select="$span &gt; 62 and $span &lt;= 366"/>
    <h2>
      <xsl:choose>
        <xsl:when test="$span &lt;= 62">Hours worked per day</xsl:when>
        <xsl:when test="$perWeek">Hours worked per week</xsl:when>
        <xsl:otherwise>Hours worked per month</xsl:otherwise>
      </xsl:choose>
    </h2>
    <xsl:call-template name="bar-chart">
      <xsl:with-param name="bars" select="exsl:node-set($barsTree)/B"/>
      <xsl:with-param name="reference" select="$RegularHours * 60 * (($span &lt;= 62) + 5 * $perWeek)"/>
      <xsl:with-param name="referenceLabel">
        <xsl:choose>
          <xsl:when test="$perWeek"><xsl:value-of select="concat('regular ', 5 * $RegularHours, ' h a week')"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="concat('regular ', $RegularHours, ' h')"/></xsl:otherwise>
        </xsl:choose>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="listed">
    <table id="time-sheet">
      <!-- A header row of its own, so that print repeats it on every page. -->
      <thead><tr><th>Day</th><th>Start</th><th>End</th><th>Task</th><th>Category</th><th>Note</th><th class="n">Hours</th><th class="n">Planned</th><th class="n">Overtime</th></tr></thead>
      <xsl:for-each select="$days">
        <xsl:variable name="day" select="@N"/>
        <xsl:variable name="off" select="@WORKING = 0"/>
        <xsl:for-each select="E">
          <tr>
            <xsl:attribute name="class">
              <xsl:if test="$off">off</xsl:if>
              <xsl:if test="@PLAN &gt; 0"> planned</xsl:if>
            </xsl:attribute>
            <td><xsl:if test="position() = 1"><xsl:call-template name="day-label"><xsl:with-param name="day" select="$day"/></xsl:call-template></xsl:if></td>
            <xsl:choose>
              <xsl:when test="$Is24HoursFormat = 1">
                <td><xsl:value-of select="@START"/></td>
                <td><xsl:value-of select="@END"/></td>
              </xsl:when>
              <xsl:otherwise>
                <td><xsl:call-template name="time"><xsl:with-param name="time" select="@START"/><xsl:with-param name="is24" select="0"/></xsl:call-template></td>
                <td><xsl:call-template name="time"><xsl:with-param name="time" select="@END"/><xsl:with-param name="is24" select="0"/></xsl:call-template></td>
              </xsl:otherwise>
            </xsl:choose>
            <td><xsl:value-of select="@NAME"/></td>
            <td><xsl:value-of select="@CATPATH"/></td>
            <td><xsl:value-of select="@NOTE"/></td>
            <td><xsl:if test="@WORK &gt; 0 or @PLAN = 0"><xsl:value-of select="format-number(@WORK div 60, '0.0')"/></xsl:if></td>
            <td><xsl:if test="@PLAN &gt; 0"><xsl:value-of select="format-number(@PLAN div 60, '0.0')"/></xsl:if></td>
            <td></td>
          </tr>
        </xsl:for-each>
        <tr class="total">
          <td colspan="6">
            <xsl:text>Total </xsl:text>
            <xsl:call-template name="date-of"><xsl:with-param name="day" select="$day"/></xsl:call-template>
            <xsl:if test="$off"> (day off)</xsl:if>
          </td>
          <td class="n day-total"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="@WORK"/></xsl:call-template></td>
          <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="@PLAN"/></xsl:call-template>
          <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="@OVER"/></xsl:call-template>
        </tr>
        <!-- The week's subtotal after its last day with time. -->
        <xsl:variable name="week" select="@WEEK"/>
        <xsl:variable name="next" select="following-sibling::D[1]"/>
        <xsl:if test="not($next) or $next/@WEEK != $week">
          <xsl:variable name="w" select="$weeks[@N = $week]"/>
          <tr class="week">
            <td colspan="6">
              <xsl:text>Week of </xsl:text>
              <xsl:call-template name="date-of"><xsl:with-param name="day" select="$week"/></xsl:call-template>
            </td>
            <td class="n week-total"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="$w/@WORK"/></xsl:call-template></td>
            <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="$w/@PLAN"/></xsl:call-template>
            <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="$w/@OVER"/></xsl:call-template>
          </tr>
        </xsl:if>
      </xsl:for-each>
      <tr class="total">
        <td colspan="6">Total</td>
        <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($days/@WORK)"/></xsl:call-template></td>
        <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="sum($days/@PLAN)"/></xsl:call-template>
        <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="sum($days/@OVER)"/></xsl:call-template>
      </tr>
    </table>
  </xsl:template>

  <!-- Months with their totals; a month opens to the part of each week that falls into it. -->
  <xsl:template name="summed">
    <table id="months">
      <thead><tr><th>Month</th><th class="n">Hours</th><th class="n">Planned</th><th class="n">Overtime</th><th class="n">Days with time</th></tr></thead>
      <xsl:for-each select="$months">
        <tr>
          <td><xsl:value-of select="@ID"/></td>
          <td class="n month-total"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="@WORK"/></xsl:call-template></td>
          <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="@PLAN"/></xsl:call-template>
          <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="@OVER"/></xsl:call-template>
          <td class="n"><xsl:value-of select="count(D)"/></td>
        </tr>
      </xsl:for-each>
      <tr class="total">
        <td>Total</td>
        <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($days/@WORK)"/></xsl:call-template></td>
        <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="sum($days/@PLAN)"/></xsl:call-template>
        <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="sum($days/@OVER)"/></xsl:call-template>
        <td class="n"><xsl:value-of select="count($days)"/></td>
      </tr>
    </table>
    <h2>Weeks</h2>
    <xsl:for-each select="$months">
      <xsl:variable name="monthDays" select="D"/>
      <details class="month">
        <summary>
          <xsl:value-of select="@ID"/>
          <xsl:text>: </xsl:text>
          <xsl:call-template name="hours"><xsl:with-param name="minutes" select="@WORK"/></xsl:call-template>
          <xsl:text> h</xsl:text>
        </summary>
        <table>
          <thead><tr><th>Week of</th><th class="n">Hours</th><th class="n">Planned</th><th class="n">Overtime</th><th class="n">Days with time</th></tr></thead>
          <!-- The part of each week that falls into the month. -->
          <xsl:for-each select="$monthDays[not(@WEEK = preceding-sibling::D[1]/@WEEK)]">
            <xsl:variable name="ofWeek" select="$monthDays[@WEEK = current()/@WEEK]"/>
            <tr class="week">
              <td><xsl:call-template name="date-of"><xsl:with-param name="day" select="@WEEK"/></xsl:call-template></td>
              <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($ofWeek/@WORK)"/></xsl:call-template></td>
              <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="sum($ofWeek/@PLAN)"/></xsl:call-template>
              <xsl:call-template name="hours-cell"><xsl:with-param name="minutes" select="sum($ofWeek/@OVER)"/></xsl:call-template>
              <td class="n"><xsl:value-of select="count($ofWeek)"/></td>
            </tr>
          </xsl:for-each>
        </table>
      </details>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="/">
    <html>
      <HEAD>
        <META NAME="Report" CONTENT="Time sheet"/>
        <title>Time sheet</title>
        <xsl:call-template name="style"/>
        <!-- Alignment by column: a class on each of thousands of cells costs time. -->
        <style type="text/css">
          #time-sheet td:nth-child(2), #time-sheet td:nth-child(3), #time-sheet td:nth-child(7), #time-sheet td:nth-child(8), #time-sheet td:nth-child(9) { text-align: right; white-space: nowrap; }
          details.month { margin: 2px 0; }
          details.month summary { cursor: pointer; }
          details.month table { margin-left: 18px; }
        </style>
      </HEAD>
      <body>
        <h1>Time sheet</h1>
        <xsl:call-template name="scope-caption">
          <xsl:with-param name="category" select="$AffectedCategory"/>
          <xsl:with-param name="fromDay" select="$ReportingPeriodStart"/>
          <xsl:with-param name="toDay" select="$ReportingPeriodEnd"/>
        </xsl:call-template>
        <div class="summary">
          <span>Hours worked <b id="total-hours"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($days/@WORK)"/></xsl:call-template></b></span>
          <span>Still planned <b id="planned-hours"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($days/@PLAN)"/></xsl:call-template></b></span>
          <span>Overtime <b id="overtime-hours"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($days/@OVER)"/></xsl:call-template></b></span>
          <span>Days with time <b id="day-count"><xsl:value-of select="count($days)"/></b></span>
        </div>
        <xsl:choose>
          <xsl:when test="not($days)"><p class="muted">No time was recorded in this period.</p></xsl:when>
          <xsl:otherwise>
            <xsl:call-template name="chart"/>
            <xsl:choose>
              <xsl:when test="$summed">
                <h2>Hours per month</h2>
                <xsl:call-template name="summed"/>
              </xsl:when>
              <xsl:otherwise>
                <h2>Plan entries</h2>
                <xsl:call-template name="listed"/>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
