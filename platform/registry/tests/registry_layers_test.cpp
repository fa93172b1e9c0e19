/*
 * Tests how TRegistry behaves over real files: which layer answers a read, which file takes a
 * write, and what other processes see. RegistryLayers puts drop-in files under the machine root,
 * while the tests on RegistryTest itself work mostly on user.reg. The usual course is to write
 * files, change them through a TRegistry, let it close so that the changes are saved, and then
 * call ViewAsNewProcess, so that the last checks read the files and not what is held in memory.
 */
#include "registry_fixture.h"

#include "platform/files/file_io.h"
#include "platform/rtl/conversions.h"

#include <filesystem>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The leading "\" takes the path from the root, so it can be passed while another key is open.
const char kAddIns[] = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\AddIns";

// Builds a file with one add-in key. `values` has to bring its own line ends.
std::string AddInFile(const char* name, const char* values)
{
    return std::string(
               "MORVANE REGISTRY 1\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\AddIns\\")
        + name + "]\n" + values;
}

class RegistryLayers : public RegistryTest {
protected:
    RegistryLayers()
    {
        // The second drop-in repeats the first one's key in another case to change "Version", and
        // the third adds another add-in. The text file lacks the .reg extension, so it doesn't
        // count as a drop-in.
        Dir.Write("machine.d/10-kestrum.reg",
            AddInFile(
                "Kestrum", "\"COMObj\"=\"Kestrum.KestrumObj\"\n\"IsActive\"=\"True\"\n\"Version\"=\"1\"\n"));
        Dir.Write("machine.d/20-update.reg", AddInFile("kestrum", "\"Version\"=\"2\"\n"));
        Dir.Write("machine.d/30-dellaq.reg", AddInFile("Dellaq", "\"COMObj\"=\"Dellaq.DellaqObj\"\n"));
        Dir.Write("machine.d/README.txt", "[HKEY_LOCAL_MACHINE\\Ignored]\n");
    }

    // As an ordinary user: the machine file cannot be written.
    void MakeMachineReadOnly()
    {
        // The file has to exist first, since without it the folder's permissions would decide
        // where writes go. This also replaces a machine.reg that an earlier step saved.
        Dir.Write("machine.reg", AddInFile("Kestrum", "\"InstalledDir\"=\"/opt/kestrum\"\n"));
        std::filesystem::permissions(Dir.Path() / "machine.reg", std::filesystem::perms::owner_write,
            std::filesystem::perm_options::remove);
    }

    // Opens a handle of its own for one look-up. The markers keep a missing key and a missing
    // value apart from an empty text, since ReadString gives "" for a missing value as well.
    std::string Read(const char* addIn, const char* value)
    {
        TRegistry reg(HKEY_LOCAL_MACHINE);
        if (!reg.OpenKeyReadOnly(std::string(kAddIns) + "\\" + addIn))
            return "<no key>";
        return reg.ValueExists(value) ? reg.ReadString(value) : "<no value>";
    }
};

TEST_F(RegistryLayers, DropInsAreMergedAndALaterFileWins)
{
    TRegistry reg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kAddIns));
    // The names come sorted, not in file order, and the spelling is that of 10-kestrum.reg, not
    // the "kestrum" of the later file.
    EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string> { "Dellaq", "Kestrum" }));
    EXPECT_EQ(Read("Kestrum", "Version"), "2");
    EXPECT_EQ(Read("KESTRUM", "COMObj"), "Kestrum.KestrumObj");
    EXPECT_EQ(Read("Ignored", "x"), "<no key>");
    EXPECT_TRUE(Problems.empty());
}

TEST_F(RegistryLayers, MachineFileWinsOverDropIns)
{
    // This file holds just "Version", so IsActive still comes from the drop-in: layers are merged
    // value by value, not key by key.
    Dir.Write("machine.reg", AddInFile("Kestrum", "\"Version\"=\"machine\"\n"));
    EXPECT_EQ(Read("Kestrum", "Version"), "machine");
    EXPECT_EQ(Read("Kestrum", "IsActive"), "True");
}

