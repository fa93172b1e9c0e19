#pragma once

#include "platform/rtl/colors.h"

#include <cstdint>
#include <string>

// What new views and diagrams get from the factory, one field per option of the same key.
// The main controller copies the options in whenever they are applied; the initial values
// hold until then.
struct TUMLViewDefaults {
    TColor FillColor = clWhite;
    TColor LineColor = clBlack;
    std::string FontFace = "Tahoma";
    int FontSize = 8;
    TColor FontColor = clBlack;
    // Ordinals of LineStyleKind and UMLStereotypeDisplayKind.
    int LineStyle = 1;
    int StereotypeDisplay = 0;
    bool ShowParentName = false;
    bool AutoResize = false;
    bool ShowCompartmentVisibility = true;
    bool ShowCompartmentStereotype = true;
    bool ShowOperationSignature = true;
    bool ShowProperty = false;
    bool SuppressAttributes = false;
    bool SuppressOperations = false;
    bool EnumerationSuppressLiterals = false;
    bool ActorSuppressAttributes = true;
    bool ActorSuppressOperations = true;
    bool UseCaseSuppressAttributes = true;
    bool UseCaseSuppressOperations = true;
    int InterfaceStereotypeDisplay = 1;
    bool InterfaceSuppressAttributes = true;
    bool InterfaceSuppressOperations = true;
    bool ShowSequenceNumber = true;
    // Ordinal of UMLMessageSignatureKind.
    int MessageSignature = 3;
    bool ShowActivation = true;
};

// The factory's settings, for the program's run.
TUMLViewDefaults& UMLViewDefaults();
