#pragma once

#include "addins/kit/server/add_in_object.h"

#include <functional>

class QDialog;

namespace hulvern {

// The add-in object of Hulvern: action 1 opens the XMI import dialog, action 2 the XMI export
// dialog; other ids do nothing. Each command makes its dialog afresh, so nothing of one run
// survives into the next.
class THulvernObj final : public kit::PAddInObject {
public:
    explicit THulvernObj(MComServerModule& module);

    // How the add-in shows a dialog it has prepared: modally (QDialog::exec) unless a test sets
    // another way. Process-wide.
    static void SetDialogRunner(std::function<int(QDialog&)> runner);

private:
    void ImportXmi();
    void ExportXmi();
};

} // namespace hulvern
