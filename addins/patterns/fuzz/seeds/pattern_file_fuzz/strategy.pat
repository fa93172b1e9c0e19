<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Strategy.html" script="Strategy.js">
  <DESCRIPTION>Defines a family of algorithms, encapsulates each one, and makes them interchangeable: the algorithm varies independently from the clients that use it.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="context" caption="Context" type="Element" elementKind="Class">
      <DESCRIPTION>The class that uses a strategy.</DESCRIPTION>
      <DEFAULTVALUE>Context</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="strategy" caption="Strategy" type="Element" elementKind="Interface">
      <DESCRIPTION>The interface of the algorithms.</DESCRIPTION>
      <DEFAULTVALUE>Strategy</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="concreteStrategies" caption="Concrete strategies" type="ElementList" elementKind="Class">
      <DESCRIPTION>The algorithms: names separated by commas, or classes chosen in the list.</DESCRIPTION>
      <DEFAULTVALUE>ConcreteStrategyA, ConcreteStrategyB</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="algorithmName" caption="Algorithm operation" type="String">
      <DESCRIPTION>The operation every strategy implements.</DESCRIPTION>
      <DEFAULTVALUE>Execute</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="contextOperationName" caption="Context operation" type="String">
      <DESCRIPTION>The operation of the context that delegates to its strategy.</DESCRIPTION>
      <DEFAULTVALUE>ContextInterface</DEFAULTVALUE>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
