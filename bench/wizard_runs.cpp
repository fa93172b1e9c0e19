// Each add-in wizard's run against its engine alone on the same input: reverse engineering in
// C++ (the installed QtCore headers), Java and C# (a generated tree of 1,000 files each, with
// and without overview diagrams), code generation in the three languages (the UML benchmark
// model of 1,000 and of 10,000 classes, under one model so that one base package holds them),
// the XMI import (the XMI benchmark model) and export (the UML benchmark project), and the Rose
// import (the petal benchmark file). Every measure is the only timed operation of a fresh
// process (this program started again), offscreen, in the program without its window (the
// automation test host): the wizard walked through its pages as a user does (untimed), then its
// run (from the click that starts it until it is over) timed; or the engine set up as the
// wizard sets it up, then its run timed. Engine and wizard take turns. Per case the program
// prints wall and processor time (all threads) of both, min / median / max, and the ratio of
// each pair. Goal: the wizard's run at most 1.3 times the engine's.
//
// With MORVANE_SCREENSHOT_DIR set, each wizard's window is saved there as a picture every 0.2 s
// of its run (when it serves its events) and once at the end, for a person to look at.
//
// Usage: wizard_runs [runs per case, default 3] [case...]
// Cases: cpp-reverse java-reverse java-reverse-diagrams csharp-reverse csharp-reverse-diagrams
//        cpp-generation-1000 cpp-generation-10000 (csharp-, java- likewise) xmi-import xmi-export
//        petal-import; cpp-reverse-diagrams on request. Default: all but cpp-reverse-diagrams.

#include "addins/cpp/codegen/code_generator.h"
#include "addins/cpp/reverse/translate/rev_engine.h"
#include "addins/cpp/wizards/code_gen_form.h"
#include "addins/cpp/wizards/rev_engine_form.h"
#include "addins/csharp/codegen/code_generator.h"
#include "addins/csharp/reverse/translate/rev_engine.h"
#include "addins/csharp/wizards/code_gen_form.h"
#include "addins/csharp/wizards/rev_engine_form.h"
#include "addins/java/codegen/code_generator.h"
#include "addins/java/reverse/translate/java_reverse.h"
#include "addins/java/wizards/code_gen_wizard_form.h"
#include "addins/java/wizards/rev_eng_wizard_form.h"
#include "addins/kit/client/update_bracket.h"
#include "addins/kit/testing/fake_message_boxes.h"
#include "addins/petal_import/convert/rose_adapter.h"
#include "addins/petal_import/forms/rose_import_form.h"
#include "addins/petal_import/petal/petal_objects.h"
#include "addins/xmi/convert/app_util.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "addins/xmi/export/xmi_exporter13.h"
#include "addins/xmi/forms/xmi_export_form.h"
#include "addins/xmi/forms/xmi_import_form.h"
#include "addins/xmi/xmi/xmi_document.h"
#include "automation/generated/client/extension_manager.h"
#include "automation/generated/client/project_manager.h"
#include "automation/generated/client/uml_class_diagram.h"
#include "automation/generated/client/uml_factory.h"
#include "automation/generated/client/uml_model.h"
#include "automation/generated/client/uml_namespace.h"
#include "automation/generated/client/uml_project.h"
#include "automation/testing/automation_test_host.h"
#include "bench/petal_bench_file.h"
#include "bench/private_folder.h"
#include "bench/uml_bench_project.h"
#include "bench/xmi_bench_model.h"
#include "framework/declarations/framework_startup.h"
#include "platform/files/file_io.h"
#include "platform/rtl/strings.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_aux_unit.h"
#include "umlmodel/uml_project_document.h"
#include "umlmodel/uml_unit.h"
#include "umlmodel/uml_unit_operations.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace MC = MORVANE::Client;

