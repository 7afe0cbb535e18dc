#include "run/command_line.hpp"

#include "errors/console.hpp"
#include "errors/error_codes.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/free_form_reader.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

constexpr std::size_t kArgumentLength = 255;
constexpr std::size_t kNameLength = 260;

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// First value of the text read in free form (blanks and commas separate values).
bool read_integer(std::string_view text, std::int64_t& value) {
  const auto begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return false;
  const auto end = text.find_first_of(" ,", begin);
  const std::string_view token = text.substr(begin, end == std::string_view::npos ? end : end - begin);
  std::int32_t parsed = 0;
  if (!textio::FreeFormReader::parse_int(token, parsed)) return false;
  value = parsed;
  return true;
}

std::string name_field(std::string_view text) { return std::string(text.substr(0, kNameLength)); }

}  // namespace

void Parse_CmdLine(const std::vector<std::string>& arguments) {
  CommandLineSwitches& cmd = task().cmd;
  // These defaults are set on every call; profiling and the launcher id keep what they had.
  cmd.cputime = cmd.outgauge = cmd.outprobe = cmd.verbose = cmd.hist = false;
  cmd.inp_file.clear();
  cmd.hist_file.clear();
  cmd.noressb = false;
  cmd.face_speeds = false;

  for (const std::string& raw : arguments) {
    const std::string_view cut = std::string_view(raw).substr(0, kArgumentLength);
    const std::string_view arg = textio::trim_right(cut);
    if (arg == "-cputime") {
      cmd.cputime = true;
    } else if (arg == "-outgauge") {
      cmd.outgauge = true;
    } else if (arg == "-outprobe") {
      cmd.outprobe = true;
    } else if (arg == "-v") {
      cmd.verbose = true;
    } else if (starts_with(arg, "-inp:")) {
      cmd.inp_file = name_field(arg.substr(5));
    } else if (arg == "-hist") {
      cmd.hist = true;
      cmd.hist_file = "hist.dat";
    } else if (starts_with(arg, "-hist:")) {
      cmd.hist = true;
      cmd.hist_file = name_field(arg.substr(6));
    } else if (arg == "-facespeeds") {
      cmd.face_speeds = true;
    } else if (starts_with(arg, "-prof")) {
      cmd.prof = true;
    } else if (starts_with(arg, "-p")) {
      std::int64_t pid = 0;
      if (!read_integer(arg.substr(2), pid)) {
        // The process id is required to be a number: stop before any file is opened.
        console_line(" Error in the command line: " + std::string(arg) + " must be -p followed by a process id");
        End_Process(kExitCommandLine);
      }
      cmd.launcher_pid = pid;
      cmd.watch_launcher = pid != 0;
    } else if (textio::fixed_width(cut, 10) == "-noressb  ") {
      cmd.noressb = true;
    }
  }
}

bool Wants_Help(int argc, const char* const* argv) {
  for (int k = 1; k < argc; ++k)
    if (argv[k] && (std::string_view(argv[k]) == "-h" || std::string_view(argv[k]) == "--help")) return true;
  return false;
}

std::string Usage_Text() {
  return " Usage: solver [options] < run-file-list   (or: solver -inp:<run-file-list> [options])\n"
         " The run-file list names the run's 16 files, one a line (see docs/input-files.md).\n"
         " Options: -inp:<file>  -p<pid>  -hist[:<file>]  -prof  -outgauge  -outprobe  -cputime  -v  -noressb\n"
         "          -facespeeds (momentum carried at the faces' own speeds by first-order upwinding)\n"
         " -h, --help: this text.\n";
}

void Parse_CmdLine(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int k = 0; k < argc; ++k) arguments.emplace_back(argv[k] ? argv[k] : "");
  Parse_CmdLine(arguments);
}

}  // namespace solver
