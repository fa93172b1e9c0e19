/*
 * Runs TRegistry against registry files in the fixture's folder and checks names, value types,
 * errors, deletion and saving. Many tests write through one object, let CloseKey or the destructor
 * save, call ViewAsNewProcess and read back through a fresh object, so the answers have to come
 * from the file. HKEY_CURRENT_USER, the default root, is kept in user.reg; HKEY_LOCAL_MACHINE and
 * HKEY_CLASSES_ROOT share machine.reg. Failures that are not thrown to the caller are gathered in
 * Problems, which tests compare with the number of reports they expect. Two tables drive the
 * parameterized tests, one for types that must survive a save and one for reads of the wrong type.
 */
#include "registry_fixture.h"

#include "platform/registry/reg_text.h"

#include <algorithm>
#include <functional>

namespace {

// The leading backslash makes the path start at the root, whatever key is open.
const char kProfiles[] = "\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Profiles";

TEST_F(RegistryTest, KeyAndValueNamesAreCaseInsensitiveAndKeepTheirCase)
{
    TRegistry reg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey(std::string(kProfiles) + "\\UML Standard", true));
    reg.WriteString("Path", "/opt/profiles");
    reg.WriteString("FILENAME", "standard.xml");
    reg.WriteString("filename", "std.xml"); // the same value, its name kept
    // Closing saves the key. It has to come before ViewAsNewProcess, or the second object would
    // find nothing in the file.
    reg.CloseKey();

    ViewAsNewProcess();
    TRegistry other(HKEY_LOCAL_MACHINE);
    // Differs from the created path in case and ends in a backslash; neither may keep the key from
    // being found.
    ASSERT_TRUE(other.OpenKeyReadOnly("\\Software\\morvane software\\Morvane\\profiles\\uml standard\\"));
    EXPECT_EQ(other.ReadString("PATH"), "/opt/profiles");
    EXPECT_EQ(other.GetValueNames(), (std::vector<std::string> { "Path", "FILENAME" }));
    EXPECT_EQ(other.ReadString("FileName"), "std.xml");
    // The object still has "uml standard" open, but a path with a leading backslash ignores that.
    // CurrentPath then repeats the spelling of this call without the leading backslash, while
    // GetKeyNames answers the spelling used at creation.
    ASSERT_TRUE(other.OpenKeyReadOnly("\\software\\MORVANE SOFTWARE\\morvane"));
    EXPECT_EQ(other.GetKeyNames(), std::vector<std::string> { "Profiles" });
    EXPECT_EQ(other.CurrentPath(), "software\\MORVANE SOFTWARE\\morvane");
    EXPECT_TRUE(Problems.empty());
}

TEST_F(RegistryTest, KeyNamesAreSortedCaseInsensitively)
{
    TRegistry reg;
    // Created out of order, so the sorted answer cannot come from insertion order. "_" is 0x5F,
    // between "Z" (0x5A) and "a" (0x61): comparing in lower case would put "_under" first instead
    // of last. "alpha" precedes "ALPHA2" because it is a prefix of it.
    for (const char* name : { "beta", "ALPHA2", "Gamma", "alpha", "_under", "Zeta" })
        ASSERT_TRUE(reg.CreateKey(std::string("\\Keys\\") + name));
    ASSERT_TRUE(reg.OpenKey("\\Keys", false));
    // Letters compare as capitals, so "_" sorts after them.
    EXPECT_EQ(reg.GetKeyNames(),
        (std::vector<std::string> { "alpha", "ALPHA2", "beta", "Gamma", "Zeta", "_under" }));
    EXPECT_TRUE(reg.HasSubKeys());
}

// One value to carry through the file: Write stores it under Name, GetDataType must then answer
// Type, and Check reads the data back. An empty Name stands for the key's default value.
struct TypedCase {
    const char* Name;
    std::function<void(TRegistry&)> Write;
    TRegDataType Type;
    std::function<void(TRegistry&)> Check;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypedCase. Without it a failure would show the raw bytes of the struct. The default value has an
// empty name and needs a label of its own.
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << (*c.Name ? TestLabel(c.Name) : "default");
}

class RegistryTypedValues : public RegistryTest, public ::testing::WithParamInterface<TypedCase> { };

TEST_P(RegistryTypedValues, SurviveTheFile)
{
    const TypedCase& c = GetParam();
    {
        // The inner scope ends this object before ViewAsNewProcess, and its destructor does the
        // saving; no CloseKey is needed.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Test", true));
        c.Write(reg);
    }
    ViewAsNewProcess();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Test"));
    EXPECT_EQ(reg.GetDataType(c.Name), c.Type);
    c.Check(reg);
    EXPECT_TRUE(Problems.empty());
}

