#include "platform/gui/crash_report.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/gui/user_folders.hpp"

namespace gui {

namespace fs = std::filesystem;

fs::path ReportFolder(const CrashReportSettings& s) { return s.data_folder / s.name / "reports"; }

std::string ReportPrefix(const std::string& name) {
  std::string prefix;
  for (char c : name) {
    if (c != ' ') prefix += c;
  }
  return prefix + "_error_report_";
}

namespace {

// Everything the handler needs, prepared at installation: it may not allocate.
constexpr std::size_t kPathMax = 4096;
struct HandlerState {
  char folder[kPathMax];
  char prefix[256];
  char header[1024];          // "Program: ...\nVersion: ...\n"
  char copy[2][kPathMax];     // two buffers: the handler reads the one `current` names
  char program[kPathMax];     // this program's file, started again to announce the report
  char option[64];            // its one argument; empty: no announcement
  std::atomic<int> current{0};
  long utc_offset = 0;        // seconds east of UTC at installation
  std::atomic<bool> entered{false};
  struct sigaction previous[NSIG];  // what handled each signal before us (a sanitizer's, the default)
};
HandlerState g_state;
alignas(16) char g_alt_stack[64 * 1024];

// Text building without allocation.
struct Text {
  char* data;
  std::size_t cap, len = 0;
  void Add(const char* s) {
    while (*s != '\0' && len + 1 < cap) data[len++] = *s++;
    data[len] = '\0';
  }
  void Number(unsigned long v, int width = 0) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (n < width) digits[n++] = '0';
    while (n > 0 && len + 1 < cap) data[len++] = digits[--n];
    data[len] = '\0';
  }
};

bool WriteAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Starts the program again with its announcing option, detached from what this process holds
// open. The raw system call, not fork(): a sanitizer's fork takes locks the crashed thread may
// hold. The child runs only async-signal-safe calls before its exec.
void Announce() {
  if (g_state.option[0] == '\0' || g_state.program[0] == '\0') return;
  const long child = ::syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr);
  if (child != 0) return;
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0)
    for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
  for (int fd = 3; fd < 4096; ++fd) ::close(fd);
  // The signals this process blocked or ignored would stay so across the exec.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  char* const argv[] = {g_state.program, g_state.option, nullptr};
  ::execve(g_state.program, argv, environ);
  ::_exit(127);
}
void WriteText(int fd, const char* s) { WriteAll(fd, s, std::strlen(s)); }

// Civil date from days since 1970-01-01 (proleptic Gregorian).
void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGABRT: return "SIGABRT (aborted)";
    case SIGTRAP: return "SIGTRAP (trap)";
    default: return "signal";
  }
}

// A fault the kernel raised goes back to what handled it before us: it recurs when the faulting
// instruction runs again, with its own context for a core or a sanitizer's report. A sent or
// raised signal is raised again with its default action. Either way the process ends by it.
void PassOn(int sig, const siginfo_t* info) {
  const bool fault = info != nullptr && info->si_code > 0 && sig != SIGTRAP;
  if (fault) {
    ::sigaction(sig, &g_state.previous[sig], nullptr);
    return;
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
  if (g_state.entered.exchange(true)) {
    // A second thread's crash while the first report is written: that report is enough.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  const int saved_errno = errno;
  // The folder for the copy, taken once: the other buffer may be filled meanwhile.
  char copy_folder[kPathMax];
  {
    Text snapshot{copy_folder, sizeof copy_folder};
    snapshot.Add(g_state.copy[g_state.current.load()]);
  }
  long now = static_cast<long>(::time(nullptr)) + g_state.utc_offset;
  long days = now >= 0 ? now / 86400 : (now - 86399) / 86400;
  long secs = now - days * 86400;
  long year;
  unsigned month, day;
  CivilFromDays(days, year, month, day);

  char name[512];
  Text file{name, sizeof name};
  file.Add(g_state.prefix);
  file.Number(static_cast<unsigned long>(year % 100), 2);
  file.Number(month, 2);
  file.Number(day, 2);
  file.Add("_");
  file.Number(static_cast<unsigned long>(secs / 3600), 2);
  file.Number(static_cast<unsigned long>(secs / 60 % 60), 2);
  file.Number(static_cast<unsigned long>(secs % 60), 2);
  file.Add("_");
  file.Number(static_cast<unsigned long>(::getpid()));
  file.Add(".txt");

  char path[kPathMax + 512];
  Text full{path, sizeof path};
  full.Add(g_state.folder);
  full.Add("/");
  full.Add(name);
  int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    char body[512];
    Text text{body, sizeof body};
    text.Add("Signal: ");
    text.Number(static_cast<unsigned long>(sig));
    text.Add(" ");
    text.Add(SignalName(sig));
    text.Add("\nProcess: ");
    text.Number(static_cast<unsigned long>(::getpid()));
    text.Add("\nTime: ");
    text.Number(static_cast<unsigned long>(year), 4);
    text.Add("-");
    text.Number(month, 2);
    text.Add("-");
    text.Number(day, 2);
    text.Add(" ");
    text.Number(static_cast<unsigned long>(secs / 3600), 2);
    text.Add(":");
    text.Number(static_cast<unsigned long>(secs / 60 % 60), 2);
    text.Add(":");
    text.Number(static_cast<unsigned long>(secs % 60), 2);
    text.Add("\nBacktrace:\n");
    WriteText(fd, g_state.header);
    WriteText(fd, body);
    void* frames[64];
    int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, fd);

    // The copy beside the open file; the note names it only when it was written whole.
    bool copied = false;
    if (copy_folder[0] != '\0') {
      char copy_path[kPathMax + 512];
      Text copy{copy_path, sizeof copy_path};
      copy.Add(copy_folder);
      copy.Add("/");
      copy.Add(name);
      int out = ::open(copy_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (out >= 0) {
        char chunk[4096];
        copied = ::lseek(fd, 0, SEEK_SET) == 0;
        ssize_t r = -1;
        while (copied && (r = ::read(fd, chunk, sizeof chunk)) > 0) copied = WriteAll(out, chunk, static_cast<std::size_t>(r));
        copied = ::close(out) == 0 && copied && r == 0;
      }
    }
    ::close(fd);

    // The note for the next start: written aside, then put in place whole.
    char note_path[kPathMax + 32], temp_path[kPathMax + 32];
    Text note{note_path, sizeof note_path}, temp{temp_path, sizeof temp_path};
    note.Add(g_state.folder);
    note.Add("/pending");
    temp.Add(g_state.folder);
    temp.Add("/pending.tmp");
    int nfd = ::open(temp_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (nfd >= 0) {
      WriteText(nfd, name);
      WriteText(nfd, "\n");
      WriteText(nfd, copied ? copy_folder : g_state.folder);
      WriteText(nfd, "\n");
      ::close(nfd);
      if (::rename(temp_path, note_path) == 0) Announce();
    }
  }
  errno = saved_errno;
  PassOn(sig, info);
}

void CopyInto(char* buffer, std::size_t cap, const std::string& s) {
  std::size_t n = std::min(cap - 1, s.size());
  std::memcpy(buffer, s.data(), n);
  buffer[n] = '\0';
}

}  // namespace

bool InstallCrashReporter(const CrashReportSettings& settings) {
  fs::path folder = ReportFolder(settings);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec) || folder.string().size() >= kPathMax) return false;
  CopyInto(g_state.folder, sizeof g_state.folder, folder.string());
  CopyInto(g_state.prefix, sizeof g_state.prefix, ReportPrefix(settings.name));
  CopyInto(g_state.header, sizeof g_state.header,
           "Program: " + settings.program + "\nVersion: " + settings.version + "\n");
  const ssize_t length = ::readlink("/proc/self/exe", g_state.program, sizeof g_state.program - 1);
  g_state.program[length > 0 ? length : 0] = '\0';
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  g_state.utc_offset = local.tm_gmtoff;
  // The first backtrace loads the unwinder; done here, not in the handler.
  void* frames[4];
  ::backtrace(frames, 4);

  stack_t stack{};
  stack.ss_sp = g_alt_stack;
  stack.ss_size = sizeof g_alt_stack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  SetCrashCopyFolder({});
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP}) ::sigaction(sig, &action, &g_state.previous[sig]);
  return true;
}