namespace {

// Processor time the process has used so far, in seconds, summed over its threads, so two busy
// threads can add two seconds per second of wall time. Only the difference of two readings is of
// use. 2 s and 500,000,000 ns give 2.5.
double ProcessSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// What a measuring process answers: its run's times and what the run made (elements or
// files and bytes), which must agree between the engine and the wizard.
struct TMeasure {
    double Wall = 0;
    double Processor = 0;
    // What is counted depends on the case: reverse engineering counts the elements its engine
    // reports as created, code generation and the XMI export count the files written. The two
    // imports leave it at 0.
    long Made = 0;
    long Bytes = 0;
    // Filled by the reverse engineering cases alone, after the time has been taken.
    long Diagrams = 0;
    // A wizard's run: the longest time the window did not serve its events (what a click on
    // Stop waits at worst), and how often it served them.
    double LongestWait = 0;
    // An engine's run leaves this and LongestWait at 0, as it has no window to serve.
    long Passes = 0;
};

// Constructing it starts it: both start readings are member initialisers. Stop changes nothing in
// the timer itself, it only writes the two differences into the measure, so it works on a const
// timer. Construct it as the last thing before the work to be timed.
struct TTimer {
    BenchClock::time_point Start = BenchClock::now();
    double Processor = ProcessSeconds();
    void Stop(TMeasure& measure) const
    {
        // The processor time is read first here and last at the start, so the processor span lies
        // inside the wall span and the cost of counting and storing stays out of it.
        measure.Processor = ProcessSeconds() - Processor;
        measure.Wall = SecondsSince(Start);
    }
};

// ---- inputs --------------------------------------------------------------------------------

constexpr int kTreeFiles = 1000;
// Files go round the packages by index modulo 20, so neighbouring types lie in different packages:
// Type26 in p06, Type27 in p07, and Type47 in p07 again.
constexpr int kTreePackages = 20;

// A tree of Java sources: packages bench.p00 ... of 50 files, each file a class (every tenth an
// interface) with fields, a constructor, methods typed by other classes, a nested class and
// JavaDoc; a class extends an earlier one and implements an interface.
void WriteJavaTree(const fs::path& root)
{
    auto package = [](int i) {
        char text[16];
        std::snprintf(text, sizeof text, "p%02d", i % kTreePackages);
        return std::string(text);
    };
    auto qualified = [&](int i) { return "bench." + package(i) + ".Type" + std::to_string(i); };
    for (int i = 0; i < kTreeFiles; ++i) {
        const std::string name = "Type" + std::to_string(i);
        std::string text = "package bench." + package(i) + ";\n\nimport java.util.List;\n";
        // The type this one refers to. Since 7 and 1000 share no factor, each type is referred to
        // by exactly one other. 6 * i + 3 is odd, so the result is never i itself nor a type of
        // the same package, and the import is always a real one across packages. Type0 refers to
        // Type3, Type200 to Type403 (1403 modulo 1000).
        const int other = (i * 7 + 3) % kTreeFiles;
        text += "import " + qualified(other) + ";\n\n";
        text += "/**\n * The type number " + std::to_string(i) + " of the bench.\n */\n";
        if (i % 10 == 0) {
            text += "public interface " + name + " {\n    int LIMIT = " + std::to_string(i) + ";\n";
            text += "    /** Measures. */\n    int measure(Type" + std::to_string(other)
                + " what, int scale);\n";
            text += "    void reset();\n}\n";
        } else {
            // The class just before, except where that is the interface of the ten: Type11 has no
            // base, Type12 extends Type11, and so on to Type19. This gives chains of nine classes,
            // and a base always has a smaller number, so there is no cycle.
            const int base = i % 10 == 1 ? -1 : i - 1;
            text += "public class " + name;
            if (base >= 0)
                text += " extends " + qualified(base);
            // Integer division rounds down to the interface of the same ten: 37 / 10 * 10 is 30,
            // so Type37 implements Type30. The name is qualified because that interface is in
            // another package and is not imported.
            text += " implements " + qualified(i / 10 * 10) + " {\n";
            text += "    private int count;\n    protected String label = \"x\";\n";
            text += "    private Type" + std::to_string(other) + " partner;\n";
            text += "    private List<Type" + std::to_string(other) + "> partners;\n";
            text += "    public static final int SIZE = " + std::to_string(i) + ";\n\n";
            text += "    public " + name + "(int count) {\n        this.count = count;\n    }\n\n";
            text += "    /** The count. */\n    public int getCount() {\n        return count;\n    }\n\n";
            text += "    public void setLabel(String label) {\n        this.label = label;\n    }\n\n";
            text += "    public int measure(Type" + std::to_string(other)
                + " what, int scale) {\n        return scale;\n    }\n\n";
            text += "    public void reset() {\n        count = 0;\n    }\n\n";
            text += "    protected Type" + std::to_string(other) + " partner(Type" + std::to_string(other)
                + " a, int b) {\n        return a;\n    }\n\n";
            text += "    private static class Part {\n        int size;\n    }\n}\n";
        }
        // The folders follow the package, as Java expects: Type27 is written to
        // bench/p07/Type27.java. Creating a folder that exists already is no error, so this can be
        // done for each file.
        const fs::path file = root / "bench" / package(i) / (name + ".java");
        fs::create_directories(file.parent_path());
        WriteFileAtomic(file, text);
    }
}

// The same shape in C#: namespaces Bench.N00 ... with properties, events and XML documentation.
void WriteCSharpTree(const fs::path& root)
{
    auto space = [](int i) {
        char text[16];
        std::snprintf(text, sizeof text, "N%02d", i % kTreePackages);
        return std::string(text);
    };
    for (int i = 0; i < kTreeFiles; ++i) {
        const std::string name = "Type" + std::to_string(i);
        const int other = (i * 7 + 3) % kTreeFiles;
        // Written with its namespace wherever it is used, so the source needs no using line for
        // the other namespace. The number is chosen by the same formula as in the Java tree, which
        // keeps the two trees alike.
        const std::string otherName = "Bench." + space(other) + ".Type" + std::to_string(other);
        std::string text = "using System;\nusing System.Collections.Generic;\n\nnamespace Bench." + space(i)
            + "\n{\n    /// <summary>The type number " + std::to_string(i) + " of the bench.</summary>\n";
        if (i % 10 == 0) {
            text += "    public interface " + name + "\n    {\n        int Measure(" + otherName
                + " what, int scale);\n        void Reset();\n    }\n}\n";
        } else {
            // The same chains as in the Java tree. A C# base list must name the class before the
            // interfaces, hence the base goes first; Type11, which has none, starts its list with
            // the interface Type10.
            const int base = i % 10 == 1 ? -1 : i - 1;
            text += "    public class " + name + " : ";
            if (base >= 0)
                text += "Bench." + space(base) + ".Type" + std::to_string(base) + ", ";
            text += "Bench." + space(i / 10 * 10) + ".Type" + std::to_string(i / 10 * 10) + "\n    {\n";
            text += "        private int count;\n        protected string label = \"x\";\n";
            text += "        private " + otherName + " partner;\n";
            text += "        private List<" + otherName + "> partners;\n";
            text += "        public const int Size = " + std::to_string(i) + ";\n\n";
            text += "        public " + name
                + "(int count)\n        {\n            this.count = count;\n        }\n\n";
            text += "        /// <summary>The count.</summary>\n        public int Count\n        {\n"
                    "            get { return count; }\n            set { count = value; }\n        }\n\n";
            text += "        public event EventHandler Changed;\n\n";
            text += "        public int Measure(" + otherName + " what, int scale)\n        {\n"
                + "            return scale;\n        }\n\n";
            text += "        public void Reset()\n        {\n            count = 0;\n        }\n\n";
            text += "        protected " + otherName + " Partner(" + otherName + " a, int b)\n        {\n"
                + "            return a;\n        }\n    }\n}\n";
        }
        // One folder per namespace directly below the root, without a level for Bench: Type27 is
        // written to N07/Type27.cs.
        const fs::path file = root / space(i) / (name + ".cs");
        fs::create_directories(file.parent_path());
        WriteFileAtomic(file, text);
    }
}

// The UML benchmark project with its packages under one model "Bench" (a code-generation
// wizard generates what one base package holds), saved in `folder`; in a child process, as the
// document layer is this process's only once.
void WriteGenerationProject(const fs::path& folder, int classCount)
{
    // Text still buffered at the fork would be in both processes, and the child's own flush below
    // would print it a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The framework is started in the child alone. The parent stays without it and can fork
        // again for a project of another size.
        InitializeFramework();
        InitializeUMLModel();
        InitializeUMLAux();
        PUMLProjectDocument* document = NewBenchProjectDocument(folder);
        auto* project = static_cast<PUMLProject*>(document->GetDocumentElement());
        auto* model = MakeBench<PUMLModel>("UMLModel", "Bench");
        project->AddOwnedElement(model);
        std::vector<PUMLPackage*> packages;
        for (int u = 0; u < BenchUnits; ++u) {
            packages.push_back(MakeBench<PUMLPackage>("UMLPackage", "Package" + std::to_string(u)));
            model->AddOwnedElement(packages.back());
        }
        std::vector<PUMLClass*> classes;
        for (int i = 0; i < classCount; ++i) {
            auto* made = MakeBench<PUMLClass>("UMLClass", "Class" + std::to_string(i));
            // Classes are dealt out in turn, class i to package i modulo BenchUnits, so the
            // packages differ by one class at most. The same class is kept in one flat list too,
            // as the members and relations are filled in over all classes at once.
            packages[static_cast<size_t>(i % BenchUnits)]->AddOwnedElement(made);
            classes.push_back(made);
        }
        FillBenchClasses(classes);
        fs::create_directories(folder / "Units");
        // Each package gets a unit file of its own, named after it, before the documents are saved
        // together. The folder for them is created first.
        for (PUMLPackage* package : packages)
            SeparateUnit(package, (folder / "Units" / (package->GetName() + ".mvu")).string());
        SaveAllDocuments(*document);
        std::fflush(nullptr);
        // Ends the child without running destructors or exit handlers, which belong to the
        // parent's state copied by the fork. It does not flush streams either, hence the flush
        // before it.
        std::_Exit(0);
    }
    int status = 0;
    // The order of the tests counts: a failed fork gives -1, and waitpid with -1 would wait for
    // some other child. Only a normal exit with code 0 passes, as the later cases would otherwise
    // measure a project that is half written. A failure ends the whole benchmark.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the generation project could not be written\n");
        std::exit(1);
    }
}

// ---- the measuring process -----------------------------------------------------------------

struct TChild {
    // The case name as given in the usage. It selects the branch in FreshProcess and begins the
    // names of the pictures.
    std::string Case;
    bool Wizard = false;
    // A folder of sources for reverse engineering, a single file for the other cases.
    fs::path Input;
    // Used by code generation and the XMI export only. The driver removes it before and after each
    // measure, so what is found there was made by this run.
    fs::path Output;
};

