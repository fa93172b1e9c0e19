<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Adapter.html" script="Adapter.js">
  <DESCRIPTION>Converts the interface of a class into another interface clients expect, so that classes work together that could not otherwise because of incompatible interfaces.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="target" caption="Target" type="Element" elementKind="Interface">
      <DESCRIPTION>The interface the clients use.</DESCRIPTION>
      <DEFAULTVALUE>Target</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="adapter" caption="Adapter" type="Element" elementKind="Class">
      <DESCRIPTION>The class that realizes the target by calling the adaptee.</DESCRIPTION>
      <DEFAULTVALUE>Adapter</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="adaptee" caption="Adaptee" type="Element" elementKind="Class">
      <DESCRIPTION>The existing class whose interface needs adapting.</DESCRIPTION>
      <DEFAULTVALUE>Adaptee</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="requestName" caption="Request" type="String">
      <DESCRIPTION>The operation of the target.</DESCRIPTION>
      <DEFAULTVALUE>Request</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="specificRequestName" caption="Specific request" type="String">
      <DESCRIPTION>The operation of the adaptee that does the work.</DESCRIPTION>
      <DEFAULTVALUE>SpecificRequest</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="form" caption="Form" type="Enumeration">
      <DESCRIPTION>Object: the adapter holds an adaptee. Class: the adapter is a subclass of the adaptee.</DESCRIPTION>
      <DEFAULTVALUE>Object</DEFAULTVALUE>
      <LITERALS>
        <LITERAL>Object</LITERAL>
        <LITERAL>Class</LITERAL>
      </LITERALS>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
