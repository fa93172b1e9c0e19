<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Composite.html" script="Composite.js">
  <DESCRIPTION>Composes objects into tree structures to represent part-whole hierarchies, letting clients treat single objects and compositions alike.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="component" caption="Component" type="Element" elementKind="Class">
      <DESCRIPTION>The abstract class of everything in the tree.</DESCRIPTION>
      <DEFAULTVALUE>Component</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="composite" caption="Composite" type="Element" elementKind="Class">
      <DESCRIPTION>The component that holds children.</DESCRIPTION>
      <DEFAULTVALUE>Composite</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="leaves" caption="Leaves" type="ElementList" elementKind="Class">
      <DESCRIPTION>The components without children: names separated by commas, or classes chosen in the list.</DESCRIPTION>
      <DEFAULTVALUE>Leaf</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="operationName" caption="Operation" type="String">
      <DESCRIPTION>The operation every component offers.</DESCRIPTION>
      <DEFAULTVALUE>Operation</DEFAULTVALUE>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
