/*
 * Loads option schemas through a list of registrations in the registry and moves their item values
 * between memory and a second registry key. InitOptionManager has to succeed first, since item
 * lookup, loading, saving and the dialog all depend on the flag it sets. Both directions pair a
 * subkey with a schema by its ID and a registry value with an item by its key. Resetting and
 * restoring work on the items alone.
 */
#include "optionmanager/manager/option_manager.h"

#include "optionmanager/manager/option_registry_path.h"
#include "optionmanager/schema/gavrum_messages.h"
#include "optionmanager/schema/option_item.h"
#include "optionmanager/schema/option_schema.h"
#include "optionmanager/schema/option_schema_loader.h"
#include "optionmanager/schema/option_value_checks.h"
#include "platform/files/paths.h"
#include "platform/registry/registry.h"

namespace {

TOptionDialogRunner gDialogRunner = nullptr;

// An ID that names exactly one subkey; another one would put the values where no load
// finds them (an empty ID even straight into the values key).
bool IsSubkeyName(const std::string& id)
{
    return !id.empty() && id.find('\\') == std::string::npos;
}

} // namespace

void SetOptionDialogRunner(TOptionDialogRunner runner)
{
    gDialogRunner = runner;
}

POptionManager::POptionManager() = default;
POptionManager::~POptionManager() = default;

const std::shared_ptr<POptionSchema>& POptionManager::GetOptionSchemaAt(int index) const
{
    if (index < 0 || index >= GetOptionSchemaCount())
        RaiseListIndexError(index);
    // The reference points into the vector, so a later InitOptionManager that appends schemas can
    // leave it dangling; copy the shared_ptr to keep the schema longer.
    return FSchemas[static_cast<size_t>(index)];
}

void POptionManager::InitOptionManager(
    std::string schemataRegPath, std::string optionsRegPath, std::string defaultSchemaID)
{
    // Computed before the texts are moved away, as a moved-from string no longer tells whether it
    // was empty. Each call sets it anew: a later call with one empty text makes the manager
    // uninitialised again, though the schemas already loaded stay in the list.
    FInitialized = !schemataRegPath.empty() && !optionsRegPath.empty() && !defaultSchemaID.empty();
    FSchemataRegPath = std::move(schemataRegPath);
    FOptionsRegPath = std::move(optionsRegPath);
    FDefaultSchemaID = std::move(defaultSchemaID);
    if (FInitialized)
        LoadOptionSchemas();
}

void POptionManager::LoadOptionSchemas()
{
    HKEY root;
    if (!RootKeyFromPath(FSchemataRegPath, root))
        return;
    const std::string key = KeyFromPath(FSchemataRegPath);
    std::vector<std::string> names;
    {
        TRegistry registry(root);
        if (!registry.OpenKeyReadOnly(key))
            return;
        names = registry.GetKeyNames();
    }
    for (const std::string& name : names) {
        TRegistry registry(root);
        // For the path "HKEY_LOCAL_MACHINE\Software\X" and a subkey "A" this opens
        // "\Software\X\A"; a subkey that cannot be opened is skipped and the others still load.
        if (!registry.OpenKeyReadOnly(key + "\\" + name))
            continue;
        // A registration whose file name is no text names no schema file.
        if (registry.GetDataType("FileName") != rdString
            && registry.GetDataType("FileName") != rdExpandString)
            continue;
        const std::string fileName = registry.ReadString("FileName");
        if (fileName.empty())
            continue;
        // A file that yields no schema is left out. A repeated ID is not checked here;
        // FindOptionSchema then settles for the schema loaded first.
        if (auto schema = LoadOptionSchema(ResolvePath(ProgramDir(), fileName)))
            FSchemas.push_back(std::move(schema));
    }
}

POptionSchema* POptionManager::FindOptionSchema(std::string_view schemaID) const
{
    for (const auto& schema : FSchemas)
        if (schema->GetID() == schemaID)
            return schema.get();
    return nullptr;
}

