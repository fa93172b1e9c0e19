<?xml version="1.0" encoding="UTF-8"?>
<PATTERN help="Observer.html" script="Observer.js">
  <DESCRIPTION>Defines a one-to-many dependency between objects so that when one object changes state, all its dependents are notified and updated.</DESCRIPTION>
  <PARAMETERS>
    <PARAMETER id="subject" caption="Subject" type="Element" elementKind="Class">
      <DESCRIPTION>The class whose state the observers follow.</DESCRIPTION>
      <DEFAULTVALUE>Subject</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="observer" caption="Observer" type="Element" elementKind="Interface">
      <DESCRIPTION>The interface every observer realizes.</DESCRIPTION>
      <DEFAULTVALUE>Observer</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="concreteObservers" caption="Concrete observers" type="ElementList" elementKind="Class">
      <DESCRIPTION>The classes that observe the subject: names separated by commas, or classes chosen in the list.</DESCRIPTION>
      <DEFAULTVALUE>ConcreteObserver</DEFAULTVALUE>
    </PARAMETER>
    <PARAMETER id="updateName" caption="Update operation" type="String">
      <DESCRIPTION>The operation the subject calls on each observer.</DESCRIPTION>
      <DEFAULTVALUE>Update</DEFAULTVALUE>
    </PARAMETER>
  </PARAMETERS>
</PATTERN>
