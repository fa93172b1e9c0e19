<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Observer.html" script="Observer.js">
  <DESCRIPTION>객체 사이에 일대다 의존 관계를 정의하여, 한 객체의 상태가 바뀌면 그 객체에 의존하는 모든 객체가 통지를 받고 갱신되게 합니다.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="subject" caption="주체(Subject)" type="Element" elementKind="Class">
      <DESCRIPTION>관찰자들이 상태를 따르는 클래스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Subject</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="observer" caption="관찰자(Observer)" type="Element" elementKind="Interface">
      <DESCRIPTION>모든 관찰자가 실현하는 인터페이스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Observer</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="concreteObservers" caption="구체 관찰자" type="ElementList" elementKind="Class">
      <DESCRIPTION>주체를 관찰하는 클래스들입니다. 이름을 쉼표로 구분하여 입력하거나 목록에서 클래스를 선택합니다.</DESCRIPTION>
      <DEFAULTVALUE>ConcreteObserver</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="updateName" caption="갱신 오퍼레이션" type="String">
      <DESCRIPTION>주체가 각 관찰자에게 호출하는 오퍼레이션입니다.</DESCRIPTION>
      <DEFAULTVALUE>Update</DEFAULTVALUE>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
