// One large source file read by the reverse-engineering reader of its language, as a wizard
// reads it: the reader's wall and processor time, the peak resident memory it added to the
// process, and the longest the reader went without asking its poll (the longest the wizard's
// page could not repaint or take Stop). The file is generated: classes with documented fields,
// methods with bodies and nested types, repeated up to the size asked ("code"); or one table of
// numbers as generated sources hold them, a field's initialiser of millions of short tokens
// ("data").
//
// Usage: large_source_file java|csharp|cpp [megabytes, default 60] [code|data, default code]
// Run each language in a process of its own: the peak is the process's.

#include "addins/cpp/reverse/codemodel/code_model_builder.h"
#include "addins/csharp/reverse/codemodel/element_builder.h"
#include "addins/java/reverse/parser/java_parser.h"
#include "addins/kit/parse/parse_poll.h"
#include "platform/files/file_io.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of the calling thread alone, so the stretch between two polls leaves out time
// spent by other threads and programs. Two readings can be subtracted only when both come from the
// same thread.
double ThreadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor time summed over all threads of the process, so work that a reader hands to another
// thread is counted in the read's total too.
double ProcessSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Resident memory now, from the kernel's status of the process (kB).
long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    // Reached when no line starts with the label, as when the status file cannot be opened; the
    // caller then subtracts nothing from the peak.
    return 0;
}

// The high-water mark of resident memory over the whole life of the process. It never falls when
// memory is released, and on Linux it is in kB, the unit of ResidentKb, so the two can be
// subtracted.
long PeakKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One nested class, indented to sit inside the class that Generate opens. The number is worked
// into the names of the class, its fields and its add method, so no two blocks declare the same
// class.
std::string JavaBlock(int n)
{
    const std::string i = std::to_string(n);
    return "    /**\n     * Keeps the orders of customer " + i
        + ".\n     */\n"
          "    public static class Orders"
        + i
        + " implements java.io.Serializable {\n"
          "        /** How many orders. */\n        private int count"
        + i
        + " = 0;\n"
          "        private final java.util.List<String> names"
        + i
        + " = new java.util.ArrayList<>();\n"
          "        protected java.util.Map<String, Integer> totals"
        + i
        + ";\n"
          "        /**\n         * Adds an order.\n         * @param name the order's name\n"
          "         * @return the new count\n         */\n"
          "        public synchronized int add"
        + i
        + "(final String name, int amount) throws java.io.IOException {\n"
          "            if (name == null || name.isEmpty()) { throw new IllegalArgumentException(\"name\"); "
          "}\n"
          "            names"
        + i + ".add(name); totals" + i
        + ".merge(name, amount, Integer::sum);\n"
          "            for (int k = 0; k < amount; ++k) { count"
        + i
        + " += k % 3 == 0 ? 1 : 0; }\n"
          "            return ++count"
        + i
        + ";\n        }\n"
          "        public String toString() { return \"Orders"
        + i + "[\" + count" + i + " + \"]\"; }\n    }\n";
}

// The C# counterpart, placed directly in the namespace. It has a property with accessors and XML
// documentation comments, which the Java block does not.
std::string CSharpBlock(int n)
{
    const std::string i = std::to_string(n);
    return "    /// <summary>Keeps the orders of customer " + i
        + ".</summary>\n"
          "    public class Orders"
        + i
        + " : System.IDisposable\n    {\n"
          "        /// <summary>How many orders.</summary>\n        private int count"
        + i
        + " = 0;\n"
          "        private readonly System.Collections.Generic.List<string> names"
        + i
        + " = new System.Collections.Generic.List<string>();\n"
          "        protected System.Collections.Generic.Dictionary<string, int> Totals"
        + i
        + " { get; set; }\n"
          "        /// <summary>Adds an order.</summary>\n        /// <param name=\"name\">the order's "
          "name</param>\n"
          "        public int Add"
        + i
        + "(string name, int amount)\n        {\n"
          "            if (string.IsNullOrEmpty(name)) { throw new System.ArgumentException(\"name\"); }\n"
          "            names"
        + i + ".Add(name); Totals" + i
        + "[name] = amount;\n"
          "            for (int k = 0; k < amount; ++k) { count"
        + i
        + " += k % 3 == 0 ? 1 : 0; }\n"
          "            return ++count"
        + i
        + ";\n        }\n"
          "        public void Dispose() { names"
        + i + ".Clear(); }\n    }\n";
}