// The texts are chosen to strain the file format: quotes, a backslash, a line break and non-ASCII
// letters in "S", and a zero byte in "Bin", whose strings are built with an explicit length of 3
// because a plain literal would end at that zero.
INSTANTIATE_TEST_SUITE_P(Kinds, RegistryTypedValues,
    ::testing::Values(
        TypedCase { "S", [](TRegistry& r) { r.WriteString("S", "He said \"C:\\x\"\n둘째 줄"); }, rdString,
            [](TRegistry& r) { EXPECT_EQ(r.ReadString("S"), "He said \"C:\\x\"\n둘째 줄"); } },
        TypedCase { "E", [](TRegistry& r) { r.WriteExpandString("E", "%HOME%/models"); }, rdExpandString,
            [](TRegistry& r) { EXPECT_EQ(r.ReadString("E"), "%HOME%/models"); } },
        TypedCase { "I", [](TRegistry& r) { r.WriteInteger("I", -2); }, rdInteger,
            [](TRegistry& r) { EXPECT_EQ(r.ReadInteger("I"), -2); } },
        TypedCase { "B", [](TRegistry& r) { r.WriteBool("B", true); }, rdInteger,
            [](TRegistry& r) {
                // A bool has no type of its own. True is stored as the integer 1, so both readers
                // must accept the value.
                EXPECT_TRUE(r.ReadBool("B"));
                EXPECT_EQ(r.ReadInteger("B"), 1);
            } },
        TypedCase { "Z", [](TRegistry& r) { r.WriteBool("Z", false); }, rdInteger,
            [](TRegistry& r) { EXPECT_FALSE(r.ReadBool("Z")); } },
        TypedCase { "Bin", [](TRegistry& r) { r.WriteBinaryData("Bin", std::string("\0\x01\xff", 3)); },
            rdBinary,
            [](TRegistry& r) { EXPECT_EQ(r.ReadBinaryData("Bin"), std::string("\0\x01\xff", 3)); } },
        TypedCase { "", [](TRegistry& r) { r.WriteString("", "default"); }, rdString,
            [](TRegistry& r) { EXPECT_EQ(r.ReadString(""), "default"); } },
        TypedCase { "Retyped",
            [](TRegistry& r) {
                // The second write must replace the type along with the data; keeping rdInteger
                // would make the later ReadString fail.
                r.WriteInteger("Retyped", 5);
                r.WriteString("Retyped", "five");
            },
            rdString, [](TRegistry& r) { EXPECT_EQ(r.ReadString("Retyped"), "five"); } }));

// A value of one type and a read that asks for another. The test stores it as "Value", and the
// Read functions ask for that name or for "Missing".
struct WrongType {
    const char* Stored; // value data in the file's form
    // Serves only as a label for PrintTo; the call that is made is the one in Read.
    const char* Reader;
    std::function<void(TRegistry&)> Read;
    const char* Message; // "" when the read answers without an error
};

void PrintTo(const WrongType& c, std::ostream* os)
{
    *os << TestLabel(std::string(c.Reader) + " " + c.Stored);
}

class RegistryWrongType : public RegistryTest, public ::testing::WithParamInterface<WrongType> { };

// The stored text is parsed to learn its type, then written with the matching writer, so the table
// can state values in the file's notation without a file being loaded.
TEST_P(RegistryWrongType, RaisesTheRegistryError)
{
    RegValue value;
    std::string error;
    ASSERT_TRUE(ParseRegValueData(GetParam().Stored, value, error)) << error;
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    if (value.Type == rdInteger)
        reg.WriteInteger("Value", static_cast<int>(value.Dword));
    else if (value.Type == rdBinary)
        reg.WriteBinaryData("Value", value.Data);
    else
        reg.WriteString("Value", value.Data);
    // The reader still runs here, and its own EXPECT_EQ checks the answer. Returning keeps this
    // case away from the block below, which demands an exception.
    if (*GetParam().Message == '\0') {
        EXPECT_NO_THROW(GetParam().Read(reg));
        return;
    }
    // Caught by hand rather than with EXPECT_THROW because the message has to be compared too.
    try {
        GetParam().Read(reg);
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), GetParam().Message);
    }
}

