/*
 * Checks the element builder against a folder of C# sources, first as they stand, then damaged.
 * The fixture builds the files one after another into a single root namespace and flattens the
 * result into a map from dotted path to type, which the test asks about names and details. The
 * mutation test cuts and splices the same files in memory and builds each result with a fresh root
 * and builder, where either success or an error with a position is accepted. Trees are checked
 * with IsWellNested, also after a failed parse.
 */
#include "addins/csharp/reverse/codemodel/element_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace dellaq {
namespace {

namespace fs = std::filesystem;

const fs::path Corpus = fs::path(MORVANE_SOURCE_DIR) / "addins/csharp/reverse/tests/data/corpus";

std::vector<fs::path> CorpusFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(Corpus))
        if (entry.path().extension() == ".cs")
            files.push_back(entry.path());
    // directory_iterator gives no fixed order; sorting keeps the build order, and the file an
    // index of the mutation test stands for, the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Every type of the model by its dotted path, with its members and fields.
void Collect(const PCSharpNamespace& ns, const std::string& prefix,
    std::map<std::string, const PCSharpClassType*>& out)
{
    // A std::function, since the lambda has to call itself for nested types.
    std::function<void(const PCSharpClassType&, const std::string&)> type
        = [&](const PCSharpClassType& t, const std::string& path) {
              // `path` is empty or ends in a dot: with "Tulvo.Interop." the type NativeMethods
              // gets the key "Tulvo.Interop.NativeMethods", and its nested FixedName is reached
              // with "Tulvo.Interop.NativeMethods.". Two types with one path share a key, and the
              // later one wins.
              out[path + t.Name] = &t;
              for (const auto& nested : t.NestedTypes())
                  type(*nested, path + t.Name + ".");
          };
    for (const auto& t : ns.Types())
        type(*t, prefix);
    for (const auto& child : ns.Namespaces())
        Collect(*child, prefix + child->Name + ".", out);
}

std::vector<std::string> MemberNames(const PCSharpClassType& type)
{
    std::vector<std::string> names;
    for (const auto& m : type.Members())
        names.push_back(m->Name);
    for (const auto& f : type.Fields())
        names.push_back(f->Name);
    return names;
}

// Types holds plain pointers into Root, so Root must not be rebuilt once the map is filled.
class CSharpCorpus : public testing::Test {
protected:
    void SetUp() override
    {
        Root.Name = ".";
        Builder.OnMessage = [this](const std::string& m) { Messages.push_back(m); };
        for (const fs::path& file : CorpusFiles()) {
            // One builder serves the whole folder, so what an earlier file left as error must go
            // before the next.
            Builder.ClearErrorInfo();
            Builder.SetFileName(file);
            EXPECT_TRUE(Builder.BuildFile(Root)) << file.filename();
            ++Files;
        }
        // Collected after the last file, because a later file may still add to a namespace or a
        // partial type.
        Collect(Root, "", Types);
    }
    bool Has(const std::string& type, const std::string& member) const
    {
        const auto found = Types.find(type);
        // An unknown type answers false just as an unknown member does, so the result does not
        // tell which of the two is absent.
        if (found == Types.end())
            return false;
        const auto names = MemberNames(*found->second);
        return std::find(names.begin(), names.end(), member) != names.end();
    }

    PCSharpNamespace Root;
    PCSharpElementBuilder Builder;
    std::vector<std::string> Messages;
    std::map<std::string, const PCSharpClassType*> Types;
    int Files = 0;
};

