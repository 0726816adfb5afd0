// Start-up of the mirevo command: whole runs (spawn, load, run, exit) of code, --version and a
// one-pixel render, in runs per second. Standard output goes to a file in a temporary folder.
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {
// A folder of its own for the store and the outputs, gone at the end.
struct Scratch {
    // mkdtemp fills in the X characters in place. On failure path stays empty, which startupBench
    // checks before it goes on.
    Scratch() {
        char name[] = "/tmp/mirevo-startup-XXXXXX";
        if (::mkdtemp(name)) path = name;
    }
    ~Scratch() {
        if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
    }
    std::string path;
};

// Takes args by value, since "OUT" is replaced with a path in this call's own scratch folder.
void startupBench(benchmark::State& state, std::vector<std::string> args) {
    const Scratch scratch;
    if (scratch.path.empty()) return state.SkipWithError("no temporary folder");
    for (std::string& a : args)
        if (a == "OUT") a = scratch.path + "/out.png";
    // The child must see one XDG_CONFIG_HOME only, so an inherited one is left out: rfind with
    // position 0 tests just the start of the entry.
    std::vector<std::string> envText = {"XDG_CONFIG_HOME=" + scratch.path};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) envText.emplace_back(*e);
    // These pointers borrow the text of envText, so they are taken only once it has stopped
    // growing; a later reallocation would leave them dangling. The closing null marks the end of
    // the list, as for argv.
    std::vector<char*> env;
    for (std::string& e : envText) env.push_back(e.data());
    env.push_back(nullptr);
    std::string exe = MIREVO_EXE;
    std::vector<char*> argv = {exe.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string stdoutPath = scratch.path + "/stdout.txt";

    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Opens the file as the child's standard output only; O_TRUNC keeps the last run's output
        // and no more.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // The order matters: with no child spawned, waitpid must not run, and the exit status
        // means something only after a normal exit.
        if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            return state.SkipWithError("the command failed");
    }
    state.counters["runs/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
}  // namespace

// Real time, because the parent mostly sleeps in waitpid and its own CPU time would miss the
// child's work.
BENCHMARK_CAPTURE(startupBench, code, {"code", "--random", "1"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startupBench, version, {"--version"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startupBench, renderOnePixel,
                  {"render", "--random", "1", "--size", "1", "-o", "OUT"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
