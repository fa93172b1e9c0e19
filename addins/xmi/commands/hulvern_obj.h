#pragma once

#include "addins/kit/server/add_in_object.h"

namespace hulvern {

// The add-in object of Hulvern: action 1 opens the XMI import dialog, action 2 the XMI export
// dialog; other ids do nothing. Each command makes its dialog afresh, so nothing of one run
// survives into the next.
class THulvernObj final : public kit::PAddInObject {
public:
    explicit THulvernObj(MComServerModule& module);

private:
    void ImportXmi();
    void ExportXmi();
};

} // namespace hulvern