void SetCrashAnnouncement(const std::string& option) {
  if (!g_state.entered.load()) CopyInto(g_state.option, sizeof g_state.option, option);
}

void SetCrashCopyFolder(const std::string& folder) {
  // Whole, so that the copy lands in the folder the message names whatever the working folder.
  std::error_code ec;
  fs::path whole = (folder.empty() ? UserDocumentsFolder() : fs::absolute(folder, ec)).lexically_normal();
  if (!whole.has_filename() && whole != whole.root_path()) whole = whole.parent_path();  // "a/b/" is "a/b"
  std::string target = ec ? std::string() : whole.string();
  if (target.size() >= kPathMax) target.clear();  // cut short it would name another folder: no copy
  // Fills the buffer the handler is not reading, then switches to it; once a handler runs,
  // neither buffer changes.
  static std::atomic_flag busy = ATOMIC_FLAG_INIT;
  while (busy.test_and_set()) {
  }
  if (!g_state.entered.load()) {
    int next = 1 - g_state.current.load();
    CopyInto(g_state.copy[next], sizeof g_state.copy[next], target);
    g_state.current.store(next);
  }
  busy.clear();
}

void ForceCrashReport() {
  ::raise(SIGABRT);
  std::_Exit(134);  // only when no handler is installed and SIGABRT is ignored
}

std::optional<PendingReport> TakePendingReport(const CrashReportSettings& settings) {
  fs::path note = ReportFolder(settings) / "pending";
  std::error_code ec;
  // The handler writes two lines of at most a path each: anything larger is no note of ours.
  const std::uintmax_t size = fs::file_size(note, ec);
  if (ec) return std::nullopt;
  PendingReport report;
  if (size <= 2 * kPathMax + 1024) {
    std::ifstream in(note);
    std::getline(in, report.file_name);
    std::getline(in, report.copy_folder);
  }
  fs::remove(note, ec);
  if (report.file_name.empty()) return std::nullopt;
  return report;
}

int PruneCrashReports(const fs::path& folder, const std::string& name, std::time_t now) {
  const std::string prefix = ReportPrefix(name);
  int deleted = 0;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string file = entry.path().filename().string();
    if (file.rfind(prefix, 0) != 0 || file.size() <= prefix.size() + 6) continue;
    int parts[3];
    bool digits = true;
    for (int i = 0; i < 3; ++i) {
      char a = file[prefix.size() + 2 * i], b = file[prefix.size() + 2 * i + 1];
      digits = digits && a >= '0' && a <= '9' && b >= '0' && b <= '9';
      parts[i] = (a - '0') * 10 + (b - '0');
    }
    if (!digits || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) continue;
    std::tm date{};
    date.tm_year = 2000 + parts[0] - 1900;
    date.tm_mon = parts[1] - 1;
    date.tm_mday = parts[2];
    date.tm_isdst = -1;
    std::time_t t = std::mktime(&date);
    if (t == static_cast<std::time_t>(-1)) continue;
    if (std::difftime(now, t) > 31622399.0 && fs::remove(entry.path(), ec)) ++deleted;
  }
  return deleted;
}

}  // namespace gui
