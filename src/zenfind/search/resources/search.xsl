<?xml version="1.0" encoding="UTF-8"?>
<!--
  Turns a plan into the flat list of search hits in the order the user sees the plan: categories by
  name, depth first; in each category first the category itself, then its matching tasks in the task
  list's order, then its subcategories. Tasks kept directly under ROOT belong to category 0, the
  root of the tree ("All tasks"), and come first, as the tree shows its root first. SELCATEGORY and
  SELTASK mark the current selection, so the reader can step from there in either direction.
  The library fills in the status conditions of the current filter, the task list's sort key and the
  sort order before use.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:js="urn:zentora:search-script"
    exclude-result-prefixes="js">

  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:param name="sCriteria" select="''"/>
  <xsl:param name="selCategory" select="0"/>
  <xsl:param name="selTask" select="0"/>
  <xsl:param name="matchCase" select="0"/>
  <xsl:param name="wholeWordOnly" select="0"/>
  <xsl:param name="usingRegExp" select="0"/>

  <xsl:template match="/">
    <xsl:value-of select="js:setSearchOptions(number($wholeWordOnly), number($matchCase), number($usingRegExp))"/>
    <ROOT>
      <xsl:for-each select="ROOT">
        <!-- Category 0 stands for "no selection" too, so it is marked only when the selected task
             is one of the root's own: stepping on from such a task needs the marker. -->
        <xsl:if test="$selCategory = 0 and $selTask != 0 and TASK[@ID = $selTask]">
          <SELCATEGORY ID="0"/>
        </xsl:if>
        <xsl:call-template name="tasks">
          <xsl:with-param name="id" select="0"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:for-each select="ROOT/CATEGORY">
        <xsl:sort select="@NAME" order="ascending"/>
        <xsl:call-template name="visit"/>
      </xsl:for-each>
    </ROOT>
  </xsl:template>

  <xsl:template name="visit">
    <xsl:if test="@ID = $selCategory">
      <SELCATEGORY ID="{@ID}"/>
    </xsl:if>
    <xsl:if test="(js:testExpressionOn(string(@NAME), $sCriteria) or js:testExpressionOn(string(DESCRIPTION), $sCriteria)) REP_CATEGORY_FILTER">
      <CATEGORY ID="{@ID}"/>
    </xsl:if>
    <xsl:call-template name="tasks">
      <xsl:with-param name="id" select="@ID"/>
    </xsl:call-template>
    <!-- A branch without any task is not entered. -->
    <xsl:if test="CATEGORY and .//TASK">
      <xsl:for-each select="CATEGORY">
        <xsl:sort select="@NAME" order="ascending"/>
        <xsl:call-template name="visit"/>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>

  <!-- The matching tasks of the current element (a category, or the root) under one CATEGORY
       element with the given ID, in the task list's order. -->
  <xsl:template name="tasks">
    <xsl:param name="id"/>
    <xsl:variable name="tasks" select="TASK[(js:testExpressionOn(string(@NAME), $sCriteria) or js:testExpressionOn(string(DESCRIPTION), $sCriteria)) REP_TASK_FILTER]"/>
    <xsl:if test="$tasks">
      <CATEGORY ID="{$id}">
        <xsl:for-each select="$tasks">
          PRIMARY_SORT
          <xsl:sort select="@NAME" order="REP_SORT_ORDER"/>
          <xsl:if test="@ID = $selTask">
            <SELTASK ID="{@ID}"/>
          </xsl:if>
          <TASK ID="{@ID}"/>
        </xsl:for-each>
      </CATEGORY>
    </xsl:if>
  </xsl:template>

</xsl:stylesheet>
