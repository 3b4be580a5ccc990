<?xml version="1.0" encoding="UTF-8"?>
<!--
  Open tasks by deadline as seen from the start of the period: what is overdue, what falls due in the
  period, and whether the remaining estimate fits into the regular hours of the working days left.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:exsl="http://exslt.org/common"
    exclude-result-prefixes="exsl">
  <xsl:include href="lib/report_common.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:param name="AffectedCategory" select="0"/>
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
      <tr><th>Deadline</th><th>Task</th><th>Category</th><th>Priority</th><th class="n">Estimate</th><th class="n">Spent</th><th class="n">Remaining</th><th class="n">Regular hours left</th></tr>
      <xsl:for-each select="$tasks">
        <xsl:sort select="@DEADLINE"/>
        <xsl:sort select="@IMPORTANCE" data-type="number"/>
        <xsl:variable name="spent"><xsl:call-template name="task-spent-minutes"><xsl:with-param name="id" select="@ID"/></xsl:call-template></xsl:variable>
        <xsl:variable name="remaining" select="number(concat('0', @ESTIMATION)) - $spent div 60"/>
        <xsl:variable name="deadline"><xsl:call-template name="day-number"><xsl:with-param name="date" select="@DEADLINE"/></xsl:call-template></xsl:variable>
        <xsl:variable name="days"><xsl:call-template name="working-days"><xsl:with-param name="from" select="$ReportingPeriodStart"/><xsl:with-param name="to" select="$deadline"/></xsl:call-template></xsl:variable>
        <xsl:variable name="capacity" select="$days * $RegularHours"/>
        <tr>
          <td><xsl:if test="$deadline &lt; $ReportingPeriodStart"><xsl:attribute name="class">bad</xsl:attribute></xsl:if><xsl:value-of select="@DEADLINE"/></td>
          <td><xsl:value-of select="@NAME"/></td>
          <td><xsl:call-template name="category-path"><xsl:with-param name="node" select="parent::*"/></xsl:call-template></td>
          <td><xsl:value-of select="normalize-space(substring('High  NormalLow   ', number(concat('0', @IMPORTANCE)) * 6 + 1 + 6 * not(@IMPORTANCE), 6))"/></td>
          <td class="n"><xsl:value-of select="format-number(@ESTIMATION, '0.0')"/></td>
          <td class="n"><xsl:value-of select="format-number($spent div 60, '0.0')"/></td>
          <td class="n"><xsl:value-of select="format-number($remaining * ($remaining &gt; 0), '0.0')"/></td>
          <td>
            <xsl:attribute name="class">
              <xsl:choose>
                <xsl:when test="$deadline &lt; $ReportingPeriodStart">n muted</xsl:when>
                <xsl:when test="$remaining &gt; $capacity">n bad</xsl:when>
                <xsl:otherwise>n</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:choose>
              <xsl:when test="$deadline &lt; $ReportingPeriodStart">–</xsl:when>
              <xsl:otherwise><xsl:value-of select="format-number($capacity, '0.0')"/></xsl:otherwise>
            </xsl:choose>
          </td>
        </tr>
      </xsl:for-each>
    </table>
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
        <xsl:variable name="overdue" select="$open[translate(@DEADLINE, '-', '') &lt; $fromKey]"/>
        <xsl:variable name="due" select="$open[translate(@DEADLINE, '-', '') &gt;= $fromKey]"/>
        <div class="summary">
          <span>Overdue <b id="overdue-count" class="bad"><xsl:value-of select="count($overdue)"/></b></span>
          <span>Due in the period <b id="due-count"><xsl:value-of select="count($due)"/></b></span>
        </div>
        <p class="muted">Regular hours left: the working days from the start of the period to the deadline times <xsl:value-of select="$RegularHours"/> hours; red where the remaining estimate does not fit.</p>
        <h2>Overdue</h2>
        <xsl:choose>
          <xsl:when test="not($overdue)"><p class="muted">Nothing is overdue.</p></xsl:when>
          <xsl:otherwise><xsl:call-template name="rows"><xsl:with-param name="tasks" select="$overdue"/><xsl:with-param name="id" select="'overdue'"/></xsl:call-template></xsl:otherwise>
        </xsl:choose>
        <h2>Due in the period</h2>
        <xsl:choose>
          <xsl:when test="not($due)"><p class="muted">No open task is due in the period.</p></xsl:when>
          <xsl:otherwise><xsl:call-template name="rows"><xsl:with-param name="tasks" select="$due"/><xsl:with-param name="id" select="'due'"/></xsl:call-template></xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
