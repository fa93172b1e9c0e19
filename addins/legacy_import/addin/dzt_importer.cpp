// The library Nuvrek: its one class, the legacy import's add-in object, which the program
// creates by its ProgID "DztImporterAddIn.DztImporter" and which binds the running program by
// class ID when it is made; and its texts read from "NUVREK.LNG" beside the library when it is
// loaded.
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/server/add_in_module.h"
#include "addins/legacy_import/convert/importing_processor.h"
#include "addins/legacy_import/forms/qt_import_ui.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"

#include <QGuiApplication>

namespace nuvrek {

namespace {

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

} // namespace

} // namespace nuvrek

MORVANE_ADDIN_MODULE(nuvrek, Nuvrek, TDztImporter)
