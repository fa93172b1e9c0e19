/*
 * Checks that the demonstration project covers what diagrams can show, and that its diagrams still
 * draw as stored logs say. The coverage test works out from the meta model which view classes a
 * diagram can hold and looks for each of them in the loaded diagrams. The drawing test turns each
 * diagram into text, using fixed text metrics so that measured sizes do not depend on installed
 * fonts.
 */
#include "diagrams/testing/sample_project.h"
#include "diagrams/views/diagram_pictures.h"
#include "framework/drawing/canvas.h"
#include "framework/model/diagram.h"
#include "framework/model/meta_class.h"
#include "framework/model/meta_model.h"
#include "framework/model/meta_slot.h"
#include "framework/views/diagram_view.h"
#include "platform/device/fixed_text_metrics.h"
#include "platform/device/recording_canvas.h"
#include "umlmodel/uml_project_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// The first line where the texts differ, counted from 1.
int FirstDifferentLine(const std::string& a, const std::string& b)
{
    // Gives 0 when no line differs. If one text ends earlier, the first surplus line counts: two
    // lines against just the first of them gives 2.
    std::istringstream x(a), y(b);
    std::string p, q;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(x, p)),
                   others = static_cast<bool>(std::getline(y, q));
        if (!more && !others)
            return 0;
        if (more != others || p != q)
            return line;
    }
}

// The demonstration project, read from its file; every diagram is drawn as its picture is, on
// the recording canvas with text 7 per character and 13 high.
class SampleDrawingTest : public SampleProjectViewTest {
protected:
    SampleDrawingTest()
        : SampleProjectViewTest(Metrics)
    {
    }

    // The notation view classes some diagram kind holds, with the classes of their sub-views.
    std::set<std::string> ShowableViewClasses()
    {
        // CanOwnViewKind is asked of an object, so one view of each concrete diagram kind is made
        // first.
        std::vector<PDiagramView*> kinds;
        std::set<std::string> classes;
        for (PMetaClass* metaClass : ViewClasses())
            if (metaClass->IsKindOf("DiagramView") && !metaClass->IsAbstract())
                kinds.push_back(New<PDiagramView>(metaClass->GetName()));
        for (PMetaClass* metaClass : ViewClasses())
            for (PDiagramView* kind : kinds)
                if (kind->CanOwnViewKind(metaClass->GetName()))
                    classes.insert(metaClass->GetName());
        // Sub-views can have parts of their own, so passes repeat until one adds no class. Each
        // pass walks over a copy, because the set grows inside the loop, and climbs the
        // superclasses to find references declared higher up. Only composite ones count, as a
        // plain reference does not make its target a part.
        for (bool grew = true; grew;) {
            grew = false;
            for (const std::string& name : std::set<std::string>(classes))
                for (const PMetaClass* c = MetaModel().FindMetaClass(name); c; c = c->GetSuperclass())
                    for (int i = 0; i < c->GetMetaReferenceCount(); ++i) {
                        const std::string part = c->GetMetaReferenceAt(i)->GetTypeRef()->GetName();
                        if (part.starts_with("UML") && c->GetMetaReferenceAt(i)->IsComposite())
                            grew |= classes.insert(part).second;
                    }
        }
        return classes;
    }

    std::string DrawLog(PDiagram& diagram)
    {
        PDiagramView* view = diagram.GetDiagramView();
        const std::optional<TRect> box = DiagramPictureBox(view, false);
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void;
        // the check below then leaves before a missing box is read.
        EXPECT_TRUE(box) << diagram.GetName();
        if (!box)
            return {};
        TRecordingCanvas recording(&Metrics);
        PCanvas canvas(&recording);
        PreparePictureCanvas(canvas, *box);
        DrawDiagramPicture(*view, canvas, false);
        // The box goes first into the log, so a change of the picture's bounds shows even when the
        // drawing calls stay the same.
        return "Box " + std::to_string(box->Left) + "," + std::to_string(box->Top) + ","
            + std::to_string(box->Right) + "," + std::to_string(box->Bottom) + "\n" + recording.Text();
    }

    TFixedTextMetrics Metrics { 7, 13 };
};

TEST_F(SampleDrawingTest, HoldsEveryDiagramKindAndEveryViewADiagramCanShow)
{
    std::set<std::string> kinds, shown;
    for (PDiagram* diagram : Diagrams) {
        kinds.insert(diagram->GetClassName());
        for (PView* view : ViewsOf(*diagram))
            shown.insert(view->GetClassName());
    }
    EXPECT_EQ(kinds,
        (std::set<std::string> { "UMLClassDiagram", "UMLUseCaseDiagram", "UMLSequenceDiagram",
            "UMLSequenceRoleDiagram", "UMLCollaborationDiagram", "UMLCollaborationRoleDiagram",
            "UMLStatechartDiagram", "UMLActivityDiagram", "UMLComponentDiagram", "UMLDeploymentDiagram" }));
    const std::set<std::string> showable = ShowableViewClasses();
    // The component and node bases are concrete, but only their kinds are ever shown.
    // Sub-views count; the component and node bases, concrete but never shown themselves, do not.
    for (const char* name : { "UMLNameCompartmentView", "UMLQualifierCompartmentView", "UMLLifeLineView",
             "UMLActivationView", "UMLAssociationRoleView", "UMLSwimlaneView" })
        EXPECT_TRUE(showable.contains(name)) << name;
    EXPECT_FALSE(showable.contains("UMLCustomComponentView"));
    EXPECT_FALSE(showable.contains("UMLCustomNodeView"));
    // Checked in one direction only: the sample may hold views beyond this set. The names tested
    // above keep the loop from passing on a set that came out empty.
    for (const std::string& name : showable)
        EXPECT_TRUE(shown.contains(name)) << name << " is not in the sample";
}

TEST_F(SampleDrawingTest, DiagramsDrawAsRecorded)
{
    for (PDiagram* diagram : Diagrams) {
        const std::string name = GoldenName(*diagram);
        const std::string log = DrawLog(*diagram);
        const fs::path golden = GoldenFolder() / (name + ".log");
        // Nothing is compared on this path, so such a run does not fail over a changed drawing.
        if (UpdatingGoldens()) {
            WriteFile(golden, log);
            continue;
        }
        const std::string expected = ReadFile(golden);
        if (log != expected) {
            const fs::path actual = FailureFolder() / (name + ".log");
            // The failure is not fatal, so the remaining diagrams are still drawn and compared.
            WriteFile(actual, log);
            ADD_FAILURE() << name << " draws otherwise from line " << FirstDifferentLine(log, expected)
                          << " of " << golden << "; what it drew is in " << actual
                          << " (MORVANE_UPDATE_GOLDEN=1 writes the goldens again)";
        }
    }
}

} // namespace
