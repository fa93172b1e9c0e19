#pragma once

#include "addins/legacy_import/convert/importing_processor.h"

#include <QPointer>
#include <memory>

class QWidget;

namespace nuvrek {

class TProgressForm;

// The windows of an import in the program: the boxes over the main window, the program's
// element selector and the progress form, made when first asked for and freed at the end.
class TQtImportUi final : public IImportUi {
public:
    explicit TQtImportUi(QWidget* owner);
    ~TQtImportUi() override;

    void ShowError(const std::string& text) override;
    bool AskIgnore(const std::string& text) override;
    MORVANE::Client::Model SelectDiagramOwner(
        const MORVANE::Client::MorvaneApplication& application, const std::string& title) override;
    IImportProgress& Progress() override;
    void ShowProgress() override;
    void CloseProgress() override;

private:
    QPointer<QWidget> FOwner;
    std::unique_ptr<TProgressForm> FProgress;
};

// The legacy file the user picks: a project, a diagram or an older class diagram; empty when
// the dialog is cancelled.
std::string ChooseImportFile(QWidget* owner);

} // namespace nuvrek