// The C++ counterpart. It derives from Base, which Generate declares ahead of the first block, and
// its standard types come from the includes written there.
std::string CppBlock(int n)
{
    const std::string i = std::to_string(n);
    return "/// Keeps the orders of customer " + i
        + ".\n"
          "class Orders"
        + i
        + " : public Base {\npublic:\n"
          "    /// How many orders.\n    int count"
        + i
        + " = 0;\n"
          "    std::vector<std::string> names"
        + i
        + ";\n"
          "    /// Adds an order.\n"
          "    virtual int add"
        + i
        + "(const std::string& name, int amount) {\n"
          "        if (name.empty()) { throw std::invalid_argument(\"name\"); }\n"
          "        names"
        + i
        + ".push_back(name);\n"
          "        for (int k = 0; k < amount; ++k) { count"
        + i
        + " += k % 3 == 0 ? 1 : 0; }\n"
          "        return ++count"
        + i
        + ";\n    }\n"
          "protected:\n    std::map<std::string, int> totals"
        + i + ";\n};\n";
}

// A field initialised with a table of numbers, "0, 1, 2, ...", ten to a line.
std::string GenerateData(const std::string& language, size_t bytes)
{
    std::string text;
    // The loop stops at the first size that reaches the limit, so the text ends slightly above it;
    // the extra 4096 bytes hold that overshoot and the closing lines without another allocation.
    text.reserve(bytes + 4096);
    if (language == "java")
        text = "package big;\n\npublic class Big {\n    static final int[] TABLE = {\n";
    else if (language == "csharp")
        text = "namespace Big\n{\n    public class Table\n    {\n        static readonly int[] Data = {\n";
    else
        text = "namespace big {\nclass Table {\n    static constexpr int data[] = {\n";
    // The values run from 0 to 999 and start again, which keeps every token short. A cycle takes
    // 2890 digits and 2000 separator characters, 4890 bytes for 1000 numbers, so 60 MB holds about
    // 12.9 million numbers and as many commas.
    for (int n = 0; text.size() < bytes; ++n) {
        text += std::to_string(n % 1000);
        text += n % 10 == 9 ? ",\n" : ", ";
    }
    // The loop always leaves a comma behind, so a last 0 completes the list. The braces after it
    // must match the opening text of each language: one class in Java, a class within a namespace
    // in the other two.
    text += language == "java" ? "0 };\n}\n" : language == "csharp" ? "0 };\n    }\n}\n" : "0 };\n};\n}\n";
    return text;
}

