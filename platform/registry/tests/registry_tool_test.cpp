/*
 * Calls the registry command-line tool as a function, with argument lists in place of a command
 * line and string streams in place of its output, and checks exit status and text. Commands in a
 * test build on one another through the registry files in the fixture's folder, so their order
 * matters. The single tests cover import and export, including how often the files are written,
 * removal sections and bad lines. The parameterized test runs tables of commands in sequence.
 */
#include "registry_fixture.h"

#include "platform/registry/tool/reg_tool.h"

#include <map>
#include <sstream>
#include <string_view>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

struct ToolResult {
    // 0 is success, 1 a well-formed command that could not be carried out, 2 a command that is
    // itself wrong, such as an unknown root or a missing argument.
    int Status;
    std::string Out;
    std::string Err;
};

ToolResult RunTool(std::vector<std::string> args)
{
    std::ostringstream out, err;
    int status = RunRegistryTool(args, out, err);
    return { status, out.str(), err.str() };
}

// The values of HKEY_CURRENT_USER\Software\Test, as import reads and export writes them.
const std::string kTestValues
    = "@=\"default\"\n"
      "\"Text\"=\"a \\\"quoted\\\" C:\\\\path 똠\"\n"
      "\"Expand\"=expand:\"%HOME%/x\"\n"
      "\"Number\"=dword:000002bc\n"
      "\"Bytes\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,\\\n"
      "  18,19,1a\n";

// Lines take effect in order: "Gone" is set and then removed by "=-", leaving "Kept" alone in Sub.
// Empty has no values but must still be created. The last section belongs to another root, so an
// export of the user keys leaves it out.
const std::string kImport = "MORVANE REGISTRY 1\n"
                            "; what an installer might ship\n"
                            "[HKEY_CURRENT_USER\\Software\\Test]\n"
    + kTestValues
    + "\n"
      "[HKEY_CURRENT_USER\\Software\\Test\\Empty]\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Test\\Sub]\n"
      "\"Gone\"=\"soon\"\n"
      "\"Gone\"=-\n"
      "\"Kept\"=\"yes\"\n"
      "\n"
      "[HKEY_CLASSES_ROOT\\Kestrum.KestrumObj\\CLSID]\n"
      "@=\"{34480074-9829-4543-B43D-FF0421F2C8DF}\"\n";

// What export writes back for the HKEY_CURRENT_USER part of kImport.
const std::string kExported = "MORVANE REGISTRY 1\n"
                              "\n"
                              "[HKEY_CURRENT_USER\\Software\\Test]\n"
    + kTestValues
    + "\n"
      "[HKEY_CURRENT_USER\\Software\\Test\\Empty]\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Test\\Sub]\n"
      "\"Kept\"=\"yes\"\n";

TEST_F(RegistryTest, ToolImportAndExportRoundTrip)
{
    std::filesystem::path file = Dir.Write("in/setup.reg", kImport);
    ToolResult imported = RunTool({ "import", file.string() });
    ASSERT_EQ(imported.Status, 0) << imported.Err;

    ToolResult exported = RunTool({ "export", "HKCU\\Software\\Test" });
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    // An exact comparison, which also pins the order of values, the escapes and the wrapping of
    // binary data: 24 bytes on the first line, the remaining 3 on an indented second one.
    EXPECT_EQ(exported.Out, kExported);
    // "@" names the default value, as it does in the file.
    EXPECT_EQ(RunTool({ "get", "HKCR\\Kestrum.KestrumObj\\CLSID", "@" }).Out,
        "{34480074-9829-4543-B43D-FF0421F2C8DF}\n");

    // The exported file brings the same keys into an empty registry.
    std::filesystem::path copy = Dir.Path() / "out/copy.reg";
    std::filesystem::create_directories(copy.parent_path());
    ASSERT_EQ(RunTool({ "export", "HKEY_CURRENT_USER\\Software\\Test", copy.string() }).Status, 0);
    TempDir other;
    // The tool takes its folder from the environment, so an empty folder here acts as a new
    // registry within the same process. The lower-case path in the last export still yields the
    // stored spelling of the keys.
    setenv("MORVANE_REGISTRY_DIR", other.Path().c_str(), 1);
    ASSERT_EQ(RunTool({ "import", copy.string() }).Status, 0);
    EXPECT_EQ(RunTool({ "export", "hkcu\\software\\test" }).Out, kExported);
}

