#pragma once

#include "optionmanager/schema/option_value.h"
#include "platform/rtl/exceptions.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class POptionItem;
class POptionSchema;

// A request to a manager that is not initialised.
class EOptionManagerException : public Exception {
public:
    using Exception::Exception;
};

// The option manager: the schemas listed in the registry, and their values stored per user.
// - Schemas: one subkey per schema below SchemataRegPath, its string "FileName" naming the
//   schema file (a relative name is taken beside the program).
// - Values: one subkey per schema ID below OptionsRegPath, one string value per item key.
// Nothing is read or written under a path whose root is not named exactly; nothing is
// written except by SaveOptionValues. The manager holds one reference to each schema it
// loaded; automation objects that show a schema or a part of it hold their own.
class POptionManager {
public:
    POptionManager();
    ~POptionManager();
    POptionManager(const POptionManager&) = delete;
    POptionManager& operator=(const POptionManager&) = delete;

    const std::string& GetSchemataRegPath() const { return FSchemataRegPath; }
    const std::string& GetOptionsRegPath() const { return FOptionsRegPath; }
    const std::string& GetDefaultSchemaID() const { return FDefaultSchemaID; }
    bool GetInitialized() const { return FInitialized; }

    int GetOptionSchemaCount() const { return static_cast<int>(FSchemas.size()); }
    // In load order; raises EListError for an index outside the list.
    const std::shared_ptr<POptionSchema>& GetOptionSchemaAt(int index) const;

    // Initialised only when all three texts are given; then the registered schemas are
    // loaded and appended after those of an earlier call. The texts are kept either way.
    void InitOptionManager(
        std::string schemataRegPath, std::string optionsRegPath, std::string defaultSchemaID);

    // The first loaded schema with exactly that ID; null when none.
    POptionSchema* FindOptionSchema(std::string_view schemaID) const;
    // Null when the schema or the key is unknown. Raise EOptionManagerException when not
    // initialised.
    std::shared_ptr<POptionItem> FindOptionItem(std::string_view schemaID, std::string_view key) const;
    TOptionValue GetOptionValue(std::string_view schemaID, std::string_view key) const;

    // Reads the stored texts of every loaded schema into its items. Does nothing when not
    // initialised. Raises ERegistryException for a stored value that is no string.
    void LoadOptionValues();
    // Writes every item that has no stored value yet, and every changed one (which then
    // counts as saved). Does nothing when not initialised. Raises ERegistryException when
    // the registry cannot be written.
    void SaveOptionValues();
    void ResetAllToDefaults();
    void RestoreAllSavedValues();

    // Runs the options dialog modally; true when the user confirmed it. False without a
    // dialog when not initialised.
    bool ShowDialog();

private:
    void LoadOptionSchemas();

    std::string FSchemataRegPath;
    std::string FOptionsRegPath;
    std::string FDefaultSchemaID;
    bool FInitialized = false;
    std::vector<std::shared_ptr<POptionSchema>> FSchemas;
};

// The options dialog: installed by the server's user interface, which runs it modally for
// the manager and answers whether the user confirmed it.
using TOptionDialogRunner = bool (*)(POptionManager& manager);
void SetOptionDialogRunner(TOptionDialogRunner runner);
