#pragma once

#include <functional>

class QDialog;

namespace kit {

// How an add-in shows a dialog or wizard it has prepared, answering its result.
using TModalRunner = std::function<int(QDialog&)>;

// Shows the dialog modally (QDialog::exec) unless a test has set another way.
int RunModal(QDialog& dialog);
// Another way for every add-in of the process to show its dialogs (tests); none restores
// QDialog::exec.
void SetModalRunner(TModalRunner runner);

} // namespace kit
