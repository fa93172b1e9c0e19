#pragma once

#include "addins/kit/testing/model_maker.h"
#include "automation/generated/client/uml_project.h"

// The model of every construct the generator writes, without Microsoft or managed keywords:
// model "Model" with package "Geo" (package "Sub" inside) holding the classifiers, and package
// "Probe" whose packages "A" and "B" use each other's classifiers, package "Shop" (a composite
// whose part points back at its whole, classes named in Korean) and package "Dup" (two classes
// "Item" in its packages "P1" and "P2", the second holding the first). With the
// profile "Cpp" included, its tags are set as named. `msAndManaged` adds the constructs of
// those keywords (a delegate, __event, __w64, calling conventions, __gc and __value classes).
void BuildConstructModel(
    const kit::TModelMaker& make, const MORVANE::Client::UMLProject& project, bool msAndManaged);