TEST_F(RegistryLayers, WritesGoToTheMachineFileWhenItIsWritable)
{
    {
        // The inner block ends the handle, whose destructor saves; without that, machine.reg would
        // not be there to read.
        TRegistry reg(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(std::string(kAddIns) + "\\Kestrum", false));
        reg.WriteString("IsActive", "False");
    }
    EXPECT_EQ(Read("Kestrum", "IsActive"), "False");
    EXPECT_NE(ReadFile("machine.reg").find("\"IsActive\"=\"False\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "machine-overlay.reg"));
    EXPECT_NE(ReadFile("machine.d/10-kestrum.reg").find("\"IsActive\"=\"True\""), std::string::npos);
}

TEST_F(RegistryLayers, AnOrdinaryUsersWritesGoToTheOverlayAndShadowTheMachine)
{
    MakeMachineReadOnly();
    std::string machineBefore = ReadFile("machine.reg");
    {
        TRegistry reg(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(
            std::string(kAddIns) + "\\Kestrum", false)); // opened read-write, as the add-in manager does
        reg.WriteString("IsActive", "False");
        reg.WriteString("InstalledDir", "/home/me/kestrum");
        ASSERT_TRUE(reg.OpenKey(std::string(kAddIns) + "\\Mine", true));
        reg.WriteString("COMObj", "Mine.MineObj");
    }
    EXPECT_EQ(ReadFile("machine.reg"), machineBefore);
    EXPECT_NE(ReadFile("machine-overlay.reg").find("\"IsActive\"=\"False\""), std::string::npos);

    ViewAsNewProcess();
    EXPECT_EQ(Read("Kestrum", "IsActive"), "False");
    EXPECT_EQ(Read("Kestrum", "InstalledDir"), "/home/me/kestrum");
    EXPECT_EQ(Read("Kestrum", "COMObj"), "Kestrum.KestrumObj"); // untouched values still come from below
    TRegistry reg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly(std::string(kAddIns) + "\\Kestrum"));
    // The first three names come from 10-kestrum.reg and InstalledDir from machine.reg. Shadowing
    // IsActive in the overlay doesn't move it in the list.
    EXPECT_EQ(
        reg.GetValueNames(), (std::vector<std::string> { "COMObj", "IsActive", "Version", "InstalledDir" }));
    ASSERT_TRUE(reg.OpenKeyReadOnly(kAddIns));
    EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string> { "Dellaq", "Kestrum", "Mine" }));
}

TEST_F(RegistryLayers, DeletingWhatALowerLayerHoldsHidesItThere)
{
    MakeMachineReadOnly();
    {
        TRegistry reg(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(std::string(kAddIns) + "\\Kestrum", false));
        EXPECT_TRUE(reg.DeleteValue("Version"));
        // Hidden by the first call, the value now counts as missing, though the drop-in still
        // holds it.
        EXPECT_FALSE(reg.DeleteValue("Version"));
        reg.CloseKey();
        // This runs with no key open; the destructor's CloseKey saves it all the same.
        EXPECT_TRUE(reg.DeleteKey(std::string(kAddIns) + "\\Dellaq"));
    }
    ViewAsNewProcess();
    EXPECT_EQ(Read("Kestrum", "Version"), "<no value>");
    EXPECT_EQ(Read("Dellaq", "COMObj"), "<no key>");
    {
        TRegistry reg(HKEY_LOCAL_MACHINE);
        // Making the key again must not bring back what the drop-in holds, so the deletion mark
        // has to stay in the overlay beside the new key.
        ASSERT_TRUE(reg.OpenKey(std::string(kAddIns) + "\\Dellaq", true)); // made again: empty
        EXPECT_TRUE(reg.GetValueNames().empty());
        reg.WriteString("COMObj", "New.Obj");
    }
    ViewAsNewProcess();
    EXPECT_EQ(Read("Dellaq", "COMObj"), "New.Obj");
    EXPECT_NE(ReadFile("machine.d/30-dellaq.reg").find("Dellaq.DellaqObj"), std::string::npos);
    std::string overlay = ReadFile("machine-overlay.reg");
    EXPECT_NE(overlay.find("\"Version\"=-"), std::string::npos) << overlay;
    EXPECT_NE(overlay.find("[-HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\AddIns\\Dellaq]"),
        std::string::npos)
        << overlay;
}

