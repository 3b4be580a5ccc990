<?xml version="1.0" encoding="UTF-8"?>
<!--
  Lists the plan entries of one task in schedule order: the most recent day first, and within a day
  from the earliest start time to the latest.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">

  <xsl:output method="html" encoding="UTF-8" indent="no"/>

  <xsl:param name="taskId" select="0"/>

  <xsl:template match="/">
    <ROOT>
      <xsl:for-each select="//DAY[PLANENTRY/@TASKID = $taskId]">
        <xsl:sort select="@DATE" order="descending"/>
        <xsl:variable name="date" select="string(@DATE)"/>
        <xsl:for-each select="PLANENTRY[@TASKID = $taskId]">
          <xsl:sort select="@STARTTIME" order="ascending"/>
          <PLANENTRY ID="{@ID}" DATE="{$date}" STARTTIME="{@STARTTIME}"/>
        </xsl:for-each>
      </xsl:for-each>
    </ROOT>
  </xsl:template>

</xsl:stylesheet>
