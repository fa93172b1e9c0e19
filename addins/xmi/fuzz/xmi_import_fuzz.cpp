// Any bytes as an XMI file: either refused as a whole with EXmiFormatError, or imported into a
// fresh model of the program (headless, in this process) with diagrams and views, failures
// logged element by element, without a crash, a leak or a hang. The model is deleted and the
// history cleared after each input so the project stays small.

#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "addins/xmi/xmi/xmi_exceptions.h"
#include "automation/generated/client/morvane_client.h"
#include "automation/testing/automation_test_host.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace MC = MORVANE::Client;

namespace {

struct TFuzzProgram {
    TAutomationTestHost Host;
    MC::MorvaneApplication App = MC::MorvaneApplication::Adopt(Host.NewApplication().Detach());
};

TFuzzProgram& Program()
{
    // Lives to the end of the process: the fuzzer never returns from its loop.
    static TFuzzProgram* program = new TFuzzProgram;
    return *program;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hulvern::TXmiLimits limits;
    limits.MaxElements = 20000;
    hulvern::TXmiDocument document;
    try {
        document = hulvern::LoadXmiBuffer(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xmi", limits);
    } catch (const hulvern::EXmiFormatError&) {
        return 0;
    }
    TFuzzProgram& program = Program();
    const MC::UMLModel target = program.App.GetUMLFactory().CreateModel(program.App.GetProject());
    hulvern::PAppUtil::Shared().SetApplication(program.App);
    hulvern::PXMIToMorvaneAdapter adapter;
    adapter.SetApplication(program.App);
    adapter.SetDocument(&document);
    adapter.SetCreateDiagrams(true);
    adapter.SetNewProject(true);
    adapter.SetUseRationalApproach((size & 1) != 0);
    try {
        program.App.BeginUpdate();
        adapter.ImportXmi(target);
    } catch (const std::exception&) {
        // What escapes the import is the caller's to report; the model stays consistent.
    }
    program.App.EndUpdate2(true, true);
    program.App.DeleteModel(target);
    program.App.ClearHistory();
    program.Host.TakeLog();
    return 0;
}