TEST_F(RegistryLayers, TakingBackAWrittenKeyNeverHidesAnInstalledOne)
{
    const std::string written = std::string(kAddIns) + "\\Gone";
    {
        TRegistry reg(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(written, true));
        reg.WriteString("IsActive", "True");
        // Closing saves "Gone" into machine.reg, the writable file at this point, so the delete
        // below works on a saved key.
        reg.CloseKey();
        // Held by a drop-in: refused, and nothing is marked.
        EXPECT_FALSE(reg.DeleteWrittenKey(std::string(kAddIns) + "\\Dellaq"));
        EXPECT_FALSE(reg.DeleteWrittenKey(std::string(kAddIns) + "\\Missing"));
        EXPECT_TRUE(reg.DeleteWrittenKey(written));
    }
    ViewAsNewProcess();
    EXPECT_EQ(Read("Dellaq", "COMObj"), "Dellaq.DellaqObj");
    EXPECT_EQ(Read("Gone", "IsActive"), "<no key>");
    EXPECT_EQ(ReadFile("machine.reg").find("Gone"), std::string::npos);

    // An ordinary user: what went to the overlay goes from there; what the machine file holds stays.
    MakeMachineReadOnly();
    {
        // Now machine.reg lies below the overlay, which takes the writes. Kestrum is refused
        // because that lower file and the drop-ins hold it; "Gone" was made in the overlay alone,
        // so it can go.
        TRegistry reg(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(written, true));
        reg.WriteString("IsActive", "False");
        reg.CloseKey();
        EXPECT_FALSE(reg.DeleteWrittenKey(std::string(kAddIns) + "\\Kestrum")) << "in the machine file";
        EXPECT_TRUE(reg.DeleteWrittenKey(written));
    }
    ViewAsNewProcess();
    EXPECT_EQ(Read("Gone", "IsActive"), "<no key>");
    EXPECT_EQ(Read("Kestrum", "InstalledDir"), "/opt/kestrum");
    const std::string overlay = ReadFile("machine-overlay.reg");
    EXPECT_EQ(overlay.find("Gone"), std::string::npos) << overlay;
    // A "[-" line would hide an installed key from this user, which DeleteWrittenKey must not do.
    EXPECT_EQ(overlay.find("[-"), std::string::npos) << "no deletion mark: " << overlay;
}

TEST_F(RegistryLayers, ANewDropInShowsAtTheNextOpen)
{
    TRegistry reg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kAddIns));
    EXPECT_EQ(reg.GetKeyNames().size(), 2u);
    Dir.Write("machine.d/40-wendrel.reg", AddInFile("Wendrel", "\"COMObj\"=\"Wendrel.WendrelObj\"\n"));
    // Opening again on the same handle is enough to pick up the new file; ViewAsNewProcess isn't
    // needed.
    ASSERT_TRUE(reg.OpenKeyReadOnly(kAddIns));
    EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string> { "Dellaq", "Kestrum", "Wendrel" }));
    std::filesystem::remove(Dir.Path() / "machine.d/30-dellaq.reg");
    // KeyExists looks at the files afresh too, so the removal shows without another open.
    EXPECT_FALSE(reg.KeyExists(std::string(kAddIns) + "\\Dellaq"));
}

TEST_F(RegistryLayers, ClassDropInsServeTheClassesRoot)
{
    // A drop-in may name HKEY_CLASSES_ROOT, which is stored as SOFTWARE\Classes of the machine
    // root, so the same key is found through both roots. The file has no header line and reads
    // without it.
    Dir.Write("machine.d/50-kestrum-class.reg",
        "[HKEY_CLASSES_ROOT\\Kestrum.KestrumObj\\CLSID]\n@=\"{34480074-9829-4543-B43D-FF0421F2C8DF}\"\n");
    TRegistry reg(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\kestrum.kestrumobj\\clsid"));
    EXPECT_EQ(reg.ReadString(""), "{34480074-9829-4543-B43D-FF0421F2C8DF}");
    TRegistry machine(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(machine.KeyExists("\\SOFTWARE\\Classes\\Kestrum.KestrumObj"));
}

TEST_F(RegistryTest, ValuesSavedByAnotherProcessShowAtTheNextOpenAndUnsavedWritesStay)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    reg.WriteString("Mine", "1");
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey("\\K", false));
    reg.WriteString("Unsaved", "2");
    // Stands for another process saving while this handle holds an unsaved write. The file has
    // "Theirs" but not "Unsaved", so a save that wrote just its own picture of the key would lose
    // "Theirs".
    ReplaceFile("user.reg", "[HKEY_CURRENT_USER\\K]\n\"Mine\"=\"1\"\n\"Theirs\"=\"3\"\n");
    EXPECT_FALSE(reg.ValueExists("Theirs")); // an open key keeps what it read
    // Opening closes first, so the unsaved value is merged into the file's present content and
    // "Theirs" becomes visible.
    ASSERT_TRUE(reg.OpenKey("\\K", false));
    EXPECT_EQ(reg.ReadString("Theirs"), "3");
    EXPECT_EQ(reg.ReadString("Unsaved"), "2");
    reg.CloseKey();
    ViewAsNewProcess();
    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKeyReadOnly("\\K"));
    EXPECT_EQ(fresh.GetValueNames(), (std::vector<std::string> { "Mine", "Theirs", "Unsaved" }));
}

