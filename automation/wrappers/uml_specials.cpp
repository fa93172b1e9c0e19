/*
 * Sets an element's type by text or by classifier through the application object, and finds the
 * opposite end of a link by its position in Connections.
 */
#include "automation/wrappers/uml_specials.h"

#include "appcore/application/morvane_application.h"
#include "framework/model/model.h"
#include "umlmodel/generated/uml_classifier.h"

namespace {

PModel& Typed(PAutoWrapper& self)
{
    // Both setters call this inside Guard, which handles the exception for an element that is no
    // PModel.
    auto* model = dynamic_cast<PModel*>(&self.WrittenElement());
    if (!model)
        throw Exception("The element has no type");
    return *model;
}

} // namespace

HRESULT TUMLMembers::SetTypeFrom(PAutoWrapper& self, MORVANE::IUMLClassifier* classifier)
{
    return self.Guard([&] {
        if (!classifier)
            return;
        // If the resolved element is no PUMLClassifier the cast gives null, and SetType still
        // runs, without a classifier.
        auto* type = dynamic_cast<PUMLClassifier*>(ResolveWrittenElement(classifier, "UMLClassifier"));
        AutoApplication().SetType(&Typed(self), "", type);
    });
}

HRESULT TUMLMembers::SetTypeText(PAutoWrapper& self, BSTR text)
{
    return self.Guard([&] { AutoApplication().SetType(&Typed(self), BstrToUtf8(text), nullptr); });
}

HRESULT TUMLMembers::OtherSide(PAutoWrapper& self, const char* owner, REFIID iid, void** result)
{
    // Checked and nulled before Guard, so an early return below leaves null.
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return self.Guard([&] {
        const PElement& end = self.Element();
        const PElement* link = end.MOF_GetReference(owner);
        if (!link)
            return;
        // Of two ends, position 1 gets the end at 0; a lone end at 0 fails 1 < 1 and gets null.
        const int count = link->MOF_GetCollectionCount("Connections");
        for (int position = 0; position < count; ++position)
            if (link->MOF_GetCollectionItem("Connections", position) == &end) {
                // Only two-ended: the third end or a later one has no other side.
                if (position <= 1 && 1 - position < count)
                    HandOutWrapper(link->MOF_GetCollectionItem("Connections", 1 - position), iid, result);
                return;
            }
    });
}