// Gives the host the profiles and the approach that the cases need, by writing registry files into
// the host's own registry folder. The two Load calls must stay last: they read what has been
// written here. For Cpp the file is profile-Cpp.reg and names Cpp.xml in the profiles folder of
// the source tree.
void RegisterData(const TAutomationTestHost& host)
{
    const fs::path data = fs::path(MORVANE_SOURCE_DIR) / "data";
    const fs::path dropIns = host.GetRegistryDir() / "machine.d";
    fs::create_directories(dropIns);
    for (const char* name : { "UMLStandard", "Cpp", "CSharp", "Java" })
        WriteFileAtomic(dropIns / (std::string("profile-") + name + ".reg"),
            std::string("MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE "
                        "SOFTWARE\\MORVANE\\Profiles\\")
                + name + "]\n\"Path\"=\"" + (data / "profiles").string() + "\"\n\"FileName\"=\"" + name
                + ".xml\"\n");
    // The registry file is kept as a template; its placeholder is replaced with the data folder of
    // the source tree, so nothing has to be installed.
    WriteFileAtomic(dropIns / "approach-rational.reg",
        ReplaceAll(ReadFileBytes(data / "registry" / "approach-rational.reg.in"), "@MORVANE_PROGRAM_DIR@",
            data.string()));
    host.LoadProfiles();
    host.LoadApproaches();
}

// The files below root with exactly this extension, sorted because a folder is listed in no fixed
// order. Engine and wizard run in separate processes and must get the same files in the same
// order, or their work would not be comparable. Headers without an extension are left out when
// ".h" is asked for.
std::vector<std::string> SourceFiles(const fs::path& root, const std::string& extension)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Adds the files below root and their sizes to the measure without clearing it first. A folder
// that does not exist counts as empty. Call it after the timer has stopped, as walking a large
// tree takes time of its own.
void CountTree(const fs::path& root, TMeasure& measure)
{
    if (!fs::exists(root))
        return;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            ++measure.Made;
            measure.Bytes += static_cast<long>(entry.file_size());
        }
}

// Pictures of a window during its run and at its end, when asked for (MORVANE_SCREENSHOT_DIR).
class TRunPictures {
public:
    // Without the environment variable FFolder stays empty and the timer is never started, so an
    // ordinary run pays nothing for this class; the destructor looks at FFolder for the same
    // reason. With it, saving the pictures falls into the measured time, so such a run is for
    // looking at and not for its numbers.
    TRunPictures(QWidget& window, std::string name)
        : FWindow(window)
        , FName(std::move(name))
    {
        const char* folder = std::getenv("MORVANE_SCREENSHOT_DIR");
        if (!folder)
            return;
        FFolder = folder;
        FTimer.setInterval(200);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Take(); });
        FTimer.start();
    }
    ~TRunPictures()
    {
        if (FFolder.empty())
            return;
        FTimer.stop();
        // Serves what is still waiting, so that the last picture shows the window as the run left
        // it and not an earlier state.
        QApplication::processEvents();
        // A fixed number for the last picture, so that the end of a run is found at once, as in
        // xmi-export-99.png, whatever number the timer had reached.
        FNumber = 99;
        Take();
    }

private:
    // Draws the window into a picture and saves it under the next number, starting from 0. The
    // timer can call this only when the run serves its events, so a run that blocks for a second
    // leaves a gap in the pictures.
    void Take()
    {
        FWindow.grab().save(QString::fromStdString(
            (fs::path(FFolder) / (FName + "-" + std::to_string(FNumber++) + ".png")).string()));
    }

    QWidget& FWindow;
    std::string FName;
    std::string FFolder;
    QTimer FTimer;
    int FNumber = 0;
};

// The passes of the event loop during a run (a zero timer fires once in each), and the longest
// time between two of them, the run's start and end counted as passes.
class TEventWaits {
public:
    TEventWaits()
    {
        FTimer.setInterval(0);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            ++Passes;
            Passed();
        });
        FTimer.start();
    }
    // Closes the last gap, from the last pass to the end of the run. It enters Longest but is not
    // added to Passes. With passes at 0.1 s and 0.4 s and the end at 0.5 s, Longest is 0.3 and
    // Passes is 2; a run that never serves its events has its whole length as Longest and 0
    // passes.
    void Stop()
    {
        FTimer.stop();
        Passed();
    }

    double Longest = 0;
    long Passes = 0;

private:
    // Measures the gap since the last call and starts the next one. FLast is set when the object
    // is built, so the first gap begins there.
    void Passed()
    {
        const BenchClock::time_point now = BenchClock::now();
        Longest = std::max(Longest, std::chrono::duration<double>(now - FLast).count());
        FLast = now;
    }

    QTimer FTimer;
    BenchClock::time_point FLast = BenchClock::now();
};

// The run of a wizard or dialog: from the action that starts it until it is over, pictured
// when asked for.
template <class Action>
void TimeRun(QWidget& window, const std::string& name, TMeasure& measure, Action start)
{
    // The order of these three matters. The pictures and the event counter are set up before the
    // timer starts and the timer is stopped first, so their own set-up and the last picture, taken
    // in the destructor, are not in the measured time.
    const TRunPictures pictures(window, name);
    TEventWaits waits;
    const TTimer timer;
    // The action must return only when the run is over, since the time is taken right after it.
    // The wizards and dialogs serve their events from within this call.
    start();
    timer.Stop(measure);
    waits.Stop();
    measure.LongestWait = waits.Longest;
    measure.Passes = waits.Passes;
}

