<?xml version="1.0" encoding="UTF-8"?>
<!-- How well tasks were estimated: the baseline and the current estimate against the hours spent. -->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:exsl="http://exslt.org/common"
    exclude-result-prefixes="exsl">
  <xsl:include href="lib/report_common.xsl"/>
  <xsl:output method="html" encoding="UTF-8" indent="no" doctype-system="about:legacy-compat"/>

  <xsl:param name="AffectedCategory" select="0"/>
  <xsl:param name="RegularHours" select="8"/>



  <xsl:key name="entriesOfTask" match="PLANENTRY" use="@TASKID"/>

  <!-- The categories of the scope, each with its own tasks that have an estimate or time:
       <G CAT CATPATH> holding <R ID NAME STATUS EST ORIG SPENT/>, ORIG being -1 without a baseline. -->
  <xsl:variable name="groupsTree">
    <xsl:for-each select="/ROOT[$AffectedCategory = 0] | //CATEGORY[$AffectedCategory = 0 or ancestor-or-self::CATEGORY[@ID = $AffectedCategory]]">
      <G>
        <xsl:attribute name="CAT"><xsl:value-of select="number(concat('0', self::CATEGORY/@ID))"/></xsl:attribute>
        <xsl:attribute name="CATPATH"><xsl:call-template name="category-path"><xsl:with-param name="node" select="."/></xsl:call-template></xsl:attribute>
        <xsl:for-each select="TASK">
          <xsl:variable name="spent"><xsl:call-template name="task-spent-minutes"><xsl:with-param name="id" select="@ID"/></xsl:call-template></xsl:variable>
          <xsl:variable name="spentHours" select="$spent div 60"/>
          <xsl:if test="@ESTIMATION &gt; 0 or $spentHours &gt; 0">
            <R ID="{@ID}" NAME="{@NAME}" STATUS="{number(concat('0', @STATUS))}" EST="{number(concat('0', @ESTIMATION))}" SPENT="{$spentHours}">
              <xsl:attribute name="ORIG">
                <xsl:choose><xsl:when test="@ORIGINALESTIMATION"><xsl:value-of select="number(@ORIGINALESTIMATION)"/></xsl:when><xsl:otherwise>-1</xsl:otherwise></xsl:choose>
              </xsl:attribute>
            </R>
          </xsl:if>
        </xsl:for-each>
      </G>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="groups" select="exsl:node-set($groupsTree)/G[R]"/>
  <xsl:variable name="rows" select="$groups/R"/>

  <xsl:template name="error">
    <xsl:param name="planned"/>
    <xsl:param name="actual"/>
    <xsl:choose>
      <xsl:when test="$planned &gt; 0">
        <xsl:variable name="e" select="($actual - $planned) div $planned"/>
        <xsl:attribute name="class">
          <xsl:choose>
            <xsl:when test="$e &gt; 0.2 or $e &lt; -0.2">n bad</xsl:when>
            <xsl:otherwise>n good</xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
        <xsl:if test="$e &gt; 0">+</xsl:if>
        <xsl:value-of select="format-number($e * 100, '0')"/>
        <xsl:text>%</xsl:text>
      </xsl:when>
      <xsl:otherwise><xsl:attribute name="class">n muted</xsl:attribute>–</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="/">
    <html>
      <HEAD>
        <META NAME="Report" CONTENT="Estimation accuracy"/>
        <title>Estimation accuracy</title>
        <xsl:call-template name="style"/>
      </HEAD>
      <body>
        <h1>Estimation accuracy</h1>
        <xsl:call-template name="scope-caption">
          <xsl:with-param name="category" select="$AffectedCategory"/>
          <xsl:with-param name="fromDay" select="''"/>
        </xsl:call-template>
        <xsl:variable name="based" select="$rows[@ORIG &gt;= 0]"/>
        <div class="summary">
          <span>Tasks <b id="task-count"><xsl:value-of select="count($rows)"/></b></span>
          <span>Estimated <b id="total-estimate"><xsl:value-of select="format-number(sum($rows/@EST), '0.0')"/></b> h</span>
          <span>Spent <b id="total-spent"><xsl:value-of select="format-number(sum($rows/@SPENT), '0.0')"/></b> h</span>
          <span>Baseline of tasks with one <b id="total-original"><xsl:value-of select="format-number(sum($based/@ORIG), '0.0')"/></b> h, spent on them <b><xsl:value-of select="format-number(sum($based/@SPENT), '0.0')"/></b> h</span>
        </div>

        <h2>Per category</h2>
        <xsl:variable name="barsTree">
          <xsl:for-each select="$groups">
            <xsl:sort select="sum(R/@SPENT)" data-type="number" order="descending"/>
            <P NAME="{@CATPATH}" EST="{sum(R/@EST)}" SPENT="{sum(R/@SPENT)}"/>
          </xsl:for-each>
        </xsl:variable>
        <xsl:call-template name="pair-chart"><xsl:with-param name="pairs" select="exsl:node-set($barsTree)/P[position() &lt;= 20]"/></xsl:call-template>
        <table id="categories">
          <tr><th>Category</th><th class="n">Tasks</th><th class="n">Baseline</th><th class="n">Estimate</th><th class="n">Spent</th><th class="n">Error vs baseline</th><th class="n">Error vs estimate</th></tr>
          <xsl:for-each select="$groups">
            <xsl:sort select="sum(R/@SPENT)" data-type="number" order="descending"/>
            <xsl:variable name="group" select="R"/>
            <xsl:variable name="groupBased" select="$group[@ORIG &gt;= 0]"/>
            <tr>
              <td><xsl:value-of select="@CATPATH"/></td>
              <td class="n"><xsl:value-of select="count($group)"/></td>
              <td class="n"><xsl:value-of select="format-number(sum($groupBased/@ORIG), '0.0')"/></td>
              <td class="n"><xsl:value-of select="format-number(sum($group/@EST), '0.0')"/></td>
              <td class="n"><xsl:value-of select="format-number(sum($group/@SPENT), '0.0')"/></td>
              <td><xsl:call-template name="error"><xsl:with-param name="planned" select="sum($groupBased/@ORIG)"/><xsl:with-param name="actual" select="sum($groupBased/@SPENT)"/></xsl:call-template></td>
              <td><xsl:call-template name="error"><xsl:with-param name="planned" select="sum($group/@EST)"/><xsl:with-param name="actual" select="sum($group/@SPENT)"/></xsl:call-template></td>
            </tr>
          </xsl:for-each>
        </table>

        <h2>Per task</h2>
        <p class="muted">Error: hours spent against the hours planned, as a share of the plan. Open tasks are still being worked on, so their error is not final.</p>
        <table id="tasks">
          <tr><th>Task</th><th>Category</th><th>Status</th><th class="n">Baseline</th><th class="n">Estimate</th><th class="n">Spent</th><th class="n">Error vs baseline</th><th class="n">Error vs estimate</th></tr>
          <xsl:for-each select="$rows">
            <xsl:sort select="../@CATPATH"/>
            <xsl:sort select="@NAME"/>
            <tr>
              <td><xsl:value-of select="@NAME"/></td>
              <td><xsl:value-of select="../@CATPATH"/></td>
              <td class="nw"><xsl:value-of select="normalize-space(substring('New        In progressCompleted  ', @STATUS * 11 + 1, 11))"/></td>
              <td class="n"><xsl:choose><xsl:when test="@ORIG &gt;= 0"><xsl:value-of select="format-number(@ORIG, '0.0')"/></xsl:when><xsl:otherwise>–</xsl:otherwise></xsl:choose></td>
              <td class="n"><xsl:value-of select="format-number(@EST, '0.0')"/></td>
              <td class="n"><xsl:value-of select="format-number(@SPENT, '0.0')"/></td>
              <td><xsl:call-template name="error"><xsl:with-param name="planned" select="@ORIG"/><xsl:with-param name="actual" select="@SPENT"/></xsl:call-template></td>
              <td><xsl:call-template name="error"><xsl:with-param name="planned" select="@EST"/><xsl:with-param name="actual" select="@SPENT"/></xsl:call-template></td>
            </tr>
          </xsl:for-each>
        </table>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
