/*
 * Gives tests two checks on generated files: comparing text with a stored golden file, and running
 * an external tool. CompareWithGolden returns a failed read or the first differing line as a
 * result with a message, so the test can print it. ToolOnPath searches PATH, which lets a test
 * find out beforehand whether RunTool has a program to start; RunTool then captures its output and
 * exit code.
 */
#include "addins/kit/testing/golden_file.h"

#include "platform/files/file_io.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kit {

TGoldenComparison CompareWithGolden(std::string_view actual, const std::filesystem::path& golden)
{
    const char* update = std::getenv("MORVANE_UPDATE_GOLDEN");
    if (update && std::string_view(update) == "1") {
        std::string text;
        // Lines are rejoined with LF, so the CR LF of a generator does not get into the golden
        // file.
        for (const std::string& line : SplitLines(actual))
            text += line + "\n";
        std::filesystem::create_directories(golden.parent_path());
        WriteFileAtomic(golden, text);
    }
    std::string expectedText;
    try {
        expectedText = ReadFileBytes(golden);
    } catch (const Exception& error) {
        return { false, "golden file " + golden.string() + ": " + error.Message() };
    }
    const std::vector<std::string> expected = SplitLines(expectedText);
    const std::vector<std::string> lines = SplitLines(actual);
    for (size_t i = 0; i < expected.size() || i < lines.size(); ++i) {
        const bool haveExpected = i < expected.size(), haveActual = i < lines.size();
        if (haveExpected && haveActual && expected[i] == lines[i])
            continue;
        return { false,
            golden.string() + ":" + std::to_string(i + 1) + ": expected "
                + (haveExpected ? "\"" + expected[i] + "\"" : "the end") + ", generated "
                + (haveActual ? "\"" + lines[i] + "\"" : "the end")
                + " (MORVANE_UPDATE_GOLDEN=1 takes the generated text over)" };
    }
    return { true, {} };
}

bool ToolOnPath(std::string_view program)
{
    const char* path = std::getenv("PATH");
    if (!path || program.empty())
        return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // An empty PATH entry means the current folder, as the middle one in "/bin::/usr/bin".
        const std::filesystem::path candidate
            = std::filesystem::path(folder.empty() ? "." : folder) / program;
        // X_OK also holds for a folder that may be searched, hence the directory test.
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return true;
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

TToolRun RunTool(const std::vector<std::string>& argv, const std::filesystem::path& workingDirectory)
{
    TToolRun run;
    if (argv.empty())
        return run;
    int pipeFds[2];
    // O_CLOEXEC keeps the original pipe ends out of the started program; the dup2 copies on its
    // standard streams stay open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // The parent's write end is closed by now; while it was open, read would never see the end of
    // the output.
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                run.Output.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    if (spawned != 0)
        return run;
    int status = 0;
    // The wait comes after the pipe is drained, since a child blocked on a full pipe would never
    // exit.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    run.Started = true;
    // A child ended by a signal has no exit code: it gives -1 with Started true.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace kit
