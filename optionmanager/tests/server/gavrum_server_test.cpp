// The option manager server as a client sees it: registered, created by class ID, used
// through its interfaces only.
#include "optionmanager/interfaces/gavrum_interfaces.h"
#include "platform/files/file_io.h"
#include "platform/mcom/activation.h"
#include "platform/mcom/class_registration.h"
#include "platform/mcom/com_ptr.h"
#include "platform/mcom/error_info.h"
#include "platform/mcom/ole_variant.h"
#include "platform/mcom/server_library.h"
#include "platform/mcom/wide_string.h"
#include "platform/registry/registry.h"
#include "platform/testing/scoped_registry_dir.h"
#include "platform/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// These paths carry their root key because the manager receives them as one text.
// CreateInitialised opens the same schemata key with the root given separately, so the two
// spellings must be changed together.
const char* const kSchemata = "HKEY_LOCAL_MACHINE\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Schemata";
const char* const kOptions = "HKEY_CURRENT_USER\\Software\\MORVANE SOFTWARE\\MORVANE\\Options";

// The tests rely on these details: N is an integer with default 5, C is a colour with no default,
// and the classification holds exactly these two items.
const char* const kSchema = "<?xml version=\"1.0\"?><OPTIONSCHEMA id=\"S\"><HEADER><CAPTION>Schema</CAPTION>"
                            "</HEADER><BODY><OPTIONCATEGORY><CAPTION>Cat</CAPTION><OPTIONCLASSIFICATION>"
                            "<CAPTION>Cls</CAPTION><OPTIONITEM-INTEGER key=\"N\"><CAPTION>Number</CAPTION>"
                            "<DEFAULTVALUE>5</DEFAULTVALUE><DESCRIPTION>A number</DESCRIPTION>"
                            "</OPTIONITEM-INTEGER><OPTIONITEM-COLOR key=\"C\"/></OPTIONCLASSIFICATION>"
                            "</OPTIONCATEGORY></BODY></OPTIONSCHEMA>";

// Takes over the string and frees it, so the caller must not use or free the BSTR afterwards.
std::string Text(BSTR text)
{
    return WideString::Adopt(text).ToUtf8();
}

// A text property read through its interface; "(failed)" when the call fails.
template <class I> std::string TextOf(const ComPtr<I>& object, HRESULT (I::*getter)(BSTR*))
{
    // Starts as null so that a getter which fails without writing still leaves something valid to
    // adopt. The text is adopted before the result is examined, so it is released on either path.
    BSTR text = nullptr;
    const HRESULT hr = (object.Get()->*getter)(&text);
    const std::string result = Text(text);
    return SUCCEEDED(hr) ? result : "(failed)";
}

class GavrumServerTest : public ::testing::Test {
protected:
    GavrumServerTest()
    {
        // COM must be running on this thread before a class can be created. The destructor ends
        // it, after the interface pointers local to the test body have been released.
        EXPECT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        // The drop-in the build wrote beside the program, as a fresh clone's run finds it.
        const std::filesystem::path dropIns = std::filesystem::path(GAVRUM_DROPIN).parent_path();
        // The registry folder member already exists here, because members are built before the
        // constructor body runs.
        std::filesystem::create_directories(FRegistry.Path() / "machine.d");
        std::filesystem::copy_file(dropIns / "gavrum.reg", FRegistry.Path() / "machine.d" / "gavrum.reg");
    }
    // The body runs before the members are destroyed, so the registry and file folders are still
    // there while COM shuts down.
    ~GavrumServerTest() override { CoUninitialize(); }

