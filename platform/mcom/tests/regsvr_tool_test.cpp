/*
 * Runs the registration tool inside the test process and checks its status, its two output streams
 * and what it leaves in the registry. RunTool captures the streams, Creatable asks COM for the
 * fixture object, and ClassKeyIn looks for the class key under one root, so a test can tell the
 * user's classes from the machine's. The registry is the state these steps share; MComTest gives
 * each test its own folder for it. The misuse cases feed one parameterized test from a table.
 */
#include "fixture_server/fixture_interfaces.h"
#include "mcom_test.h"

#include "platform/mcom/com_ptr.h"
#include "platform/mcom/tool/regsvr_tool.h"
#include "platform/registry/registry.h"
#include "platform/rtl/guid.h"

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

struct ToolResult {
    int Status;
    std::string Out;
    std::string Err;
};

ToolResult RunTool(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int status = RunRegsvrTool(args, out, err);
    return { status, out.str(), err.str() };
}

// The expected outputs equal this text only while it is absolute and normalized, because the tool
// prints the path in that form.
const std::string kFixtureLibrary = MCOM_FIXTURE_SERVER;

class RegsvrTool : public MComTest {
protected:
    static bool Creatable()
    {
        // The created counter is released on return, so the check holds no object when the class
        // is unregistered next.
        ComPtr<ICounter> counter;
        return SUCCEEDED(CoCreateInstance(
            CLSID_FixtureCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ICounter, counter.ReceiveVoid()));
    }
    static bool ClassKeyIn(HKEY root, const std::string& classes)
    {
        // For the machine's classes the prefix is "", giving \CLSID\{...} directly under the root;
        // for the user's it is \Software\Classes.
        TRegistry reg(root);
        return reg.KeyExists(classes + "\\CLSID\\" + GUIDToString(CLSID_FixtureCounter));
    }
};

TEST_F(RegsvrTool, RegistersForTheUserByDefault)
{
    const ToolResult r = RunTool({ kFixtureLibrary });
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "Registered " + kFixtureLibrary + " in the user's classes\n");
    EXPECT_TRUE(ClassKeyIn(HKEY_CURRENT_USER, "\\Software\\Classes"));
    // Creation alone would succeed from either scope, so the key's absence from the other root is
    // checked too.
    EXPECT_FALSE(ClassKeyIn(HKEY_CLASSES_ROOT, ""));
    EXPECT_TRUE(Creatable());

    const ToolResult u = RunTool({ "-u", kFixtureLibrary });
    EXPECT_EQ(u.Status, 0) << u.Err;
    EXPECT_EQ(u.Out, "Unregistered " + kFixtureLibrary + " from the user's classes\n");
    EXPECT_FALSE(Creatable());
}

TEST_F(RegsvrTool, MachineClassesOnRequest)
{
    ASSERT_EQ(RunTool({ kFixtureLibrary, "--machine" }).Status, 0);
    EXPECT_TRUE(ClassKeyIn(HKEY_CLASSES_ROOT, ""));
    EXPECT_FALSE(ClassKeyIn(HKEY_CURRENT_USER, "\\Software\\Classes"));
    EXPECT_TRUE(Creatable());
    // The option comes before the library here and after it above: both orders must work.
    ASSERT_EQ(RunTool({ "--machine", "-u", kFixtureLibrary }).Status, 0);
    EXPECT_FALSE(Creatable());
}

TEST_F(RegsvrTool, RecordsTheAbsolutePathOfARelativeName)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path library(kFixtureLibrary);
    std::filesystem::current_path(library.parent_path());
    const ToolResult r = RunTool({ "./" + library.filename().string() });
    // The working directory belongs to the whole process, so it is restored before the ASSERT
    // below can leave the test.
    std::filesystem::current_path(previous);
    ASSERT_EQ(r.Status, 0) << r.Err;
    TRegistry reg(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKeyReadOnly(
        "\\Software\\Classes\\CLSID\\" + GUIDToString(CLSID_FixtureCounter) + "\\InprocServer32"));
    // The empty name reads the key's default value, where the library's path is kept.
    EXPECT_EQ(reg.ReadString(""), kFixtureLibrary);
}

struct WrongUse {
    const char* Name;
    std::vector<std::string> Args;
    int Status;
    const char* Message;
};

class RegsvrToolMisuse : public RegsvrTool, public ::testing::WithParamInterface<WrongUse> { };

TEST_P(RegsvrToolMisuse, IsReported)
{
    // A copy, because GetParam() is const and the temporary folder's path exists only once the
    // test is running; the word DIR in a row marks where it goes.
    std::vector<std::string> args = GetParam().Args;
    for (std::string& arg : args)
        if (arg == "DIR")
            arg = Dir.Path().string();
    const ToolResult r = RunTool(args);
    EXPECT_EQ(r.Status, GetParam().Status);
    EXPECT_NE(r.Err.find(GetParam().Message), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
}

// Status 2 means the words themselves were wrong and the usage is shown; status 1 means the words
// were accepted but the library was not. The NotAServer text comes from loading the library, as
// the tool's own export message names the register and unregister functions.
INSTANTIATE_TEST_SUITE_P(Arguments, RegsvrToolMisuse,
    ::testing::Values(WrongUse { "NoLibrary", {}, 2, "usage:" },
        WrongUse { "TwoLibraries", { "a.so", "b.so" }, 2, "usage:" },
        WrongUse { "UnknownOption", { "-x", "a.so" }, 2, "usage:" },
        WrongUse { "Missing", { "/nonexistent/lib.so" }, 1, "does not exist" },
        WrongUse { "Folder", { "DIR" }, 1, "is not a regular file" },
        WrongUse { "NotAServer", { MCOM_RUNTIME_LIBRARY }, 1, "does not export MComGetClassObject" }),
    [](const auto& info) { return std::string(info.param.Name); });

// The build's drop-in registers the fixture as its own registration does.
TEST_F(RegsvrTool, BuildDropInMatchesSelfRegistration)
{
    std::filesystem::create_directories(Dir.Path() / "machine.d");
    std::filesystem::copy_file(MCOM_FIXTURE_DROPIN, Dir.Path() / "machine.d" / "fixture.reg");
    // Nothing has been registered by the tool yet, so this success can come only from the drop-in.
    EXPECT_TRUE(Creatable());
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(kFixtureCounterProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_FixtureCounter);

    // Lists the values under the fixture's keys as lines of text. The `classes` prefix is cut from
    // each key, so \Software\Classes\CLSID\... and \CLSID\... both read \CLSID\... and the two
    // roots can be compared.
    auto values = [](HKEY root, const std::string& classes) {
        TRegistry reg(root);
        std::string text;
        const std::string clsidKey = classes + "\\CLSID\\" + GUIDToString(CLSID_FixtureCounter);
        for (const std::string& key : { clsidKey, clsidKey + "\\InprocServer32", clsidKey + "\\ProgID",
                 classes + "\\MComFixture.Counter", classes + "\\MComFixture.Counter\\CLSID" }) {
            EXPECT_TRUE(reg.OpenKeyReadOnly(key)) << key;
            for (const std::string& name : reg.GetValueNames())
                text += key.substr(classes.size()) + " " + name + "=" + reg.ReadString(name) + "\n";
        }
        return text;
    };
    // Registering for the user keeps the tool's keys apart from the drop-in's, which are read from
    // the machine's root.
    ASSERT_EQ(RunTool({ kFixtureLibrary }).Status, 0);
    EXPECT_EQ(values(HKEY_CLASSES_ROOT, ""), values(HKEY_CURRENT_USER, "\\Software\\Classes"));
}

} // namespace
