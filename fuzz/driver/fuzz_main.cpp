// The driver of every harness program: runs the reader named by --reader over corpus files (seeds
// and kept reproducers), then, when asked, over mutations of them for a bounded count and time. An
// input that crashes, trips a sanitizer or runs past the time-out is written to the keep folder
// before the process ends, so a failing CI run leaves the input that failed; every line the driver
// writes names the reader.
//
// With --one-input-a-process each input is read in a child process of its own, so that what a
// sanitizer reports when a process ends (a leak) names the input that caused it. --counts FILE
// writes the run's count line there too (a report may hold an input's binary bytes): "inputs N
// ended-on corpus|mutation|none", N the inputs read whole, the last word what the run ended on,
// and after a failing input the line "input WHAT" naming it (a corpus file or a mutation).
//
//   fuzz_<program> --reader NAME [--mutate N] [--seconds S] [--timeout T] [--keep DIR] [--rng R]
//                  [--max-size B] [--one-input-a-process] [--counts FILE] PATH...
//                                           (PATH: files, or folders read recursively)
//   fuzz_<program> --list                   (the program's readers, one a line)
#include "fuzz_harness.hpp"
#include "mutator.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(SUITE_SANITIZE_ADDRESS) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define FUZZ_HAS_DEATH_CALLBACK 1
#endif

// A finding of the undefined-behaviour sanitizer ends the run through abort(), so that the
// crash handlers keep its input, with the stack of where it happened (its own exit would skip
// the handlers). Options given in UBSAN_OPTIONS still win.
extern "C" const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1:abort_on_error=1";
}

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  const fuzz::Reader* reader = nullptr;
  std::size_t mutations = 0;
  double seconds = 60.0;
  double timeout = 10.0;
  fs::path keep;
  std::uint64_t rng = 20261217;
  std::size_t max_size = 1u << 20;
  bool one_input_a_process = false;
  fs::path counts;
  std::vector<fs::path> paths;
};

// What the crash handlers write out: set before each run, read only from the handlers.
struct CurrentInput {
  char prefix[96] = "fuzz: ";  // "fuzz <reader>: ", which every line starts with
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  char keep_file[4096] = {};
  char what[256] = {};        // which input: a corpus file or a mutation
  bool on_mutation = false;    // the input is a mutation, not a corpus file
  std::size_t inputs_run = 0;  // inputs read whole before this one
  char counts_file[4096] = {};
} g_current;

void WriteText(const char* text) {
  [[maybe_unused]] auto ignored = ::write(2, text, std::strlen(text));
}

// The inputs read whole, in decimal digits written into `text` (no allocation): its start.
const char* InputsRunText(char (&text)[24]) {
  char* at = text + sizeof text;
  *--at = '\0';
  std::size_t n = g_current.inputs_run;
  do {
    *--at = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0 && at > text);
  return at;
}

// Which input a run ended on, in words the handlers may write (no allocation, no stdio).
void WriteEndingInput() {
  char count[24];
  const char* at = InputsRunText(count);
  WriteText(g_current.prefix);
  WriteText("the run ended on ");
  WriteText(g_current.what);
  WriteText(" after ");
  WriteText(at);
  WriteText(" inputs read without a fault\n");
}

