// The UML 1.3 slot table held against the program's meta-model and against a write and a read.
#include "addins/kit/client/update_bracket.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/tests/xmi_export_support.h"
#include "addins/xmi/xmi/uml13_slots.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "platform/files/file_io.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace MC = MORVANE::Client;
namespace uml13 = hulvern::uml13;

namespace {

// Gives "class.slot" for the failure lists. The class is the one of the row's step, not that of
// the element at hand, so a slot inherited by several classes is reported under one name.
std::string RowName(const uml13::TSlotRow& row)
{
    return std::string(uml13::StepOf(row.Step).ModelClass) + "." + std::string(row.Slot);
}

// Picks the rows whose value can be compared as one attribute string after a round trip.
// References, owners and collections fall to the default, and a row of a listed form still fails
// unless its way is Both, since a one-way row is either not written or not read back.
bool IsValueRow(const uml13::TSlotRow& row)
{
    switch (row.Form) {
    case uml13::TForm::Value:
    case uml13::TForm::ValueIfAny:
    case uml13::TForm::Kind:
    case uml13::TForm::Multiplicity:
    case uml13::TForm::Expression:
        return row.Way == uml13::TWay::Both;
    default:
        return false;
    }
}

// Whether the writer takes the step's rows for the element, made as `tag`.
bool WritesStep(std::string_view className, std::string_view tag, uml13::TStep step)
{
    const uml13::TClassRow* row = uml13::FindClass(className);
    if (!row)
        return false;
    // A class may be written in one of two ways. The tag the element actually got decides which
    // chain of steps applies: the alternative counts only if the class has one and its UML tag
    // equals `tag`.
    uml13::TStep at = row->Step;
    if (row->Alternative != uml13::TStep::None && tag == uml13::StepOf(row->Alternative).UmlTag)
        at = row->Alternative;
    // Steps inherit from their parents, so a match anywhere up the chain counts. With a chain A,
    // parent B, parent None, the rows of A and B are taken and those of any other step are not.
    for (; at != uml13::TStep::None; at = uml13::StepOf(at).Parent)
        if (at == step)
            return true;
    return false;
}

// Gives a default-constructed T when the class is unknown or has no instance. The count is tested
// before index 0 is asked for.
template <class T> T FirstOf(const MC::MorvaneApplication& app, std::string_view className)
{
    const MC::MetaClass metaClass = app.GetMetaModel().FindMetaClass(className);
    return metaClass && metaClass.GetInclusiveInstanceCount() > 0
        ? metaClass.GetInclusiveInstanceAt(0).As<T>()
        : T();
}

// Values for the slots the fixtures leave empty.
void FillEmptySlots(const MC::MorvaneApplication& app)
{
    // The round-trip test counts a row as covered only when a non-empty value comes back, so each
    // slot here needs a value that differs from empty.
    FirstOf<MC::UMLAssociationRole>(app, "UMLAssociationRole").SetMultiplicity("0..*");
    FirstOf<MC::UMLAssociationEndRole>(app, "UMLAssociationEndRole").SetCollaborationMultiplicity("1..*");
    FirstOf<MC::UMLOperation>(app, "UMLOperation").SetSpecification("pre: true");
    FirstOf<MC::UMLAction>(app, "UMLAction").SetTarget("customer");
    // The event is created on an existing transition, so the fixtures must already be imported.
    // The "<" in its expression has to be escaped in XML, which puts the escaping under test as
    // well.
    app.GetUMLFactory()
        .CreateChangeEvent(FirstOf<MC::UMLTransition>(app, "UMLTransition"))
        .SetChangeExpression("stock < 10");
    FirstOf<MC::UMLActionState>(app, "UMLActionState").SetDynamicArguments("items");
    FirstOf<MC::UMLSubactivityState>(app, "UMLSubactivityState").SetDynamicArguments("parts");
    FirstOf<MC::UMLActionState>(app, "UMLActionState").SetDynamicMultiplicity("0..1");
    FirstOf<MC::UMLSubactivityState>(app, "UMLSubactivityState").SetDynamicMultiplicity("1..3");
}

// A literal the file cannot tell from another: UML 1.3 has no package visibility.
bool IsLossy(std::string_view value)
{
    return value == "vkPackage";
}

} // namespace

