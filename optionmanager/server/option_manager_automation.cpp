/*
 * Puts one POptionManager behind the automation interface IOptionManager. A client's call arrives
 * directly or by name through the dispatch table; the members that do work then run in Guard,
 * which turns exceptions into error results, converts BSTRs to UTF-8 on the way in and wraps model
 * objects on the way out. InitOptionManager supplies both registry paths and the default schema
 * ID, while the property setters for them accept a value and ignore it.
 */
#include "optionmanager/manager/option_manager.h"
#include "optionmanager/schema/option_item.h"
#include "optionmanager/schema/option_schema.h"
#include "optionmanager/server/automation_support.h"
#include "optionmanager/server/gavrum_module.h"
#include "optionmanager/server/option_automation.h"
#include "optionmanager/server/option_variant.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/dispatch_table.h"
#include "platform/mcom/server_module.h"
#include "platform/mcom/variant.h"

#include <memory>

namespace {

// A property's getter and setter share one ID, and the kind of invocation selects between them.
// Clients may have bound to these numbers, so keep an existing ID with its member.
const DispatchMember kManagerMembers[] = {
    DispPropertyGet<&IOptionManager::get_SchemataRegPath>("SchemataRegPath", 1),
    DispPropertyPut<&IOptionManager::put_SchemataRegPath>("SchemataRegPath", 1),
    DispPropertyGet<&IOptionManager::get_OptionsRegPath>("OptionsRegPath", 2),
    DispPropertyPut<&IOptionManager::put_OptionsRegPath>("OptionsRegPath", 2),
    DispPropertyGet<&IOptionManager::get_DefaultSchemaID>("DefaultSchemaID", 3),
    DispPropertyPut<&IOptionManager::put_DefaultSchemaID>("DefaultSchemaID", 3),
    DispMethod<&IOptionManager::GetOptionSchemaCount>("GetOptionSchemaCount", 4),
    DispMethod<&IOptionManager::GetOptionSchemaAt>("GetOptionSchemaAt", 5),
    DispMethod<&IOptionManager::InitOptionManager>("InitOptionManager", 6),
    DispMethod<&IOptionManager::FindOptionItem>("FindOptionItem", 7),
    DispMethod<&IOptionManager::ShowDialog>("ShowDialog", 8),
    DispMethod<&IOptionManager::GetOptionValue>("GetOptionValue", 9),
    DispMethod<&IOptionManager::LoadOptionValues>("LoadOptionValues", 10),
    DispMethod<&IOptionManager::SaveOptionValues>("SaveOptionValues", 11),
};
const DispatchTable kManagerTable = MakeDispatchTable(kManagerMembers);

// The creatable class OptionManager: one manager per object, freed with it.
class TOptionManagerAutomation final
    : public DispatchImpl<IOptionManager, ComObject<IOptionManager, ISupportErrorInfo>> {
public:
    TOptionManagerAutomation()
        : DispatchImpl(kManagerTable)
    {
    }

    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override
    {
        // S_FALSE is a success code: it answers "no error info for that interface" without being a
        // failure itself.
        return iid == IID_IOptionManager ? S_OK : S_FALSE;
    }

    HRESULT get_SchemataRegPath(BSTR* value) override
    {
        return Guard([&] { PutText(value, FManager.GetSchemataRegPath()); });
    }
    // Assigning the property reports success and changes nothing; the path is given through
    // InitOptionManager.
    HRESULT put_SchemataRegPath(BSTR) override { return S_OK; }
    HRESULT get_OptionsRegPath(BSTR* value) override
    {
        return Guard([&] { PutText(value, FManager.GetOptionsRegPath()); });
    }
    HRESULT put_OptionsRegPath(BSTR) override { return S_OK; }
    HRESULT get_DefaultSchemaID(BSTR* value) override
    {
        return Guard([&] { PutText(value, FManager.GetDefaultSchemaID()); });
    }
    HRESULT put_DefaultSchemaID(BSTR) override { return S_OK; }
    HRESULT GetOptionSchemaCount(int32_t* count) override
    {
        return Guard([&] {
            CheckOut(count);
            *count = FManager.GetOptionSchemaCount();
        });
    }
    HRESULT GetOptionSchemaAt(int32_t index, IOptionSchema** schema) override
    {
        // The out-pointer is cleared before the manager is asked, so a failure leaves null rather
        // than a stale pointer. Detach hands the wrapper's reference to the client, which must
        // release it.
        return Guard([&] {
            CheckOut(schema);
            *schema = nullptr;
            *schema = MakeOptionSchemaAutomation(FManager.GetOptionSchemaAt(index)).Detach();
        });
    }
    HRESULT InitOptionManager(BSTR schemataRegPath, BSTR optionsRegPath, BSTR defaultSchemaID) override
    {
        return Guard([&] {
            FManager.InitOptionManager(
                BstrToUtf8(schemataRegPath), BstrToUtf8(optionsRegPath), BstrToUtf8(defaultSchemaID));
        });
    }
    HRESULT FindOptionItem(BSTR schemaID, BSTR key, IOptionItem** item) override
    {
        // An item that is not found is no error: the body ends normally and the pointer stays
        // null, so a client must test the pointer as well as the result. The test also keeps a
        // null model out of the wrapper, whose members dereference it.
        return Guard([&] {
            CheckOut(item);
            *item = nullptr;
            if (auto found = FManager.FindOptionItem(BstrToUtf8(schemaID), BstrToUtf8(key)))
                *item = MakeOptionItemAutomation(std::move(found)).Detach();
        });
    }
    HRESULT ShowDialog(VARIANT_BOOL* confirmed) override
    {
        // The answer is preset to "not confirmed", so it has a defined value if the dialog throws.
        // The bool is mapped to the COM constants because COM's true is -1, not 1.
        return Guard([&] {
            CheckOut(confirmed);
            *confirmed = VARIANT_FALSE;
            *confirmed = FManager.ShowDialog() ? VARIANT_TRUE : VARIANT_FALSE;
        });
    }
    HRESULT GetOptionValue(BSTR schemaID, BSTR key, VARIANT* value) override
    {
        return Guard([&] {
            CheckOut(value);
            // OptionValueToVariant needs an empty target. VariantInit only marks it empty and
            // releases nothing that the client left in it.
            VariantInit(value);
            OptionValueToVariant(FManager.GetOptionValue(BstrToUtf8(schemaID), BstrToUtf8(key)), *value);
        });
    }
    HRESULT LoadOptionValues() override
    {
        return Guard([&] { FManager.LoadOptionValues(); });
    }
    HRESULT SaveOptionValues() override
    {
        return Guard([&] { FManager.SaveOptionValues(); });
    }

private:
    template <class Body> static HRESULT Guard(Body&& body) { return GavrumGuard(IID_IOptionManager, body); }
    // Members are destroyed in reverse order, so the manager is torn down while the module is
    // still locked. Keep the lock declared first.
    MComModuleLock FLock { GavrumModule() };
    POptionManager FManager;
};

} // namespace

HRESULT CreateOptionManagerAutomation(REFIID iid, void** object) noexcept
{
    // The guard also covers the constructors of the object and its manager, because an exception
    // leaving this noexcept function would end the process.
    return GavrumGuard(iid, [&] { return CreateComObject<TOptionManagerAutomation>(iid, object); });
}
