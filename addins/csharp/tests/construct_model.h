#pragma once

#include "addins/kit/testing/model_maker.h"
#include "automation/generated/client/uml_project.h"

// The model of every construct the generator writes: model "Model" with the packages "Geo"
// (with "Sub" inside) and "Util", and a class directly in the model. The profile "CSharp" must
// be included: its stereotypes and tags are set as named.
void BuildConstructModel(const kit::TModelMaker& make, const MORVANE::Client::UMLProject& project);