// Shows a wizard and lets it settle, as a user meets it.
void ShowSettled(QWidget& window)
{
    window.show();
    // Serving events can post new ones, such as a layout followed by a paint, so one round is not
    // enough. This is done before the timer starts, so that the first showing of the window is not
    // counted as part of the run.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// The fake boxes only record what a wizard would have shown, so a failed run would otherwise end
// like a good one and give a short, wrong time. The first error is printed and the process ends
// with code 1, which Measure takes as a failure. Boxes of other kinds are ignored. Call it after
// the run.
void CheckNoErrorBox(const TFakeMessageBoxes& boxes)
{
    for (const auto& [kind, text] : boxes.Shown)
        if (kind == kit::TMessageKind::Error) {
            std::fprintf(stderr, "the run failed: %s\n", text.c_str());
            std::_Exit(1);
        }
}

// Engine options of the reverse engineering, and the option values the wizards read.
struct TReverseOptions {
    // Switched on by a case name ending in "-diagrams".
    bool Diagrams = false;
    std::string DiagramName = "Overview of %s";
};

// Answers the yes-or-no options the C++ and C# wizards read, in place of the user's settings. Keys
// that are not listed answer true, the listed ones false, and the overview follows the case. The
// answers must agree with what the engine half of each case sets: OMIT_INITIAL_VALUE is false here
// as SetOmitInitialValue(false) is there.
bool ReverseFlag(std::string_view key, const TReverseOptions& options)
{
    if (key == "CREATE_OVERVIEW")
        return options.Diagrams;
    return key != "FIELD_AS_ASSOC" && key != "OMIT_INITIAL_VALUE" && key != "SUPRESS_ATTR"
        && key != "SUPRESS_OPER" && key != "HIDE_OPER_SIGNATURE" && key != "INHERITANCE_ONLY";
}

// Leaves the wizard on its option page, so that the caller's next call of Next starts the run. A
// template, as the three wizards are separate classes which offer the same few methods. The page
// index is checked because a page that refuses to be left would make the timed click do something
// other than the run.
template <class Wizard>
void WalkReverseWizard(Wizard& wizard, const std::vector<std::string>& files, const MC::UMLPackage& target)
{
    ShowSettled(wizard);
    for (const std::string& file : files)
        wizard.AddSourceFile(file);
    wizard.Next();
    wizard.GetPackageFrame()->SelectElement(target);
    wizard.Next();
    if (wizard.GetActivePageIndex() != 2) {
        std::fprintf(stderr, "the wizard did not reach its option page\n");
        std::_Exit(1);
    }
}

// The diagrams below a namespace, counted after the run.
long CountDiagrams(const MC::UMLNamespace& owner)
{
    // The namespace's own diagrams, then those of the packages in it, to any depth. Diagrams owned
    // by other elements, such as classes, are not counted; as engine and wizard are counted alike,
    // the comparison holds.
    long count = owner.GetOwnedDiagramCount();
    for (const MC::UMLModelElement& element : owner.OwnedElements())
        if (element.IsKindOf("UMLPackage"))
            count += CountDiagrams(element.As<MC::UMLNamespace>());
    return count;
}

// A new package in the project for the results, made before the timer starts. Everything found
// below it afterwards comes from the run, which is what CountDiagrams relies on.
MC::UMLPackage ReverseTarget(const MC::MorvaneApplication& app)
{
    const MC::UMLPackage target = app.GetUMLFactory().CreatePackage(app.GetProject());
    target.SetName("Reversed");
    return target;
}

void CppReverse(
    const TChild& child, const MC::MorvaneApplication& app, const TReverseOptions& options, TMeasure& measure)
{
    app.GetExtensionManager().IncludeProfile("Cpp");
    const MC::UMLPackage target = ReverseTarget(app);
    const std::vector<std::string> files = SourceFiles(child.Input, ".h");
    // Shared by both halves, so that an element is counted by the same rule whether the engine
    // runs alone or in the wizard.
    auto count = [&measure](kestrum::PRevEngine&, const MC::ExtensibleModel&) { ++measure.Made; };
    if (!child.Wizard) {
        kestrum::PRevEngine engine;
        // Diagrams that the run makes are not opened at its end. The wizard half sets the same
        // empty function, so that neither side is charged for showing one.
        engine.OpenDiagram = [](const MC::UMLClassDiagram&) {};
        engine.OnElementCreated = count;
        // Started before the options and files are handed over, so these calls are part of the
        // engine's time. Listing the files and creating the target package are not.
        const TTimer timer;
        engine.SetApplication(app);
        for (const std::string& file : files)
            engine.AddFile(file);
        engine.SetTargetPackage(target);
        engine.SetCreatePublicMember(true);
        engine.SetCreateProtectedMember(true);
        engine.SetCreatePrivateMember(true);
        engine.SetOmitInitialValue(false);
        engine.SetFieldAsAssociation(false);
        engine.CreateOverview = options.Diagrams;
        engine.SetDiagramName(options.DiagramName);
        engine.Execute();
        timer.Stop(measure);
        measure.Diagrams = CountDiagrams(target);
        return;
    }
    TFakeMessageBoxes boxes;
    kestrum::TRevEngineForm wizard;
    wizard.SetApplication(app);
    wizard.SetMessageBoxes(&boxes);
    // The three functions answer flags, numbers and texts. The text function returns the diagram
    // name whatever the key.
    wizard.SetOptionSource({ [&](std::string_view key) { return ReverseFlag(key, options); }, nullptr,
        [&](std::string_view) { return options.DiagramName; } });
    wizard.GetEngine().OpenDiagram = [](const MC::UMLClassDiagram&) {};
    // The wizard's own handler is copied before it is replaced and is called from the new one. Its
    // progress display is part of what is measured, so it must go on working; without the copy the
    // new handler would have nothing to pass the element on to.
    const auto shown = wizard.GetEngine().OnElementCreated;
    wizard.GetEngine().OnElementCreated
        = [&](kestrum::PRevEngine& sender, const MC::ExtensibleModel& element) {
              count(sender, element);
              shown(sender, element);
          };
    wizard.Prepare();
    WalkReverseWizard(wizard, files, target);
    // From the option page this click starts the run. The diagrams are counted only after it, and
    // after the check for errors.
    TimeRun(wizard, child.Case, measure, [&] { wizard.Next(); });
    CheckNoErrorBox(boxes);
    measure.Diagrams = CountDiagrams(target);
}

void JavaReverse(
    const TChild& child, const MC::MorvaneApplication& app, const TReverseOptions& options, TMeasure& measure)
{
    app.GetExtensionManager().IncludeProfile("Java");
    const MC::UMLPackage target = ReverseTarget(app);
    const std::vector<std::string> files = SourceFiles(child.Input, ".java");
    if (!child.Wizard) {
        // This engine takes the application when it is built, so that step is outside the measured
        // time; the options and files set below are inside it.
        wendrel::PJavaReverse engine(app);
        engine.SetOpenDiagram([](const MC::UMLClassDiagram&) {});
        engine.OnElementCreated = [&](const MC::UMLModelElement&) { ++measure.Made; };
        const TTimer timer;
        engine.SetCreatePublicMember(true);
        engine.SetCreatePackageMember(true);
        engine.SetCreateProtectedMember(true);
        engine.SetCreatePrivateMember(true);
        engine.SetOmitInitialValue(false);
        engine.SetReverseJavaDoc(true);
        engine.SetFieldAsAssociation(false);
        engine.SetDiagramName(options.DiagramName);
        engine.SetSuppressAttributes(false);
        engine.SetSuppressOperations(false);
        // The opposite sense of the wizard's check box, which hides the signature: true here
        // matches the unchecked box there.
        engine.SetShowOperationSignature(true);
        engine.SetInheritanceOnly(false);
        engine.SetCreateOverview(options.Diagrams);
        for (const std::string& file : files)
            engine.AddFile(file);
        engine.SetTargetPackage(target);
        engine.Execute();
        timer.Stop(measure);
        measure.Diagrams = CountDiagrams(target);
        return;
    }
    TFakeMessageBoxes boxes;
    wendrel::TRevEngWizardForm wizard;
    wizard.SetMessageBoxes(&boxes);
    wizard.SetApplication(app);
    wizard.Prepare();
    // The option store is the window's: the controls are set as a user sets them.
    for (QCheckBox* box : { wizard.GetPublicMemberCheckBox(), wizard.GetPackageMemberCheckBox(),
             wizard.GetProtectedMemberCheckBox(), wizard.GetPrivateMemberCheckBox(),
             wizard.GetReverseJavaDocCheckBox() })
        box->setChecked(true);
    // Set after Prepare, so these are the values the run meets whatever Prepare has put into the
    // controls. Each must match a setter of the engine half; a difference would make the two runs
    // do different work.
    for (QCheckBox* box : { wizard.GetOmitInitialValueCheckBox(), wizard.GetSuppressAttrCheckBox(),
             wizard.GetSuppressOperCheckBox(), wizard.GetHideOperationSignatureCheckBox(),
             wizard.GetOnlyInheritanceCheckBox() })
        box->setChecked(false);
    wizard.GetFieldAsAttrRadioButton()->setChecked(true);
    wizard.GetOverviewCheckBox()->setChecked(options.Diagrams);
    wizard.GetDiagramNameEdit()->setText(QString::fromStdString(options.DiagramName));
    wizard.GetReverse()->SetOpenDiagram([](const MC::UMLClassDiagram&) {});
    // Copied first and called from the new handler, as in the C++ case, so that the wizard's
    // progress display stays in the measured run.
    const auto shown = wizard.GetReverse()->OnElementCreated;
    wizard.GetReverse()->OnElementCreated = [&](const MC::UMLModelElement& element) {
        ++measure.Made;
        shown(element);
    };
    WalkReverseWizard(wizard, files, target);
    TimeRun(wizard, child.Case, measure, [&] { wizard.Next(); });
    CheckNoErrorBox(boxes);
    measure.Diagrams = CountDiagrams(target);
}

void CSharpReverse(
    const TChild& child, const MC::MorvaneApplication& app, const TReverseOptions& options, TMeasure& measure)
{
    app.GetExtensionManager().IncludeProfile("CSharp");
    const MC::UMLPackage target = ReverseTarget(app);
    const std::vector<std::string> files = SourceFiles(child.Input, ".cs");
    // This engine reports progress for other steps too; only calls with created set count as an
    // element.
    auto count = [&measure](const std::string&, int, bool created, int) {
        if (created)
            ++measure.Made;
    };
    if (!child.Wizard) {
        dellaq::PRevEngine engine;
        engine.OpenDiagram = [](const MC::UMLClassDiagram&) {};
        engine.OnElementProgress = count;
        const TTimer timer;
        // Only the overview options are set here, the others stay at the engine's defaults. The
        // wizard gets its values from ReverseFlag, so a change there must be checked against those
        // defaults.
        engine.Application = app;
        engine.SourceFiles = files;
        engine.TargetPackage = target;
        engine.Options.CreateOverview = options.Diagrams;
        engine.Options.DiagramName = options.DiagramName;
        engine.Execute();
        timer.Stop(measure);
        measure.Diagrams = CountDiagrams(target);
        return;
    }
    TFakeMessageBoxes boxes;
    dellaq::TRevEngineForm wizard;
    wizard.SetApplication(app);
    wizard.SetMessageBoxes(&boxes);
    wizard.SetOptionReader([&](std::string_view key) { return ReverseFlag(key, options); },
        [&](std::string_view) { return options.DiagramName; });
    wizard.GetEngine().OpenDiagram = [](const MC::UMLClassDiagram&) {};
    const auto shown = wizard.GetEngine().OnElementProgress;
    // Counts and then passes all four values on to the wizard's own handler, including the calls
    // that are not counted, so its progress display sees what it would without the benchmark.
    wizard.GetEngine().OnElementProgress = [&](const std::string& name, int step, bool created, int total) {
        count(name, step, created, total);
        shown(name, step, created, total);
    };
    wizard.Prepare();
    WalkReverseWizard(wizard, files, target);
    TimeRun(wizard, child.Case, measure, [&] { wizard.Next(); });
    CheckNoErrorBox(boxes);
    measure.Diagrams = CountDiagrams(target);
}

// The classes of the model "Bench", package by package, as the element page lists them.
std::vector<MC::UMLModelElement> BenchClasses(const MC::UMLPackage& model)
{
    // Looks exactly two levels down, which is how WriteGenerationProject builds the model:
    // packages in "Bench", classes in the packages. The engine gets its elements from this list
    // while the wizard takes them from its element page, so both must come to the same classes in
    // the same order.
    std::vector<MC::UMLModelElement> classes;
    for (const MC::UMLModelElement& package : model.OwnedElements())
        for (const MC::UMLModelElement& element : package.As<MC::UMLNamespace>().OwnedElements())
            if (element.GetClassName() == "UMLClass")
                classes.push_back(element);
    return classes;
}

// Fixed answers for the options the C++ wizard reads, so that the settings of the machine play no
// part. They must describe the same output as the TCppCodeGenOptions in Generation. The comparison
// std::less<> lets a string_view be looked up without making a string of it.
const std::map<std::string, std::string, std::less<>> kCppTexts { { "HEADER_FILE_EXT", ".h" },
    { "BODY_FILE_EXT", ".cpp" }, { "HEADER_SUB_DIRECTORY", "" }, { "BODY_SUB_DIRECTORY", "" },
    { "HEADER_COMMENT", "// @f" }, { "DEFAULT_HEADER_INCLUDE", "" }, { "DEFAULT_BODY_INCLUDE", "" } };
const std::map<std::string, int, std::less<>> kCppNumbers { { "FILE_NAME_FORMAT", 0 }, { "MEMBER_ORDER", 0 },
    { "SPACE_MAGNITUDE", 4 } };
// USE_SPACE true together with SPACE_MAGNITUDE 4 is what UseTabs false and IndentWidth 4 say on
// the engine's side.
const std::map<std::string, bool, std::less<>> kCppFlags { { "PACKAGE_AS_NAMESPACE", true },
    { "NAMESPACE_AS_SUB_DIRECTORY", false }, { "MS_SPECIFIC", false }, { "MANAGED_CPP", false },
    { "USE_SPACE", true }, { "BRACE_PUT_NEWLINE", false } };

// The counterpart of TCSharpCodeGenOptions in the engine half: CREATE_FILE_MEMBER stands against
// OneFilePerElement, SPACE_INSTEAD_TAB against UseSpaces. The indent and the header comment are
// answered where the form is made.
const std::map<std::string, bool, std::less<>> kCSharpFlags { { "CREATE_FILE_MEMBER", true },
    { "CREATE_EMPTY_ASSOC_END", false }, { "CREATE_CSHARP_DOC", true }, { "CREATE_CSHARP_DOC_EMPTY", false },
    { "SPACE_INSTEAD_TAB", true }, { "BRACE_PUT_NEWLINE", false }, { "CREATE_WITH_NO_PROFILE", false } };

// Returns a copy of the value. A key that is not in the table ends the process instead of giving
// some default: if a wizard begins to read another option, the benchmark must be told what the
// engine is to use for it.
template <class Map> auto Value(const Map& map, std::string_view key)
{
    const auto found = map.find(key);
    if (found == map.end()) {
        std::fprintf(stderr, "no option %.*s\n", static_cast<int>(key.size()), key.data());
        std::_Exit(1);
    }
    return found->second;
}

// Through the base package, element and folder pages to the option page.
void WalkGenerationWizard(kit::TCodeGenWizard& wizard, const MC::UMLPackage& model, const fs::path& target)
{
    // The second Next leaves the element page as it stands, so the wizard generates what that page
    // has chosen by itself. The package must be selected before the first Next and the folder
    // before the third. Index 3 is the option page, from which the next click starts the run.
    ShowSettled(wizard);
    wizard.GetRootFrame()->SelectElement(model);
    wizard.Next();
    wizard.Next();
    wizard.SelectTargetFolder(QString::fromStdString(target.string()));
    wizard.Next();
    if (wizard.GetActivePageIndex() != 3) {
        std::fprintf(stderr, "the wizard did not reach its option page\n");
        std::_Exit(1);
    }
}

void Generation(const TChild& child, TAutomationTestHost& host, const MC::MorvaneApplication& app,
    const std::string& language, TMeasure& measure)
{
    // Opening the project is not timed on either side. The model is looked up by the name that
    // WriteGenerationProject gave it.
    host.OpenProject(child.Input);
    const MC::UMLPackage model = app.GetProject().FindByName("Bench").As<MC::UMLPackage>();
    const fs::path target = child.Output;
    fs::create_directories(target);
    if (language == "cpp")
        app.GetExtensionManager().IncludeProfile("Cpp");
    else if (language == "csharp")
        app.GetExtensionManager().IncludeProfile("CSharp");
    TFakeMessageBoxes boxes;
    // Depending on the child's role either the wizard or engineRun is filled in, never both. The
    // code after the language branches is shared and uses the one that is set.
    std::unique_ptr<kit::TCodeGenWizard> wizard;
    std::function<void()> engineRun;
    if (language == "cpp") {
        if (child.Wizard) {
            auto form = std::make_unique<kestrum::TCodeGenForm>();
            form->SetOptionSource({ [](std::string_view key) { return Value(kCppFlags, key); },
                [](std::string_view key) { return Value(kCppNumbers, key); },
                [](std::string_view key) { return Value(kCppTexts, key); } });
            wizard = std::move(form);
        } else {
            // Shared ownership, because the function kept in engineRun must hold the generator
            // beyond this block and std::function needs a callable that can be copied.
            auto generator = std::make_shared<kestrum::PCodeGenerator>();
            kestrum::TCppCodeGenOptions options;
            options.PackageAsNamespace = true;
            options.UseTabs = false;
            options.IndentWidth = 4;
            options.HeaderComment = "// @f";
            generator->SetOptions(options);
            generator->SetApplication(app);
            generator->SetRootPackage(model);
            generator->SetTargetDirectory(target.string());
            for (const MC::UMLModelElement& element : BenchClasses(model))
                generator->AddElement(element);
            engineRun = [generator] { generator->Generate(); };
        }
    } else if (language == "csharp") {
        if (child.Wizard) {
            auto form = std::make_unique<dellaq::TCodeGenForm>();
            // Any number asked for is answered with 4 and any text with the header comment, so
            // only the flags have a table.
            form->SetOptionSource({ [](std::string_view key) { return Value(kCSharpFlags, key); },
                [](std::string_view) { return 4; }, [](std::string_view) { return std::string("// @f"); } });
            wizard = std::move(form);
        } else {
            auto generator = std::make_shared<dellaq::PCodeGenerator>();
            generator->SetApplication(app);
            generator->SetRootPackage(model);
            for (const MC::UMLModelElement& element : BenchClasses(model))
                generator->AddElement(element);
            generator->SetTargetDirectory(target.string());
            // Here the options are set inside the timed function, unlike the C++ and Java
            // branches, which set theirs before it.
            engineRun = [generator] {
                dellaq::TCSharpCodeGenOptions options;
                options.OneFilePerElement = true;
                options.CreateCSharpDoc = true;
                options.UseSpaces = true;
                options.IndentWidth = 4;
                options.HeaderComment = "// @f";
                generator->SetOptions(options);
                generator->Generate();
            };
        }
    } else {
        if (child.Wizard) {
            auto form = std::make_unique<wendrel::TCodeGenWizardForm>();
            form->SetApplication(app);
            wizard = std::move(form);
        } else {
            auto generator = std::make_shared<wendrel::PCodeGenerator>();
            generator->SetApplication(app);
            generator->SetRootPackage(model);
            for (const MC::UMLModelElement& element : BenchClasses(model))
                generator->AddElement(element);
            generator->SetCreateUnnamedAssociationEnds(false);
            generator->SetCreateJavaDoc(true);
            generator->SetCreateEmptyJavaDoc(false);
            generator->SetBraceOnNewLine(false);
            generator->SetUseTabs(false);
            generator->SetIndentWidth(4);
            // The text brings its own line end, whereas the wizard half puts the bare line into
            // its memo. Should the files come to differ, the byte counts of the two runs would
            // show it.
            generator->SetHeaderComment("// @f\r\n");
            generator->SetTargetDirectory(target.string());
            engineRun = [generator] { generator->Generate(); };
        }
    }
    if (!child.Wizard) {
        const TTimer timer;
        engineRun();
        timer.Stop(measure);
        // Counted after the time has been taken, so reading the tree back is not charged to the
        // engine.
        CountTree(target, measure);
        return;
    }
    wizard->SetApplication(app);
    wizard->SetMessageBoxes(&boxes);
    wizard->Prepare();
    WalkGenerationWizard(*wizard, model, target);
    // Null for the C++ and C# forms, which have read their options from the source given to them.
    // The Java form has no such source here, so its controls are set on the option page, just
    // before the run, to match the setters of its engine half.
    if (auto* java = dynamic_cast<wendrel::TCodeGenWizardForm*>(wizard.get())) {
        // The option store is the window's: the controls are set as a user sets them.
        java->GetAssocEndCheckBox()->setChecked(false);
        java->GetGenJavaDocCheckBox()->setChecked(true);
        java->GetGenEmptyJavaDocCheckBox()->setChecked(false);
        java->GetBraceAtNewLineCheckBox()->setChecked(false);
        java->GetUseSpaceCheckBox()->setChecked(true);
        java->GetSpaceMagEditSpin()->setValue(4);
        java->GetHeaderCommentMemo()->setPlainText(QStringLiteral("// @f"));
    }
    TimeRun(*wizard, child.Case, measure, [&] { wizard->Next(); });
    CheckNoErrorBox(boxes);
    CountTree(target, measure);
}

void XmiImport(const TChild& child, const MC::MorvaneApplication& app, TMeasure& measure)
{
    if (!child.Wizard) {
        // Reading and parsing the file happen before the timer starts, so the engine's time is
        // that of the conversion, with the new project it goes into.
        const hulvern::TXmiDocument document = hulvern::LoadXmiDocument(child.Input);
        hulvern::PAppUtil::Shared().SetApplication(app);
        const TTimer timer;
        const MC::ProjectManager projects = app.GetProjectManager();
        // Part of the timed run because the dialog, with its new-project box checked, has this to
        // do as well.
        projects.CloseProject();
        projects.NewProject();
        const MC::UMLModel model = app.GetUMLFactory().CreateModel(projects.GetProject());
        model.SetName("Model");
        hulvern::PXMIToMorvaneAdapter adapter;
        adapter.SetApplication(app);
        adapter.SetDocument(&document);
        adapter.SetCreateDiagrams(true);
        adapter.SetNewProject(true);
        {
            // The import runs inside one update bracket, and it is closed before the timer stops,
            // so work held back until the end of the updates is counted as well.
            kit::TUpdateBracket bracket(app);
            adapter.ImportXmi(model);
            bracket.Close();
        }
        timer.Stop(measure);
        // The shared object outlives this function, so the application is taken out of it again
        // before the host is torn down.
        hulvern::PAppUtil::Shared().SetApplication({});
        return;
    }
    TFakeMessageBoxes boxes;
    hulvern::TXMIImportForm form;
    form.SetApplication(app);
    form.SetMessageBoxes(&boxes);
    ShowSettled(form);
    // The dialog's controls are reached by their object names. findChild gives null for a name
    // that does not exist, so renaming a control in the dialog must be followed here.
    form.findChild<QLineEdit*>(QStringLiteral("FileLocationEdit"))
        ->setText(QString::fromStdString(child.Input));
    form.findChild<QCheckBox*>(QStringLiteral("NewProjectCheck"))->setChecked(true);
    QPushButton* execute = form.findChild<QPushButton*>(QStringLiteral("ExecuteButton"));
    // A click on a disabled button does nothing, so without this test a refused file would be
    // measured as a very fast import.
    if (!execute->isEnabled()) {
        std::fprintf(stderr, "the import dialog refused the file\n");
        std::_Exit(1);
    }
    TimeRun(form, child.Case, measure, [&] { execute->click(); });
    CheckNoErrorBox(boxes);
}

void XmiExport(
    const TChild& child, TAutomationTestHost& host, const MC::MorvaneApplication& app, TMeasure& measure)
{
    host.OpenProject(child.Input);
    const fs::path file = child.Output / "export.xml";
    fs::create_directories(child.Output);
    if (!child.Wizard) {
        // The dialog's defaults.
        hulvern::PXMIExporter13 writer;
        // These must stay equal to what the dialog is set to after Prepare, since the wizard half
        // changes nothing but the file name.
        writer.App = app;
        writer.RoseExtended = true;
        writer.ExportViews = true;
        writer.WithUuid = false;
        writer.WithTimestamp = true;
        const TTimer timer;
        writer.ExportToFile(file);
        timer.Stop(measure);
    } else {
        TFakeMessageBoxes boxes;
        hulvern::TXMIExportForm form;
        form.SetApplication(app);
        form.SetMessageBoxes(&boxes);
        form.Prepare();
        ShowSettled(form);
        form.findChild<QLineEdit*>(QStringLiteral("FileNameEdit"))->setText(QString::fromStdString(file));
        TimeRun(form, child.Case, measure,
            [&] { form.findChild<QPushButton*>(QStringLiteral("ExecuteButton"))->click(); });
        CheckNoErrorBox(boxes);
    }
    // For both halves, as the output folder is this run's own. Only the number of files and their
    // size are compared, so texts that differ at equal length, such as two timestamps, still
    // agree.
    CountTree(child.Output, measure);
}

void PetalImport(const TChild& child, const MC::MorvaneApplication& app, TMeasure& measure)
{
    if (!child.Wizard) {
        // Unlike in the XMI import, the new project and the loading of the file are both inside
        // the measured time.
        const TTimer timer;
        const MC::ProjectManager projects = app.GetProjectManager();
        projects.CloseProject();
        projects.NewProjectByApproach("Rational");
        ilvaset::RPetalDocument document;
        ilvaset::RoseMorvaneAdapter adapter(app);
        adapter.SetInstanceToRole(true);
        adapter.SetMakeDiagramView(true);
        adapter.SetAddToAttachment(true);
        // Opened before the file is loaded and closed before the timer stops, so the measured time
        // takes in whatever closing it sets off.
        kit::TUpdateBracket bracket(app);
        document.Load(child.Input.string());
        adapter.ConvertPetalDocument(child.Input.string(), &document);
        bracket.Close();
        timer.Stop(measure);
        return;
    }
    TFakeMessageBoxes boxes;
    ilvaset::TRoseImportForm form(app, boxes);
    ShowSettled(form);
    form.GetFileLocationEdit()->setText(QString::fromStdString(child.Input));
    TimeRun(form, child.Case, measure, [&] { form.GetExecuteButton()->click(); });
    CheckNoErrorBox(boxes);
}

// `--fresh <fd> <case> <engine|wizard> <input> <output>`
int FreshProcess(char** argv)
{
    // The write end of the driver's pipe. It is still open here because a descriptor from a plain
    // pipe call survives exec. Answering through it keeps the numbers apart from anything printed
    // to the standard output.
    const int fd = std::atoi(argv[2]);
    TChild child { argv[3], std::string(argv[4]) == "wizard", argv[5], argv[6] };
    // Offscreen unless a platform is asked for (a virtual display, to look at the pictures).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is told of the program name only, so it does not try to read the arguments after it.
    // QApplication keeps a reference to this variable, so it must live as long as the application
    // object.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    TMeasure measure;
    {
        // In a block of its own, so that the host is torn down before the answer is written. A
        // crash while it closes therefore leaves no answer and counts as a failed measure.
        TAutomationTestHost host;
        RegisterData(host);
        const MC::MorvaneApplication app = MC::MorvaneApplication::Adopt(host.NewApplication().Detach());
        const std::string& name = child.Case;
        TReverseOptions options;
        // Only the reverse engineering cases look at this. It also covers cpp-reverse-diagrams,
        // which runs when asked for by name.
        options.Diagrams = name.ends_with("-diagrams");
        if (name.starts_with("cpp-reverse"))
            CppReverse(child, app, options, measure);
        else if (name.starts_with("java-reverse"))
            JavaReverse(child, app, options, measure);
        else if (name.starts_with("csharp-reverse"))
            CSharpReverse(child, app, options, measure);
        else if (name.find("-generation-") != std::string::npos)
            Generation(child, host, app, name.substr(0, name.find('-')), measure);
        else if (name == "xmi-import")
            XmiImport(child, app, measure);
        else if (name == "xmi-export")
            XmiExport(child, host, app, measure);
        else if (name == "petal-import")
            PetalImport(child, app, measure);
        else
            return 2;
    }
    char line[256];
    // Seven numbers in the order in which Measure reads them. A field added or moved here must be
    // changed there as well, since Measure rejects an answer that does not give it seven.
    std::snprintf(line, sizeof line, "%.6f %.6f %ld %ld %ld %.6f %ld\n", measure.Wall, measure.Processor,
        measure.Made, measure.Bytes, measure.Diagrams, measure.LongestWait, measure.Passes);
    if (write(fd, line, std::strlen(line)) < 0)
        return 1;
    return 0;
}

// ---- the driver ----------------------------------------------------------------------------

TMeasure Measure(const std::string& name, bool wizard, const fs::path& input, const fs::path& output)
{
    // Files left by the run before would be counted as this one's.
    fs::remove_all(output);
    int ends[2];
    if (pipe(ends) != 0)
        std::abort();
    // Keeps text waiting in the buffers from being carried into the child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        // The strings must stay alive and unchanged until execv, as the list made from them holds
        // only pointers into them. The order is the one FreshProcess reads.
        std::vector<std::string> all { "wizard_runs", "--fresh", std::to_string(ends[1]), name,
            wizard ? "wizard" : "engine", input.string(), output.string() };
        std::vector<char*> arguments;
        for (std::string& argument : all)
            arguments.push_back(argument.data());
        // execv finds the end of the list by this null pointer.
        arguments.push_back(nullptr);
        // The link's target first: a tool running the program (valgrind) answers it. The link
        // itself when the program was built again meanwhile.
        execv(fs::read_symlink("/proc/self/exe").c_str(), arguments.data());
        // Reached only when the first execv has failed, since a successful one does not return.
        execv("/proc/self/exe", arguments.data());
        // Ends the child at once if neither could be started, or it would go on as a second
        // driver. The driver sees the code 127 as a failure.
        _exit(127);
    }
    // The driver's copy of the write end must be closed, or the read below would never see the end
    // of the pipe and would wait for ever.
    close(ends[1]);
    std::string answer;
    char buffer[256];
    // An answer can arrive in pieces, so they are joined until the child has closed its end. Only
    // then is the child waited for.
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<size_t>(n));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    TMeasure measure;
    // A measure counts only if the process ended normally with code 0 and gave all seven numbers.
    // Otherwise the whole benchmark ends, as one half of a pair is of no use.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(answer.c_str(), "%lf %lf %ld %ld %ld %lf %ld", &measure.Wall, &measure.Processor,
               &measure.Made, &measure.Bytes, &measure.Diagrams, &measure.LongestWait, &measure.Passes)
            != 7) {
        std::fprintf(stderr, "%s: the %s process failed\n", name.c_str(), wizard ? "wizard" : "engine");
        std::exit(1);
    }
    fs::remove_all(output);
    return measure;
}