// The comparison matters only in cases that answer; where a type error is expected, ReadString
// throws before it is reached.
auto readString = [](TRegistry& r) { EXPECT_EQ(r.ReadString("Value"), ""); };
auto readInteger = [](TRegistry& r) { r.ReadInteger("Value"); };
auto readBinary = [](TRegistry& r) { r.ReadBinaryData("Value"); };
auto readMissingString = [](TRegistry& r) { EXPECT_EQ(r.ReadString("Missing"), ""); };
auto readMissingInteger = [](TRegistry& r) { r.ReadInteger("Missing"); };
auto readMissingBool = [](TRegistry& r) { r.ReadBool("Missing"); };

// Types are not converted: the bytes 05,00,00,00 are refused as an integer although they would
// spell 5, and so is the string "5". The exception is binary data of length zero, which ReadString
// answers as "", while one byte is already an error. For a missing value ReadString answers "" but
// ReadInteger and ReadBool throw, having no such neutral answer to give.
INSTANTIATE_TEST_SUITE_P(Reads, RegistryWrongType,
    ::testing::Values(WrongType { "dword:5", "ReadString", readString, "Invalid data type for 'Value'" },
        WrongType { "hex:01", "ReadString", readString, "Invalid data type for 'Value'" },
        WrongType { "hex:", "ReadString", readString, "" },
        WrongType { "\"5\"", "ReadInteger", readInteger, "Invalid data type for 'Value'" },
        WrongType { "hex:05,00,00,00", "ReadInteger", readInteger, "Invalid data type for 'Value'" },
        WrongType { "\"x\"", "ReadBinaryData", readBinary, "Invalid data type for 'Value'" },
        WrongType { "\"x\"", "ReadString missing", readMissingString, "" },
        WrongType { "\"x\"", "ReadInteger missing", readMissingInteger, "Failed to get data for 'Missing'" },
        WrongType { "\"x\"", "ReadBool missing", readMissingBool, "Failed to get data for 'Missing'" }));

TEST_F(RegistryTest, OpeningWithoutCreatingFailsForAMissingKey)
{
    TRegistry reg(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.OpenKey(kProfiles, false));
    EXPECT_FALSE(reg.OpenKeyReadOnly(kProfiles));
    EXPECT_FALSE(reg.KeyExists(kProfiles));
    // After failed opens the object has no key open, hence the empty path and no key names.
    // Looking for a key must not create the file either.
    EXPECT_EQ(reg.CurrentPath(), "");
    EXPECT_TRUE(reg.GetKeyNames().empty());
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "machine.reg"));
}

TEST_F(RegistryTest, RelativeKeysAreTakenFromTheOpenKey)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\", true));
    // Without a leading backslash the name is looked up below the open key. The path answered next
    // also shows that the backslash ending the previous call was dropped.
    ASSERT_TRUE(reg.OpenKey("Main Window", true));
    EXPECT_EQ(reg.CurrentPath(), "SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Main Window");
    EXPECT_TRUE(reg.KeyExists("\\software\\morvane software\\morvane\\main window"));
    EXPECT_FALSE(reg.KeyExists("Main Window")); // no "Main Window" below the open key
    // Makes "Sub" on the way to "Deeper" and leaves the open key as it was: had it moved, the
    // relative look-up that follows would search below "Deeper" and fail.
    EXPECT_TRUE(reg.CreateKey("Sub\\Deeper"));
    EXPECT_TRUE(reg.KeyExists("Sub\\Deeper"));
}

TEST_F(RegistryTest, InvalidKeyNamesAreRefused)
{
    TRegistry reg;
    // An empty name between two backslashes is refused, as are names holding control characters
    // such as a line break.
    EXPECT_FALSE(reg.OpenKey("\\A\\\\B", true));
    EXPECT_FALSE(reg.OpenKey("\\A\nB", true));
    EXPECT_FALSE(reg.CreateKey("\\A\x01"));
    // The refused path "\A\\B" must not leave its valid beginning behind, so the names are checked
    // before keys are made.
    EXPECT_FALSE(reg.KeyExists("\\A"));
}

