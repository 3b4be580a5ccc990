<?xml version="1.0" encoding="UTF-8"?>
<!--
  Open tasks by deadline as seen today: what is overdue (a deadline before today), what falls due
  from today to the end of the period, and whether the remaining estimate fits into the regular
  hours of the working days left; per week, the load of what falls due against the capacity.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:exsl="http://exslt.org/common"
    exclude-result-prefixes="exsl">
  <xsl:include href="lib/report_common.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:param name="AffectedCategory" select="0"/>
  <xsl:param name="StartOfWeek" select="0"/>
  <xsl:param name="ReportingPeriodStart" select="0"/>
  <xsl:param name="ReportingPeriodEnd" select="0"/>
  <xsl:param name="RegularHours" select="8"/>

  <xsl:key name="entriesOfTask" match="PLANENTRY" use="@TASKID"/>

  <xsl:variable name="fromKey">
    <xsl:call-template name="date-of"><xsl:with-param name="day" select="$ReportingPeriodStart"/><xsl:with-param name="form" select="'key'"/></xsl:call-template>
  </xsl:variable>
  <xsl:variable name="toKey">
    <xsl:call-template name="date-of"><xsl:with-param name="day" select="$ReportingPeriodEnd"/><xsl:with-param name="form" select="'key'"/></xsl:call-template>
  </xsl:variable>
  <xsl:variable name="open" select="//TASK[not(@STATUS = 2)][$AffectedCategory = 0 or ancestor::CATEGORY[@ID = $AffectedCategory]][translate(@DEADLINE, '-', '') &lt;= $toKey]"/>
  <!-- The regular hours left are counted from today, or from the period's start when that is later. -->
  <xsl:variable name="fromDay" select="$ReportingPeriodStart + ($nowDay - $ReportingPeriodStart) * ($nowDay &gt; $ReportingPeriodStart)"/>

  <!-- Hours of a task's estimate not yet covered by its plan entries, worked or planned. -->
  <xsl:template name="remaining-hours">
    <xsl:param name="task"/>
    <xsl:variable name="t">
      <xsl:for-each select="$plan">
        <xsl:for-each select="key('entriesOfTask', $task/@ID)">
          <xsl:variable name="d" select="60 * substring(@ENDTIME, 1, 2) + substring(@ENDTIME, 4, 2) - 60 * substring(@STARTTIME, 1, 2) - substring(@STARTTIME, 4, 2)"/>
          <m v="{$d * ($d &gt; 0)}"/>
        </xsl:for-each>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="r" select="number(concat('0', $task/@ESTIMATION)) - sum(exsl:node-set($t)/m/@v) div 60"/>
    <xsl:value-of select="$r * ($r &gt; 0)"/>
  </xsl:template>

  <!-- Working days from the period's start to the deadline, both included. -->
  <xsl:template name="working-days">
    <xsl:param name="from"/>
    <xsl:param name="to"/>
    <xsl:param name="count" select="0"/>
    <xsl:choose>
      <xsl:when test="$from &gt; $to or $count &gt; 400"><xsl:value-of select="$count"/></xsl:when>
      <xsl:otherwise>
        <xsl:variable name="w"><xsl:call-template name="is-working-day"><xsl:with-param name="day" select="$from"/></xsl:call-template></xsl:variable>
        <xsl:call-template name="working-days">
          <xsl:with-param name="from" select="$from + 1"/>
          <xsl:with-param name="to" select="$to"/>
          <xsl:with-param name="count" select="$count + $w"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="rows">
    <xsl:param name="tasks"/>
    <xsl:param name="id"/>
    <table id="{$id}">
      <tr><th>Deadline</th><th>Task</th><th>Category</th><th>Priority</th><th class="n">Estimate</th><th class="n">Spent</th><th class="n">Planned</th><th class="n">Remaining</th><th class="n">Regular hours left</th></tr>
      <xsl:for-each select="$tasks">
        <xsl:sort select="@DEADLINE"/>
        <xsl:sort select="@IMPORTANCE" data-type="number"/>
        <xsl:variable name="spent"><xsl:call-template name="task-spent-minutes"><xsl:with-param name="id" select="@ID"/></xsl:call-template></xsl:variable>
        <xsl:variable name="planned"><xsl:call-template name="task-spent-minutes"><xsl:with-param name="id" select="@ID"/><xsl:with-param name="planned" select="true()"/></xsl:call-template></xsl:variable>
        <xsl:variable name="remaining"><xsl:call-template name="remaining-hours"><xsl:with-param name="task" select="."/></xsl:call-template></xsl:variable>
        <xsl:variable name="deadline"><xsl:call-template name="day-number"><xsl:with-param name="date" select="@DEADLINE"/></xsl:call-template></xsl:variable>
        <xsl:variable name="late" select="$deadline &lt; $nowDay"/>
        <xsl:variable name="days"><xsl:call-template name="working-days"><xsl:with-param name="from" select="$fromDay"/><xsl:with-param name="to" select="$deadline"/></xsl:call-template></xsl:variable>
        <xsl:variable name="capacity" select="$days * $RegularHours"/>
        <tr>
          <td><xsl:if test="$late"><xsl:attribute name="class">bad</xsl:attribute></xsl:if><xsl:value-of select="@DEADLINE"/></td>
          <td><xsl:value-of select="@NAME"/></td>
          <td><xsl:call-template name="category-path"><xsl:with-param name="node" select="parent::*"/></xsl:call-template></td>
          <td><xsl:value-of select="normalize-space(substring('High  NormalLow   ', number(concat('0', @IMPORTANCE)) * 6 + 1 + 6 * not(@IMPORTANCE), 6))"/></td>
          <td class="n"><xsl:value-of select="format-number(@ESTIMATION, '0.0')"/></td>
          <td class="n"><xsl:value-of select="format-number($spent div 60, '0.0')"/></td>
          <td class="n"><xsl:value-of select="format-number($planned div 60, '0.0')"/></td>
          <td class="n"><xsl:value-of select="format-number($remaining, '0.0')"/></td>
          <td>
            <xsl:attribute name="class">
              <xsl:choose>
                <xsl:when test="$late">n muted</xsl:when>
                <xsl:when test="$remaining &gt; $capacity">n bad</xsl:when>
                <xsl:otherwise>n</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:choose>
              <xsl:when test="$late">–</xsl:when>
              <xsl:otherwise><xsl:value-of select="format-number($capacity, '0.0')"/></xsl:otherwise>
            </xsl:choose>
          </td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <!--
    Load against capacity per week, from the week of the first day counted to the week of the
    period's end (at most 26 weeks): the remaining hours of what falls due in each week (the overdue
    in the first), against the regular hours of its working days from the first day counted on.
  -->
  <xsl:template name="load-chart">
    <xsl:param name="overdue"/>
    <xsl:param name="due"/>
    <xsl:variable name="firstWeekday">
      <xsl:call-template name="week-first-weekday"><xsl:with-param name="startOfWeek" select="$StartOfWeek"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="firstWeek" select="$fromDay - (($fromDay + 6) mod 7 - $firstWeekday + 7) mod 7"/>
    <xsl:variable name="lastWeek" select="$ReportingPeriodEnd - (($ReportingPeriodEnd + 6) mod 7 - $firstWeekday + 7) mod 7"/>
    <xsl:variable name="dueTree">
      <xsl:for-each select="$due | $overdue">
        <xsl:variable name="deadline"><xsl:call-template name="day-number"><xsl:with-param name="date" select="@DEADLINE"/></xsl:call-template></xsl:variable>
        <xsl:variable name="remaining"><xsl:call-template name="remaining-hours"><xsl:with-param name="task" select="."/></xsl:call-template></xsl:variable>
        <T DAY="{$deadline + ($fromDay - $deadline) * ($deadline &lt; $fromDay)}" MIN="{$remaining * 60}"/>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="dues" select="exsl:node-set($dueTree)/T"/>
    <xsl:variable name="weeksTree">
      <xsl:call-template name="day-list">
        <xsl:with-param name="from" select="$firstWeek"/>
        <xsl:with-param name="to" select="$lastWeek + ($firstWeek + 175 - $lastWeek) * ($lastWeek &gt; $firstWeek + 175)"/>
        <xsl:with-param name="step" select="7"/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="barsTree">
      <xsl:for-each select="exsl:node-set($weeksTree)/D">
        <xsl:variable name="w" select="@N"/>
        <xsl:variable name="start" select="$w + ($fromDay - $w) * ($fromDay &gt; $w)"/>
        <xsl:variable name="days"><xsl:call-template name="working-days"><xsl:with-param name="from" select="$start"/><xsl:with-param name="to" select="$w + 6"/></xsl:call-template></xsl:variable>
        <xsl:variable name="load" select="sum($dues[@DAY &gt;= $w and @DAY &lt;= $w + 6]/@MIN)"/>
        <xsl:variable name="capacity" select="$days * $RegularHours * 60"/>
        <B MIN="{$load}" CAP="{$capacity}">
          <xsl:if test="$load &gt; $capacity"><xsl:attribute name="COLOR">c0392b</xsl:attribute></xsl:if>
          <xsl:attribute name="SUB"><xsl:variable name="d"><xsl:call-template name="date-of"><xsl:with-param name="day" select="$w"/></xsl:call-template></xsl:variable><xsl:value-of select="substring($d, 6)"/></xsl:attribute>
        </B>
      </xsl:for-each>
    </xsl:variable>
    <h2>Load against capacity per week</h2>
    <xsl:call-template name="bar-chart">
      <xsl:with-param name="bars" select="exsl:node-set($barsTree)/B"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="/">
    <html>
      <HEAD>
        <META NAME="Report" CONTENT="Deadlines overview"/>
        <title>Deadlines overview</title>
        <xsl:call-template name="style"/>
      </HEAD>
      <body>
        <h1>Deadlines overview</h1>
        <xsl:call-template name="scope-caption">
          <xsl:with-param name="category" select="$AffectedCategory"/>
          <xsl:with-param name="fromDay" select="$ReportingPeriodStart"/>
          <xsl:with-param name="toDay" select="$ReportingPeriodEnd"/>
        </xsl:call-template>
        <xsl:variable name="overdue" select="$open[translate(@DEADLINE, '-', '') &lt; $todayKey]"/>
        <xsl:variable name="due" select="$open[translate(@DEADLINE, '-', '') &gt;= $todayKey]"/>
        <div class="summary">
          <span>Overdue <b id="overdue-count" class="bad"><xsl:value-of select="count($overdue)"/></b></span>
          <span>Due by the end of the period <b id="due-count"><xsl:value-of select="count($due)"/></b></span>
        </div>
        <p class="muted">Regular hours left: the working days from <xsl:call-template name="date-of"><xsl:with-param name="day" select="$fromDay"/></xsl:call-template> to the deadline times <xsl:value-of select="$RegularHours"/> hours; red where the remaining estimate does not fit.</p>
        <xsl:call-template name="load-chart"><xsl:with-param name="overdue" select="$overdue"/><xsl:with-param name="due" select="$due"/></xsl:call-template>
        <h2>Overdue</h2>
        <xsl:choose>
          <xsl:when test="not($overdue)"><p class="muted">Nothing is overdue.</p></xsl:when>
          <xsl:otherwise><xsl:call-template name="rows"><xsl:with-param name="tasks" select="$overdue"/><xsl:with-param name="id" select="'overdue'"/></xsl:call-template></xsl:otherwise>
        </xsl:choose>
        <h2>Due by the end of the period</h2>
        <xsl:choose>
          <xsl:when test="not($due)"><p class="muted">No open task is due by the end of the period.</p></xsl:when>
          <xsl:otherwise><xsl:call-template name="rows"><xsl:with-param name="tasks" select="$due"/><xsl:with-param name="id" select="'due'"/></xsl:call-template></xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