TEST_F(RegistryTest, TwoHandlesWritingDifferentValuesLoseNothing)
{
    TRegistry a, b;
    ASSERT_TRUE(a.OpenKey("\\Shared", true));
    ASSERT_TRUE(b.OpenKey("\\shared", true));
    a.WriteInteger("A", 1);
    b.WriteInteger("B", 2);
    // The handles share one store in the process, so b's value shows through a before either has
    // saved.
    EXPECT_EQ(a.ReadInteger("B"), 2);
    b.CloseKey();
    a.CloseKey();
    ViewAsNewProcess();
    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKeyReadOnly("\\Shared"));
    EXPECT_EQ(fresh.GetValueNames(), (std::vector<std::string> { "A", "B" }));
}

// Several processes write their own values into one key at the same time, each
// saving after every value; all of them must be in the file afterwards.
TEST_F(RegistryTest, ConcurrentProcessesWritingDifferentValuesLoseNothing)
{
    const int kProcesses = 4;
    const int kValuesEach = 25;
    {
        // The children inherit this state by fork, so their picture of the file goes stale once a
        // sibling saves. A save that didn't merge would then drop the sibling's values.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Shared", true)); // every process has read the file before
    }
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            // An exception must not carry the child back into GoogleTest, where it would go on as
            // a second test run. The parent sees 1 for a failed open and 2 for an exception.
            try {
                TRegistry reg;
                for (int i = 0; i < kValuesEach; ++i) {
                    if (!reg.OpenKey("\\Shared", false))
                        status = 1;
                    reg.WriteInteger("P" + std::to_string(p) + "_" + std::to_string(i), i);
                    reg.CloseKey();
                }
            } catch (...) {
                status = 2;
            }
            // _exit skips the exit handlers and static destructors copied from the parent.
            _exit(status);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ViewAsNewProcess();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Shared"));
    // 4 processes with 25 values make 100, and the last of them is P3_24 with the value 24.
    EXPECT_EQ(reg.GetValueNames().size(), static_cast<size_t>(kProcesses * kValuesEach));
    EXPECT_EQ(reg.ReadInteger("P3_24"), 24);
    EXPECT_TRUE(Problems.empty());
}

TEST_F(RegistryTest, ACorruptFileKeepsItsOtherValuesAndIsBackedUpBeforeItIsRewritten)
{
    const std::string corrupt = "MORVANE REGISTRY 1\n"
                                "[HKEY_CURRENT_USER\\K]\n"
                                "\"Good\"=\"1\"\n"
                                "\"Bad\"=dword:xyz\n"
                                "this line is noise\n"
                                "[HKEY_LOCAL_MACHINE\\Wrong]\n"
                                "\"Lost\"=\"x\"\n"
                                "[HKEY_CURRENT_USER\\K\\Sub]\n"
                                "\"AlsoGood\"=dword:00000002\n";
    Dir.Write("user.reg", corrupt);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\K", false));
    EXPECT_EQ(reg.ReadString("Good"), "1");
    EXPECT_FALSE(reg.ValueExists("Bad"));
    EXPECT_EQ(reg.GetKeyNames(), std::vector<std::string> { "Sub" });
    const std::string file = (Dir.Path() / "user.reg").string();
    EXPECT_EQ(Problems,
        (std::vector<std::string> { file + ":4: value \"Bad\": a dword takes 1 to 8 hexadecimal digits",
            file + ":5: unreadable line",
            file + ":6: keys of HKEY_LOCAL_MACHINE do not belong in this file" }));

    Problems.clear();
    ASSERT_TRUE(reg.OpenKey("\\K", false));
    EXPECT_TRUE(Problems.empty()); // reported once per version of the file
    reg.WriteString("New", "2");
    // Saving rewrites the file from what could be read, which drops the bad lines; the backup
    // keeps them.
    reg.CloseKey();

    ASSERT_EQ(Problems.size(), 1u);
    std::vector<std::filesystem::path> backups;
    for (const auto& entry : std::filesystem::directory_iterator(Dir.Path())) {
        if (entry.path().extension() == ".bak")
            backups.push_back(entry.path());
    }
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_NE(Problems[0].find(backups[0].string()), std::string::npos) << Problems[0];
    EXPECT_EQ(ReadFileBytes(backups[0]), corrupt);

    ViewAsNewProcess();
    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKeyReadOnly("\\K\\Sub"));
    EXPECT_EQ(fresh.ReadInteger("AlsoGood"), 2);
    ASSERT_TRUE(fresh.OpenKeyReadOnly("\\K"));
    EXPECT_EQ(fresh.GetValueNames(), (std::vector<std::string> { "Good", "New" }));
    EXPECT_EQ(Problems.size(), 1u); // the rewritten file reads cleanly
}

