<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="FactoryMethod.html" script="FactoryMethod.js">
  <DESCRIPTION>객체를 생성하는 인터페이스를 정의하되, 어떤 클래스의 인스턴스를 만들지는 하위 클래스가 결정하게 합니다.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="creator" caption="생성자(Creator)" type="Element" elementKind="Class">
      <DESCRIPTION>팩토리 메서드를 선언하는 추상 클래스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Creator</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="concreteCreator" caption="구체 생성자" type="Element" elementKind="Class">
      <DESCRIPTION>팩토리 메서드를 재정의하는 하위 클래스입니다.</DESCRIPTION>
      <DEFAULTVALUE>ConcreteCreator</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="product" caption="제품(Product)" type="Element" elementKind="Interface">
      <DESCRIPTION>팩토리 메서드가 생성하는 객체의 인터페이스입니다.</DESCRIPTION>
      <DEFAULTVALUE>Product</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="concreteProduct" caption="구체 제품" type="Element" elementKind="Class">
      <DESCRIPTION>구체 생성자가 인스턴스를 만드는 클래스입니다.</DESCRIPTION>
      <DEFAULTVALUE>ConcreteProduct</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="factoryMethodName" caption="팩토리 메서드" type="String">
      <DESCRIPTION>팩토리 메서드의 이름입니다.</DESCRIPTION>
      <DEFAULTVALUE>FactoryMethod</DEFAULTVALUE>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
