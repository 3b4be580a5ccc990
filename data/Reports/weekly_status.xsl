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

  <xsl:key name="entriesOfTask" match="PLANENTRY" use="@TASKID"/>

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
      <xsl:with-param name="category" select="$AffectedCategory"/>
    </xsl:call-template>
  </xsl:variable>
  <xsl:variable name="entryDays" select="exsl:node-set($entriesTree)/D"/>
  <xsl:variable name="entries" select="$entryDays/E"/>
  <xsl:variable name="dayCount" select="$ReportingPeriodEnd - $ReportingPeriodStart + 1"/>
  <xsl:variable name="daysTree">
    <xsl:if test="$dayCount &lt;= 31">
      <xsl:call-template name="day-list">
        <xsl:with-param name="from" select="$ReportingPeriodStart"/>
        <xsl:with-param name="to" select="$ReportingPeriodEnd"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:variable>
  <xsl:variable name="days" select="exsl:node-set($daysTree)/D"/>
  <xsl:variable name="scopeTasks" select="//TASK[$AffectedCategory = 0 or ancestor::CATEGORY[@ID = $AffectedCategory]]"/>

  <!-- The tasks with time in the period: <T ID NAME CATPATH STATUS EST MIN PLAN> with <M DAY MIN PLAN/>
       per entry, MIN being the minutes worked by now and PLAN those still planned. -->
  <xsl:variable name="workedTree">
    <xsl:for-each select="$scopeTasks">
      <xsl:variable name="inPeriod" select="key('entriesOfTask', @ID)[translate(../@DATE, '-', '') &gt;= $fromKey and translate(../@DATE, '-', '') &lt;= $toKey]"/>
      <xsl:if test="$inPeriod">
        <xsl:variable name="mTree">
          <xsl:for-each select="$inPeriod">
            <xsl:variable name="s" select="60 * substring(@STARTTIME, 1, 2) + substring(@STARTTIME, 4, 2)"/>
            <xsl:variable name="e" select="60 * substring(@ENDTIME, 1, 2) + substring(@ENDTIME, 4, 2)"/>
            <xsl:variable name="dayKey" select="number(translate(../@DATE, '-', ''))"/>
            <xsl:variable name="w">
              <xsl:call-template name="worked-minutes">
                <xsl:with-param name="dayOrder" select="($dayKey &gt; $todayKey) - ($dayKey &lt; $todayKey)"/>
                <xsl:with-param name="start" select="$s"/>
                <xsl:with-param name="end" select="$e"/>
              </xsl:call-template>
            </xsl:variable>
            <M MIN="{$w}" PLAN="{($e - $s) * ($e &gt; $s) - $w}">
              <xsl:attribute name="DAY"><xsl:call-template name="day-number"><xsl:with-param name="date" select="../@DATE"/></xsl:call-template></xsl:attribute>
            </M>
          </xsl:for-each>
        </xsl:variable>
        <xsl:variable name="ms" select="exsl:node-set($mTree)/M"/>
        <T ID="{@ID}" NAME="{@NAME}" STATUS="{@STATUS}" EST="{number(concat('0', @ESTIMATION))}" MIN="{sum($ms/@MIN)}" PLAN="{sum($ms/@PLAN)}">
          <xsl:attribute name="CATPATH"><xsl:call-template name="category-path"><xsl:with-param name="node" select="parent::*"/></xsl:call-template></xsl:attribute>
          <xsl:copy-of select="$ms"/>
        </T>
      </xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="bookedTasks" select="exsl:node-set($workedTree)/T"/>
  <xsl:variable name="workedTasks" select="$bookedTasks[@MIN &gt; 0]"/>
  <xsl:variable name="plannedTasks" select="$bookedTasks[@PLAN &gt; 0]"/>

  <xsl:template match="/">
    <html>
      <HEAD>
        <META NAME="Report" CONTENT="Weekly status"/>
        <title>Weekly status</title>
        <xsl:call-template name="style"/>
      </HEAD>
      <body>
        <h1>Weekly status</h1>
        <xsl:call-template name="scope-caption">
          <xsl:with-param name="category" select="$AffectedCategory"/>
          <xsl:with-param name="fromDay" select="$ReportingPeriodStart"/>
          <xsl:with-param name="toDay" select="$ReportingPeriodEnd"/>
        </xsl:call-template>
        <div class="summary">
          <span>Hours worked <b id="total-hours"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($entries/@WORK)"/></xsl:call-template></b></span>
          <span>Still planned <b id="planned-hours"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($entries/@PLAN)"/></xsl:call-template></b></span>
          <span>Plan entries <b id="entry-count"><xsl:value-of select="count($entries)"/></b></span>
          <span>Tasks worked on <b id="task-count"><xsl:value-of select="count($workedTasks)"/></b></span>
        </div>

        <xsl:if test="$days">
          <h2>Hours per day</h2>
          <xsl:variable name="barsTree">
            <xsl:for-each select="$days">
              <xsl:variable name="n" select="@N"/>
              <xsl:variable name="off"><xsl:call-template name="is-working-day"><xsl:with-param name="day" select="$n"/></xsl:call-template></xsl:variable>
              <B MIN="{sum($entryDays[@N = $n]/E/@WORK)}" PLAN="{sum($entryDays[@N = $n]/E/@PLAN)}" OFF="{1 - $off}">
                <xsl:attribute name="LABEL"><xsl:call-template name="weekday-name"><xsl:with-param name="day" select="$n"/><xsl:with-param name="short" select="true()"/></xsl:call-template></xsl:attribute>
                <xsl:attribute name="SUB"><xsl:variable name="d"><xsl:call-template name="date-of"><xsl:with-param name="day" select="$n"/></xsl:call-template></xsl:variable><xsl:value-of select="substring($d, 6)"/></xsl:attribute>
              </B>
            </xsl:for-each>
          </xsl:variable>
          <xsl:call-template name="bar-chart">
            <xsl:with-param name="bars" select="exsl:node-set($barsTree)/B"/>
            <xsl:with-param name="reference" select="$RegularHours * 60"/>
            <xsl:with-param name="referenceLabel" select="concat('regular ', $RegularHours, ' h')"/>
          </xsl:call-template>
        </xsl:if>

        <h2>Hours per task</h2>
        <xsl:choose>
          <xsl:when test="not($workedTasks)"><p class="muted">No time was worked in this period yet.</p></xsl:when>
          <xsl:otherwise>
            <table id="task-hours">
              <tr>
                <th>Task</th><th>Category</th>
                <xsl:if test="$dayCount &lt;= 14">
                  <xsl:for-each select="$days">
                    <th class="n"><xsl:call-template name="weekday-name"><xsl:with-param name="day" select="@N"/><xsl:with-param name="short" select="true()"/></xsl:call-template></th>
                  </xsl:for-each>
                </xsl:if>
                <th class="n">Total</th>
              </tr>
              <xsl:for-each select="$workedTasks">
                <xsl:sort select="@MIN" data-type="number" order="descending"/>
                <xsl:variable name="task" select="."/>
                <tr>
                  <td><xsl:value-of select="@NAME"/></td>
                  <td><xsl:value-of select="@CATPATH"/></td>
                  <xsl:if test="$dayCount &lt;= 14">
                    <xsl:for-each select="$days">
                      <xsl:variable name="m" select="sum($task/M[@DAY = current()/@N]/@MIN)"/>
                      <td class="n"><xsl:if test="$m &gt; 0"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="$m"/></xsl:call-template></xsl:if></td>
                    </xsl:for-each>
                  </xsl:if>
                  <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="@MIN"/></xsl:call-template></td>
                </tr>
              </xsl:for-each>
              <tr class="total">
                <td colspan="2">Total</td>
                <xsl:if test="$dayCount &lt;= 14">
                  <xsl:for-each select="$days">
                    <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($entryDays[@N = current()/@N]/E/@WORK)"/></xsl:call-template></td>
                  </xsl:for-each>
                </xsl:if>
                <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($entries/@WORK)"/></xsl:call-template></td>
              </tr>
            </table>
          </xsl:otherwise>
        </xsl:choose>

        <xsl:if test="$plannedTasks">
          <h2>Still planned</h2>
          <table id="planned">
            <tr>
              <th>Task</th><th>Category</th>
              <xsl:if test="$dayCount &lt;= 14">
                <xsl:for-each select="$days">
                  <th class="n"><xsl:call-template name="weekday-name"><xsl:with-param name="day" select="@N"/><xsl:with-param name="short" select="true()"/></xsl:call-template></th>
                </xsl:for-each>
              </xsl:if>
              <th class="n">Total</th>
            </tr>
            <xsl:for-each select="$plannedTasks">
              <xsl:sort select="@PLAN" data-type="number" order="descending"/>
              <xsl:variable name="task" select="."/>
              <tr class="planned">
                <td><xsl:value-of select="@NAME"/></td>
                <td><xsl:value-of select="@CATPATH"/></td>
                <xsl:if test="$dayCount &lt;= 14">
                  <xsl:for-each select="$days">
                    <xsl:variable name="m" select="sum($task/M[@DAY = current()/@N]/@PLAN)"/>
                    <td class="n"><xsl:if test="$m &gt; 0"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="$m"/></xsl:call-template></xsl:if></td>
                  </xsl:for-each>
                </xsl:if>
                <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="@PLAN"/></xsl:call-template></td>
              </tr>
            </xsl:for-each>
          </table>
        </xsl:if>

        <h2>Completed</h2>
        <xsl:variable name="completed" select="$bookedTasks[@STATUS = 2]"/>
        <xsl:choose>
          <xsl:when test="not($completed)"><p class="muted">No task with time in this period is completed.</p></xsl:when>
          <xsl:otherwise>
            <table id="completed">
              <tr><th>Task</th><th>Category</th><th class="n">Estimate</th><th class="n">Hours in period</th></tr>
              <xsl:for-each select="$completed">
                <xsl:sort select="@NAME"/>
                <tr>
                  <td><xsl:value-of select="@NAME"/></td>
                  <td><xsl:value-of select="@CATPATH"/></td>
                  <td class="n"><xsl:value-of select="format-number(@EST, '0.0')"/></td>
                  <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="@MIN"/></xsl:call-template></td>
                </tr>
              </xsl:for-each>
            </table>
          </xsl:otherwise>
        </xsl:choose>

        <h2>Overdue</h2>
        <xsl:variable name="overdue" select="$scopeTasks[not(@STATUS = 2) and translate(@DEADLINE, '-', '') &lt; $todayKey]"/>
        <xsl:choose>
          <xsl:when test="not($overdue)"><p class="muted">Nothing is overdue.</p></xsl:when>
          <xsl:otherwise>
            <table id="overdue">
              <tr><th>Task</th><th>Category</th><th>Deadline</th><th class="n">Estimate</th><th class="n">Spent</th></tr>
              <xsl:for-each select="$overdue">
                <xsl:sort select="@DEADLINE"/>
                <tr>
                  <td><xsl:value-of select="@NAME"/></td>
                  <td><xsl:call-template name="category-path"><xsl:with-param name="node" select="parent::*"/></xsl:call-template></td>
                  <td class="bad"><xsl:value-of select="@DEADLINE"/></td>
                  <td class="n"><xsl:value-of select="format-number(@ESTIMATION, '0.0')"/></td>
                  <td class="n"><xsl:call-template name="task-spent"><xsl:with-param name="id" select="@ID"/></xsl:call-template></td>
                </tr>
              </xsl:for-each>
            </table>
          </xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
