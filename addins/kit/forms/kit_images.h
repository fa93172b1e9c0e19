#pragma once

#include <QIcon>
#include <vector>

namespace kit {

// The kind images of the selection tree, by index: 0 project, 1 model, 2 subsystem,
// 3 package, 4 class, 5 interface, 6 enumeration. Drawn here, 16 x 16.
const std::vector<QIcon>& KindImages();

// The state images of the report lists, by index.
enum class TRowState { Waiting = 0, Working = 1, Done = 2, Failed = 3 };
const std::vector<QIcon>& StateImages();
QIcon StateImage(TRowState state);

} // namespace kit
