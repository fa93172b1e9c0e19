#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// What the fuzz targets share: the bytes of an input, the files a target writes for the
// readers it drives, and inputs that stand for several files.

std::string_view FuzzBytes(const uint8_t* data, size_t size);

// A folder of this process's own, in /dev/shm when there is one; made on first use.
const std::filesystem::path& FuzzFolder();
// The bytes as a file of that name below FuzzFolder (its folders made), replaced whole.
std::filesystem::path WriteFuzzFile(const std::filesystem::path& relative, std::string_view bytes);

// An input that stands for several files holds them one after the other, each ended by a
// line "--8<--". Answers at most `count` parts; the last takes the rest.
std::vector<std::string_view> SplitFuzzInput(std::string_view input, size_t count);