// The count line in the counts file, in words the handlers may write: `ended_on` is "corpus",
// "mutation" or "none" (every input read).
void WriteCounts(const char* ended_on) {
  if (g_current.counts_file[0] == '\0') return;
  const int fd = ::open(g_current.counts_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  char count[24];
  const char* at = InputsRunText(count);
  for (const char* part : {"inputs ", at, " ended-on ", ended_on, "\n"})
    [[maybe_unused]] auto ignored = ::write(fd, part, std::strlen(part));
  if (std::strcmp(ended_on, "none") != 0)
    for (const char* part : {"input ", static_cast<const char*>(g_current.what), "\n"})
      [[maybe_unused]] auto ignored = ::write(fd, part, std::strlen(part));
  ::close(fd);
}

void WriteCurrentInput() {
  if (g_current.data == nullptr) {
    // A report after the last input (a leak found at the process's end): no one input.
    WriteCounts("none");
    return;
  }
  WriteCounts(g_current.on_mutation ? "mutation" : "corpus");
  WriteEndingInput();
  if (g_current.keep_file[0] == '\0') return;
  const int fd = ::open(g_current.keep_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < g_current.size) {
    const ssize_t n = ::write(fd, g_current.data + done, g_current.size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  WriteText(g_current.prefix);
  WriteText("the failing input was kept\n");
}

extern "C" void OnFatalSignal(int signal_number) {
  WriteCurrentInput();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

void InstallCrashHandlers() {
  for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(s, OnFatalSignal);
#ifdef FUZZ_HAS_DEATH_CALLBACK
  __sanitizer_set_death_callback(WriteCurrentInput);
#endif
}

// Ends the process when one input runs longer than the time-out: a reader must not hang on any
// input.
class Watchdog {
public:
  explicit Watchdog(double timeout) : timeout_(timeout), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Start(std::string what) {
    std::lock_guard lock(mutex_);
    what_ = std::move(what);
    started_ = Clock::now();
    running_ = true;
  }
  void Stop() {
    std::lock_guard lock(mutex_);
    running_ = false;
  }

private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(100));
      if (running_ && std::chrono::duration<double>(Clock::now() - started_).count() > timeout_) {
        std::fprintf(stderr, "%s%s ran over %.0f s (hang)\n", g_current.prefix, what_.c_str(), timeout_);
        WriteCurrentInput();
        std::_Exit(70);
      }
    }
  }

  double timeout_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool running_ = false;
  std::string what_;
  Clock::time_point started_;
  std::thread thread_;
};

[[noreturn]] void Usage(const char* program, const std::string& problem) {
  std::fprintf(stderr,
               "%s: %s\nusage: %s --reader NAME [--mutate N] [--seconds S] [--timeout T] [--keep DIR] "
               "[--rng R] [--max-size BYTES] [--one-input-a-process] [--counts FILE] PATH...\n"
               "       %s --list\nreaders:",
               program, problem.c_str(), program, program);
  for (const fuzz::Reader& reader : fuzz::ProgramReaders()) std::fprintf(stderr, " %s", reader.name);
  std::fprintf(stderr, "\n");
  std::exit(2);
}

const fuzz::Reader* FindReader(const std::string& name) {
  for (const fuzz::Reader& reader : fuzz::ProgramReaders())
    if (name == reader.name) return &reader;
  return nullptr;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    auto value = [&]() -> std::string {
      if (a + 1 >= argc) Usage(argv[0], arg + " needs a value");
      return argv[++a];
    };
    try {
      if (arg == "--list") {
        for (const fuzz::Reader& reader : fuzz::ProgramReaders()) std::printf("%s\n", reader.name);
        std::exit(0);
      }
      if (arg == "--reader") {
        const std::string name = value();
        options.reader = FindReader(name);
        if (options.reader == nullptr) Usage(argv[0], "no reader " + name + " in this program");
        continue;
      }
      if (arg == "--mutate") options.mutations = std::stoul(value());
      else if (arg == "--seconds") options.seconds = std::stod(value());
      else if (arg == "--timeout") options.timeout = std::stod(value());
      else if (arg == "--keep") options.keep = fs::absolute(value());
      else if (arg == "--rng") options.rng = std::stoull(value());
      else if (arg == "--max-size") options.max_size = std::stoul(value());
      else if (arg == "--one-input-a-process") options.one_input_a_process = true;
      else if (arg == "--counts") options.counts = fs::absolute(value());
      else if (arg.starts_with("--")) Usage(argv[0], "unknown option " + arg);
      else options.paths.push_back(fs::absolute(arg));  // a harness may change the folder
    } catch (const std::logic_error&) {
      Usage(argv[0], "bad value for " + arg);
    }
  }
  if (options.reader == nullptr) Usage(argv[0], "no reader given");
  if (options.paths.empty()) Usage(argv[0], "no corpus given");
  return options;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> CorpusFiles(const std::vector<fs::path>& paths) {
  std::vector<fs::path> files;
  for (const auto& path : paths) {
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (fs::is_regular_file(path)) {
      files.push_back(path);
    }
    // A missing path is no error: a reader may have no kept reproducers yet.
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Reads the input in a child and ends this process the way the child ended, after naming and
// keeping the input, when the child failed: a sanitizer's report at the child's end (a leak)
// belongs to this one input. The child says nothing itself of the input.
void ReadInChild(fuzz::ReadFunction read, const std::vector<std::uint8_t>& bytes) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("fork");
    std::_Exit(2);
  }
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // a parent ended by its watchdog takes the child along
    g_current.data = nullptr;
    g_current.counts_file[0] = '\0';
#ifdef FUZZ_HAS_DEATH_CALLBACK
    __sanitizer_set_death_callback(nullptr);
#endif
    read(bytes.data(), bytes.size());
    std::exit(0);  // the sanitizers' checks at the end of a process run here
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  WriteCurrentInput();
  std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

void RunOne(fuzz::ReadFunction read, Watchdog& watchdog, const std::vector<std::uint8_t>& bytes, std::string what,
            bool mutation, bool in_child) {
  g_current.data = bytes.data();
  g_current.size = bytes.size();
  g_current.on_mutation = mutation;
  std::snprintf(g_current.what, sizeof g_current.what, "%s", what.c_str());
  watchdog.Start(std::move(what));
  if (in_child)
    ReadInChild(read, bytes);
  else
    read(bytes.data(), bytes.size());
  watchdog.Stop();
  g_current.data = nullptr;
  ++g_current.inputs_run;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  std::snprintf(g_current.prefix, sizeof g_current.prefix, "fuzz %s: ", options.reader->name);
  if (!options.keep.empty()) {
    fs::create_directories(options.keep);
    const std::string file = (options.keep / "failing-input").string();
    if (file.size() >= sizeof g_current.keep_file) Usage(argv[0], "keep folder path too long");
    std::memcpy(g_current.keep_file, file.c_str(), file.size() + 1);
  }
  if (!options.counts.empty()) {
    const std::string file = options.counts.string();
    if (file.size() >= sizeof g_current.counts_file) Usage(argv[0], "counts file path too long");
    std::memcpy(g_current.counts_file, file.c_str(), file.size() + 1);
  }
  InstallCrashHandlers();

  std::vector<std::vector<std::uint8_t>> corpus;
  Watchdog watchdog(options.timeout);
  for (const auto& file : CorpusFiles(options.paths)) {
    corpus.push_back(ReadBytes(file));
    RunOne(options.reader->read, watchdog, corpus.back(), file.string(), false, options.one_input_a_process);
  }
  const std::size_t corpus_files = corpus.size();
  if (corpus.empty()) corpus.emplace_back();

  fuzz::Mutator mutator(options.rng, options.max_size);
  const auto start = Clock::now();
  std::size_t done = 0;
  for (; done < options.mutations; ++done) {
    if (std::chrono::duration<double>(Clock::now() - start).count() > options.seconds) break;
    const std::size_t seed = mutator.Pick(corpus.size());
    const auto input = mutator.Mutate(corpus[seed]);
    RunOne(options.reader->read, watchdog, input,
           "mutation " + std::to_string(done) + " of corpus input " + std::to_string(seed), true,
           options.one_input_a_process);
  }
  std::printf("%s%zu corpus inputs and %zu mutations (rng %llu) read without a fault\n", g_current.prefix,
              corpus_files, done, static_cast<unsigned long long>(options.rng));
  WriteCounts("none");
  return 0;
}