TEST_F(RegistryTest, KeysNestTo512LevelsAndAFileNestedDeeperCannotCrashASave)
{
    std::string deepest, tooDeep;
    for (int i = 0; i < 512; ++i)
        deepest += "\\k";
    for (int i = 0; i < 100000; ++i)
        tooDeep += "\\k";
    // Written before a TRegistry is used, so that the first load meets the line with 100000
    // levels.
    Dir.Write("user.reg", "[HKEY_CURRENT_USER" + tooDeep + "]\n");
    {
        TRegistry reg;
        // 512 levels plus one more is 513, one over the limit; the next call opens exactly 512.
        EXPECT_FALSE(reg.OpenKey(deepest + "\\k", true));
        ASSERT_TRUE(reg.OpenKey(deepest, true));
        reg.WriteString("V", "deep");
    }
    EXPECT_EQ(Problems.size(), 2u); // the line left out, and the copy kept of the file
    TRegistry classes(HKEY_CLASSES_ROOT);
    // Each level is the two characters "\k". Cutting 2 leaves 511 levels, which with
    // "SOFTWARE\Classes" makes 513 and is refused; cutting 4 leaves 510, which makes 512 and fits.
    EXPECT_FALSE(classes.CreateKey(deepest.substr(2))); // two levels go to "SOFTWARE\Classes"
    EXPECT_TRUE(classes.CreateKey(deepest.substr(4)));
    ViewAsNewProcess();
    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKeyReadOnly(deepest));
    EXPECT_EQ(fresh.ReadString("V"), "deep");
}

TEST_F(RegistryTest, ReadOnlyKeysTakeNoWrites)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    reg.WriteInteger("Kept", 1);
    // Opening the same key again read-only takes away the write access the object had a line
    // earlier.
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\K"));
    try {
        reg.WriteInteger("New", 2);
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Failed to set data for 'New'");
    }
    // DeleteValue reports the refusal by its result, unlike the writers, which throw.
    EXPECT_FALSE(reg.DeleteValue("Kept"));
    EXPECT_EQ(reg.ReadInteger("Kept"), 1);
}

TEST_F(RegistryTest, DeleteKeyRemovesEverythingBelowIt)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\App\\Recent Files\\Sub\\Deeper", true));
    reg.WriteString("x", "1");
    ASSERT_TRUE(reg.OpenKey("\\App\\Recent Files", false));
    reg.WriteInteger("RecentFileCount", 3);
    reg.CloseKey();

    // Deletes the whole branch, found without regard to case. A second try answers false because
    // nothing is left to delete.
    EXPECT_TRUE(reg.DeleteKey("\\app\\recent files"));
    EXPECT_FALSE(reg.DeleteKey("\\App\\Recent Files"));
    EXPECT_FALSE(reg.KeyExists("\\App\\Recent Files\\Sub\\Deeper"));
    ASSERT_TRUE(reg.OpenKey("\\App\\Recent Files", true)); // deleted and made again, as the layout save does
    // The key made again must start empty; neither the old value nor the old subkeys may return
    // with the name.
    EXPECT_FALSE(reg.ValueExists("RecentFileCount"));
    EXPECT_FALSE(reg.HasSubKeys());
    reg.CloseKey();

    ViewAsNewProcess();
    TRegistry fresh;
    EXPECT_TRUE(fresh.KeyExists("\\App\\Recent Files"));
    EXPECT_FALSE(fresh.KeyExists("\\App\\Recent Files\\Sub"));
    EXPECT_EQ(ReadFile("user.reg").find("[-"), std::string::npos); // nothing below to hide
}

TEST_F(RegistryTest, AKeyDeletedWhileOpenTakesNoValues)
{
    TRegistry reg, other;
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    // Deleted through a second object while the first still has it open. Both work on the same
    // data, so the first must notice: writing throws instead of bringing the key back.
    ASSERT_TRUE(other.DeleteKey("\\K"));
    EXPECT_THROW(reg.WriteString("V", "x"), ERegistryException);
    EXPECT_FALSE(reg.ValueExists("V"));
}

TEST_F(RegistryTest, DeleteValueAnswersWhetherItExisted)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    reg.WriteString("A", "1");
    reg.WriteString("B", "2");
    EXPECT_TRUE(reg.DeleteValue("a"));
    EXPECT_FALSE(reg.DeleteValue("A"));
    EXPECT_EQ(reg.GetValueNames(), std::vector<std::string> { "B" });
    // A missing value has the type rdUnknown; asking for it is no error.
    EXPECT_EQ(reg.GetDataType("A"), rdUnknown);
}

TEST_F(RegistryTest, RootsWithoutStorageOpenNothing)
{
    // These roots are known but have no file behind them. Opening and creating answer false, so no
    // key is open and a write throws, while ReadString falls back to "".
    for (HKEY root : { HKEY_USERS, HKEY_CURRENT_CONFIG }) {
        TRegistry reg(root);
        EXPECT_FALSE(reg.OpenKey("\\Anything", true));
        EXPECT_FALSE(reg.KeyExists("\\Anything"));
        EXPECT_FALSE(reg.CreateKey("\\Anything"));
        EXPECT_THROW(reg.WriteString("V", "x"), ERegistryException);
        EXPECT_EQ(reg.ReadString("V"), "");
    }
}

