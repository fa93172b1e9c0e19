#pragma once

#include <string>
#include <string_view>

// Before a project or unit file is overwritten: when the file exists, it is copied beside
// itself under its name with every occurrence of `extension` (ignoring case) replaced by
// `backupExtension` ("Model.MVJ" -> "Model.~vj"), replacing an older copy. A name without
// the extension gets no copy, nor does one whose backup would be the file itself (the same
// name as the system reads it, or another name of that file). A file reached through a
// symbolic link is copied from the file the link names, beside the link. The copy may share
// the file's storage (a second link), so the file must then be replaced by a rename, never
// written in place, as every save here does. A copy that cannot be made raises EInOutError;
// the file itself is never touched.
void MakeBackupCopy(
    const std::string& fileName, std::string_view extension, std::string_view backupExtension);