// Files written in the style of real libraries (collections, HTTP, JSON, DI, interop,
// messaging, math ...), every construct of today's C# among them: each parses, and the
// declarations come out where they stand.
TEST_F(CSharpCorpus, EveryFileParsesAndItsDeclarationsAreFound)
{
    // Without a lower bound an empty folder would pass the message check below, as no file would
    // have been built.
    EXPECT_GE(Files, 24);
    EXPECT_EQ(Messages, std::vector<std::string>());
    // Names are asked for as the model keeps them: "this" for an indexer, the symbol for an
    // operator, and the interface in front for an explicit implementation.
    EXPECT_TRUE(Has("Tulvo.Collections.ObjectModel.ObservableList", "this"));
    EXPECT_TRUE(Has("Tulvo.Collections.ObjectModel.ObservableList", "CollectionChanged"));
    EXPECT_TRUE(Has("Tulvo.Collections.ObjectModel.ObservableList", "IEnumerable<T>.GetEnumerator"));
    EXPECT_TRUE(Has("Tulvo.Functional.Result", "Try"));
    EXPECT_TRUE(Has("Tulvo.Http.Handlers.HttpRetryHandler", "LogRetry"));
    EXPECT_TRUE(Has("Tulvo.Json.JsonTokenType", "Null"));
    EXPECT_TRUE(Has("Tulvo.Json.JsonTokenizer", "GetDouble"));
    EXPECT_TRUE(Has("Tulvo.DependencyInjection.ServiceCollection.ServiceProvider", "GetService"));
    EXPECT_TRUE(Has("Tulvo.Mathematics.Vector3", "Vector2"));
    EXPECT_TRUE(Has("Tulvo.Interop.NativeMethods.FixedName", "Bytes"));
    EXPECT_TRUE(Has("Tulvo.Interop.UnmanagedBuffer", "UnmanagedBuffer"));
    EXPECT_TRUE(Has("Tulvo.Messaging.EventAggregator", "MessagePublished"));
    EXPECT_TRUE(Has("Tulvo.Numerics.INumberLike", "IsZero"));
    EXPECT_TRUE(Has("Tulvo.Numerics.Fixed16", ">>>"));
    EXPECT_TRUE(Has("Tulvo.Storage.KeyNotFoundStorageException", "MissingKey"));
    EXPECT_TRUE(Has("Tulvo.Commerce.Inventory.Inventory", "LowStock"));
    EXPECT_TRUE(Has("Tulvo.Commerce.Inventory.InventoryAudit", "Count"));
    EXPECT_TRUE(Has("Tulvo.Data.IRepository", "this"));
    EXPECT_TRUE(Has("Tulvo.Calculator.Tests.CalculatorTests", "Add_Theory"));
    EXPECT_TRUE(Has("Tulvo.Runtime.PlatformInfo", "Configuration"));
    // Branches known to be off are left out.
    EXPECT_FALSE(Has("Tulvo.Runtime.PlatformInfo", "Legacy"));
    EXPECT_FALSE(Has("Tulvo.Runtime.LegacyHolder", "Old"));
    EXPECT_GT(Types.size(), 60u);

    // The two parts of a partial class are one type.
    const PCSharpClassType& form = *Types.at("Tulvo.Desktop.MainForm");
    EXPECT_EQ(form.BaseName, "Form");
    EXPECT_EQ(form.Accessibility, TCsAccessibility::Public);
    const auto formMembers = MemberNames(form);
    for (const char* name :
        { "Dispose", "InitializeComponent", "okButton", "MainForm", "OkButton_Click", "UserName" })
        EXPECT_NE(std::find(formMembers.begin(), formMembers.end(), name), formMembers.end()) << name;
    // Counted in the namespace itself: the map has one entry per path, so it would hide a second
    // MainForm.
    int forms = 0;
    for (const auto& type : Root.FindNamespace("Tulvo")->FindNamespace("Desktop")->Types())
        forms += type->Name == "MainForm";
    EXPECT_EQ(forms, 1);

    // A few members read in full.
    const PCSharpClassType& list = *Types.at("Tulvo.Collections.ObjectModel.ObservableList");
    EXPECT_EQ(list.Documentation,
        "A list that raises <see cref=\"INotifyCollectionChanged.CollectionChanged\"/> when it changes.");
    EXPECT_EQ(list.InterfaceNames.size(), 4u);
    const PCSharpClassType& retry = *Types.at("Tulvo.Http.Handlers.HttpRetryHandler");
    EXPECT_EQ(retry.BaseName, "DelegatingHandler");
    EXPECT_TRUE(retry.IsSealed);
}

} // namespace
} // namespace dellaq

#include "addins/csharp/reverse/parser/tree_check.h"

#include <random>

namespace dellaq {
namespace {

// The corpus cut, spliced and garbled at random (with a fixed seed): each text parses or
// fails with an error, quickly, and its tree is well nested.
TEST(CSharpCorpusMutations, DamagedFilesFailCleanly)
{
    std::vector<std::string> texts;
    for (const fs::path& file : CorpusFiles()) {
        std::ifstream in(file, std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(texts.back().empty());
    }
    std::mt19937 random(20261215);
    const std::string pieces[] = { "{", "}", "(", ")", "[", "]", "<", ">", "\"", "'", "@\"", "$\"", "\"\"\"",
        "/*", "//", "#if X\n", "#else\n", "#endif\n", "\n#region\n", ";", ",", "=>", "class ", "operator ",
        "this", "@", "\\", "\0" };
    int failed = 0;
    for (int round = 0; round < 600; ++round) {
        std::string text = texts[random() % texts.size()];
        // One to four edits, as random() % 4 gives 0 to 3.
        for (int edits = 1 + random() % 4; edits > 0; --edits) {
            // `at` may equal the size, the last position insert and erase accept; erase and substr
            // clip a count that runs past the end.
            const size_t at = random() % (text.size() + 1);
            switch (random() % 3) {
            case 0:
                text.insert(at, pieces[random() % std::size(pieces)]);
                break;
            case 1:
                text.erase(at, random() % 40);
                break;
            default:
                text.insert(at, texts[random() % texts.size()].substr(0, random() % 300));
                break;
            }
        }
        PCSharpNamespace root;
        PCSharpElementBuilder builder;
        const bool parsed = builder.BuildText(root, text);
        // Checked before `parsed` is looked at, since a failed parse must leave a well nested tree
        // too; the text is printed so that the case can be repeated.
        ASSERT_TRUE(IsWellNested(builder.GetParser().GetTree())) << text;
        if (!parsed) {
            ++failed;
            ASSERT_GE(builder.GetErrorLine(), 1);
            ASSERT_GE(builder.GetErrorColumn(), 0);
            ASSERT_FALSE(builder.GetErrorDescription().empty());
        }
    }
    // Most damage is noticed.
    EXPECT_GT(failed, 300);
}

TEST(CSharpCorpusMutations, TheCorpusTreesAreWellNested)
{
    for (const fs::path& file : CorpusFiles()) {
        PCSharpNamespace root;
        PCSharpElementBuilder builder;
        builder.SetFileName(file);
        ASSERT_TRUE(builder.BuildFile(root)) << file;
        EXPECT_TRUE(IsWellNested(builder.GetParser().GetTree())) << file;
    }
}

} // namespace
} // namespace dellaq
