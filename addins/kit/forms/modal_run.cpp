/*
 * Keeps one replaceable runner for the process, through which RunModal shows a dialog; while it is
 * empty, QDialog::exec does so.
 */
#include "addins/kit/forms/modal_run.h"

#include <QDialog>

#include <utility>

namespace kit {

namespace {

TModalRunner& ModalRunner()
{
    static TModalRunner runner;
    return runner;
}

} // namespace

int RunModal(QDialog& dialog)
{
    return ModalRunner() ? ModalRunner()(dialog) : dialog.exec();
}

void SetModalRunner(TModalRunner runner)
{
    ModalRunner() = std::move(runner);
}

} // namespace kit
