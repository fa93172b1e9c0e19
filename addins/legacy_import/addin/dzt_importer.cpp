// The legacy import add-in object: the program creates it by its ProgID
// "DztImporterAddIn.DztImporter" and binds the running program by class ID when it is made.
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/server/add_in_object.h"
#include "addins/legacy_import/convert/importing_processor.h"
#include "addins/legacy_import/forms/qt_import_ui.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"
#include "nls/control_localisers.h"
#include "platform/mcom/server_module.h"

#include <QGuiApplication>
#include <exception>

namespace nuvrek {

namespace {

// {F7C97B23-2895-4196-9E97-C6CCB9AA6320}, as the build registers it.
constexpr CLSID CLSID_DztImporter { 0xF7C97B23, 0x2895, 0x4196,
    { 0x9E, 0x97, 0xC6, 0xCC, 0xB9, 0xAA, 0x63, 0x20 } };

HRESULT CreateDztImporter(REFIID iid, void** object);

const MComServerClass kClasses[] = {
    { CLSID_DztImporter, "DztImporterAddIn.DztImporter", "", &CreateDztImporter },
};

MComServerModule ServerModule(kClasses);

// The texts come from "NUVREK.LNG" beside the library, once, when the library is loaded.
[[maybe_unused]] const bool gMessagesLoaded = [] {
    try {
        LoadNuvrekMessages();
    } catch (const std::exception&) {
        // The built-in texts stay.
    }
    return true;
}();

class TDztImporter final : public kit::PAddInObject {
public:
    explicit TDztImporter(MComServerModule& module)
        : PAddInObject(module, kit::TApplicationBinding::ByClassId)
    {
        AddAction(1, [this] { ImportLegacyFile(); });
    }

private:
    // One import: the file is chosen, then read and converted under the hourglass.
    void ImportLegacyFile()
    {
        QWidget* owner = kit::WindowOfHandle(GetMainWindowHandle());
        const std::string fileName = ChooseImportFile(owner);
        if (fileName.empty())
            return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        struct TRestoreCursor {
            ~TRestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
        } restore;
        TQtImportUi ui(owner);
        RunImport(GetApplication(), ui, fileName);
    }
};

HRESULT CreateDztImporter(REFIID iid, void** object)
{
    return kit::CreateAddInObject<TDztImporter>(ServerModule, iid, object);
}

} // namespace

} // namespace nuvrek

MCOM_SERVER_LIBRARY(nuvrek::ServerModule)
