// Files_n_Grid: banner, run-file list, echo, monitor-file creation, then the grid sizes.
#include <cerrno>
#include <fstream>
#include <iostream>

#include "binio/bin_file.hpp"
#include "errors/console.hpp"
#include "errors/error_codes.hpp"
#include "errors/error_stop.hpp"
#include "input/grid_reader.hpp"
#include "input/run_file_kinds.hpp"
#include "numkit/fortran_format.hpp"
#include "state/embedded_files.hpp"
#include "state/file_table.hpp"
#include "state/solver_version.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

constexpr std::array<const char*, kRunFileCount> kEchoLabels{
    "Grid data --------------> ", "Common task parameters -> ", "Elements data ----------> ",
    "Input fields -----------> ", "Output fields ----------> ", "Listing ----------------> ",
    "Data for graphics ------> ", "Solver instructions ----> ", "Monitor data -----------> ",
    "GUI message ------------> ", "Kelvia Information -----> ", "Stub  ------------------> ",
    "SBDInp -----------------> ", "Data for Report --------> ", "Objective Function -----> ",
    "Bitmap -----------------> "};

// Rows printed with their folder: input and output fields, listing, result file.
bool printed_whole(std::size_t row) {
  return row == kInputFieldsFile || row == kOutputFieldsFile || row == kListingFile || row == kResultFile;
}

// Reads the 16 names, one a line; a short or unreadable list ends the run at once, naming
// where the list came from.
std::array<std::string, kRunFileCount> read_run_file_list(std::istream& in, std::string_view source) {
  std::array<std::string, kRunFileCount> raw;
  for (std::size_t row = 0; row < kRunFileCount; ++row) {
    std::string line;
    if (!std::getline(in, line)) {
      console() << " Error reading the run-file list: it ends after " << row << " of 16 names\n";
      console() << " Run-file list: " << source << "; 16 file names expected, one a line, in the order of their roles\n";
      End_Process(kExitRunFileList);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kFileNameLength) line.resize(kFileNameLength);
    raw[row] = line;
  }
  return raw;
}

void echo_names(const std::array<std::string, kRunFileCount>& raw) {
  const std::string_view grid_name = textio::trim_right(raw[kGridFile]);
  const std::size_t last_backslash = grid_name.rfind('\\');
  const std::size_t cut = last_backslash == std::string_view::npos ? 0 : last_backslash + 1;
  console_line(" I/O File Names:");
  console_line("");
  for (std::size_t row = 0; row < kRunFileCount; ++row) {
    std::string_view name = textio::trim_right(raw[row]);
    if (!printed_whole(row)) name = name.size() > cut ? name.substr(cut) : std::string_view{};
    console_line("   " + std::string(kEchoLabels[row]) + std::string(name));
  }
}

void create_monitor_file() {
  FileTable& table = files();
  BinFile file;
  if (Bin_Open(table.name(kMonitorFile), kBinCreate, file) == 0) {
    table.monitor_file_ok = true;
    error_context().io_status = Bin_Close(file);
    Check_IOStat(1);
  } else {
    error_context().io_status = -1;
    Check_IOStat(1);
    console_line(" Monitor data file cannot be written, the run goes on without it: " + table.name(kMonitorFile));
    table.monitor_file_ok = false;
  }
}

void files_n_grid(std::istream* list) {
  Set_Label("Sbr Files_n_Grid");
  console_line(" Kelvia Solver, Version " + textio::F(Solver_Version(), 5, 2));
  console_line(" Thermal design suite - airflow and heat transfer solver");
  console_line("");

  FileTable& table = files();
  table.objective_function_ok = true;

  std::array<std::string, kRunFileCount> raw;
  const std::string& list_file = task().cmd.inp_file;
  if (!textio::trim_right(list_file).empty()) {
    const std::string name(textio::trim_right(list_file));
    errno = 0;
    std::ifstream in{name};
    if (!in.is_open()) {
      console_line(Open_Failure_Line("Run-file list", name, errno));
      End_Process(kExitRunFileList);
    }
    raw = read_run_file_list(in, name);
  } else {
    raw = read_run_file_list(list ? *list : std::cin, "standard input");
  }
  echo_names(raw);

  for (std::size_t row = 0; row < kRunFileCount; ++row)
    table.names[row] = row == kGuiMessageFile ? std::string{} : std::string(textio::trim_right(raw[row]));
  table.output_fields_name = table.names[kOutputFieldsFile];

  Check_RunFileKinds();
  Load_EmbedFiles();
  error_context().stop_on_io_error = false;
  // The list's names were checked above: no output is one of the inputs, so this can empty no input.
  create_monitor_file();
  error_context().input_error_count = 0;
  get_Bnd_Grid();
}

}  // namespace

void Files_n_Grid() { files_n_grid(nullptr); }

void Files_n_Grid(std::istream& list) { files_n_grid(&list); }
}  // namespace solver
