<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Singleton.html" script="Singleton.js">
  <DESCRIPTION>클래스의 인스턴스가 하나뿐임을 보장하고 그 인스턴스에 접근하는 전역 지점을 하나 제공합니다. 클래스 범위 속성이 인스턴스를 담고, 클래스 범위 오퍼레이션이 그것을 돌려주며, 생성자는 private입니다.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="singleton" caption="싱글톤(Singleton)" type="Element" elementKind="Class">
      <DESCRIPTION>인스턴스가 하나뿐인 클래스입니다. 새 클래스의 이름을 입력하거나 기존 클래스를 선택합니다.</DESCRIPTION>
      <DEFAULTVALUE>Singleton</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="instanceName" caption="인스턴스 속성" type="String">
      <DESCRIPTION>인스턴스를 담는 클래스 범위 속성의 이름입니다.</DESCRIPTION>
      <DEFAULTVALUE>uniqueInstance</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="accessorName" caption="접근 오퍼레이션" type="String">
      <DESCRIPTION>인스턴스를 돌려주는 클래스 범위 오퍼레이션의 이름입니다.</DESCRIPTION>
      <DEFAULTVALUE>GetInstance</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="guarded" caption="스레드 안전 접근" type="Boolean">
      <DESCRIPTION>참이면 접근 오퍼레이션을 동시 호출로부터 보호합니다.</DESCRIPTION>
      <DEFAULTVALUE>False</DEFAULTVALUE>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
