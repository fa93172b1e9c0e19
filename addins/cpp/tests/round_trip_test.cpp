// Generated C++ read back: the model of every construct the generator writes, generated into a
// folder and reverse-engineered into an empty package, gives the same packages, classifiers,
// features, types, visibilities and relationships.
#include "addins/cpp/codegen/code_generator.h"
#include "addins/cpp/tests/construct_model.h"
#include "addins/cpp/tests/model_outline.h"
#include "addins/cpp/tests/reverse_test_fixture.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

namespace {

namespace MC = MORVANE::Client;
namespace fs = std::filesystem;

void CollectClassifiers(const MC::UMLNamespace& root, std::vector<MC::UMLModelElement>& found)
{
    for (const MC::UMLModelElement& element : root.OwnedElements()) {
        if (element.IsKindOf("UMLClass") || element.IsKindOf("UMLInterface")
            || element.IsKindOf("UMLEnumeration"))
            found.push_back(element);
        else if (element.IsKindOf("UMLPackage"))
            CollectClassifiers(element.As<MC::UMLNamespace>(), found);
    }
}

// A macro use names its arguments without types.
std::string WithoutMacroTypes(std::string line)
{
    if (line.find("<<CppMacro>>") == std::string::npos)
        return line;
    for (const char* type : { " : int", " : " })
        for (size_t at = line.find(type); at != std::string::npos && at < line.find(')');
             at = line.find(type))
            line.erase(at, std::string_view(type).size());
    return line;
}

std::vector<std::string> ReadBack(const std::vector<std::string>& lines)
{
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        kept.push_back(WithoutMacroTypes(line));
    std::sort(kept.begin(), kept.end());
    return kept;
}

// What C++ cannot say the same way, made alike on the model's side: a typedef class without a
// definition is written as nothing; a parameter without any type is written as int; a class is
// abstract in C++ only through its pure virtual operations; package visibility is written as
// public; a concrete class declares the inherited pure virtual operations it must define; an
// interface's operations are pure virtual; a template parameter's kind is written as a keyword
// (the outline shows only names); a constructor and a destructor have their class's name; of
// two classes of one name in one folder the second is not written.
std::vector<std::string> Expected(const std::vector<std::string>& lines)
{
    std::vector<std::string> kept { "operation Geo::Circle.area() : double public",
        "operation Geo::Square.area() : double public", "operation Probe::B::Car.drive(km : int) public",
        "operation Probe::B::Car.tank() : Probe::A::Fuel public" };
    std::vector<std::string> interfaces;
    for (const std::string& line : lines)
        if (line.starts_with("UMLInterface "))
            interfaces.push_back("operation " + line.substr(13, line.find(' ', 13) - 13) + ".");
    for (std::string line : lines) {
        if (line.find("Dup::P2") != std::string::npos)
            continue;
        for (const auto& [from, to] :
            { std::pair<const char*, const char*> { "Canvas.Init(", "Canvas.Canvas(" },
                std::pair<const char*, const char*> { "Canvas.Finish(", "Canvas.Canvas(" } })
            if (const size_t at = line.find(from); at != std::string::npos)
                line.replace(at, std::string_view(from).size(), to);
        const bool ofInterface = std::any_of(interfaces.begin(), interfaces.end(),
            [&](const std::string& prefix) { return line.starts_with(prefix); });
        if (ofInterface && !line.ends_with(" abstract"))
            line += " abstract";
        if (line.find("<<CppTypedef>>") != std::string::npos)
            continue;
        if (line.starts_with("UMLClass ") && line.ends_with(" abstract"))
            line.erase(line.size() - std::string_view(" abstract").size());
        if (const size_t at = line.find(" package"); at != std::string::npos && !line.starts_with("package "))
            line.replace(at, 8, " public");
        line = WithoutMacroTypes(line);
        for (size_t at = line.find(" :  "); at != std::string::npos; at = line.find(" :  "))
            line.replace(at, 4, " : int ");
        for (size_t at = line.find(" : )"); at != std::string::npos; at = line.find(" : )"))
            line.replace(at, 4, " : int)");
        for (size_t at = line.find(" : ,"); at != std::string::npos; at = line.find(" : ,"))
            line.replace(at, 4, " : int,");
        kept.push_back(line);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

TEST_F(ReverseTest, GeneratedCodeReadBackGivesTheSameModel)
{
    const kit::TModelMaker make(Factory);
    BuildConstructModel(make, Project, false);
    const auto model = Project.FindByName("Model").As<MC::UMLPackage>();

    kestrum::TCppCodeGenOptions options;
    options.PackageAsNamespace = true;
    // Interfaces are written as __interface, so that they read back as interfaces.
    options.MsSpecific = true;
    options.DefaultHeaderInclude = "#include <string>\n#define DECLARE_WIDGET(a, b)";
    TempDir folder;
    kestrum::PCodeGenerator generator;
    generator.SetApplication(App);
    generator.SetOptions(options);
    generator.SetTargetDirectory(folder.Path().string());
    generator.SetRootPackage(model);
    std::vector<MC::UMLModelElement> classifiers;
    CollectClassifiers(model, classifiers);
    for (const MC::UMLModelElement& element : classifiers)
        generator.AddElement(element);
    generator.Generate();

    std::vector<std::string> headers;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        if (entry.path().extension() == ".h")
            headers.push_back(entry.path().string());
    std::sort(headers.begin(), headers.end());
    ASSERT_EQ(headers.size(), 24u);
    for (const std::string& header : headers)
        Engine->AddFile(header);
    Engine->SetFieldAsAssociation(true);
    Engine->Execute();
    EXPECT_TRUE(Failed.empty());
    EXPECT_EQ(States.back(), 6);

    EXPECT_EQ(Joined(ReadBack(ModelOutline(Target))), Joined(Expected(ModelOutline(model))));
}

} // namespace
