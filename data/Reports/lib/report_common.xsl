<?xml version="1.0" encoding="UTF-8"?>
<!--
  Shared pieces of the built-in reports: day numbers and dates, times and hours as the user shows
  them, the period's plan entries with their durations, and the page style. Day numbers are the
  program's date values: days since 1899-12-30.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:exsl="http://exslt.org/common"
    extension-element-prefixes="exsl">

  <!--
    libxslt indexes every key a stylesheet declares on the first key() call, each a pass over the
    whole plan, so this library declares only the task key; a report that calls task-spent-minutes
    declares entriesOfTask itself:
      <xsl:key name="entriesOfTask" match="PLANENTRY" use="@TASKID"/>
    Small sections (holidays, moods) are searched by path instead.
  -->
  <xsl:key name="task" match="TASK" use="@ID"/>

  <!--
    The moment of the run, a day number with the time of day as its fraction; the program passes it.
    What ended before it has been worked, what begins after it is planned, and an entry running at
    that moment is worked up to it and planned for the rest: the rule of the task list's Spent and
    Planned columns. "Overdue" is an open task whose deadline is before its day.
  -->
  <xsl:param name="Now" select="0"/>
  <xsl:variable name="nowDay" select="floor($Now)"/>
  <xsl:variable name="nowMinute" select="($Now - floor($Now)) * 1440"/>
  <xsl:variable name="todayKey">
    <xsl:call-template name="date-of"><xsl:with-param name="day" select="floor($Now)"/><xsl:with-param name="form" select="'key'"/></xsl:call-template>
  </xsl:variable>

  <!-- Of an entry's minutes, those worked by now: the entry runs from minute start to minute end of
       a day that is before today (dayOrder -1), today (0) or after it (1). -->
  <xsl:template name="worked-minutes">
    <xsl:param name="dayOrder"/>
    <xsl:param name="start"/>
    <xsl:param name="end"/>
    <xsl:variable name="d" select="($end - $start) * ($end &gt; $start)"/>
    <xsl:variable name="x" select="($nowMinute - $start) * ($nowMinute &gt; $start)"/>
    <xsl:value-of select="($dayOrder &lt; 0) * $d + ($dayOrder = 0) * ($x - ($x - $d) * ($x &gt; $d))"/>
  </xsl:template>

  <!-- The plan itself, for key() lookups made while the context is one of the reports' own trees. -->
  <xsl:variable name="plan" select="/"/>

  <!-- The listed holidays as "|day|day|...|": one text search per day instead of a walk. -->
  <xsl:variable name="holidayList">
    <xsl:text>|</xsl:text>
    <xsl:for-each select="/ROOT/HOLIDAYS/HOLIDAY"><xsl:value-of select="number(@DATE)"/>|</xsl:for-each>
  </xsl:variable>

  <!-- Minutes of every plan entry of a task, whenever it was: worked by now (the default), or, with
       planned set, still planned. -->
  <xsl:template name="task-spent-minutes">
    <xsl:param name="id"/>
    <xsl:param name="planned" select="false()"/>
    <xsl:variable name="t">
      <xsl:for-each select="$plan">
        <xsl:for-each select="key('entriesOfTask', $id)">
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
          <m>
            <xsl:attribute name="v">
              <xsl:choose>
                <xsl:when test="$planned"><xsl:value-of select="($e - $s) * ($e &gt; $s) - $w"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="$w"/></xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
          </m>
        </xsl:for-each>
      </xsl:for-each>
    </xsl:variable>
    <xsl:value-of select="sum(exsl:node-set($t)/m/@v)"/>
  </xsl:template>

  <xsl:template name="task-spent">
    <xsl:param name="id"/>
    <xsl:variable name="m"><xsl:call-template name="task-spent-minutes"><xsl:with-param name="id" select="$id"/></xsl:call-template></xsl:variable>
    <xsl:call-template name="hours"><xsl:with-param name="minutes" select="$m"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="task-name">
    <xsl:param name="id"/>
    <xsl:for-each select="$plan">
      <xsl:variable name="t" select="key('task', $id)"/>
      <xsl:choose>
        <xsl:when test="$t"><xsl:value-of select="$t/@NAME"/></xsl:when>
        <xsl:otherwise>Task was removed!</xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- Date "YYYY-MM-DD" to its day number. -->
  <xsl:template name="day-number">
    <xsl:param name="date"/>
    <xsl:variable name="y0" select="number(substring($date, 1, 4))"/>
    <xsl:variable name="m" select="number(substring($date, 6, 2))"/>
    <xsl:variable name="d" select="number(substring($date, 9, 2))"/>
    <xsl:variable name="y" select="$y0 - ($m &lt;= 2)"/>
    <xsl:variable name="era" select="floor($y div 400)"/>
    <xsl:variable name="yoe" select="$y - $era * 400"/>
    <xsl:variable name="mp" select="($m + 9) mod 12"/>
    <xsl:variable name="doy" select="floor((153 * $mp + 2) div 5) + $d - 1"/>
    <xsl:variable name="doe" select="$yoe * 365 + floor($yoe div 4) - floor($yoe div 100) + $doy"/>
    <xsl:value-of select="$era * 146097 + $doe - 719468 + 25569"/>
  </xsl:template>

  <!-- Day number to "YYYY-MM-DD" (form "iso") or to the number YYYYMMDD (form "key"). -->
  <xsl:template name="date-of">
    <xsl:param name="day"/>
    <xsl:param name="form" select="'iso'"/>
    <xsl:variable name="z" select="floor($day) - 25569 + 719468"/>
    <xsl:variable name="era" select="floor($z div 146097)"/>
    <xsl:variable name="doe" select="$z - $era * 146097"/>
    <xsl:variable name="yoe" select="floor(($doe - floor($doe div 1460) + floor($doe div 36524) - floor($doe div 146096)) div 365)"/>
    <xsl:variable name="doy" select="$doe - (365 * $yoe + floor($yoe div 4) - floor($yoe div 100))"/>
    <xsl:variable name="mp" select="floor((5 * $doy + 2) div 153)"/>
    <xsl:variable name="d" select="$doy - floor((153 * $mp + 2) div 5) + 1"/>
    <xsl:variable name="m" select="$mp + 3 - 12 * ($mp &gt;= 10)"/>
    <xsl:variable name="y" select="$yoe + $era * 400 + ($m &lt;= 2)"/>
    <xsl:choose>
      <xsl:when test="$form = 'key'"><xsl:value-of select="$y * 10000 + $m * 100 + $d"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="concat(format-number($y, '0000'), '-', format-number($m, '00'), '-', format-number($d, '00'))"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- 0 Sunday ... 6 Saturday (day 0, 1899-12-30, was a Saturday). -->
  <xsl:template name="weekday">
    <xsl:param name="day"/>
    <xsl:value-of select="(floor($day) + 6) mod 7"/>
  </xsl:template>

  <xsl:template name="weekday-name">
    <xsl:param name="day"/>
    <xsl:param name="short" select="false()"/>
    <xsl:variable name="w" select="(floor($day) + 6) mod 7"/>
    <xsl:variable name="name" select="substring('Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ', $w * 9 + 1, 9)"/>
    <xsl:choose>
      <xsl:when test="$short"><xsl:value-of select="substring($name, 1, 3)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="normalize-space($name)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The first day of a week: StartOfWeek 1 is Sunday; 2, and 0 (no locale to ask here), Monday. -->
  <xsl:template name="week-first-weekday">
    <xsl:param name="startOfWeek"/>
    <xsl:choose>
      <xsl:when test="$startOfWeek = 1">0</xsl:when>
      <xsl:otherwise>1</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A working day: Monday to Friday, each listed holiday flipping its day. -->
  <xsl:template name="is-working-day">
    <xsl:param name="day"/>
    <xsl:variable name="w" select="(floor($day) + 6) mod 7"/>
    <xsl:variable name="weekday" select="$w &gt; 0 and $w &lt; 6"/>
    <xsl:variable name="listed" select="contains($holidayList, concat('|', floor($day), '|'))"/>
    <xsl:value-of select="number($weekday != $listed)"/>
  </xsl:template>

  <!-- Time "HH:MM" in the user's form: 24-hour, or 12-hour with AM/PM. -->
  <xsl:template name="time">
    <xsl:param name="time"/>
    <xsl:param name="is24" select="1"/>
    <xsl:choose>
      <xsl:when test="$is24 = 1"><xsl:value-of select="$time"/></xsl:when>
      <xsl:otherwise>
        <xsl:variable name="h" select="number(substring($time, 1, 2))"/>
        <xsl:variable name="h12" select="$h - 12 * ($h &gt; 12) + 12 * ($h = 0)"/>
        <xsl:value-of select="concat($h12, ':', substring($time, 4, 2))"/>
        <xsl:choose>
          <xsl:when test="$h &gt;= 12"> PM</xsl:when>
          <xsl:otherwise> AM</xsl:otherwise>
        </xsl:choose>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="hours">
    <xsl:param name="minutes"/>
    <xsl:value-of select="format-number($minutes div 60, '0.0')"/>
  </xsl:template>

  <!--
    The plan entries of the period and category, grouped by day in day order:
    <D N="" WEEK=""> with N the day number and WEEK the day number of its week's first day, holding
    <E START END MIN WORK PLAN NAME CATPATH NOTE/> per entry in start order, MIN being the duration in
    minutes, WORK the part of it worked by now and PLAN the part still planned.
    Reports total these with sum() over children and siblings: key() on a tree built here is indexed
    afresh on every call, which costs a whole pass each time on a large plan.
  -->
  <xsl:template name="period-entries">
    <xsl:param name="fromKey"/>
    <xsl:param name="toKey"/>
    <xsl:param name="category" select="0"/>
    <xsl:param name="firstWeekday" select="1"/>
    <!-- Without detail a day carries only its totals, <D N DATE WEEK MIN WORK PLAN/> without entries:
         enough for a summary, and on a plan of years the entries' names, paths and per-entry
         variables are most of the cost. -->
    <xsl:param name="detail" select="true()"/>
    <xsl:for-each select="/ROOT/DAILY/DAY[PLANENTRY][translate(@DATE, '-', '') &gt;= $fromKey and translate(@DATE, '-', '') &lt;= $toKey]">
      <xsl:sort select="@DATE"/>
      <xsl:variable name="dayNumber">
        <xsl:call-template name="day-number"><xsl:with-param name="date" select="@DATE"/></xsl:call-template>
      </xsl:variable>
      <xsl:variable name="dayOrder" select="($dayNumber &gt; $nowDay) - ($dayNumber &lt; $nowDay)"/>
      <xsl:variable name="week" select="$dayNumber - (($dayNumber + 6) mod 7 - $firstWeekday + 7) mod 7"/>
      <xsl:choose>
        <xsl:when test="$detail">
          <D N="{$dayNumber}" DATE="{@DATE}" WEEK="{$week}">
            <!-- Written out in place rather than through a template per entry: on a plan of years
                 this loop is most of a report's time. -->
            <xsl:for-each select="PLANENTRY">
              <xsl:variable name="task" select="key('task', @TASKID)"/>
              <xsl:if test="$category = 0 or $task/ancestor::CATEGORY[@ID = $category]">
                <xsl:variable name="s" select="60 * substring(@STARTTIME, 1, 2) + substring(@STARTTIME, 4, 2)"/>
                <xsl:variable name="minutes" select="60 * substring(@ENDTIME, 1, 2) + substring(@ENDTIME, 4, 2) - $s"/>
                <xsl:variable name="d" select="$minutes * ($minutes &gt; 0)"/>
                <xsl:variable name="x" select="($nowMinute - $s) * ($nowMinute &gt; $s)"/>
                <xsl:variable name="w" select="($dayOrder &lt; 0) * $d + ($dayOrder = 0) * ($x - ($x - $d) * ($x &gt; $d))"/>
                <E START="{@STARTTIME}" END="{@ENDTIME}" MIN="{$d}" WORK="{$w}" PLAN="{$d - $w}" NAME="{$task/@NAME}">
                  <xsl:if test="not($task)"><xsl:attribute name="NAME">Task was removed!</xsl:attribute></xsl:if>
                  <xsl:attribute name="CATPATH">
                    <xsl:for-each select="$task/ancestor::CATEGORY">
                      <xsl:if test="position() &gt; 1"> / </xsl:if>
                      <xsl:value-of select="@NAME"/>
                    </xsl:for-each>
                    <xsl:if test="not($task/parent::CATEGORY)">(no category)</xsl:if>
                  </xsl:attribute>
                  <xsl:if test="DESCRIPTION != ''"><xsl:attribute name="NOTE"><xsl:value-of select="DESCRIPTION"/></xsl:attribute></xsl:if>
                </E>
              </xsl:if>
            </xsl:for-each>
          </D>
        </xsl:when>
        <xsl:otherwise>
          <xsl:variable name="entries" select="PLANENTRY[$category = 0 or key('task', @TASKID)/ancestor::CATEGORY[@ID = $category]]"/>
          <!-- One attribute per entry and no variables: libxslt's per-entry cost is in those. -->
          <xsl:variable name="m">
            <xsl:for-each select="$entries">
              <m v="{(60 * substring(@ENDTIME, 1, 2) + substring(@ENDTIME, 4, 2) - 60 * substring(@STARTTIME, 1, 2) - substring(@STARTTIME, 4, 2)) * (60 * substring(@ENDTIME, 1, 2) + substring(@ENDTIME, 4, 2) &gt; 60 * substring(@STARTTIME, 1, 2) + substring(@STARTTIME, 4, 2))}"/>
            </xsl:for-each>
          </xsl:variable>
          <xsl:variable name="total" select="sum(exsl:node-set($m)/m/@v)"/>
          <xsl:variable name="worked">
            <xsl:choose>
              <xsl:when test="$dayOrder &lt; 0"><xsl:value-of select="$total"/></xsl:when>
              <xsl:when test="$dayOrder &gt; 0">0</xsl:when>
              <xsl:otherwise>
                <!-- Today: each entry up to now. -->
                <xsl:variable name="w">
                  <xsl:for-each select="$entries">
                    <xsl:variable name="s" select="60 * substring(@STARTTIME, 1, 2) + substring(@STARTTIME, 4, 2)"/>
                    <xsl:variable name="minutes" select="60 * substring(@ENDTIME, 1, 2) + substring(@ENDTIME, 4, 2) - $s"/>
                    <xsl:variable name="d" select="$minutes * ($minutes &gt; 0)"/>
                    <xsl:variable name="x" select="($nowMinute - $s) * ($nowMinute &gt; $s)"/>
                    <m v="{$x - ($x - $d) * ($x &gt; $d)}"/>
                  </xsl:for-each>
                </xsl:variable>
                <xsl:value-of select="sum(exsl:node-set($w)/m/@v)"/>
              </xsl:otherwise>
            </xsl:choose>
          </xsl:variable>
          <xsl:if test="$entries">
            <D N="{$dayNumber}" DATE="{@DATE}" WEEK="{$week}" MIN="{$total}" WORK="{$worked}" PLAN="{$total - $worked}"/>
          </xsl:if>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- The path of a category (or of a task's category) from the top, " / " between names. -->
  <xsl:template name="category-path">
    <xsl:param name="node"/>
    <xsl:variable name="chain" select="$node/ancestor-or-self::CATEGORY"/>
    <xsl:choose>
      <xsl:when test="not($chain)">(no category)</xsl:when>
      <xsl:otherwise>
        <xsl:for-each select="$chain">
          <xsl:if test="position() &gt; 1"> / </xsl:if>
          <xsl:value-of select="@NAME"/>
        </xsl:for-each>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="scope-caption">
    <xsl:param name="category"/>
    <xsl:param name="fromDay"/>
    <xsl:param name="toDay"/>
    <p class="scope">
      <xsl:if test="$fromDay != ''">
        <xsl:call-template name="date-of"><xsl:with-param name="day" select="$fromDay"/></xsl:call-template>
        <xsl:text> – </xsl:text>
        <xsl:call-template name="date-of"><xsl:with-param name="day" select="$toDay"/></xsl:call-template>
        <xsl:text> · </xsl:text>
      </xsl:if>
      <xsl:choose>
        <xsl:when test="$category = 0">All categories</xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="category-path"><xsl:with-param name="node" select="$plan//CATEGORY[@ID = $category]"/></xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
      <xsl:if test="/ROOT/PROPERTIES/@AUTHOR != ''">
        <xsl:text> · </xsl:text><xsl:value-of select="/ROOT/PROPERTIES/@AUTHOR"/>
      </xsl:if>
    </p>
  </xsl:template>

  <xsl:template name="style">
    <style type="text/css">
      body { font-family: "DejaVu Sans", "Segoe UI", Arial, sans-serif; font-size: 10pt; color: #222; margin: 24px; }
      h1 { font-size: 17pt; margin: 0 0 2px 0; }
      h2 { font-size: 12pt; margin: 20px 0 6px 0; border-bottom: 1px solid #bbb; padding-bottom: 2px; }
      p.scope { color: #555; margin: 0 0 12px 0; }
      table { border-collapse: collapse; margin: 4px 0 8px 0; }
      th, td { border: 1px solid #ccc; padding: 3px 7px; text-align: left; vertical-align: top; }
      th { background: #eef1f5; font-weight: bold; }
      td.n, th.n { text-align: right; white-space: nowrap; }
      td.nw { white-space: nowrap; }
      tr.total td { font-weight: bold; background: #f6f6f6; }
      tr.week td { background: #eef1f5; font-style: italic; }
      tr.off td { color: #888; }
      tr.planned td { color: #667; font-style: italic; }
      .bad { color: #b00020; }
      .good { color: #1b7a1b; }
      .muted { color: #888; }
      .summary span { display: inline-block; margin-right: 22px; }
      .summary b { font-size: 13pt; }
      .swatch { display: inline-block; width: 10px; height: 10px; border: 1px solid #777; margin-right: 4px; }
      svg text { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 9px; fill: #333; }
      @media print {
        body { margin: 0; font-size: 9pt; }
        h2 { page-break-after: avoid; }
        tr, .day { page-break-inside: avoid; }
        th { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
      }
    </style>
  </xsl:template>

  <!-- Day numbers from "from" to "to" in steps: <D N=""/> each (ranges stay short: a chart's bars). -->
  <xsl:template name="day-list">
    <xsl:param name="from"/>
    <xsl:param name="to"/>
    <xsl:param name="step" select="1"/>
    <xsl:if test="$from &lt;= $to">
      <D N="{$from}"/>
      <xsl:call-template name="day-list">
        <xsl:with-param name="from" select="$from + $step"/>
        <xsl:with-param name="to" select="$to"/>
        <xsl:with-param name="step" select="$step"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!--
    Bars as inline SVG, so the chart prints without script: bars is a node-set of
    <B LABEL="" SUB="" MIN="" PLAN="" OFF="0|1"/>; reference draws a dashed line at that many minutes.
    PLAN, when given, is stacked on the bar in a paler shade: minutes still planned, not yet worked.
    CAP, when given, marks each bar's own capacity in minutes with a dashed line across its slot.
  -->
  <xsl:template name="bar-chart">
    <xsl:param name="bars"/>
    <xsl:param name="reference" select="0"/>
    <xsl:param name="referenceLabel" select="''"/>
    <xsl:variable name="count" select="count($bars)"/>
    <xsl:variable name="largest">
      <xsl:for-each select="$bars">
        <xsl:sort select="@MIN + sum(@PLAN) + (sum(@CAP) - @MIN - sum(@PLAN)) * (sum(@CAP) &gt; @MIN + sum(@PLAN))" data-type="number" order="descending"/>
        <xsl:if test="position() = 1"><xsl:value-of select="@MIN + sum(@PLAN) + (sum(@CAP) - @MIN - sum(@PLAN)) * (sum(@CAP) &gt; @MIN + sum(@PLAN))"/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="top">
      <xsl:choose>
        <xsl:when test="$reference &gt; $largest"><xsl:value-of select="60 * ceiling($reference * 1.1 div 60)"/></xsl:when>
        <xsl:when test="$largest &gt; 0"><xsl:value-of select="60 * ceiling($largest * 1.1 div 60)"/></xsl:when>
        <xsl:otherwise>60</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="plotH" select="150"/>
    <xsl:variable name="slot">
      <xsl:choose>
        <xsl:when test="$count &gt; 0 and 680 div $count &lt; 60"><xsl:value-of select="680 div $count"/></xsl:when>
        <xsl:otherwise>60</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <!-- Bars marked TICK="1" carry the only labels (a year's first month, say); otherwise every
         bar does, or every few when they are narrow. -->
    <xsl:variable name="ticked" select="boolean($bars[@TICK = 1])"/>
    <xsl:variable name="plotW" select="40 + $slot * $count + 10"/>
    <xsl:variable name="width" select="$plotW + (300 - $plotW) * ($plotW &lt; 300)"/>
    <xsl:if test="$count &gt; 0">
      <svg xmlns="http://www.w3.org/2000/svg" width="{$width}" height="{$plotH + 44}" role="img">
        <line x1="38" y1="10" x2="38" y2="{10 + $plotH}" stroke="#999"/>
        <line x1="38" y1="{10 + $plotH}" x2="{40 + $slot * $count}" y2="{10 + $plotH}" stroke="#999"/>
        <text x="34" y="14" text-anchor="end"><xsl:value-of select="format-number($top div 60, '0.#')"/> h</text>
        <text x="34" y="{10 + $plotH}" text-anchor="end">0</text>
        <xsl:for-each select="$bars">
          <xsl:variable name="h" select="$plotH * @MIN div $top"/>
          <xsl:variable name="x" select="40 + (position() - 1) * $slot"/>
          <rect x="{$x + $slot * 0.15}" y="{10 + $plotH - $h}" width="{$slot * 0.7}" height="{$h}">
            <xsl:attribute name="fill">
              <xsl:choose>
                <xsl:when test="@COLOR != ''"><xsl:value-of select="concat('#', @COLOR)"/></xsl:when>
                <xsl:when test="@OFF = 1">#9fb7d3</xsl:when>
                <xsl:otherwise>#3b6ea8</xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
          </rect>
          <xsl:if test="@PLAN &gt; 0">
            <xsl:variable name="hp" select="$plotH * @PLAN div $top"/>
            <rect class="planned" x="{$x + $slot * 0.15}" y="{10 + $plotH - $h - $hp}" width="{$slot * 0.7}" height="{$hp}" fill="#dbe6f3" stroke="#3b6ea8" stroke-dasharray="3 2"/>
          </xsl:if>
          <xsl:if test="@CAP">
            <xsl:variable name="cy" select="10 + $plotH - $plotH * @CAP div $top"/>
            <line class="capacity" x1="{$x + 2}" y1="{$cy}" x2="{$x + $slot - 2}" y2="{$cy}" stroke="#c0392b" stroke-width="2" stroke-dasharray="4 2"/>
          </xsl:if>
          <xsl:if test="@MIN &gt; 0 and $slot &gt;= 24">
            <text x="{$x + $slot div 2}" y="{6 + $plotH - $h}" text-anchor="middle">
              <xsl:value-of select="format-number(@MIN div 60, '0.0')"/>
            </text>
          </xsl:if>
          <xsl:if test="($ticked and @TICK = 1) or (not($ticked) and ($slot &gt;= 24 or (position() - 1) mod ceiling(24 div $slot) = 0))">
            <text x="{$x + $slot div 2}" y="{22 + $plotH}" text-anchor="middle"><xsl:value-of select="@LABEL"/></text>
            <text x="{$x + $slot div 2}" y="{33 + $plotH}" text-anchor="middle"><xsl:value-of select="@SUB"/></text>
          </xsl:if>
        </xsl:for-each>
        <xsl:if test="$bars[@CAP]">
          <line x1="{$width - 70}" y1="7" x2="{$width - 58}" y2="7" stroke="#c0392b" stroke-width="2" stroke-dasharray="4 2"/>
          <text x="{$width - 54}" y="11">capacity</text>
        </xsl:if>
        <xsl:if test="$bars[@PLAN &gt; 0]">
          <rect x="{$width - 130}" y="2" width="10" height="10" fill="#3b6ea8"/>
          <text x="{$width - 116}" y="11">worked</text>
          <rect x="{$width - 70}" y="2" width="10" height="10" fill="#dbe6f3" stroke="#3b6ea8" stroke-dasharray="3 2"/>
          <text x="{$width - 56}" y="11">planned</text>
        </xsl:if>
        <xsl:if test="$reference &gt; 0">
          <xsl:variable name="ry" select="10 + $plotH - $plotH * $reference div $top"/>
          <line x1="38" y1="{$ry}" x2="{40 + $slot * $count}" y2="{$ry}" stroke="#c0392b" stroke-dasharray="4 3"/>
          <text x="{42 + $slot * $count}" y="{$ry - 3}" text-anchor="end" style="fill:#c0392b"><xsl:value-of select="$referenceLabel"/></text>
        </xsl:if>
      </svg>
    </xsl:if>
  </xsl:template>

  <!-- Planned against actual as pairs of horizontal SVG bars: pairs is <P NAME EST SPENT/> (hours). -->
  <xsl:template name="pair-chart">
    <xsl:param name="pairs"/>
    <xsl:variable name="largest">
      <xsl:for-each select="$pairs/@EST | $pairs/@SPENT">
        <xsl:sort select="." data-type="number" order="descending"/>
        <xsl:if test="position() = 1"><xsl:value-of select="."/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="scale">
      <xsl:choose>
        <xsl:when test="$largest &gt; 0"><xsl:value-of select="420 div $largest"/></xsl:when>
        <xsl:otherwise>0</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:if test="$pairs">
      <svg xmlns="http://www.w3.org/2000/svg" width="720" height="{count($pairs) * 30 + 26}" role="img">
        <rect x="200" y="4" width="10" height="10" fill="#9fb7d3"/>
        <text x="214" y="13">estimate</text>
        <rect x="270" y="4" width="10" height="10" fill="#e08a2e"/>
        <text x="284" y="13">spent</text>
        <xsl:for-each select="$pairs">
          <xsl:variable name="y" select="22 + (position() - 1) * 30"/>
          <text x="194" y="{$y + 13}" text-anchor="end">
            <xsl:choose>
              <!-- The end of a long path names the category; its start is the same for many. -->
              <xsl:when test="string-length(@NAME) &gt; 34"><xsl:value-of select="concat('…', substring(@NAME, string-length(@NAME) - 32))"/></xsl:when>
              <xsl:otherwise><xsl:value-of select="@NAME"/></xsl:otherwise>
            </xsl:choose>
          </text>
          <rect x="200" y="{$y}" width="{@EST * $scale}" height="11" fill="#9fb7d3"/>
          <rect x="200" y="{$y + 12}" width="{@SPENT * $scale}" height="11" fill="#e08a2e"/>
          <text x="{204 + @EST * $scale}" y="{$y + 9}"><xsl:value-of select="format-number(@EST, '0.0')"/></text>
          <text x="{204 + @SPENT * $scale}" y="{$y + 21}"><xsl:value-of select="format-number(@SPENT, '0.0')"/></text>
        </xsl:for-each>
      </svg>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