    ComPtr<IOptionManager> Create()
    {
        ComPtr<IOptionManager> manager;
        // EXPECT is used because an ASSERT macro can only return from a void function. On failure
        // the caller therefore receives a null manager.
        EXPECT_EQ(CoCreateInstance(CLSID_OptionManager, nullptr, CLSCTX_INPROC_SERVER, IID_IOptionManager,
                      manager.ReceiveVoid()),
            S_OK);
        return manager;
    }
    // A manager initialised over one registered schema file.
    ComPtr<IOptionManager> CreateInitialised()
    {
        TRegistry registry(HKEY_LOCAL_MACHINE);
        // The key is created if absent. Its last part, S, is both the schema's id and the default
        // schema passed to Init, and it must be in place before the manager is initialised.
        EXPECT_TRUE(registry.OpenKey("\\SOFTWARE\\MORVANE SOFTWARE\\MORVANE\\Schemata\\S", true));
        registry.WriteString("FileName", FFiles.Write("s.xml", kSchema).string());
        registry.CloseKey();
        ComPtr<IOptionManager> manager = Create();
        EXPECT_EQ(Init(manager, "S"), S_OK);
        return manager;
    }
    static HRESULT Init(const ComPtr<IOptionManager>& manager, const char* defaultSchema)
    {
        return manager->InitOptionManager(
            WideString(kSchemata).Get(), WideString(kOptions).Get(), WideString(defaultSchema).Get());
    }
    // Success does not mean that the item was found: for an unknown schema the call still returns
    // S_OK and leaves the pointer null, so callers test the pointer.
    static ComPtr<IOptionItem> Find(
        const ComPtr<IOptionManager>& manager, const char* schema, const char* key)
    {
        ComPtr<IOptionItem> item;
        EXPECT_EQ(
            manager->FindOptionItem(WideString(schema).Get(), WideString(key).Get(), item.Receive()), S_OK);
        return item;
    }
    static std::string ErrorDescription()
    {
        ComPtr<IErrorInfo> info;
        // Fetching the error object also clears it for the thread, so this has to follow the
        // failing call directly, and a second call would give "(none)".
        if (GetErrorInfo(0, info.Receive()) != S_OK)
            return "(none)";
        BSTR description = nullptr;
        info->GetDescription(&description);
        return Text(description);
    }

    ScopedRegistryDir FRegistry;
    TempDir FFiles;
};

TEST_F(GavrumServerTest, TheBuildWrittenDropInRegistersTheServerByClassIdAndProgId)
{
    std::string path;
    // Stops here if the class is not registered, since the path would then mean nothing.
    ASSERT_TRUE(ReadClassValue(CLSID_OptionManager, "InprocServer32", path));
    EXPECT_EQ(path, GAVRUM_LIBRARY);
    CLSID clsid {};
    ASSERT_EQ(CLSIDFromProgID("Gavrum.OptionManager", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_OptionManager);
    ComPtr<IOptionManager> manager;
    EXPECT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IOptionManager, manager.ReceiveVoid()), S_OK);
    TRegistry registry(HKEY_CLASSES_ROOT);
    // HKEY_CLASSES_ROOT already stands for the Classes branch, so the path starts at TypeLib
    // without the Software\Classes prefix that a per-user lookup needs.
    ASSERT_TRUE(registry.OpenKeyReadOnly("\\TypeLib\\{C5EF8E94-B2FE-4709-A92A-D9A50940AE9C}\\1.0"));
    // An empty value name reads the key's default value.
    EXPECT_EQ(registry.ReadString(""), "General Option Manager Library");
}

TEST_F(GavrumServerTest, TextsComeFromTheLanguageFileBesideTheLibraryNotTheProgram)
{
    // A copy of the library in a folder of its own, with its own language file.
    const std::filesystem::path copy = FFiles.Path() / "lib" / "libgavrum.so";
    // copy_file does not create missing folders, so this one has to be made first.
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(GAVRUM_LIBRARY, copy);
    // In place before the library is loaded, so it is there whenever the library first reads its
    // texts.
    FFiles.Write("lib/GAVRUM.LNG", "\xEF\xBB\xBF[Strings]\nERR_NOT_INITIALIZED=Not ready\n");
    ServerLibrary library;
    ASSERT_EQ(LoadServerLibrary(copy.string(), library), S_OK);
    // The fixture has already registered the built library for the machine. A user registration
    // takes precedence over that, so Create below reaches the copy.
    ASSERT_EQ(library.RegisterServer(MCOM_SCOPE_USER), S_OK);

    ComPtr<IOptionManager> manager = Create();
    ASSERT_EQ(Init(manager, ""), S_OK);
    OleVariant value;
    EXPECT_TRUE(
        FAILED(manager->GetOptionValue(WideString("S").Get(), WideString("N").Get(), value.Receive())));
    // This text exists only in the file beside the copy, so getting it proves both which library
    // answered and where it looked.
    EXPECT_EQ(ErrorDescription(), "Not ready");
}

