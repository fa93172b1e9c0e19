#include "umlmodel/generated/uml_element.h"
#include "umlmodel/generated/uml_model_element.h"
#include "umlmodel/generated/uml_template_argument.h"

// No composite end owns a template argument, and files write it only as a reference, so
// nothing else would ever free one: it belongs to the element it is attached to (its
// ModelElement, an aggregate end) and is freed, last first, before that element is taken
// apart. Detached, it is its holder's, as every element outside the model tree.
void PUMLElement::BeforeDestruction()
{
    if (auto* self = dynamic_cast<PUMLModelElement*>(this))
        while (int count = self->GetTemplateArgumentCount()) {
            PUMLTemplateArgument* argument = self->GetTemplateArgumentAt(count - 1);
            self->RemoveTemplateArgument(argument);
            FreeObject(argument);
        }
    PExtensibleModel::BeforeDestruction();
}