// Takes a copy, so the caller's values keep their order. It needs at least one value, which main
// ensures by making at least one run. With an even number the two middle ones are averaged: 1, 2,
// 4 and 10 give 3.
double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Min, median and max as one column of the table, such as "1.204 / 1.310 / 1.522". Like MedianOf
// it needs at least one value.
std::string Spread(const std::vector<double>& values)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.3f / %.3f / %.3f", *std::min_element(values.begin(), values.end()),
        MedianOf(values), *std::max_element(values.begin(), values.end()));
    return text;
}

struct TCase {
    std::string Name;
    fs::path Input;
};

} // namespace

int main(int argc, char** argv)
{
    // Must come before the arguments are read as a run count and case names. More than six are
    // required because FreshProcess reads up to argv[6].
    if (argc > 6 && std::string(argv[1]) == "--fresh")
        return FreshProcess(argv);
    // Zero, a negative number or text that is no number gives one run, so the lists of values are
    // never empty.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // Case names start at the third argument. The minimum keeps the start within argv when the
    // program is called without arguments; the list is then empty and the default cases are taken.
    std::vector<std::string> wanted(argv + std::min(argc, 2), argv + argc);
    const std::vector<std::string> all { "cpp-reverse", "java-reverse", "java-reverse-diagrams",
        "csharp-reverse", "csharp-reverse-diagrams", "cpp-generation-1000", "cpp-generation-10000",
        "csharp-generation-1000", "csharp-generation-10000", "java-generation-1000", "java-generation-10000",
        "xmi-import", "xmi-export", "petal-import" };
    if (wanted.empty())
        wanted = all;

    const fs::path root = MakePrivateFolder("morvane-wizard-runs");
    // Inputs made so far, by kind and not by case, so that java-reverse and java-reverse-diagrams
    // read the same tree.
    std::map<std::string, fs::path> inputs;
    // Makes an input when a case first needs it, so that a call for one case does not write the
    // files of all. This happens in the driver and is in no measured time.
    auto input = [&](const std::string& name) -> fs::path {
        if (name.starts_with("cpp-reverse"))
            return "/usr/include/x86_64-linux-gnu/qt6/QtCore";
        if (name.starts_with("java-reverse")) {
            if (!inputs.count("java")) {
                WriteJavaTree(root / "java");
                inputs["java"] = root / "java";
            }
            return inputs["java"];
        }
        if (name.starts_with("csharp-reverse")) {
            if (!inputs.count("csharp")) {
                WriteCSharpTree(root / "csharp");
                inputs["csharp"] = root / "csharp";
            }
            return inputs["csharp"];
        }
        if (name.find("-generation-") != std::string::npos || name == "xmi-export") {
            // The number of classes is the end of the name: "cpp-generation-1000" gives 1000. The
            // XMI export takes the project of 10,000 classes and shares it with the generation
            // cases of that size.
            const std::string classes = name == "xmi-export" ? "10000" : name.substr(name.rfind('-') + 1);
            const std::string key = "model" + classes;
            if (!inputs.count(key)) {
                const fs::path folder = root / key;
                fs::create_directories(folder);
                WriteGenerationProject(folder, std::atoi(classes.c_str()));
                inputs[key] = folder / "Project.mvj";
            }
            return inputs[key];
        }
        if (name == "xmi-import") {
            if (!inputs.count("xmi")) {
                WriteFileAtomic(root / "bench.xmi", xmi_bench::BenchXmi(10000));
                inputs["xmi"] = root / "bench.xmi";
            }
            return inputs["xmi"];
        }
        // Whatever has not matched above comes here, so a mistyped case gets this file too.
        // FreshProcess then does not know the name and returns 2, which ends the benchmark.
        if (!inputs.count("petal")) {
            WriteFileAtomic(root / "bench.mdl", petal_bench::GeneratePetal(10000));
            inputs["petal"] = root / "bench.mdl";
        }
        return inputs["petal"];
    };

    std::printf("wizard runs against their engines alone: %d pairs of fresh processes per case\n", runs);
    std::printf("%-24s %-27s %-27s %-27s %-27s %-21s %-21s %-24s %-21s %s\n", "case", "engine wall, s",
        "wizard wall, s", "engine processor, s", "wizard processor, s", "ratio wall", "ratio processor",
        "longest wait, ms", "passes per s", "made");
    for (const std::string& name : wanted) {
        const fs::path source = input(name);
        std::vector<double> engineWall, wizardWall, engineProcessor, wizardProcessor, ratioWall,
            ratioProcessor, longestWait, passRate;
        std::string made;
        for (int run = 0; run < runs; ++run) {
            TMeasure engine, wizard;
            // The order changes from pair to pair, so that an advantage of going second, such as
            // files already in the system's cache, does not always fall to the same side.
            if (run % 2 == 0) {
                engine = Measure(name, false, source, root / "out");
                wizard = Measure(name, true, source, root / "out");
            } else {
                wizard = Measure(name, true, source, root / "out");
                engine = Measure(name, false, source, root / "out");
            }
            engineWall.push_back(engine.Wall);
            wizardWall.push_back(wizard.Wall);
            engineProcessor.push_back(engine.Processor);
            wizardProcessor.push_back(wizard.Processor);
            // A ratio is taken within each pair and the spread is made from these, so a slow spell
            // of the machine that hits both halves largely cancels out. An engine's 2.0 s and a
            // wizard's 2.4 s give 1.2.
            ratioWall.push_back(wizard.Wall / engine.Wall);
            ratioProcessor.push_back(wizard.Processor / engine.Processor);
            longestWait.push_back(wizard.LongestWait * 1000);
            // Passes per second of the run, so that cases of different length can be compared: 300
            // passes in 1.5 s give 200.
            passRate.push_back(static_cast<double>(wizard.Passes) / wizard.Wall);
            // The engine's result stands for both when they agree. Sizes and diagrams are named
            // only where there are some.
            made = std::to_string(engine.Made)
                + (engine.Bytes ? " (" + std::to_string(engine.Bytes) + " B)" : "")
                + (engine.Diagrams ? ", " + std::to_string(engine.Diagrams) + " diagrams" : "");
            // A difference means that the two did not do the same work, so their ratio says
            // little. It is shown in the table and does not stop the benchmark.
            if (engine.Made != wizard.Made || engine.Bytes != wizard.Bytes
                || engine.Diagrams != wizard.Diagrams)
                made += " != wizard's " + std::to_string(wizard.Made) + " (" + std::to_string(wizard.Bytes)
                    + " B)";
        }
        std::printf("%-24s %-27s %-27s %-27s %-27s %-21s %-21s %-24s %-21s %s\n", name.c_str(),
            Spread(engineWall).c_str(), Spread(wizardWall).c_str(), Spread(engineProcessor).c_str(),
            Spread(wizardProcessor).c_str(), Spread(ratioWall).c_str(), Spread(ratioProcessor).c_str(),
            Spread(longestWait).c_str(), Spread(passRate).c_str(), made.c_str());
        // A case can take long, so its row is passed on at once, also when the output goes to a
        // file or a pipe.
        std::fflush(stdout);
    }
    std::printf("(goals: the wizard's run at most 1.3 times its engine's; its window waits at most 0.2 s "
                "for its events)\n");
    fs::remove_all(root);
    return 0;
}
