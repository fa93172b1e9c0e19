#pragma once

#include <cstddef>

#include <sys/types.h>

namespace script {

// The resident memory of this process that is its own (no mapped files), in bytes; 0 when
// unknown.
size_t ResidentPrivateBytes() noexcept;
// The whole resident memory of the process `pid`, in bytes; 0 when unknown.
size_t ResidentBytesOf(pid_t pid) noexcept;

} // namespace script