TEST_F(RegistryTest, ClassesRootIsTheMachineClassesKey)
{
    {
        TRegistry reg(HKEY_CLASSES_ROOT);
        ASSERT_TRUE(reg.OpenKey("\\CLSID\\{34480074-9829-4543-B43D-FF0421F2C8DF}\\InprocServer32", true));
        reg.WriteString("", "/opt/morvane/libkestrum.so");
        reg.WriteString("ThreadingModel", "Apartment");
    }
    TRegistry machine(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKeyReadOnly("\\Software\\Classes\\CLSID\\{34480074-9829-4543-B43D-FF0421F2C8DF}"
                                        "\\InprocServer32"));
    EXPECT_EQ(machine.ReadString(""), "/opt/morvane/libkestrum.so");
    // The section carries the full machine path, not HKEY_CLASSES_ROOT.
    EXPECT_NE(
        ReadFile("machine.reg").find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID"), std::string::npos);
    TRegistry classes(HKEY_CLASSES_ROOT);
    // No key has been opened here, so the names are those directly below the root, which for this
    // root means below "SOFTWARE\Classes".
    EXPECT_EQ(classes.GetKeyNames(), std::vector<std::string> { "CLSID" });
}

TEST_F(RegistryTest, WritesReachTheFileWhenTheKeyIsClosed)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    reg.WriteString("V", "1");
    // Until the key is closed the write exists in memory only.
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "user.reg"));
    reg.CloseKey();
    // Pins the exact format: the heading line, a blank line, then a section for the key followed
    // by its values.
    EXPECT_EQ(ReadFile("user.reg"), "MORVANE REGISTRY 1\n\n[HKEY_CURRENT_USER\\K]\n\"V\"=\"1\"\n");
}

TEST_F(RegistryTest, AFailedSaveRaisesAndKeepsTheWritesForTheNextTry)
{
    std::filesystem::create_directory(Dir.Path() / "user.reg.lock"); // no lock can be taken
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\K", true));
    reg.WriteString("V", "kept");
    try {
        reg.CloseKey();
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_NE(e.Message().find("user.reg"), std::string::npos) << e.Message();
    }
    std::filesystem::remove(Dir.Path() / "user.reg.lock");
    // The first CloseKey threw, yet a second one must try the save again rather than find nothing
    // to do.
    reg.CloseKey();
    ViewAsNewProcess();
    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKeyReadOnly("\\K"));
    EXPECT_EQ(fresh.ReadString("V"), "kept");
}

TEST_F(RegistryTest, AFailedSaveAtDestructionGoesToTheProblemHandler)
{
    std::filesystem::create_directory(Dir.Path() / "user.reg.lock");
    {
        TRegistry reg;
        // Creating the key is already a change to save, so the destructor meets the lock problem
        // without a value being written. It reports to Problems, since an exception leaving a
        // destructor would end the program.
        ASSERT_TRUE(reg.OpenKey("\\K", true));
    }
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_NE(Problems[0].find("Cannot lock the registry file"), std::string::npos) << Problems[0];
}

TEST_F(RegistryTest, AnUnreachableFolderGivesRegistryErrorsAndNoCrash)
{
    // A folder name longer than any file system allows: every look-up there fails.
    const std::string unreachable = (Dir.Path() / std::string(300, 'x')).string();
    setenv("MORVANE_REGISTRY_DIR", unreachable.c_str(), 1);
    for (HKEY root : { HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER }) {
        TRegistry reg(root);
        // Opening succeeds although the file cannot be read; the error comes when CloseKey tries
        // to save.
        ASSERT_TRUE(reg.OpenKey("\\K", true));
        reg.WriteString("V", "1");
        EXPECT_THROW(reg.CloseKey(), ERegistryException) << RegRootKeyName(root);
    } // the kept writes fail again when the objects go, and are reported
    const auto mentions = [&](const std::string& text) {
        return std::count_if(Problems.begin(), Problems.end(),
            [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_EQ(mentions("Cannot read the registry file '" + unreachable + "/machine.reg'"), 1)
        << Problems.size();
    EXPECT_EQ(mentions("Cannot read the registry file '" + unreachable + "/user.reg'"), 1);
    // One for each of the two objects, reported as they are destroyed. The failures of CloseKey
    // were thrown and do not count here, and each unreadable file is reported just once.
    EXPECT_EQ(mentions("Cannot create the registry folder"), 2);
}

} // namespace