TEST_F(XmiExportTest, EverySlotOfTheTableIsOneOfItsClassInTheMetaModel)
{
    const MC::MetaModel metaModel = App.GetMetaModel();
    // Mismatches are gathered and compared with an empty list at the end, so one run names every
    // bad row instead of stopping at the first.
    std::vector<std::string> wrong;
    for (const uml13::TStepRow& step : uml13::kSteps)
        if (!metaModel.FindMetaClass(step.ModelClass))
            wrong.push_back("no class " + std::string(step.ModelClass));
    for (const uml13::TSlotRow& row : uml13::kSlots) {
        // A row without a slot name has nothing to look up in the meta-model.
        if (row.Slot.empty())
            continue;
        const MC::MetaClass metaClass = metaModel.FindMetaClass(uml13::StepOf(row.Step).ModelClass);
        // The loop over the steps reports unknown classes; skipping here keeps one missing class
        // from being repeated for each of its slots.
        if (!metaClass)
            continue;
        bool found = false;
        // The row's form decides which kind of member the name must be. A name that exists as an
        // attribute but is listed as a Collection is therefore still wrong.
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
        // Both chains are walked to the root, because an element of this class may be written by
        // either. An alternative of None ends the inner loop at once and adds no check.
        for (const uml13::TStep first : { row.Step, row.Alternative })
            for (uml13::TStep step = first; step != uml13::TStep::None; step = uml13::StepOf(step).Parent)
                if (!metaClass.IsKindOf(uml13::StepOf(step).ModelClass))
                    wrong.push_back(std::string(row.ModelClass) + " is no "
                        + std::string(uml13::StepOf(step).ModelClass));
    }
    EXPECT_EQ(wrong, std::vector<std::string> {});
}

TEST_F(XmiExportTest, EveryValueRowComesBackAfterAWriteAndARead)
{
    // The sample and the import fixtures hold an element of every class the rows name.
    OpenSample();
    for (const char* name : { "behaviour.xmi", "relationships.xmi", "structure.xmi", "rose_diagrams.xmi" })
        ImportInto(App, Project, ReadFileBytes(std::filesystem::path(HULVERN_TEST_DATA_DIR) / name))
            .SetName(name);
    // Must follow the imports, which supply instances for FirstOf to find, and precede the export,
    // which has to see the values.
    FillEmptySlots(App);

    // The id and value are copied into strings so that they outlive both the writer and the
    // project, which is closed before the comparison. Row points into the static table and stays
    // valid.
    struct TWritten {
        const uml13::TSlotRow* Row;
        std::string XmiId;
        std::string Value;
    };
    std::vector<TWritten> written;
    // Rows are identified by address, so the loops over kSlots must bind by reference; a copied
    // row would never be found in this set.
    std::set<const uml13::TSlotRow*> met;
    std::string text;
    {
        TFixedExporter writer;
        writer.App = App;
        writer.Build();
        text = writer.DocumentText();
        const MC::MetaModel metaModel = App.GetMetaModel();
        for (const uml13::TSlotRow& row : uml13::kSlots) {
            if (!IsValueRow(row))
                continue;
            const MC::MetaClass metaClass = metaModel.FindMetaClass(uml13::StepOf(row.Step).ModelClass);
            for (int32_t i = 0, count = metaClass.GetInclusiveInstanceCount(); i < count; ++i) {
                const MC::Element instance = metaClass.GetInclusiveInstanceAt(i);
                const hulvern::PXMIElement* made = writer.FindElementFor(instance);
                // Keeps an instance only if the element found was made for that very instance and
                // the writer takes this step's rows for it. Otherwise the value would be expected
                // in a file that never held it.
                if (!made || made->ModelElement.GetGuid() != instance.GetGuid()
                    || !WritesStep(instance.GetClassName(), made->GetTag(), row.Step))
                    continue;
                std::string value = instance.MOF_GetAttribute(row.Slot);
                // Such a value would return as another literal and be counted as a difference. The
                // row must then be covered by some other instance.
                if (IsLossy(value))
                    continue;
                written.push_back({ &row, std::string(made->GetXmiId()), std::move(value) });
            }
        }
    }

    // The import goes into a new project, so values read later come from the text and not from the
    // elements that were exported.
    App.GetProjectManager().CloseProject();
    App.GetProjectManager().NewProject();
    Project = App.GetProject();
    hulvern::TXmiDocument document = hulvern::LoadXmiBuffer(text, "slots.xmi");
    hulvern::PXMIToMorvaneAdapter adapter;
    adapter.SetApplication(App);
    adapter.SetDocument(&document);
    adapter.SetNewProject(true);
    kit::TUpdateBracket bracket(App);
    adapter.ImportXmi(Project);
    // The bracket spans the whole import and is closed before any value is read back.
    bracket.Close();

    // What the import makes nothing of (links outside a collaboration) says nothing of the rows.
    std::vector<std::string> differences;
    for (const TWritten& item : written) {
        // The file's id links the two sides: it was noted at export, and the adapter maps it to
        // the element it created.
        const MC::Element read = adapter.FindElement(item.XmiId);
        if (!read)
            continue;
        const std::string value = read.MOF_GetAttribute(item.Row->Slot);
        if (value != item.Value)
            differences.push_back(item.XmiId + " " + RowName(*item.Row) + ": " + item.Value + " -> " + value);
        else if (!value.empty())
            met.insert(item.Row);
    }
    EXPECT_EQ(differences, std::vector<std::string> {});
    std::vector<std::string> unmet;
    // Guards against a silent pass: a value row whose elements were all skipped, lossy, not
    // imported or empty is listed here even though no difference was found.
    for (const uml13::TSlotRow& row : uml13::kSlots)
        if (IsValueRow(row) && !met.contains(&row))
            unmet.push_back(RowName(row));
    EXPECT_EQ(unmet, std::vector<std::string> {});
}
