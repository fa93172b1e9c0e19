#pragma once

#include <memory>
#include <string>
#include <string_view>

class TStagedFileCopy;

// Before a project or unit file is overwritten: when the file exists, a copy of it is made
// beside itself under its name with every occurrence of `extension` (ignoring case) replaced by
// `backupExtension` ("Model.MVJ" -> "Model.~vj"). A name without the extension gets no copy,
// nor does one whose backup would be the file itself (the same name as the system reads it, or
// another name of that file). A file reached through a symbolic link is copied from the file
// the link names, beside the link. The copy may share the file's storage (a second link), so
// the file must then be replaced by a rename, never written in place, as every save here does.
//
// The copy waits under a temporary name until Keep, called once the save went through, puts it
// in place of the older backup; a save that fails leaves the older backup as it was, since
// nothing newer was saved. A copy that cannot be made raises EInOutError; the file itself is
// never touched.
class TBackupCopy {
public:
    TBackupCopy(const std::string& fileName, std::string_view extension, std::string_view backupExtension);
    ~TBackupCopy();
    TBackupCopy(const TBackupCopy&) = delete;
    TBackupCopy& operator=(const TBackupCopy&) = delete;

    // Where the copy cannot take the older backup's place, the older one stays.
    void Keep() noexcept;

private:
    std::unique_ptr<TStagedFileCopy> FCopy;
};

// A backup made and kept at once.
void MakeBackupCopy(
    const std::string& fileName, std::string_view extension, std::string_view backupExtension);
