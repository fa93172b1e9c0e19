#include "framework/core/html_help.h"

#include "framework/core/log_manager.h"
#include "platform/files/file_io.h"
#include "platform/files/paths.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr std::string_view TopicSeparator = "::/";

struct PHelpState {
    bool Initialized = false;
    std::string Viewer;
    std::string FileName = "MORVANE.chm";
    // Viewers started here and not yet reaped.
    std::vector<pid_t> Started;
    std::vector<pid_t> Closing;
};

PHelpState& State()
{
    static PHelpState state;
    return state;
}

std::string FindOnPath(std::string_view program)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view {} : rest.substr(colon + 1);
        if (dir.empty())
            continue; // the current folder is never searched
        const std::string candidate = (std::filesystem::path(dir) / program).string();
        std::error_code error;
        if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate, error))
            return candidate;
    }
    return {};
}

// Forgets the viewers that have ended; an already reaped child cannot be reached again.
void Reap(std::vector<pid_t>& pids)
{
    std::erase_if(pids, [](pid_t pid) {
        const pid_t result = waitpid(pid, nullptr, WNOHANG);
        return result == pid || (result < 0 && errno == ECHILD);
    });
}

// The viewer's arguments for a file and an optional page in it.
std::vector<std::string> ViewerArguments(
    const std::string& viewer, const std::string& file, const std::string& topic)
{
    const std::string name = std::filesystem::path(viewer).filename().string();
    std::vector<std::string> args { name };
    if (name.find("kchmviewer") != std::string::npos) {
        if (!topic.empty()) {
            args.push_back("-showPage");
            args.push_back(topic);
        }
        args.push_back(file);
    } else if (topic.empty()) {
        args.push_back(file);
    } else {
        args.push_back("file:" + file + "#xchm:/" + topic);
    }
    return args;
}

int DisplayTopic(const std::string& path)
{
    PHelpState& state = State();
    std::string file = path, topic;
    if (const size_t separator = path.find(TopicSeparator); separator != std::string::npos) {
        file = path.substr(0, separator);
        topic = path.substr(separator + TopicSeparator.size());
    }
    if (state.Viewer.empty()) {
        GlobalLogManager().Log("No help viewer is installed (xchm or kchmviewer): cannot show " + path);
        return 0;
    }
    if (!FileExists(file)) {
        GlobalLogManager().Log("Help file not found: " + file);
        return 0;
    }
    // Absolute, so a file name that starts with "-" cannot pass for an option of the viewer.
    std::error_code error;
    if (const std::filesystem::path full = std::filesystem::absolute(file, error); !error)
        file = full.string();
    const std::vector<std::string> args = ViewerArguments(state.Viewer, file, topic);
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (const int failure = posix_spawn(&pid, state.Viewer.c_str(), nullptr, nullptr, argv.data(), environ);
        failure != 0) {
        GlobalLogManager().Log(
            "The help viewer " + state.Viewer + " could not be started: " + std::strerror(failure));
        return 0;
    }
    Reap(state.Started);
    state.Started.push_back(pid);
    return 1;
}

std::string ProgramHelpFile()
{
    return ResolveProgramFile(State().FileName).string();
}

} // namespace

void InitializeHtmlHelp()
{
    PHelpState& state = State();
    if (state.Initialized)
        return;
    state.Initialized = true;
    for (const char* viewer : { "xchm", "kchmviewer" })
        if (state.Viewer = FindOnPath(viewer); !state.Viewer.empty())
            break;
}

void FinalizeHtmlHelp()
{
    PHelpState& state = State();
    Reap(state.Started);
    Reap(state.Closing);
    state.Viewer.clear();
    state.Initialized = false;
}

void SetHelpViewer(const std::string& programPath)
{
    State().Viewer = programPath;
    State().Initialized = true;
}

const std::string& GetHelpViewer()
{
    return State().Viewer;
}

void SetHelpFileName(const std::string& name)
{
    State().FileName = name;
}

const std::string& GetHelpFileName()
{
    return State().FileName;
}

int CallHtmlHelp(const std::string& path, int command)
{
    PHelpState& state = State();
    if (command == HH_DISPLAY_TOPIC)
        return DisplayTopic(path);
    if (command != HH_CLOSE_ALL || state.Viewer.empty())
        return 0;
    Reap(state.Started);
    Reap(state.Closing);
    for (const pid_t pid : state.Started)
        kill(pid, SIGTERM);
    state.Closing.insert(state.Closing.end(), state.Started.begin(), state.Started.end());
    state.Started.clear();
    return 1;
}

void CloseAllHelp()
{
    CallHtmlHelp({}, HH_CLOSE_ALL);
    std::this_thread::yield();
}

void ShowHelpContents()
{
    CloseAllHelp();
    CallHtmlHelp(ProgramHelpFile(), HH_DISPLAY_TOPIC);
}

void ShowHelpFile(const std::string& path)
{
    CloseAllHelp();
    CallHtmlHelp(path, HH_DISPLAY_TOPIC);
}

void ShowHelpTopic(const std::string& topic)
{
    CallHtmlHelp(ProgramHelpFile() + std::string(TopicSeparator) + topic, HH_DISPLAY_TOPIC);
}