TEST_F(GavrumServerTest, SelfRegistrationRecordsTheClassTheProgIdAndTheTypeLibrary)
{
    ServerLibrary library;
    ASSERT_EQ(LoadServerLibrary(GAVRUM_LIBRARY, library), S_OK);
    ASSERT_EQ(library.RegisterServer(MCOM_SCOPE_USER), S_OK);
    // The user branch is read directly, because HKEY_CLASSES_ROOT would also show the machine
    // entries that the fixture installed and the test could pass without any self-registration.
    TRegistry registry(HKEY_CURRENT_USER);
    const std::string classes = "\\Software\\Classes\\";
    ASSERT_TRUE(registry.OpenKeyReadOnly(
        classes + "CLSID\\" + GUIDToString(CLSID_OptionManager) + "\\InprocServer32"));
    // Compared as paths rather than texts, so a doubled separator would not count as a difference.
    EXPECT_EQ(std::filesystem::path(registry.ReadString("")), std::filesystem::path(GAVRUM_LIBRARY));
    EXPECT_EQ(registry.ReadString("ThreadingModel"), "Apartment");
    ASSERT_TRUE(registry.OpenKeyReadOnly(classes + "Gavrum.OptionManager\\CLSID"));
    EXPECT_EQ(registry.ReadString(""), GUIDToString(CLSID_OptionManager));
    const std::string typeLibrary = classes + "TypeLib\\{C5EF8E94-B2FE-4709-A92A-D9A50940AE9C}\\1.0";
    ASSERT_TRUE(registry.OpenKeyReadOnly(typeLibrary));
    EXPECT_EQ(registry.ReadString(""), "General Option Manager Library");
    // Released before unregistering, so no open key is held on a branch that is about to be
    // deleted.
    registry.CloseKey();

    ASSERT_EQ(library.UnregisterServer(MCOM_SCOPE_USER), S_OK);
    // Both the ProgID and the type library must be gone, not just the class entry.
    EXPECT_FALSE(registry.KeyExists(classes + "Gavrum.OptionManager"));
    EXPECT_FALSE(registry.KeyExists(typeLibrary));
}

