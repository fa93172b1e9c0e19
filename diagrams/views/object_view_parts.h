#pragma once

#include <string>

class PCanvas;
class PModel;
class PUMLClassifier;
class PUMLGeneralNodeView;

// What the object and classifier role views of sequence and collaboration diagrams share.

// An object's classifier or a role's base; nil for none and for any other model.
PUMLClassifier* ShownClassifierOf(const PModel* model);
// The shown classifier is an actor: the view draws a stick figure instead of a box.
bool IsActorShown(const PModel* model);
// " : Classifier" after a name, empty without a shown classifier.
std::string ClassifierSuffix(const PModel* model);
// An object or role above the bottom of its name compartment: a box, or a stick figure in
// the room above the name when it shows an actor. An object of an active class is drawn
// with a pen 2 wide; a multi-object gets a second box 5 lower and 5 further right, behind
// the first. Nothing without a name compartment.
void DrawInstanceShape(PCanvas& canvas, const PUMLGeneralNodeView& view);
