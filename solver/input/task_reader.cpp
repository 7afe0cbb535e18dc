// get_TASK: reads the task file item by item into TaskParams, with the plot, listing and
// output-time sections in the middle, then derives the run values and writes the listing start.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "input/grid_reader.hpp"
#include "input/output_section_readers.hpp"
#include "input/task_derived.hpp"
#include "input/task_ranges.hpp"
#include "input/task_reports.hpp"
#include "numkit/fortran_format.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"

namespace solver {

void task_read_error(std::string_view item, std::string_view detail) {
  console_line(Label_Line(1));
  console_line(" Input error on item " + std::string(item));
  if (!detail.empty()) console_line(detail);
  Error_Stop(33);
  End_Process(Exit_Status_For(33));
}

std::string task_read_detail(const textio::FreeFormReader& in, int status, std::string_view expected) {
  if (status == textio::kIoEndOfFile)
    return "  Expected " + std::string(expected) + "; the file ends after line " + std::to_string(in.line_number());
  return "  Expected " + std::string(expected) + "; line " + std::to_string(in.line_number()) + " reads: \"" +
         in.last_line() + "\"";
}

void task_value_error(std::string_view message, int label_code) {
  console_line(Label_Line(label_code));
  console_line(" " + std::string(message));
  Error_Stop(34);
}

namespace {

using textio::FreeFormReader;
using Params = TaskParams;

// A value read and dropped (lines the modeller writes for another program).
struct Scratch {};
using Destination = std::variant<std::int32_t Params::*, double Params::*, bool Params::*, Scratch>;

// One task item: its name in read-error messages, where it goes, its rule and what follows it.
struct Item {
  const char* name;
  Destination dest;
  bool (*bad)(const Params&) = nullptr;
  const char* message = nullptr;
  void (*after)(Params&) = nullptr;
};

std::string_view plain_name(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return name;
}

// A real inside the rule of its item may still lie beyond what its meaning allows.
void check_range(const Params& t, std::string_view item, double value) {
  const RealRange range = task_real_range(plain_name(item), t);
  if (!range.holds(value)) task_value_error(task_range_message(plain_name(item), range));
}

void read_item(FreeFormReader& in, Params& t, const Item& item) {
  std::optional<double> real;
  std::visit(
      [&](auto dest) {
        if constexpr (std::is_same_v<decltype(dest), Scratch>) {
          double scratch = 0.0;
          task_read(in, item.name, scratch);
          real = scratch;
        } else {
          task_read(in, item.name, t.*dest);
          if constexpr (std::is_same_v<decltype(dest), double Params::*>) real = t.*dest;
        }
      },
      item.dest);
  if (item.bad && item.bad(t))
    task_value_error(item.message);
  else if (real)
    check_range(t, item.name, *real);
  if (item.after) item.after(t);
}

template <std::size_t N>
void read_items(FreeFormReader& in, Params& t, const Item (&items)[N]) {
  for (const Item& item : items) read_item(in, t, item);
}

// A table of pairs: a count line, then per entry a line with its argument and one with its value.
struct TableItem {
  const char* count_name;
  std::int32_t Params::*count;
  std::vector<double> Params::*pairs;
  const char* arg_name;
  const char* value_name;
  bool (*bad_arg)(double);
  const char* arg_message;
  bool (*bad_value)(double);
  const char* value_message;
  const char* empty_message;  // a table needs at least one entry
};

void read_table(FreeFormReader& in, Params& t, const TableItem& table) {
  task_read(in, table.count_name, t.*table.count);
  const std::int32_t count = t.*table.count;
  if (count < 1) task_value_error(table.empty_message);
  auto& pairs = t.*table.pairs;
  pairs.clear();
  // Entries are stored as they are read: a count beyond the file's contents ends at its end.
  for (std::int32_t k = 0; k < count; ++k) {
    double arg = 0.0, value = 0.0;
    task_read(in, table.arg_name, arg);
    task_read(in, table.value_name, value);
    pairs.push_back(arg);
    pairs.push_back(value);
    if (table.bad_arg(arg))
      task_value_error(table.arg_message);
    else
      check_range(t, table.arg_name, arg);
    if (table.bad_value(value))
      task_value_error(table.value_message);
    else
      check_range(t, table.value_name, value);
  }
}

bool not_positive(double v) { return !(v > 0.0); }
bool negative(double v) { return v < 0.0; }

// Items 2 to 35: run switches, radiation, medium, iteration, convergence, run kind.
const Item kSwitchItems[] = {
    {"typeGUI", &Params::typeGUI},
    {"Siunit", &Params::Siunit},
    {"ReadFields", &Params::ReadFields},
    {"writeFields", &Params::writeFields},
    {"printFields", &Params::printFields},
    {"preGraphics", &Params::preGraphics},
    {"ReadSbdFile", &Params::ReadSbdFile},
    {"FullHistory", &Params::FullHistory},
    {"AdvDiag", &Params::AdvDiag, [](const Params& t) { return t.AdvDiag < 0; }, " Incorrect AdvDiag value"},
    {"Only_Dyn", &Params::Only_Dyn},
    {"Only_Heat", &Params::Only_Heat},
    {" Rad_Model", &Params::Rad_Model, [](const Params& t) { return !is_valid(t.rad_model()); },
     " Incorrect Rad_Model",
     [](Params& t) {
       if (t.Only_Dyn) {
         t.Rad_Model = code_of(RadiationModel::none);
         t.Radiation = t.NewViewFactors = false;
       } else {
         t.Radiation = t.rad_model() != RadiationModel::none;
         t.NewViewFactors = uses_view_factors(t.rad_model()) && !t.ReadFields;
       }
     }},
    {" Patch_Size_Ext", &Params::Patch_Size_Ext, [](const Params& t) { return not_positive(t.Patch_Size_Ext); },
     " Patch_Size_Ext must be > 0"},
    {" Patch_Size_Int", &Params::Patch_Size_Int, [](const Params& t) { return not_positive(t.Patch_Size_Int); },
     " Patch_Size_Int must be > 0"},
    {" Demp_Rad", &Params::Demp_Rad, [](const Params& t) { return not_positive(t.Demp_Rad) || t.Demp_Rad > 1.0; },
     " Incorrect Dempf_Rad"},
    {"mediumType", &Params::mediumType, [](const Params& t) { return !is_valid(t.medium()); },
     " Incorrect mediumType"},
    {"MIter", &Params::MIter, [](const Params& t) { return t.MIter < 1; }, " MIter must be >= 1"},
    {"ConvMode", &Params::ConvMode, [](const Params& t) { return t.ConvMode < 0 || t.ConvMode > 2; },
     " convMode must be 0, 1 or 2"},
    {"autoHeat", &Params::autoHeat},
    {"MIterHeatBlk", &Params::MIterHeatBlk, [](const Params& t) { return not_positive(t.MIterHeatBlk); },
     " MIterHeatBlk  must be > 0.0"},
    {"Time_Mult", &Params::Time_Mult, [](const Params& t) { return not_positive(t.Time_Mult); },
     " Time_Mult  must be > 0.0"},
    {"SaveFrqn", &Params::SaveFrqn, [](const Params& t) { return t.SaveFrqn < 1; }, " SaveFrqn must be positive"},
    {"FilesKeep", &Params::FilesKeep, [](const Params& t) { return t.FilesKeep < 1; }, " FilesKeep must be > 0",
     [](Params& t) {
       // The rotated copies carry six-digit numbers.
       if (t.FilesKeep > 999999) task_value_error(" FilesKeep must be < 1000000");
     }},
    {"CheckMethod", &Params::CheckMethod, [](const Params& t) { return t.CheckMethod < 0 || t.CheckMethod > 1; },
     " Incorrect CheckMethod"},
    {"ConvergPrec", &Params::ConvergPrec, [](const Params& t) { return not_positive(t.ConvergPrec); },
     " ConvergPrec must be positive"},
    {"IntIterPrec", &Params::IntIterPrec, [](const Params& t) { return not_positive(t.IntIterPrec); },
     " IntIterPrec must be positive"},
    {"Prec_heat", &Params::Prec_heat, [](const Params& t) { return not_positive(t.Prec_heat); },
     " Prec_heat must be positive"},
    {"NIterADI", &Params::NIterADI, [](const Params& t) { return t.NIterADI < 1; }, " NIterADI must be positive",
     [](Params& t) {
       if (grid().NBlocks > 1) t.NIterADI = 1;
     }},
    {"PrecADI", &Params::PrecADI, [](const Params& t) { return not_positive(t.PrecADI); },
     " PrecADI must be positive"},
    {"steady", &Params::steady},
    {"ResetTimeHistory", &Params::ResetTimeHistory},
    {"Stopping Criterion", &Params::StopCriterion,
     [](const Params& t) { return t.StopCriterion < 0 || t.StopCriterion > 2; }, " Incorrect Stopping Criterion"},
    {"Stopping Criterion Value", &Params::StopCriterionValue},
    {"StopTime", &Params::StopTime, [](const Params& t) { return not_positive(t.StopTime); },
     " StopTime must be positive"},
};

const TableItem kTimeSteps{"NtSteps",          &Params::NtSteps, &Params::tSteps,
                           "tSteps Time",      " tSteps val",    negative,
                           " Time in tSteps must be not negative", not_positive, " tStep in tSteps must be positive",
                           " NtSteps must be positive"};

// Items 37 to 55: Courant ramp, scheme switches, gas model.
const Item kSchemeItems[] = {
    {"CurNum_0", &Params::CurNum_0, [](const Params& t) { return not_positive(t.CurNum_0); },
     " CurNum_0 must be positive"},
    {"CurNum_1", &Params::CurNum_1, [](const Params& t) { return not_positive(t.CurNum_1); },
     " CurNum_1 must be positive"},
    {"CurItr_0", &Params::CurItr_0, [](const Params& t) { return t.CurItr_0 < 0; }, " CurItr_0 must be non-negative"},
    {"CurItr_1", &Params::CurItr_1, [](const Params& t) { return t.CurItr_1 < t.CurItr_0; },
     " CurItr_1 must be > or = CurItr_0"},
    {"tauLocal", &Params::tauLocal},
    {"second", &Params::second},
    {"bDerv3", &Params::bDerv3},
    {"bExtr3", &Params::bExtr3, nullptr, nullptr,
     [](Params& t) {
       t.Extr_C1 = t.bExtr3 ? 1.5 : 1.0;
       t.Extr_C2 = t.bExtr3 ? -0.5 : 0.0;
     }},
    {"AdvOpenBC", &Params::AdvOpenBC},
    {"Project", &Params::Project, [](const Params& t) { return !t.Project && !t.steady; },
     " Artificial Compressibility Method is unacceptable for unsteady tasks",
     [](Params& t) {
       if (!t.Project) t.NIterPoisson = 0;
     }},
    {"implPredict", &Params::implPredict},
    {"Demp_Fan", &Params::Demp_Fan},
    {"B_mult", &Params::B_mult, [](const Params& t) { return not_positive(t.B_mult); }, " B_mult must be positive"},
    {"V_scale", &Params::V_scale, [](const Params& t) { return t.V_scale < 0.0; }, " V_scale must be non-negative",
     [](Params& t) { t.AutoVScale = t.V_scale == 0.0; }},
    {"MM_GAS", &Params::MM_GAS, [](const Params& t) { return not_positive(t.MM_GAS); }, " MM_GAS must be positive"},
    {"Euken", &Params::Euken},
    {"d_stolk", &Params::d_stolk, [](const Params& t) { return not_positive(t.d_stolk); }, "d_stolk must be positive"},
    {"param_pf", &Params::param_pf, [](const Params& t) { return not_positive(t.param_pf); },
     " param_pf must be positive"},
    {"RelHumidity", &Params::RelHumidity, [](const Params& t) { return t.RelHumidity < 0.0 || t.RelHumidity > 100.0; },
     " RelHumidity must be in [0,100]"},
};

const TableItem kViscosity{"Nmu_FLUID",   &Params::Nmu_FLUID, &Params::mu_FLUID,
                           "mu_FLUID T",  "mu_FLUID val",     negative,
                           " T in mu_FLUID must be not negative", not_positive, " val in mu_FLUID must be positive",
                           " Nmu_FLUID must be positive"};
const TableItem kConductivity{"Nlam_FLUID",  &Params::Nlam_FLUID, &Params::lam_FLUID,
                              "lam_FLUID T", "lam_FLUID val",     negative,
                              " T in lam_FLUID must be not negative", not_positive, " val in lam_FLUID must be positive",
                              " Nlam_FLUID must be positive"};
const TableItem kDensity{"Nrho_FLUID",  &Params::Nrho_FLUID, &Params::Rho_FLUID,
                         "Rho_FLUID T", "Rho_FLUID val",     negative,
                         " T in rho_FLUID must be not negative", not_positive, " val in rho_FLUID must be positive",
                         " Nrho_FLUID must be positive"};

const Item kHeatCapacity[] = {
    {"Cp_GAS", &Params::Cp_GAS, [](const Params& t) { return not_positive(t.Cp_GAS); }, " Cp_GAS must be positive"},
};

// Items 60 to 73: reference state, gravity, turbulence.
const Item kReferenceItems[] = {
    {"P_level", &Params::P_level, [](const Params& t) { return not_positive(t.P_level); }, " P_level must be positive"},
    {"T_level", &Params::T_level, [](const Params& t) { return not_positive(t.T_level); }, " T_level must be positive"},
    {"th_inf", &Params::th_inf, [](const Params& t) { return not_positive(t.th_inf); }, " th_inf must be positive",
     [](Params& t) { t.th_inf -= t.T_level; }},
    {"MinAllowT", &Params::MinAllowT, [](const Params& t) { return not_positive(t.MinAllowT); },
     " MinAllowT must be positive"},
    {"<gravity acceleration X-components>", &Params::g_x},
    {"<gravity acceleration Y-components>", &Params::g_y},
    {"<gravity acceleration Z-components>", &Params::g_z},
    {"TurbModel", &Params::TurbModel, [](const Params& t) { return !is_valid(t.turb_model()); },
     " Incorrect TurbModel"},
    {"Pr_t", &Params::Pr_t, [](const Params& t) { return not_positive(t.Pr_t); }, " Pr_t must be positive"},
    {"Turb_AM_C", &Params::Turb_AM_C, [](const Params& t) { return t.Turb_AM_C < 0.09 || t.Turb_AM_C > 0.261; },
     " Incorrect Turb_AM_C"},
    {"Turb_kM_C", &Params::Turb_kM_C, [](const Params& t) { return t.Turb_kM_C < 0.01 || t.Turb_kM_C > 10.0; },
     " Incorrect Turb_kM_C"},
    {"Demp_Sec", &Params::Demp_Sec, [](const Params& t) { return t.Demp_Sec < 0.0 || t.Demp_Sec > 1.0; },
     " Incorrect Demp_Sec"},
    {"Turb_level", &Params::Turb_level, [](const Params& t) { return t.Turb_level < 0.0; },
     " Turb_level must be positive"},
    {"Demp_HSRC", &Params::Demp_HSRC, [](const Params& t) { return not_positive(t.Demp_HSRC) || t.Demp_HSRC > 1.0; },
     " Incorrect Demp_HSRC"},
};

const Item kCoarseGrid[] = {{"CoarseGridTurb", &Params::CoarseGridTurb}};
const Item kDropped[] = {{"Tmp 1", Scratch{}}, {"Tmp 2", Scratch{}}};
const Item kSingleFile[] = {{"TimeSingleFile", &Params::TimeSingleFile}};

// ---- header --------------------------------------------------------------------------------

constexpr std::size_t kHeaderLineLength = 1038;
constexpr std::size_t kHeaderTextLength = 1023;  // the stored texts end with a NUL in 1024

std::string header_line(FreeFormReader& in) {
  std::string line;
  if (in.read_line(line) != 0) return {};
  if (line.size() > kHeaderLineLength) line.resize(kHeaderLineLength);
  return line;
}

// The file name between a fixed-width prefix and the closing character: after the last
// backslash or slash beyond the prefix, up to the last non-blank character (which is dropped).
std::string quoted_file_name(const std::string& line, std::size_t prefix) {
  const std::size_t length = textio::trim_right(line).size();
  if (length < prefix + 1) return {};
  std::size_t start = prefix;
  const std::size_t backslash = line.find_last_of("\\/", length - 1);
  if (backslash != std::string::npos && backslash >= prefix) start = backslash + 1;
  if (start >= length - 1) return {};
  return line.substr(start, std::min(length - 1 - start, kHeaderTextLength));
}

std::string version_field(const std::string& line) {
  std::string field = line.size() > 2 ? line.substr(2, 10) : std::string{};
  field.resize(10, ' ');
  return field;
}

void read_header(FreeFormReader& in, Params& t) {
  header_line(in);
  t.ProjectFileName = quoted_file_name(header_line(in), 12);
  t.SaveFileName = quoted_file_name(header_line(in), 13);
  const std::string line4 = header_line(in);
  const std::size_t length = textio::trim_right(line4).size();
  t.SaveDateText = length > 23 ? line4.substr(23, std::min(length - 23, kHeaderTextLength)) : std::string{};
  Skip_Comments(in);
  std::string versions[3];
  for (std::string& v : versions) v = version_field(header_line(in));
  t.RunTitle = "(Kelvia " + versions[0] + ", Vistrane " + versions[1] + ", Solver " + versions[2] + ")";
}

void read_version(FreeFormReader& in, Params& t) {
  task_read(in, "version_task", t.TaskVersion);
  if (t.TaskVersion < 1) task_value_error(" Incorrect versionNumber value", 1);
  if (t.TaskVersion != 27 && t.TaskVersion != 16) task_value_error(" Incorrect task file version", 1);
}

}  // namespace

void get_TASK() {
  Set_Label("Sbr get_TASK");
  ErrorContext& context = error_context();
  context.item_context = " Input error on item ";
  Params& t = task();
  {
    FreeFormReader in(files().name(kTaskFile));
    if (!in.is_open()) {
      context.io_status = in.open_status();
      console_line(Label_Line(1));
      console_line("  Impossible to open the main input file");
      console_line(Open_Failure_Line("Task file", files().name(kTaskFile), in.open_errno()));
      Error_Stop(32);
    }
    read_header(in, t);
    read_version(in, t);
    read_items(in, t, kSwitchItems);
    read_table(in, t, kTimeSteps);
    read_items(in, t, kSchemeItems);
    read_table(in, t, kViscosity);
    read_table(in, t, kConductivity);
    read_items(in, t, kHeatCapacity);
    read_table(in, t, kDensity);
    read_items(in, t, kReferenceItems);
    if (t.TaskVersion > 16) read_items(in, t, kCoarseGrid);
    read_items(in, t, kDropped);
    get_PlotPar(in);
    get_ListPar(in);
    read_items(in, t, kSingleFile);
    get_OutTime(in);
    const auto& s = output_sections();
    t.Calc_HTC = s.PlotVars[11] || s.ListVars[11] || s.ListVars[12] || s.ListVars[13];
  }
  Derive_TaskValues();
  Open_Listing();
}

}  // namespace solver