// Rewriting the whole file for every key made a large import take quadratic time.
TEST_F(RegistryTest, ToolImportWritesEachRegistryFileOnce)
{
    std::string text = "MORVANE REGISTRY 1\n";
    // Sections alternate between the two roots, so saving after each key, or at each change of
    // root, would show up as several writes per file. The number is appended to seven zeros to
    // make eight digits, which holds for i below 10.
    for (int i = 0; i < 5; ++i) {
        text += "[HKEY_CURRENT_USER\\Big\\K" + std::to_string(i) + "]\n\"V\"=dword:0000000"
            + std::to_string(i) + "\n[HKEY_LOCAL_MACHINE\\Big\\K" + std::to_string(i) + "]\n\"V\"=\"x\"\n";
    }
    // Goes into a subfolder, which the watch does not cover, and is written before the watch
    // starts.
    std::filesystem::path file = Dir.Write("in/big.reg", text);
    // Non-blocking, so that the read loop ends with an error result once no events are left
    // instead of waiting for more.
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // A file written lands under its name once: created there, or renamed over the old one.
    ASSERT_GE(inotify_add_watch(watch, Dir.Path().c_str(), IN_MOVED_TO | IN_CREATE), 0);
    ASSERT_EQ(RunTool({ "import", file.string() }).Status, 0);
    std::map<std::string, int> written;
    // Aligned because the bytes are read in place as inotify_event structures.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        // One read can return several events of differing size. Each is a fixed header followed by
        // len bytes of name, padded with zeros, so both parts must be added to reach the next.
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            // Neither temporaries (hidden) nor locks are the files.
            const std::string_view name = event->len > 0 ? event->name : "";
            if (name.ends_with(".reg") && !name.starts_with("."))
                ++written[std::string(name)];
            p += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    EXPECT_EQ(written, (std::map<std::string, int> { { "machine.reg", 1 }, { "user.reg", 1 } }));
    // The tool prints a dword in decimal, and list marks a subkey with a backslash at its end.
    EXPECT_EQ(RunTool({ "get", "HKCU\\Big\\K4", "V" }).Out, "4\n");
    EXPECT_EQ(RunTool({ "list", "HKLM\\Big" }).Out, "K0\\\nK1\\\nK2\\\nK3\\\nK4\\\n");
}

TEST_F(RegistryTest, ToolImportDeletesKeysMarkedForRemoval)
{
    ASSERT_EQ(RunTool({ "set", "HKCU\\App\\Old\\Deep", "V", "1" }).Status, 0);
    // A section starting with "[-" removes the key and what lies below it. The heading line is
    // absent here, and import takes the file all the same.
    std::filesystem::path file = Dir.Write("in/remove.reg", "[-HKEY_CURRENT_USER\\App\\Old]\n");
    ASSERT_EQ(RunTool({ "import", file.string() }).Status, 0);
    EXPECT_EQ(RunTool({ "list", "HKCU\\App" }).Out, "");
}

TEST_F(RegistryTest, ToolImportOfAFileWithBadLinesAppliesTheRestAndFails)
{
    std::filesystem::path file = Dir.Write("in/bad.reg",
        "[HKEY_CURRENT_USER\\K]\n"
        "\"A\"=\"1\"\n"
        "\"B\"=dword:nothex\n"
        "[HKEY_USERS\\X]\n"
        "\"C\"=\"3\"\n");
    ToolResult result = RunTool({ "import", file.string() });
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Err.find(file.string() + ":3: value \"B\""), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find(file.string() + ":4: cannot create the key HKEY_USERS\\X"), std::string::npos)
        << result.Err;
    EXPECT_EQ(RunTool({ "list", "HKCU\\K" }).Out, "\"A\"=\"1\"\n");
}

// One command with its expected status and output. A list of these shares one registry, so a case
// may rely on those before it.
struct ToolCase {
    std::vector<std::string> Args;
    int Status;
    const char* Out; // nullptr: not checked
};