TEST_F(GavrumServerTest, AnUninitialisedManagerFailsWithItsMessage)
{
    ComPtr<IOptionManager> manager = Create();
    // With no schema registered and an empty default, the call still returns S_OK, so its result
    // alone does not show that the manager can be used.
    ASSERT_EQ(Init(manager, ""), S_OK);
    OleVariant value;
    EXPECT_EQ(
        manager->GetOptionValue(WideString("S").Get(), WideString("N").Get(), value.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorDescription(), "옵션 관리자가 초기화되지 않았습니다.");
    ComPtr<IOptionItem> item;
    EXPECT_TRUE(
        FAILED(manager->FindOptionItem(WideString("S").Get(), WideString("N").Get(), item.Receive())));
    EXPECT_EQ(item, nullptr);
    // Preset to true, so the false seen below must have been written by ShowDialog. The call
    // itself succeeds.
    VARIANT_BOOL confirmed = VARIANT_TRUE;
    EXPECT_EQ(manager->ShowDialog(&confirmed), S_OK);
    EXPECT_EQ(confirmed, VARIANT_FALSE);
    // The paths given to InitOptionManager are kept even though no option can be read.
    EXPECT_EQ(TextOf(manager, &IOptionManager::get_SchemataRegPath), kSchemata);
}

TEST_F(GavrumServerTest, SchemasCategoriesClassificationsAndItemsThroughTheInterfaces)
{
    ComPtr<IOptionManager> manager = CreateInitialised();
    int32_t count = 0;
    ASSERT_EQ(manager->GetOptionSchemaCount(&count), S_OK);
    ASSERT_EQ(count, 1);
    ComPtr<IOptionSchema> schema;
    ASSERT_EQ(manager->GetOptionSchemaAt(0, schema.Receive()), S_OK);
    EXPECT_EQ(TextOf(schema, &IOptionSchema::get_ID), "S");
    // The write reports success but is ignored, so the id read next is still S.
    EXPECT_EQ(schema->put_ID(WideString("Other").Get()), S_OK);
    EXPECT_EQ(TextOf(schema, &IOptionSchema::get_ID), "S");
    ComPtr<IOptionCategory> category;
    ASSERT_EQ(schema->GetOptionCategoryAt(0, category.Receive()), S_OK);
    ComPtr<IOptionClassification> classification;
    ASSERT_EQ(category->GetOptionClassificationAt(0, classification.Receive()), S_OK);
    EXPECT_EQ(TextOf(classification, &IOptionClassification::get_Caption), "Cls");
    ASSERT_EQ(classification->GetOptionItemCount(&count), S_OK);
    EXPECT_EQ(count, 2);
    ComPtr<IOptionItem> item;
    ASSERT_EQ(classification->GetOptionItemAt(0, item.Receive()), S_OK);

    // Starts with a type other than the expected one, so the getter has to write the result for
    // the test to pass.
    OptionType type = otString;
    ASSERT_EQ(item->get_Type(&type), S_OK);
    EXPECT_EQ(type, otInteger);
    EXPECT_EQ(TextOf(item, &IOptionItem::get_Description), "A number");

    // An index outside a list fails with the list's message.
    ComPtr<IOptionItem> none;
    // With two items the valid indexes are 0 and 1, so 2 is the first one outside the list.
    EXPECT_EQ(classification->GetOptionItemAt(2, none.Receive()), E_UNEXPECTED);
    EXPECT_EQ(ErrorDescription(), "List index out of bounds (2)");
    EXPECT_EQ(none, nullptr);
}

TEST_F(GavrumServerTest, ItemValuesCrossAsVariantsAndBadValuesAreIgnored)
{
    ComPtr<IOptionManager> manager = CreateInitialised();
    ComPtr<IOptionItem> item = Find(manager, "S", "N");
    ASSERT_NE(item, nullptr);
    OleVariant value;
    ASSERT_EQ(item->get_Value(value.Receive()), S_OK);
    // Asserted before lVal is read, because the variant is a union and another type would make
    // that member meaningless.
    ASSERT_EQ(value.GetType(), VT_I4);
    EXPECT_EQ(value.Get().lVal, 5);

    // The text is no integer, so the item drops it while still returning S_OK. The caller learns
    // of this only by reading the value or the changed flag, which is preset to true below so that
    // the false must come from the getter.
    EXPECT_EQ(item->put_Value(OleVariant::FromText("abc").Get()), S_OK);
    VARIANT_BOOL changed = VARIANT_TRUE;
    ASSERT_EQ(item->get_Changed(&changed), S_OK);
    EXPECT_EQ(changed, VARIANT_FALSE);

    // A whole real is acceptable to an integer item and is converted: 7.0 is read back as 7
    // through lVal.
    const OleVariant real = OleVariant::FromDouble(7.0);
    EXPECT_EQ(item->put_Value(real.Get()), S_OK);
    OleVariant after;
    ASSERT_EQ(item->get_Value(after.Receive()), S_OK);
    EXPECT_EQ(after.Get().lVal, 7);
    ASSERT_EQ(item->get_Changed(&changed), S_OK);
    EXPECT_EQ(changed, VARIANT_TRUE);

    // Writing what only the schema decides is accepted and changes nothing.
    EXPECT_EQ(item->put_DefaultValue(real.Get()), S_OK);
    // The flag follows the value, which is now 7 against a default of 5, so clearing it from
    // outside has no effect and it is still true below.
    EXPECT_EQ(item->put_Changed(VARIANT_FALSE), S_OK);
    EXPECT_EQ(item->put_Key(WideString("M").Get()), S_OK);
    EXPECT_EQ(manager->put_OptionsRegPath(WideString("HKEY_CURRENT_USER\\X").Get()), S_OK);
    OleVariant defaultValue;
    ASSERT_EQ(item->get_DefaultValue(defaultValue.Receive()), S_OK);
    EXPECT_EQ(defaultValue.Get().lVal, 5);
    ASSERT_EQ(item->get_Changed(&changed), S_OK);
    EXPECT_EQ(changed, VARIANT_TRUE);
    EXPECT_EQ(TextOf(item, &IOptionItem::get_Key), "N");
    EXPECT_EQ(TextOf(manager, &IOptionManager::get_OptionsRegPath), kOptions);

    OleVariant color;
    ASSERT_EQ(manager->GetOptionValue(WideString("S").Get(), WideString("C").Get(), color.Receive()), S_OK);
    ASSERT_EQ(color.GetType(), VT_BSTR);
    // The schema gives C no default value, so white is what an unset colour item answers, in the
    // stored text form.
    EXPECT_EQ(BstrToUtf8(color.Get().bstrVal), "$00FFFFFF");
    OleVariant unknown;
    // An unknown key is not an error: the call succeeds and the variant is null.
    ASSERT_EQ(manager->GetOptionValue(WideString("S").Get(), WideString("X").Get(), unknown.Receive()), S_OK);
    EXPECT_EQ(unknown.GetType(), VT_NULL);
    ComPtr<IOptionItem> missing;
    // An unknown schema is reported the same way, by success with a null item.
    ASSERT_EQ(manager->FindOptionItem(WideString("Z").Get(), WideString("N").Get(), missing.Receive()), S_OK);
    EXPECT_EQ(missing, nullptr);
}

TEST_F(GavrumServerTest, ValuesSavedByOneManagerAreLoadedByTheNext)
{
    {
        // The block releases the first manager before the second is created, so the value can
        // reach the second only through what was saved.
        ComPtr<IOptionManager> manager = CreateInitialised();
        ASSERT_EQ(Find(manager, "S", "N")->put_Value(OleVariant::FromInt(11).Get()), S_OK);
        ASSERT_EQ(manager->SaveOptionValues(), S_OK);
    }
    ComPtr<IOptionManager> manager = CreateInitialised();
    // Loading is a separate step after initialisation. The default is 5, so reading 11 shows that
    // the saved value was applied.
    ASSERT_EQ(manager->LoadOptionValues(), S_OK);
    OleVariant value;
    ASSERT_EQ(manager->GetOptionValue(WideString("S").Get(), WideString("N").Get(), value.Receive()), S_OK);
    EXPECT_EQ(value.Get().lVal, 11);
}

TEST_F(GavrumServerTest, AnItemOutlivesItsManagerAndKeepsTheLibraryBusy)
{
    ServerLibrary library;
    ASSERT_EQ(LoadServerLibrary(GAVRUM_LIBRARY, library), S_OK);
    // The manager is a temporary and is released at the end of this statement, which leaves the
    // item as the only object the test still holds.
    ComPtr<IOptionItem> item = Find(CreateInitialised(), "S", "N");
    // The item alone must keep the library from reporting that it can be unloaded, or its code
    // could vanish beneath a live pointer.
    EXPECT_EQ(library.CanUnloadNow(), S_FALSE);
    EXPECT_EQ(TextOf(item, &IOptionItem::get_Caption), "Number");
    // Releasing the last object is what changes the answer from S_FALSE to S_OK.
    item = nullptr;
    EXPECT_EQ(library.CanUnloadNow(), S_OK);
}

TEST_F(GavrumServerTest, MembersAreReachableByNameAndDispatchId)
{
    ComPtr<IOptionManager> manager = CreateInitialised();
    // Spelled in lower case to show that member names are matched without regard to case.
    WideString name("getoptionvalue");
    // The interface takes non-const names, hence the cast. The array points into name, which must
    // outlive the call.
    OLECHAR* names[] = { const_cast<OLECHAR*>(name.View().data()) };
    DISPID id = 0;
    ASSERT_EQ(manager->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    // Clients may bind to the number instead of the name, so renumbering the members would break
    // them.
    EXPECT_EQ(id, 9);

    // Dispatch arguments are stored in reverse, so the key N comes first and the schema S second.
    // Detach hands each value to the raw array, which frees nothing by itself.
    VARIANT args[2]
        = { OleVariant::FromText("N").Detach(), OleVariant::FromText("S").Detach() }; // last first
    DISPPARAMS params { args, nullptr, 2, 0 };
    OleVariant result;
    ASSERT_EQ(manager->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result.Receive(),
                  nullptr, nullptr),
        S_OK);
    EXPECT_EQ(result.GetType(), VT_I4);
    EXPECT_EQ(result.Get().lVal, 5);
    // Invoke leaves its arguments to the caller. Adopting each into a temporary frees it at once.
    OleVariant::Adopt(args[0]);
    OleVariant::Adopt(args[1]);

    ComPtr<IOptionSchema> schema;
    ASSERT_EQ(manager->GetOptionSchemaAt(0, schema.Receive()), S_OK);
    DISPPARAMS none { nullptr, nullptr, 0, 0 };
    OleVariant unused;
    // Id 2 answers no property read on a schema, and this must give the standard error rather than
    // some other member's value.
    EXPECT_EQ(schema->Invoke(2, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, unused.Receive(),
                  nullptr, nullptr),
        DISP_E_MEMBERNOTFOUND);
}

} // namespace