// Repeats whole blocks between an opening and a closing text. The size is checked only before a
// block is added, so no declaration is cut short and the result passes the limit by less than one
// block plus the ending.
std::string Generate(const std::string& language, size_t bytes)
{
    std::string text;
    text.reserve(bytes + 4096);
    if (language == "java")
        text = "package big;\n\n/** Everything. */\npublic class Big {\n";
    else if (language == "csharp")
        text = "namespace Big\n{\n";
    else
        text = "#include <map>\n#include <string>\n#include <vector>\nnamespace big {\nclass Base {};\n";
    for (int n = 0; text.size() < bytes; ++n)
        text += language == "java" ? JavaBlock(n) : language == "csharp" ? CSharpBlock(n) : CppBlock(n);
    // One brace is enough for all three: it closes the class Big in Java and the namespace in C#
    // and C++.
    text += "}\n";
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string language = argc > 1 ? argv[1] : "";
    if (language != "java" && language != "csharp" && language != "cpp") {
        std::fprintf(stderr, "usage: large_source_file java|csharp|cpp [megabytes]\n");
        return 2;
    }
    // Text that is not a number becomes 0 and is raised to 1, as is anything smaller, so the file
    // is never empty.
    const double megabytes = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 60.0;
    const bool data = argc > 3 && std::string(argv[3]) == "data";
    // The process number keeps runs going on at the same time out of each other's folder, which is
    // removed whole at the end.
    const fs::path folder = fs::temp_directory_path() / ("large_source_file_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder
        / (language == "java"          ? "Big.java"
                : language == "csharp" ? "Big.cs"
                                       : "big.h");
    size_t size = 0;
    {
        // The text lives only in this block, so it is destroyed before the resident memory is
        // first sampled; its true size is kept outside for the figures per megabyte.
        const size_t bytes = static_cast<size_t>(megabytes * 1024 * 1024);
        const std::string text = data ? GenerateData(language, bytes) : Generate(language, bytes);
        size = text.size();
        WriteFileAtomic(file, text);
    }

    // The longest stretch between two polls, in wall time and in the processor time of the
    // reading thread (on a loaded machine a stretch also holds the time others ran), where the
    // longest began (the number of polls before it), and how many polls the read made.
    Clock::time_point last = Clock::now();
    double lastProcessor = ThreadSeconds();
    Clock::duration longest {};
    double longestProcessor = 0;
    long polls = 0;
    long longestAfter = 0;
    const auto poll = [&] {
        const Clock::time_point now = Clock::now();
        const double processor = ThreadSeconds();
        // The count is raised only further down, so it still holds the polls before this stretch.
        // With polls 5 ms and 30 ms after the start, the longest is 25 ms, after poll 1. Of equal
        // stretches the first is kept.
        if (now - last > longest) {
            longest = now - last;
            longestAfter = polls;
        }
        // Kept apart from the wall time: the longest processor stretch may be a different one from
        // that whose position is recorded.
        longestProcessor = std::max(longestProcessor, processor - lastProcessor);
        last = now;
        lastProcessor = processor;
        ++polls;
        return true;
    };

    const long before = ResidentKb();
    const Clock::time_point start = Clock::now();
    const double processStart = ProcessSeconds();
    // Both marks are set again here so that the first stretch begins with the read and not with
    // the set-up above.
    last = start;
    lastProcessor = ThreadSeconds();
    bool read = false;
    std::string error;
    // Each reader lives in its own branch, so making and destroying it, along with the model it
    // holds, falls within the measured time. The error text is copied out before the reader goes.
    if (language == "java") {
        wendrel::PJavaParser parser;
        parser.SetPoll(kit::TParsePoll(poll));
        read = parser.ParseFile(file.string());
        error = parser.GetErrorText();
    } else if (language == "csharp") {
        dellaq::PCSharpNamespace root;
        dellaq::PCSharpElementBuilder builder;
        builder.SetPoll(kit::TParsePoll(poll));
        builder.SetFileName(file);
        read = builder.BuildFile(root);
        error = builder.GetErrorDescription();
    } else {
        // Declared before the builder, which is given its address, so that it is destroyed after
        // the builder.
        kestrum::PCppNamespace root;
        kestrum::PCodeModelBuilder builder;
        builder.SetPoll(kit::TParsePoll(poll));
        builder.SetRootNamespace(&root);
        read = builder.ParseFile(file.string());
        error = builder.GetErrorText();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double processor = ProcessSeconds() - processStart;
    // The stretch from the last poll to the end has no poll to close it, so it is compared here.
    // If the reader never polled, this is the whole read, reported as after poll 0.
    if (Clock::now() - last > longest) {
        longest = Clock::now() - last;
        longestAfter = polls;
    }
    longestProcessor = std::max(longestProcessor, ThreadSeconds() - lastProcessor);
    const long peak = PeakKb();
    fs::remove_all(folder);

    const double fileMb = static_cast<double>(size) / (1024.0 * 1024.0);
    std::printf("%s, %s: %.1f MB file, %s%s\n", language.c_str(), data ? "data" : "code", fileMb,
        read ? "read" : "not read: ", read ? "" : error.c_str());
    // The rate uses the size actually generated, not the megabytes asked for.
    std::printf("  wall %.2f s, processor %.2f s, %.1f MB/s\n", wall, processor, fileMb / wall);
    // Converted from kB: a peak of 317200 over a start of 10000 gives 300 MB, or 5.0 times a 60 MB
    // file.
    std::printf("  peak resident memory added by the read: %.0f MB (%.1f times the file)\n",
        static_cast<double>(peak - before) / 1024.0, static_cast<double>(peak - before) / 1024.0 / fileMb);
    std::printf(
        "  polls: %ld, longest stretch without one: %.0f ms wall (after poll %ld), %.0f ms processor\n",
        polls, std::chrono::duration<double, std::milli>(longest).count(), longestAfter,
        longestProcessor * 1000.0);
    // A failed read still prints its figures, then ends with 1; 2 is kept for wrong usage.
    return read ? 0 : 1;
}
