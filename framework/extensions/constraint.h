#pragma once

#include "framework/model/element.h"

#include <string>

class PExtensibleModel;

// A named condition on an extensible element, which owns it.
class PConstraint : public PElement {
    MORVANE_DECLARE_CLASS_REFERENCE(PConstraint)
public:
    PConstraint();

    const std::string& GetName() const { return FName; }
    void SetName(const std::string& name);
    const std::string& GetBody() const { return FBody; }
    void SetBody(const std::string& body);

    // The owner; nil when free.
    PExtensibleModel* GetConstrainedModel() const { return FConstrainedModel; }
    // Leaves the old owner's constraints and joins the new one's.
    void SetConstrainedModel(PExtensibleModel* model);

    // The constrained model.
    const PElement* GetDocumentHolder() const override;

    MORVANE_DECLARE_REFLECTION

protected:
    ~PConstraint() override;
    void BeforeDestruction() override;

private:
    friend class PExtensibleModel;

    std::string FName;
    std::string FBody;
    PExtensibleModel* FConstrainedModel = nullptr;
};
