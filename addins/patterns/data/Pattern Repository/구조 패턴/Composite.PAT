<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Composite.html" script="Composite.js">
  <DESCRIPTION>객체를 트리 구조로 합성하여 부분-전체 계층을 나타내고, 클라이언트가 개별 객체와 복합 객체를 똑같이 다루게 합니다.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="component" caption="구성요소(Component)" type="Element" elementKind="Class">
      <DESCRIPTION>트리에 있는 모든 것의 추상 클래스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Component</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="composite" caption="복합체(Composite)" type="Element" elementKind="Class">
      <DESCRIPTION>자식을 가지는 구성요소입니다.</DESCRIPTION>
      <DEFAULTVALUE>Composite</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="leaves" caption="잎(Leaf)" type="ElementList" elementKind="Class">
      <DESCRIPTION>자식이 없는 구성요소들입니다. 이름을 쉼표로 구분하여 입력하거나 목록에서 클래스를 선택합니다.</DESCRIPTION>
      <DEFAULTVALUE>Leaf</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="operationName" caption="오퍼레이션" type="String">
      <DESCRIPTION>모든 구성요소가 제공하는 오퍼레이션입니다.</DESCRIPTION>
      <DEFAULTVALUE>Operation</DEFAULTVALUE>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