TEST_F(RegistryTest, AnUnreadableDropInIsReportedAndNeverWritten)
{
    // The value before the noise still counts. The write of "y" goes to another file, so the
    // drop-in keeps its bytes, bad line included.
    Dir.Write("machine.d/bad.reg", "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"1\"\nnoise\n");
    {
        TRegistry reg(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey("\\A", false));
        EXPECT_EQ(reg.ReadString("x"), "1");
        reg.WriteString("y", "2");
    }
    EXPECT_EQ(Problems,
        std::vector<std::string> { (Dir.Path() / "machine.d/bad.reg").string() + ":3: unreadable line" });
    EXPECT_EQ(ReadFile("machine.d/bad.reg"), "[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"1\"\nnoise\n");
}

} // namespace

namespace {

// A file that another program filled: one key with many values, another with many keys.
std::string CrowdedUserFile(int count)
{
    std::string text = "MORVANE REGISTRY 1\n[HKEY_CURRENT_USER\\Values]\n";
    for (int i = 0; i < count; ++i)
        text += "\"Value" + std::to_string(i) + "\"=dword:" + IntToHex(static_cast<uint64_t>(i), 8) + "\n";
    // No line names "Keys" itself; it exists through the paths of its subkeys.
    for (int i = 0; i < count; ++i)
        text += "[HKEY_CURRENT_USER\\Keys\\Key" + std::to_string(i) + "]\n";
    return text;
}

} // namespace

// Values are found through an index, not by a scan per look-up (reading such a file
// took minutes).
TEST_F(RegistryTest, KeysWithAHundredThousandValuesOrSubkeys)
{
    constexpr int count = 100'000;
    Dir.Write("user.reg", CrowdedUserFile(count));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Values", false));
    EXPECT_EQ(reg.ReadInteger("VALUE99999"), 99999);
    const std::vector<std::string> names = reg.GetValueNames();
    ASSERT_EQ(names.size(), static_cast<size_t>(count));
    EXPECT_EQ(names.front(), "Value0");
    EXPECT_EQ(names.back(), "Value99999");
    // Written in another case, this changes "Value5" in place. One value deleted and one added
    // leave the count at 100000, with "Value7" moving up to index 6.
    reg.WriteInteger("value5", -1);
    EXPECT_TRUE(reg.DeleteValue("Value6"));
    reg.WriteString("Extra", "x");
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Keys"));
    EXPECT_EQ(reg.GetKeyNames().size(), static_cast<size_t>(count));
    EXPECT_TRUE(reg.KeyExists("\\Keys\\KEY77777"));

    ViewAsNewProcess();
    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKeyReadOnly("\\Values"));
    EXPECT_EQ(fresh.ReadInteger("Value5"), -1);
    EXPECT_FALSE(fresh.ValueExists("Value6"));
    const std::vector<std::string> after = fresh.GetValueNames();
    ASSERT_EQ(after.size(), static_cast<size_t>(count));
    EXPECT_EQ(after[5], "Value5") << "a value keeps its place and its spelling";
    EXPECT_EQ(after[6], "Value7");
    EXPECT_EQ(after.back(), "Extra");
    EXPECT_TRUE(Problems.empty());
}

// A pipe in the file's place would block the program forever, a link to /dev/zero read
// until memory ran out: both are reported, and a save refuses to replace them.
TEST_F(RegistryTest, AUserFileThatIsNoRegularFileIsReportedNotRead)
{
    const std::filesystem::path file = Dir.Path() / "user.reg";
    for (const bool pipe : { true, false }) {
        // remove takes away the link itself, not its target, and does nothing in the first pass,
        // when there is no file yet.
        std::filesystem::remove(file);
        if (pipe)
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink("/dev/zero", file);
        // Without a new folder name the second pass could be answered from what the first one left
        // in memory.
        ViewAsNewProcess();
        Problems.clear();
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\K", true));
        EXPECT_FALSE(reg.ValueExists("x"));
        reg.WriteString("x", "1");
        // Here a caller exists to catch it, so the failure is raised; the destructor hands its own
        // to the problem handler.
        EXPECT_THROW(reg.CloseKey(), ERegistryException);
        ASSERT_FALSE(Problems.empty());
        EXPECT_NE(Problems[0].find("It is not a regular file"), std::string::npos) << Problems[0];
        // symlink_status looks at the entry itself and doesn't follow the link, so this proves
        // that the refused save left it in place.
        EXPECT_EQ(std::filesystem::is_fifo(std::filesystem::symlink_status(file)), pipe);
        EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status(file)), !pipe);
    }
}
