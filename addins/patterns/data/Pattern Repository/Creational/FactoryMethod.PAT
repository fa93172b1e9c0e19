<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="FactoryMethod.html" script="FactoryMethod.js">
  <DESCRIPTION>Defines an interface for creating an object, but lets subclasses decide which class to instantiate.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="creator" caption="Creator" type="Element" elementKind="Class">
      <DESCRIPTION>The abstract class that declares the factory method.</DESCRIPTION>
      <DEFAULTVALUE>Creator</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="concreteCreator" caption="Concrete creator" type="Element" elementKind="Class">
      <DESCRIPTION>The subclass that overrides the factory method.</DESCRIPTION>
      <DEFAULTVALUE>ConcreteCreator</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="product" caption="Product" type="Element" elementKind="Interface">
      <DESCRIPTION>The interface of the objects the factory method creates.</DESCRIPTION>
      <DEFAULTVALUE>Product</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="concreteProduct" caption="Concrete product" type="Element" elementKind="Class">
      <DESCRIPTION>The class the concrete creator instantiates.</DESCRIPTION>
      <DEFAULTVALUE>ConcreteProduct</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="factoryMethodName" caption="Factory method" type="String">
      <DESCRIPTION>The name of the factory method.</DESCRIPTION>
      <DEFAULTVALUE>FactoryMethod</DEFAULTVALUE>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
