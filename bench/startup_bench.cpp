// Whole scripted runs as separate processes: a run of Space alone beside a program that does
// nothing (the floor: loading and starting a process), and a script of 1,000,000 separate key
// tokens. Each iteration's time is the CPU time the child used (user and system), as the
// work happens there and not in the waiting benchmark.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs `args` with output thrown away; the child's CPU seconds, or -1 when it could not run
// or failed.
double run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (rc != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One iteration: the child's CPU time, or the benchmark stops with an error.
void time_child(benchmark::State& state, const std::vector<std::string>& args) {
  const double cpu = run(args);
  if (cpu < 0) {
    state.SkipWithError("the child failed");
    return;
  }
  state.SetIterationTime(cpu);
}

// A script in the temporary directory, written once.
std::string script(const std::string& name, const std::string& text) {
  const fs::path path = fs::temp_directory_path() / name;
  std::ofstream(path) << text;
  return path.string();
}

void BM_StartupSpace(benchmark::State& state) {
  const std::string file = script("qg_bench_space.txt", "Space\n");
  for (auto _ : state) {
    time_child(state, {QG_EXECUTABLE, "--script", file});
  }
}
BENCHMARK(BM_StartupSpace)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartupFloor(benchmark::State& state) {
  for (auto _ : state) {
    time_child(state, {QG_NOOP_PROGRAM});
  }
}
BENCHMARK(BM_StartupFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int MillionKeys = 1000000;  // bench/run.sh turns the time into keys a second

void BM_ScriptMillionKeys(benchmark::State& state) {
  std::string text = "Space\n";
  const char* moves[] = {"Left\n", "Right\n", "Up\n", "Down\n"};
  for (int i = 0; i < MillionKeys; ++i) text += moves[(i * 7 + i / 3) % 4];
  const std::string file = script("qg_bench_million.txt", text + "Esc y\n");
  for (auto _ : state) {
    time_child(state, {QG_EXECUTABLE, "--script", file});
  }
}
BENCHMARK(BM_ScriptMillionKeys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
