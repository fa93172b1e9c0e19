<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Adapter.html" script="Adapter.js">
  <DESCRIPTION>클래스의 인터페이스를 클라이언트가 기대하는 다른 인터페이스로 바꾸어, 인터페이스가 맞지 않아 함께 동작할 수 없던 클래스들이 함께 동작하게 합니다.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="target" caption="목표(Target)" type="Element" elementKind="Interface">
      <DESCRIPTION>클라이언트가 사용하는 인터페이스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Target</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="adapter" caption="어댑터(Adapter)" type="Element" elementKind="Class">
      <DESCRIPTION>적응 대상을 호출하여 목표를 실현하는 클래스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Adapter</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="adaptee" caption="적응 대상(Adaptee)" type="Element" elementKind="Class">
      <DESCRIPTION>인터페이스를 맞춰야 하는 기존 클래스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Adaptee</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="requestName" caption="요청 오퍼레이션" type="String">
      <DESCRIPTION>목표의 오퍼레이션입니다.</DESCRIPTION>
      <DEFAULTVALUE>Request</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="specificRequestName" caption="구체 요청 오퍼레이션" type="String">
      <DESCRIPTION>실제 일을 하는 적응 대상의 오퍼레이션입니다.</DESCRIPTION>
      <DEFAULTVALUE>SpecificRequest</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="form" caption="형태" type="Enumeration">
      <DESCRIPTION>Object: 어댑터가 적응 대상을 가집니다. Class: 어댑터가 적응 대상의 하위 클래스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Object</DEFAULTVALUE>
      <LITERALS>
        <LITERAL>Object</LITERAL>
        <LITERAL>Class</LITERAL>
      </LITERALS>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
