#pragma once

#include "automation/generated/client/morvane_application.h"
#include "automation/generated/client/project_manager.h"
#include "platform/files/file_io.h"

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

// Saves the open project to `file`, replaces the first `from` of the file's text by `to` and
// opens the file again: how a test gets what the program refuses to make itself, such as two
// packages of one name (">p2<" to ">p<" renames the package stored as "p2").
inline void ReopenEdited(const MORVANE::Client::MorvaneApplication& application,
    const std::filesystem::path& file, std::string_view from, std::string_view to)
{
    const MORVANE::Client::ProjectManager projects = application.GetProjectManager();
    projects.SaveProjectAs(file.string());
    std::string text = ReadFileBytes(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteFileAtomic(file, text);
    projects.OpenProject(file.string());
}
