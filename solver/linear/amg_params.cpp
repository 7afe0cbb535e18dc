#include "linear/amg_params.hpp"

#include "core/run_module.hpp"
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "numkit/free_form_reader.hpp"

namespace solver::amg {
namespace {

RunModule<AmgParams> g_params;

constexpr int kErrHybridNeedsAmg = 73;

bool in_list(int v, std::initializer_list<int> list) {
  for (int x : list)
    if (x == v) return true;
  return false;
}

// One item of a set: its name in the file, how it is read and the range hypre accepts.
struct Item {
  const char* name;
  std::function<int(textio::FreeFormReader&, AmgParamSet&)> read;  // returns the I/O status
  std::function<bool(const AmgParamSet&)> valid;
};

template <class T>
std::function<int(textio::FreeFormReader&, AmgParamSet&)> reader(T AmgParamSet::*field) {
  return [field](textio::FreeFormReader& in, AmgParamSet& s) {
    T value{};
    const int status = in.read(value);
    if (status == textio::kIoOk) s.*field = value;
    return status;
  };
}

const std::vector<Item>& items() {
  static const std::vector<Item> table = {
      {"Use AMG", reader(&AmgParamSet::use), [](const AmgParamSet&) { return true; }},
      {"Use As Preconditioner", reader(&AmgParamSet::as_precond), [](const AmgParamSet&) { return true; }},
      {"Tolerance", reader(&AmgParamSet::tol), [](const AmgParamSet& s) { return s.tol >= 0.0 && s.tol < 1.0; }},
      {"Max Iters", reader(&AmgParamSet::max_iters), [](const AmgParamSet& s) { return s.max_iters >= 1; }},
      {"Max Levels", reader(&AmgParamSet::max_levels), [](const AmgParamSet& s) { return s.max_levels >= 1; }},
      {"Max Coarse Size", reader(&AmgParamSet::max_coarse), [](const AmgParamSet& s) { return s.max_coarse >= 1; }},
      {"Strong Threshold", reader(&AmgParamSet::strong),
       [](const AmgParamSet& s) { return s.strong >= 0.0 && s.strong <= 1.0; }},
      {"Max Row Sum", reader(&AmgParamSet::max_row_sum),
       [](const AmgParamSet& s) { return s.max_row_sum > 0.0 && s.max_row_sum <= 1.0; }},
      {"Coarsen Type", reader(&AmgParamSet::coarsen),
       [](const AmgParamSet& s) { return in_list(s.coarsen, {0, 1, 3, 6, 7, 8, 9, 10, 11, 21, 22}); }},
      {"Cycle Type", reader(&AmgParamSet::cycle), [](const AmgParamSet& s) { return s.cycle == 1 || s.cycle == 2; }},
      {"Num Sweeps", reader(&AmgParamSet::sweeps), [](const AmgParamSet& s) { return s.sweeps >= 1; }},
      {"Relax Type", reader(&AmgParamSet::relax),
       [](const AmgParamSet& s) { return (s.relax >= 0 && s.relax <= 18) || in_list(s.relax, {88, 89, 98, 99}); }},
      {"Coarse Relax Type", reader(&AmgParamSet::coarse_relax),
       [](const AmgParamSet& s) {
         return (s.coarse_relax >= 0 && s.coarse_relax <= 18) || in_list(s.coarse_relax, {88, 89, 98, 99});
       }},
      {"Interp Type", reader(&AmgParamSet::interp), [](const AmgParamSet& s) { return s.interp >= 0 && s.interp <= 25; }},
      {"Agg Num Levels", reader(&AmgParamSet::agg_levels), [](const AmgParamSet& s) { return s.agg_levels >= 0; }},
      {"Agg Interp Type", reader(&AmgParamSet::agg_interp),
       [](const AmgParamSet& s) { return s.agg_interp >= 0 && s.agg_interp <= 9; }},
      {"Agg Num Paths", reader(&AmgParamSet::agg_paths), [](const AmgParamSet& s) { return s.agg_paths >= 1; }},
  };
  return table;
}

// The file is no element's: the report names the item alone (the element readers' item
// context still holds the last element read).
void item_error(const char* name, int status) {
  error_context().io_status = status != 0 ? status : textio::kIoBadValue;
  console_line(Label_Line(1));
  console() << "  Input error on item: " << name << '\n';
  Error_Stop(38);
}

}  // namespace

AmgParams& amg_params() { return g_params; }
void reset_amg_params() { g_params = AmgParams{}; }

void Set_AmgDefaults(int p) {
  AmgParamSet& s = g_params.set[static_cast<std::size_t>(p)];
  const AmgParamSet kept = s;
  s = AmgParamSet{};
  s.use = kept.use;
  // Not items of the file: the smoother and the print levels of the diagnostics option stay.
  s.smooth_type = kept.smooth_type;
  s.smooth_levels = kept.smooth_levels;
  s.amg_print = kept.amg_print;
  s.krylov_print = kept.krylov_print;
  s.krylov_log = kept.krylov_log;
  s.tol = p == 1 ? 1e-4 : 1e-3;
}

void Read_AmgIn(const std::string& path, int adv_diag, bool has_hybrid_rows) {
  Set_Label("Sbr Read_AmgIn");
  for (int p = 1; p <= 4; ++p) {
    Set_AmgDefaults(p);
    g_params.set[static_cast<std::size_t>(p)].use = false;
  }
  std::error_code ec;
  textio::FreeFormReader in(path);
  if (!in.is_open() || std::filesystem::is_directory(path, ec)) {
    console_line("  >>> Warning! AMG setup file was not found.");
    if (has_hybrid_rows) {
      // The heat rows of cut cells exist only in the multigrid system: without it they would
      // silently drop out of the heat equation.
      console_line(" The model has cut cells, whose heat equation needs the AMG solver, but \"amg.in\" is missing.");
      Error_Stop(kErrHybridNeedsAmg);
    }
    return;
  }
  for (int p = 1; p <= 3; ++p) {
    AmgParamSet& s = g_params.set[static_cast<std::size_t>(p)];
    std::string separator;
    if (const int status = in.read_line(separator); status != textio::kIoOk) item_error("separator line", status);
    for (const Item& item : items()) {
      const int status = item.read(in, s);
      if (status != textio::kIoOk) item_error(item.name, status);
      if (!item.valid(s)) item_error(item.name, textio::kIoBadValue);
    }
  }
  AmgParamSet& fixed = g_params.set[4];
  fixed = AmgParamSet{};
  fixed.use = true;
  fixed.tol = 1e-4;
  fixed.max_iters = 100;
  if (has_hybrid_rows) g_params.set[2].use = true;
  for (int p = 1; p <= 4; ++p) {
    AmgParamSet& s = g_params.set[static_cast<std::size_t>(p)];
    s.smooth_type = 6;
    s.smooth_levels = 0;
    s.amg_print = adv_diag > 1 ? 1 : 0;
    s.krylov_print = adv_diag > 1 ? 2 : 0;
    s.krylov_log = adv_diag > 1 ? 1 : 0;
  }
  g_params.file_read = true;
}

}  // namespace solver::amg
