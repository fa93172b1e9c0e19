// The two places petal files keep a state machine's transitions: under their source vertices
// (older files) and in the machine itself, each naming its source (later files), its ends written
// as names followed by their quids, as quids alone, or as both, with a send event that holds
// nothing. All give the same model and the same arrows, and nothing to warn about.
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "addins/petal_import/tests/rose_import_fixture.h"

namespace MC = MORVANE::Client;
using M = ilvaset::TIlvasetMessage;

namespace {

class RoseTransitionTest : public RoseImportTest, public ::testing::WithParamInterface<const char*> { };

std::string Line(const MC::UMLTransition& transition)
{
    return transition.GetSource().GetName() + " -> " + transition.GetTarget().GetName() + " ["
        + transition.GetGuardCondition() + "] '" + transition.GetName() + "' effects "
        + std::to_string(transition.GetEffectCount());
}

std::string LayoutName(size_t index)
{
    static const char* const names[] = { "UnderTheirSources", "InTheMachine", "NamedAndByQuid" };
    return names[index];
}

} // namespace

TEST_P(RoseTransitionTest, EveryTransitionIsMadeAndDrawn)
{
    Import(ReadFixture(GetParam()));
    EXPECT_EQ(ReadErrors, std::vector<std::string> {});
    EXPECT_EQ(Log,
        std::vector<std::string> {
            FormatMsg(M::ERR_STATE_ACTIVITY_NOT_SUPPORT, { "Handling", "UMLActivityGraph" }) });

    const MC::UMLStateMachine graph = Get<MC::UMLClass>({ "Logical View", "Order" }).GetBehaviorAt(0);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph.IsKindOf("UMLActivityGraph"));
    std::vector<std::string> lines;
    for (int i = 0; i < graph.GetTransitionCount(); ++i)
        lines.push_back(Line(graph.GetTransitionAt(i)));
    EXPECT_EQ(lines,
        (std::vector<std::string> { "Start -> Pack [] 'begin' effects 0", "Pack -> Ok? [] '' effects 1",
            "Ok? -> Done [paid] '' effects 0" }));

    ASSERT_EQ(graph.GetOwnedDiagramCount(), 1);
    const MC::DiagramView arrows = graph.GetOwnedDiagramAt(0).GetDiagramView();
    EXPECT_EQ(ViewKinds(graph.GetOwnedDiagramAt(0)),
        (std::vector<std::string> { "UMLPseudostateView", "UMLActionStateView", "UMLPseudostateView",
            "UMLFinalStateView", "UMLTransitionView", "UMLTransitionView", "UMLTransitionView" }));
    for (int i = 4; i < 7; ++i)
        EXPECT_TRUE(arrows.GetOwnedViewAt(i).GetModel().IsSameObject(graph.GetTransitionAt(i - 4))) << i;
}

INSTANTIATE_TEST_SUITE_P(Layouts, RoseTransitionTest,
    ::testing::Values("activity_transitions_in_states.mdl", "activity_transitions_in_machine.mdl",
        "activity_transitions_named_and_by_quid.mdl"),
    [](const ::testing::TestParamInfo<const char*>& info) { return LayoutName(info.index); });
