// The UML 1.3 slot table held against the program's meta-model and against a write and a read.
#include "addins/xmi/tests/xmi_export_support.h"
#include "addins/xmi/xmi/uml13_slots.h"

#include <string>
#include <vector>

namespace MC = MORVANE::Client;
namespace uml13 = hulvern::uml13;

namespace {

std::string RowName(const uml13::TSlotRow& row)
{
    return std::string(uml13::StepOf(row.Step).ModelClass) + "." + std::string(row.Slot);
}

} // namespace

TEST_F(XmiExportTest, EverySlotOfTheTableIsOneOfItsClassInTheMetaModel)
{
    const MC::MetaModel metaModel = App.GetMetaModel();
    std::vector<std::string> wrong;
    for (const uml13::TStepRow& step : uml13::kSteps)
        if (!metaModel.FindMetaClass(step.ModelClass))
            wrong.push_back("no class " + std::string(step.ModelClass));
    for (const uml13::TSlotRow& row : uml13::kSlots) {
        if (row.Slot.empty())
            continue;
        const MC::MetaClass metaClass = metaModel.FindMetaClass(uml13::StepOf(row.Step).ModelClass);
        if (!metaClass)
            continue;
        bool found = false;
        switch (row.Form) {
        case uml13::TForm::Reference:
        case uml13::TForm::Owner:
            found = metaClass.ExistsReference(row.Slot);
            break;
        case uml13::TForm::Collection:
            found = metaClass.ExistsCollection(row.Slot);
            break;
        default:
            found = metaClass.ExistsAttribute(row.Slot);
            break;
        }
        if (!found)
            wrong.push_back("no slot " + RowName(row));
    }
    EXPECT_EQ(wrong, std::vector<std::string> {});
}

TEST_F(XmiExportTest, EveryClassOfTheTableIsOfTheKindsOfItsSteps)
{
    const MC::MetaModel metaModel = App.GetMetaModel();
    std::vector<std::string> wrong;
    for (const uml13::TClassRow& row : uml13::kClasses) {
        const MC::MetaClass metaClass = metaModel.FindMetaClass(row.ModelClass);
        if (!metaClass) {
            wrong.push_back("no class " + std::string(row.ModelClass));
            continue;
        }
        for (const uml13::TStep first : { row.Step, row.Alternative })
            for (uml13::TStep step = first; step != uml13::TStep::None; step = uml13::StepOf(step).Parent)
                if (!metaClass.IsKindOf(uml13::StepOf(step).ModelClass))
                    wrong.push_back(std::string(row.ModelClass) + " is no "
                        + std::string(uml13::StepOf(step).ModelClass));
    }
    EXPECT_EQ(wrong, std::vector<std::string> {});
}
