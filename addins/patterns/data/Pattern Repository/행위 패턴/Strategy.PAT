<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Strategy.html" script="Strategy.js">
  <DESCRIPTION>알고리즘군을 정의하고 각각을 캡슐화하여 서로 바꿔 쓸 수 있게 합니다. 알고리즘을 사용하는 클라이언트와 상관없이 알고리즘을 바꿀 수 있습니다.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="context" caption="문맥(Context)" type="Element" elementKind="Class">
      <DESCRIPTION>전략을 사용하는 클래스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Context</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="strategy" caption="전략(Strategy)" type="Element" elementKind="Interface">
      <DESCRIPTION>알고리즘들의 인터페이스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Strategy</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="concreteStrategies" caption="구체 전략" type="ElementList" elementKind="Class">
      <DESCRIPTION>알고리즘 클래스들입니다. 이름을 쉼표로 구분하여 입력하거나 목록에서 클래스를 선택합니다.</DESCRIPTION>
      <DEFAULTVALUE>ConcreteStrategyA, ConcreteStrategyB</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="algorithmName" caption="알고리즘 오퍼레이션" type="String">
      <DESCRIPTION>모든 전략이 구현하는 오퍼레이션입니다.</DESCRIPTION>
      <DEFAULTVALUE>Execute</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="contextOperationName" caption="문맥 오퍼레이션" type="String">
      <DESCRIPTION>문맥이 자신의 전략에 위임하는 오퍼레이션입니다.</DESCRIPTION>
      <DEFAULTVALUE>ContextInterface</DEFAULTVALUE>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
