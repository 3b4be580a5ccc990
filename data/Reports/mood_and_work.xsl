<?xml version="1.0" encoding="UTF-8"?>
<!--
  How the day's work and the day's mood go together: every day of the period with the hours worked
  and the moods recorded through it, drawn as a bar per day with the day's moods as coloured bands
  beneath it, and each mood counted by how full the days were on which it was recorded (light days,
  regular days, days with overtime).
-->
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

  <xsl:key name="moodDay" match="MOODSDAILY/DAY" use="@DATE"/>

  <xsl:variable name="moods" select="/ROOT/AVAILABLEMOODS/MOOD"/>
  <!-- A chart of more days than this would have bars too thin to read; the tables stay complete. -->
  <xsl:variable name="chartDays" select="62"/>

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
      <xsl:with-param name="detail" select="false()"/>
    </xsl:call-template>
  </xsl:variable>
  <xsl:variable name="entryDays" select="exsl:node-set($entriesTree)/D"/>
  <!-- The worked days as "|day|day|...|": one text search per mood day instead of a walk. -->
  <xsl:variable name="workedList">
    <xsl:text>|</xsl:text>
    <xsl:for-each select="$entryDays[@WORK &gt; 0]"><xsl:value-of select="@N"/>|</xsl:for-each>
  </xsl:variable>
  <xsl:variable name="moodDays" select="/ROOT/MOODSDAILY/DAY[MOODSTATE][translate(@DATE, '-', '') &gt;= $fromKey and translate(@DATE, '-', '') &lt;= $toKey]"/>

  <!-- Days with work or moods, in day order: <D N WORK WORKING LOAD> holding <S TIME MIN NAME COLOR/>
       per mood recorded, MIN its minute of the day; LOAD is 0 light (under half the regular hours),
       1 regular, 2 overtime; a day off counts as light unless worked on. -->
  <xsl:variable name="daysTree">
    <xsl:for-each select="$entryDays[@WORK &gt; 0] | $moodDays">
      <xsl:sort select="translate(concat(@DATE, ''), '-', '')" data-type="number"/>
      <xsl:variable name="n">
        <xsl:choose>
          <xsl:when test="@N"><xsl:value-of select="@N"/></xsl:when>
          <xsl:otherwise><xsl:call-template name="day-number"><xsl:with-param name="date" select="@DATE"/></xsl:call-template></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <!-- A day with both work and moods appears twice in the union: its work day is kept. -->
      <xsl:if test="@N or not(contains($workedList, concat('|', $n, '|')))">
        <xsl:variable name="worked" select="sum(@WORK)"/>
        <xsl:variable name="working"><xsl:call-template name="is-working-day"><xsl:with-param name="day" select="$n"/></xsl:call-template></xsl:variable>
        <xsl:variable name="regular" select="$RegularHours * 60"/>
        <D N="{$n}" WORK="{$worked}" WORKING="{$working}" LOAD="{($worked &gt;= $regular div 2) + ($worked &gt; $regular)}">
          <xsl:variable name="date" select="@DATE"/>
          <xsl:for-each select="$plan">
          <xsl:for-each select="key('moodDay', $date)/MOODSTATE">
            <xsl:variable name="mood" select="$moods[@ID = current()/@MOODID]"/>
            <xsl:variable name="clean" select="translate($mood/@COLOR, 'ABCDEF', 'abcdef')"/>
            <S TIME="{@STARTTIME}" MIN="{60 * substring(@STARTTIME, 1, 2) + substring(@STARTTIME, 4, 2)}" ID="{@MOODID}" NAME="{$mood/@NAME}">
              <!-- A colour from the plan goes into a style only as six hexadecimal digits. -->
              <xsl:if test="string-length($clean) = 6 and translate($clean, '0123456789abcdef', '') = ''">
                <xsl:attribute name="COLOR"><xsl:value-of select="$clean"/></xsl:attribute>
              </xsl:if>
            </S>
          </xsl:for-each>
          </xsl:for-each>
        </D>
      </xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="days" select="exsl:node-set($daysTree)/D"/>
  <xsl:variable name="states" select="$days/S"/>

  <xsl:template name="swatch">
    <xsl:param name="color"/>
    <span class="swatch">
      <xsl:if test="$color != ''"><xsl:attribute name="style">background:#<xsl:value-of select="$color"/></xsl:attribute></xsl:if>
    </span>
  </xsl:template>

  <!-- Bars of hours worked per day; under each bar the day from 06:00 to 22:00 as a strip in which
       each recorded mood colours the time from its record to the next. -->
  <xsl:template name="chart">
    <xsl:variable name="shown" select="$days[position() &lt;= $chartDays]"/>
    <xsl:variable name="count" select="count($shown)"/>
    <xsl:variable name="largest">
      <xsl:for-each select="$shown">
        <xsl:sort select="@WORK" data-type="number" order="descending"/>
        <xsl:if test="position() = 1"><xsl:value-of select="@WORK"/></xsl:if>
      </xsl:for-each>
    </xsl:variable>
    <xsl:variable name="regular" select="$RegularHours * 60"/>
    <xsl:variable name="top" select="60 * ceiling(($largest + ($regular - $largest) * ($regular &gt; $largest)) * 1.1 div 60) + 60 * ($largest = 0 and $regular = 0)"/>
    <xsl:variable name="plotH" select="140"/>
    <xsl:variable name="stripY" select="10 + $plotH + 6"/>
    <xsl:variable name="stripH" select="48"/>
    <xsl:variable name="slot" select="60 - (60 - 680 div $count) * (680 div $count &lt; 60)"/>
    <svg xmlns="http://www.w3.org/2000/svg" width="{40 + $slot * $count + 60}" height="{$stripY + $stripH + 32}" role="img">
      <line x1="38" y1="10" x2="38" y2="{10 + $plotH}" stroke="#999"/>
      <line x1="38" y1="{10 + $plotH}" x2="{40 + $slot * $count}" y2="{10 + $plotH}" stroke="#999"/>
      <text x="34" y="14" text-anchor="end"><xsl:value-of select="format-number($top div 60, '0.#')"/> h</text>
      <text x="34" y="{10 + $plotH}" text-anchor="end">0</text>
      <text x="34" y="{$stripY + 8}" text-anchor="end">06</text>
      <text x="34" y="{$stripY + $stripH}" text-anchor="end">22</text>
      <xsl:for-each select="$shown">
        <xsl:variable name="x" select="40 + (position() - 1) * $slot"/>
        <xsl:variable name="h" select="$plotH * @WORK div $top"/>
        <rect class="worked" x="{$x + $slot * 0.15}" y="{10 + $plotH - $h}" width="{$slot * 0.7}" height="{$h}">
          <xsl:attribute name="fill"><xsl:choose><xsl:when test="@LOAD = 2">#c0392b</xsl:when><xsl:otherwise>#3b6ea8</xsl:otherwise></xsl:choose></xsl:attribute>
        </rect>
        <xsl:if test="@WORK &gt; 0 and $slot &gt;= 24">
          <text x="{$x + $slot div 2}" y="{6 + $plotH - $h}" text-anchor="middle"><xsl:value-of select="format-number(@WORK div 60, '0.0')"/></text>
        </xsl:if>
        <rect x="{$x + $slot * 0.15}" y="{$stripY}" width="{$slot * 0.7}" height="{$stripH}" fill="#f3f3f3" stroke="#ddd"/>
        <xsl:for-each select="S">
          <!-- From the record (06:00 at the earliest) to the next record or 22:00. -->
          <xsl:variable name="from" select="360 + (@MIN - 360) * (@MIN &gt; 360)"/>
          <xsl:variable name="to0">
            <xsl:choose>
              <xsl:when test="following-sibling::S[1]/@MIN &lt; 1320"><xsl:value-of select="following-sibling::S[1]/@MIN"/></xsl:when>
              <xsl:otherwise>1320</xsl:otherwise>
            </xsl:choose>
          </xsl:variable>
          <xsl:if test="$from &lt; $to0">
            <rect class="mood" x="{$x + $slot * 0.15}" y="{$stripY + $stripH * ($from - 360) div 960}" width="{$slot * 0.7}" height="{$stripH * ($to0 - $from) div 960}">
              <xsl:attribute name="fill"><xsl:choose><xsl:when test="@COLOR"><xsl:value-of select="concat('#', @COLOR)"/></xsl:when><xsl:otherwise>#999999</xsl:otherwise></xsl:choose></xsl:attribute>
              <title><xsl:value-of select="concat(@TIME, ' ', @NAME)"/></title>
            </rect>
          </xsl:if>
        </xsl:for-each>
        <xsl:if test="$slot &gt;= 24 or (position() - 1) mod ceiling(24 div $slot) = 0">
          <xsl:variable name="d"><xsl:call-template name="date-of"><xsl:with-param name="day" select="@N"/></xsl:call-template></xsl:variable>
          <text x="{$x + $slot div 2}" y="{$stripY + $stripH + 12}" text-anchor="middle"><xsl:call-template name="weekday-name"><xsl:with-param name="day" select="@N"/><xsl:with-param name="short" select="true()"/></xsl:call-template></text>
          <text x="{$x + $slot div 2}" y="{$stripY + $stripH + 23}" text-anchor="middle"><xsl:value-of select="substring($d, 6)"/></text>
        </xsl:if>
      </xsl:for-each>
      <xsl:if test="$regular &gt; 0">
        <xsl:variable name="ry" select="10 + $plotH - $plotH * $regular div $top"/>
        <line x1="38" y1="{$ry}" x2="{40 + $slot * $count}" y2="{$ry}" stroke="#c0392b" stroke-dasharray="4 3"/>
        <text x="{44 + $slot * $count}" y="{$ry + 3}" style="fill:#c0392b"><xsl:value-of select="concat('regular ', $RegularHours, ' h')"/></text>
      </xsl:if>
    </svg>
  </xsl:template>

  <xsl:template match="/">
    <html>
      <HEAD>
        <META NAME="Report" CONTENT="Mood and work"/>
        <title>Mood and work</title>
        <xsl:call-template name="style"/>
      </HEAD>
      <body>
        <h1>Mood and work</h1>
        <xsl:call-template name="scope-caption">
          <xsl:with-param name="category" select="0"/>
          <xsl:with-param name="fromDay" select="$ReportingPeriodStart"/>
          <xsl:with-param name="toDay" select="$ReportingPeriodEnd"/>
        </xsl:call-template>
        <div class="summary">
          <span>Hours worked <b id="total-hours"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="sum($days/@WORK)"/></xsl:call-template></b></span>
          <span>Days worked <b id="worked-days"><xsl:value-of select="count($days[@WORK &gt; 0])"/></b></span>
          <span>Moods recorded <b id="mood-count"><xsl:value-of select="count($states)"/></b></span>
        </div>
        <xsl:choose>
          <xsl:when test="not($days)"><p class="muted">Neither time nor a mood was recorded in this period.</p></xsl:when>
          <xsl:otherwise>
            <h2>Hours worked and the moods of each day</h2>
            <xsl:call-template name="chart"/>
            <xsl:if test="count($days) &gt; $chartDays">
              <p class="muted">The chart shows the first <xsl:value-of select="$chartDays"/> days; the tables show all.</p>
            </xsl:if>

            <h2>Moods by the day's work</h2>
            <xsl:choose>
              <xsl:when test="not($states)"><p class="muted">No mood was recorded in this period.</p></xsl:when>
              <xsl:otherwise>
                <table id="mood-load">
                  <tr><th>Mood</th><th class="n">Light days</th><th class="n">Regular days</th><th class="n">Days with overtime</th><th class="n">Average hours worked</th></tr>
                  <!-- Through the mood list rather than the records: a walk back over every earlier
                       record for each would grow with the square of a diary of years. -->
                  <xsl:for-each select="$moods[@ID = $states/@ID]">
                    <xsl:sort select="@NAME"/>
                    <xsl:variable name="id" select="@ID"/>
                    <xsl:variable name="withMood" select="$days[S/@ID = $id]"/>
                    <xsl:variable name="state" select="$states[@ID = $id][1]"/>
                    <tr>
                      <td><xsl:call-template name="swatch"><xsl:with-param name="color" select="$state/@COLOR"/></xsl:call-template><xsl:value-of select="@NAME"/></td>
                      <td class="n"><xsl:value-of select="count($withMood[@LOAD = 0])"/></td>
                      <td class="n"><xsl:value-of select="count($withMood[@LOAD = 1])"/></td>
                      <td class="n"><xsl:value-of select="count($withMood[@LOAD = 2])"/></td>
                      <td class="n"><xsl:value-of select="format-number(sum($withMood/@WORK) div 60 div count($withMood), '0.0')"/></td>
                    </tr>
                  </xsl:for-each>
                </table>
                <p class="muted">Light: under half the regular <xsl:value-of select="$RegularHours"/> hours; overtime: more than the regular hours. A day with several moods counts for each of them.</p>
              </xsl:otherwise>
            </xsl:choose>

            <h2>Day by day</h2>
            <table id="days">
              <tr><th>Day</th><th class="n">Hours worked</th><th>Moods recorded</th></tr>
              <xsl:for-each select="$days">
                <tr>
                  <xsl:if test="@WORKING = 0"><xsl:attribute name="class">off</xsl:attribute></xsl:if>
                  <td>
                    <xsl:call-template name="weekday-name"><xsl:with-param name="day" select="@N"/><xsl:with-param name="short" select="true()"/></xsl:call-template>
                    <xsl:text> </xsl:text>
                    <xsl:call-template name="date-of"><xsl:with-param name="day" select="@N"/></xsl:call-template>
                  </td>
                  <td class="n"><xsl:call-template name="hours"><xsl:with-param name="minutes" select="@WORK"/></xsl:call-template></td>
                  <td>
                    <xsl:for-each select="S">
                      <xsl:if test="position() &gt; 1"><xsl:text>, </xsl:text></xsl:if>
                      <xsl:call-template name="time"><xsl:with-param name="time" select="@TIME"/><xsl:with-param name="is24" select="$Is24HoursFormat"/></xsl:call-template>
                      <xsl:text> </xsl:text>
                      <xsl:call-template name="swatch"><xsl:with-param name="color" select="@COLOR"/></xsl:call-template>
                      <xsl:value-of select="@NAME"/>
                    </xsl:for-each>
                  </td>
                </tr>
              </xsl:for-each>
            </table>
          </xsl:otherwise>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