// Labels a whole list by its length and the first command, so the list must not be empty; the
// first command may be, and then reads "nothing".
void PrintTo(const std::vector<ToolCase>& cases, std::ostream* os)
{
    *os << cases.size() << "_commands_from_"
        << (cases[0].Args.empty() ? "nothing" : TestLabel(cases[0].Args[0]));
}

class RegistryToolCommands : public RegistryTest,
                             public ::testing::WithParamInterface<std::vector<ToolCase>> { };

TEST_P(RegistryToolCommands, RunInOrder)
{
    for (const ToolCase& c : GetParam()) {
        ToolResult result = RunTool(c.Args);
        // Names the command in a failure message, as the loop runs many commands within one test
        // and carries on after a failure.
        std::string call = ::testing::PrintToString(c.Args);
        EXPECT_EQ(result.Status, c.Status) << call << "\n" << result.Err;
        if (c.Out) {
            EXPECT_EQ(result.Out, c.Out) << call;
        }
    }
}

// The first list follows one key from creation to deletion: "0x10" is taken as hexadecimal, so get
// prints 16 and list shows dword:00000010. Delete with a value name removes that value, without
// one the whole key. The second list separates status 2 from status 1: 4294967296 is 2 to the
// power of 32, one more than a dword holds, and HKEY_USERS is a known root that stores nothing, so
// both give 1. Its last command shows that the refused writes left no key behind.
INSTANTIATE_TEST_SUITE_P(Tool, RegistryToolCommands,
    ::testing::Values(
        std::vector<ToolCase> {
            { { "set", "HKLM\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Std", "Path", "/opt/p" }, 0,
                "" },
            { { "set", "-t", "dword", "HKLM\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Std", "N",
                  "0x10" },
                0, "" },
            { { "set", "-t", "expand", "HKLM\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Std", "E",
                  "%X%" },
                0, "" },
            { { "set", "-t", "binary", "HKLM\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Std", "B",
                  "0a,ff" },
                0, "" },
            { { "get", "hklm\\software\\morvane software\\morvane\\profiles\\std", "path" }, 0, "/opt/p\n" },
            { { "get", "HKLM\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Std", "N" }, 0, "16\n" },
            { { "get", "HKLM\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Std", "B" }, 0, "0a,ff\n" },
            { { "list", "HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE" }, 0, "Profiles\\\n" },
            { { "list", "HKLM\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Std" }, 0,
                "\"Path\"=\"/opt/p\"\n\"N\"=dword:00000010\n\"E\"=expand:\"%X%\"\n\"B\"=hex:0a,ff\n" },
            { { "delete", "HKLM\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Std", "N" }, 0, "" },
            { { "get", "HKLM\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Std", "N" }, 1, "" },
            { { "delete", "HKLM\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles\\Std", "N" }, 1, "" },
            { { "delete", "HKLM\\SOFTWARE\\MORVANE SOFTWARE" }, 0, "" },
            { { "list", "HKLM\\SOFTWARE\\MORVANE SOFTWARE" }, 1, "" },
            { { "delete", "HKLM\\SOFTWARE\\MORVANE SOFTWARE" }, 1, "" } },
        std::vector<ToolCase> { { {}, 2, "" }, { { "frobnicate" }, 2, "" }, { { "get", "HKLM\\K" }, 2, "" },
            { { "set", "HKXX\\K", "N", "1" }, 2, "" }, { { "list", "HKXX\\K" }, 2, "" },
            { { "get", "Software\\K", "N" }, 2, "" }, { { "export", "HKXX" }, 2, "" },
            { { "delete", "HKXX\\K" }, 2, "" }, { { "set", "-t", "float", "HKCU\\K", "N", "1" }, 2, "" },
            { { "set", "-t", "dword", "HKCU\\K", "N", "seven" }, 1, "" },
            { { "set", "-t", "dword", "HKCU\\K", "N", "4294967296" }, 1, "" },
            { { "set", "-t", "binary", "HKCU\\K", "N", "zz" }, 1, "" },
            { { "set", "HKEY_USERS\\K", "N", "1" }, 1, "" }, { { "import", "/nonexistent/file.reg" }, 1, "" },
            { { "list", "HKCU" }, 0, "" } }));

} // namespace
