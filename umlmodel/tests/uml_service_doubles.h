#pragma once

#include "platform/rtl/exceptions.h"
#include "umlmodel/model_clipboard_service.h"
#include "umlmodel/uml_factory_service.h"

#include <string>

class PMetaModel;

// Stand-ins for the element factory and the clipboard manager that the UML model relies
// on: just enough of them to build the shapes of model their callers make.

class EFactoryDoubleError : public Exception {
public:
    using Exception::Exception;
};

class TUMLFactoryDouble : public PUMLFactoryService {
public:
    explicit TUMLFactoryDouble(PMetaModel& metaModel)
        : FMetaModel(metaModel)
    {
    }

    PModel* CreateModelByKind(PModel* owner, std::string_view kind, const TCreation& creation) override;
    PUMLDiagram* CreateDiagramByKind(PModel* element, std::string_view kind, PModel*& createdOwner) override;
    void AssignDefaultName(PModel* element, std::string_view word) override;

    // Without extra arguments.
    template <class T> T* Create(PModel* owner, std::string_view kind)
    {
        return dynamic_cast<T*>(CreateModelByKind(owner, kind, {}));
    }

private:
    PModel* Place(PModel* owner, std::string_view kind, const TCreation& creation);
    PModel* Make(std::string_view metaClassName);
    PModel* InteractionPlace(
        PModel* element, const std::string& ownerKind, const std::string& setKind, PModel*& createdOwner);

    PMetaModel& FMetaModel;
};

// Keeps the two header lines of the last element copied.
class TModelClipboardDouble : public PModelClipboardService {
public:
    void WriteModelData(PModel* element) override;
    bool ReadModelDataHeader(std::string& kind, std::string& copyContext) const override;

private:
    bool FHasData = false;
    std::string FKind;
    std::string FCopyContext;
};
