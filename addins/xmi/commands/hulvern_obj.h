#pragma once

#include "addins/kit/server/add_in_object.h"

#include <functional>

class QDialog;

namespace hulvern {

// {ECB02F6D-7C5F-4083-AB8E-D66A468913D8}: class HulvernObj, ProgID "Hulvern.HulvernObj".
inline constexpr CLSID CLSID_HulvernObj { 0xECB02F6D, 0x7C5F, 0x4083,
    { 0xAB, 0x8E, 0xD6, 0x6A, 0x46, 0x89, 0x13, 0xD8 } };
inline constexpr const char* HulvernProgId = "Hulvern.HulvernObj";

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

HRESULT CreateHulvernObj(MComServerModule& module, REFIID iid, void** object);

} // namespace hulvern
