<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Singleton.html" script="Singleton.js">
  <DESCRIPTION>Ensures a class has only one instance and gives one global point of access to it: a class-scope attribute holds the instance, a class-scope operation returns it, and the constructor is private.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="singleton" caption="Singleton" type="Element" elementKind="Class">
      <DESCRIPTION>The class that has only one instance. Name a new class or choose an existing one.</DESCRIPTION>
      <DEFAULTVALUE>Singleton</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="instanceName" caption="Instance attribute" type="String">
      <DESCRIPTION>The name of the class-scope attribute that holds the instance.</DESCRIPTION>
      <DEFAULTVALUE>uniqueInstance</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="accessorName" caption="Access operation" type="String">
      <DESCRIPTION>The name of the class-scope operation that returns the instance.</DESCRIPTION>
      <DEFAULTVALUE>GetInstance</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="guarded" caption="Thread-safe access" type="Boolean">
      <DESCRIPTION>When true, the access operation is guarded against concurrent calls.</DESCRIPTION>
      <DEFAULTVALUE>False</DEFAULTVALUE>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