std::shared_ptr<POptionItem> POptionManager::FindOptionItem(
    std::string_view schemaID, std::string_view key) const
{
    if (!FInitialized)
        throw EOptionManagerException(GavrumText(TGavrumMessage::ERR_NOT_INITIALIZED));
    POptionSchema* schema = FindOptionSchema(schemaID);
    return schema ? schema->FindOptionItem(key) : nullptr;
}

TOptionValue POptionManager::GetOptionValue(std::string_view schemaID, std::string_view key) const
{
    std::shared_ptr<POptionItem> item = FindOptionItem(schemaID, key);
    return item ? item->GetValue() : TOptionValue::Null();
}

void POptionManager::LoadOptionValues()
{
    HKEY root;
    if (!FInitialized || !RootKeyFromPath(FOptionsRegPath, root))
        return;
    const std::string key = KeyFromPath(FOptionsRegPath);
    std::vector<std::string> names;
    {
        TRegistry registry(root);
        if (!registry.OpenKey(key, true))
            return;
        names = registry.GetKeyNames();
    }
    for (const std::string& name : names) {
        // The stored subkeys drive the load: one with no loaded schema of that ID is passed over,
        // and a schema without a subkey keeps the values its items have.
        POptionSchema* schema = FindOptionSchema(name);
        if (!schema)
            continue;
        TRegistry registry(root);
        if (!registry.OpenKeyReadOnly(key + "\\" + name))
            continue;
        for (const std::string& valueName : registry.GetValueNames()) {
            std::shared_ptr<POptionItem> item = schema->FindOptionItem(valueName);
            if (!item)
                continue;
            // A value of another registry type (a number where text belongs) is as unusable
            // as a text that fails its check: one of them must not keep the program from
            // starting, and the next save writes the default over it.
            std::string text;
            try {
                text = registry.ReadString(valueName);
            } catch (const ERegistryException&) {
                item->RejectStoredValue();
                continue;
            }
            item->AssignStoredText(TOptionValue::Text(text));
        }
    }
}

void POptionManager::SaveOptionValues()
{
    HKEY root;
    if (!FInitialized || !RootKeyFromPath(FOptionsRegPath, root))
        return;
    const std::string key = KeyFromPath(FOptionsRegPath);
    for (const auto& schema : FSchemas) {
        // An ID such as "A\B" would be written two levels down, while LoadOptionValues looks only
        // at direct subkeys.
        if (!IsSubkeyName(schema->GetID()))
            continue;
        TRegistry registry(root);
        if (!registry.OpenKey(key + "\\" + schema->GetID(), true))
            continue;
        schema->ForEachOptionItem([&](POptionItem& item) {
            // An unchanged item is still written when the store lacks its key; one that is stored
            // and unchanged is left alone.
            if (!registry.ValueExists(item.GetKey()) || item.GetChanged()) {
                // The written text, read back, is what the store now holds; so a value
                // written for the first time counts as saved too.
                const std::string text = OptionValueToStoredText(item.GetValue());
                registry.WriteString(item.GetKey(), text);
                item.AssignStoredText(TOptionValue::Text(text));
            }
        });
        registry.CloseKey();
    }
}

void POptionManager::ResetAllToDefaults()
{
    // The defaults go in through SetValue, not as stored text, so the registry keeps its texts
    // until SaveOptionValues runs.
    for (const auto& schema : FSchemas)
        schema->ForEachOptionItem([](POptionItem& item) { item.SetValue(item.GetDefaultValue()); });
}

void POptionManager::RestoreAllSavedValues()
{
    for (const auto& schema : FSchemas)
        schema->ForEachOptionItem([](POptionItem& item) { item.RestoreSavedValue(); });
}

bool POptionManager::ShowDialog()
{
    // Tested before the runner, so an uninitialised manager answers false even when no runner is
    // installed.
    if (!FInitialized)
        return false;
    if (!gDialogRunner)
        throw EOptionManagerException("The options dialog is not available.");
    return gDialogRunner(*this);
}
