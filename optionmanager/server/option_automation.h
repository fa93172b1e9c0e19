#pragma once

#include "optionmanager/interfaces/gavrum_interfaces.h"
#include "platform/mcom/com_ptr.h"

#include <memory>

class POptionItem;
class POptionClassification;
class POptionCategory;
class POptionSchema;

// Automation objects over the schema model: each holds one reference to the object it
// shows, so it stays usable after the manager that loaded it is gone.
ComPtr<IOptionItem> MakeOptionItemAutomation(std::shared_ptr<POptionItem> item);
ComPtr<IOptionClassification> MakeOptionClassificationAutomation(
    std::shared_ptr<POptionClassification> classification);
ComPtr<IOptionCategory> MakeOptionCategoryAutomation(std::shared_ptr<POptionCategory> category);
ComPtr<IOptionSchema> MakeOptionSchemaAutomation(std::shared_ptr<POptionSchema> schema);

// A new option manager object asked for `iid` (the class factory's work).
HRESULT CreateOptionManagerAutomation(REFIID iid, void** object) noexcept;
