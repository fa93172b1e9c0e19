#pragma once

#include "diagrams/testing/view_fixture.h"
#include "framework/core/object.h"

#include <filesystem>
#include <string>
#include <vector>

class PDiagram;
class PModel;
class PUMLProjectDocument;
class PView;
class TTextMetrics;

// The demonstration project (data/samples/OnlineShop.mvj) as the diagram tests read it, and
// where their golden drawings of it live. The appcore tests build the project through the
// factory and check that the file is what they build.

// The project document read from the file, its references resolved and its diagram views
// updated from the model, as the editor does before it shows them.
PObjectPtr<PUMLProjectDocument> LoadSampleProject();
// The project's diagrams, depth first in the order the project holds them.
std::vector<PDiagram*> SampleDiagrams(PModel& project);
// The diagram's view, its owned views and every view below them.
std::vector<PView*> ViewsOf(const PDiagram& diagram);
// "StatechartDiagram-Order_states": the diagram's kind and its name, blanks made "_".
std::string GoldenName(const PDiagram& diagram);
// diagrams/tests/data/sample in the source tree.
std::filesystem::path GoldenFolder();
// With MORVANE_UPDATE_GOLDEN set, goldens are written instead of compared.
bool UpdatingGoldens();
// Where a failed comparison leaves what the test drew, made when needed.
std::filesystem::path FailureFolder();

// The sample project read at the start of each test, its pictures' layout measured with the
// metrics given (kept by the test class).
class SampleProjectViewTest : public UMLViewTest {
protected:
    explicit SampleProjectViewTest(const TTextMetrics& metrics)
        : FMetrics(metrics)
    {
    }
    void SetUp() override;
    void TearDown() override;

    PUMLProjectDocument* Document = nullptr;
    std::vector<PDiagram*> Diagrams;

private:
    const TTextMetrics& FMetrics;
};
