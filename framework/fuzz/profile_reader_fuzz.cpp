// Any bytes as a profile file: the reader answers whether it read a profile, never raises,
// and the profile frees everything it holds.

#include "framework/extensions/profile.h"
#include "framework/extensions/profile_reader.h"
#include "platform/fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path file = WriteFuzzFile("profiles/fuzz.xml", FuzzBytes(data, size));
    PObjectPtr<PProfile> profile(new PProfile);
    profile->SetPath(file.parent_path().string());
    profile->SetFileName(file.string());
    PProfileReader reader;
    reader.ReadProfile(*profile);
    return 0;
}
