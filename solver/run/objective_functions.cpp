#include "run/objective_functions.hpp"

#include "core/run_module.hpp"
#include <cctype>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>

#include "core/numeric_constants.hpp"
#include "elements/coolers.hpp"
#include "elements/element_lists.hpp"
#include "elements/probes.hpp"
#include "elements/solids.hpp"
#include "errors/error_stop.hpp"
#include "numkit/fortran_format.hpp"
#include "numkit/free_form_reader.hpp"
#include "run/element_statistics.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<ObjectiveFunctions> functions;

constexpr std::size_t kLineLength = 255;
constexpr int kReadError = 59;  // the run time's status of an unreadable value

void objective_io(int status) { Check_Status(status, 1); }

// The integer that begins a line (after blanks). The modeller writes the count and the case
// number right-aligned in five columns with a label straight after them, so the number ends
// at its last digit.
bool first_integer(const std::string& line, std::int32_t& value) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos) return false;
  std::size_t end = at;
  if (line[end] == '+' || line[end] == '-') ++end;
  const std::size_t digits = end;
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
  if (end == digits || end - at > 10) return false;
  const long long parsed = std::stoll(line.substr(at, end - at));
  if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<std::int32_t>(parsed);
  return true;
}

// A function line: the code in columns 1..p (p the first blank after the first word, at most
// 9) and the name after it.
bool parse_function_line(std::string line, ObjectiveFunction& f) {
  line.resize(std::max(line.size(), kLineLength), ' ');
  line.resize(kLineLength);
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const auto blank = line.find(' ', first);
  if (blank == std::string::npos) return false;
  const std::size_t p = blank + 1;  // column, counted from 1
  if (p > 9) return false;
  std::string field = line.substr(0, p);
  field.erase(std::remove(field.begin(), field.end(), ' '), field.end());
  if (!textio::FreeFormReader::parse_int(field, f.code)) return false;
  f.name = line.substr(p);
  return true;
}

bool read_line(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

double start_value(ObjectiveCode code) {
  if (takes_minimum(code)) return HugeReal;
  if (takes_maximum(code)) return -HugeReal;
  return 0.0;
}

struct Accumulator {
  ObjectiveCode code;
  double value;
  std::int32_t contributions = 0;
  void combine(double v) {
    if (takes_minimum(code)) {
      value = std::min(value, v);
    } else if (takes_maximum(code)) {
      value = std::max(value, v);
    } else if (code == ObjectiveCode::mean_surface_temperature) {
      value += v;
      ++contributions;
    } else if (is_cooler_side(code)) {
      value = v;
    }
  }
};

}  // namespace

bool ObjectiveNameMatches(std::string_view requested, std::string_view element) {
  requested = textio::trim_right(requested);
  element = textio::trim_right(element);
  if (element.size() < requested.size() || element.substr(0, requested.size()) != requested) return false;
  // A prefix takes the parts below the object only, not a sibling whose name runs on.
  return element.size() == requested.size() || element[requested.size()] == '/' ||
         (!requested.empty() && requested.back() == '/');
}

namespace {

void evaluate(ObjectiveFunction& f) {
  const std::string_view name = textio::trim_right(f.name);
  const bool group = name.size() >= 7 && name.substr(0, 7) == "Package";
  auto matches = [&](std::string_view element_name) { return group || ObjectiveNameMatches(name, element_name); };
  const ObjectiveCode code = as_objective_code(f.code);
  Accumulator acc{code, start_value(code)};
  GridBlock& g = grid();
  for (g.CurBlock = 1; g.CurBlock <= g.NBlocks; ++g.CurBlock) {
    const std::int32_t ib = g.CurBlock;
    Select_Block(ib);
    for (std::int32_t e = 1; e <= g.N_VOLEL[ib]; ++e) {
      const VolElem& v = VolElemList(e, ib);
      if ((v.kind != kVolSolid && v.kind != kVolPorous) || !matches(v.name.view())) continue;
      if (is_cooler_side(code)) {
        if (v.kind != kVolSolid) continue;
        const std::int32_t cooler = solids().idTec_SOLID(v.elem, ib);
        if (cooler == 0) continue;
        acc.combine(code == ObjectiveCode::cooler_cold_side ? coolers().Tcold_TEC(cooler, ib) : coolers().Thot_TEC(cooler, ib));
      } else if (const auto s = Volume_Statistic(v.kind, v.elem, ib, f.code)) {
        acc.combine(*s);
      }
    }
    for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
      const FaceElem& fe = FaceElemList(e, ib);
      if (fe.kind == kFaceRadsrf || !matches(fe.name.view())) continue;
      if (const auto s = Face_Statistic(fe.kind, fe.elem, ib, f.code)) acc.combine(*s);
    }
  }
  const ProbeTable& pt = probes();
  for (std::int32_t n = 1; n <= g.NProbes; ++n) {
    if (!matches(pt.name(n).view())) continue;
    if (is_temperature_statistic(code)) acc.combine(pt.T(n));
    if (is_pressure_statistic(code)) acc.combine(pt.P(n));
  }
  if (acc.value > HugeReal || acc.value < -HugeReal) acc.value = 0.0;
  if (code == ObjectiveCode::mean_surface_temperature && acc.contributions > 0) acc.value /= acc.contributions;
  f.value = acc.value;
}

}  // namespace

ObjectiveFunctions& objective_functions() { return functions; }
void reset_objective_functions() { functions = ObjectiveFunctions{}; }

void ReadObjFnc() {
  ErrorContext& ec = error_context();
  ec.stop_on_io_error = true;
  Set_Label("Sbr ReadObjFnc");
  FileTable& table = files();
  if (!table.objective_function_ok) return;
  table.objective_function_ok = false;
  const std::string& name = table.name(kObjFuncFile);
  if (name.empty()) return;
  { std::ofstream create(name, std::ios::app); }  // a missing request file is created empty
  std::ifstream in(name);
  if (!in.is_open()) return;
  std::string line;
  std::int32_t count = 0;
  if (!read_line(in, line) || !first_integer(line, count)) return;  // no request: no functions
  functions = ObjectiveFunctions{};
  if (count < 0) objective_io(kReadError);
  functions.count = count;
  for (std::int32_t i = 1; i <= count; ++i) {
    // The table grows with the lines actually read, so a wrong count cannot exhaust memory.
    if (!read_line(in, line)) objective_io(-1);
    ObjectiveFunction f;
    if (!parse_function_line(line, f)) objective_io(kReadError);
    f.value = i;
    functions.table.push_back(std::move(f));
  }
  if (!read_line(in, line)) objective_io(-1);
  if (!first_integer(line, functions.case_number)) objective_io(kReadError);
  table.objective_function_ok = true;
}

void WriteObjFnc() {
  error_context().stop_on_io_error = true;
  Set_Label("Sbr WriteObjFnc");
  FileTable& table = files();
  if (!table.objective_function_ok) return;
  for (ObjectiveFunction& f : functions.table) evaluate(f);
  std::ofstream out(table.name(kObjFuncFile), std::ios::trunc);
  if (!out.is_open()) objective_io(kReadError);
  out << textio::I(functions.count, 5) << '\n';
  for (const ObjectiveFunction& f : functions.table) out << textio::I(f.code, 5) << textio::E(f.value, 13, 5) << '\n';
  out << textio::I(functions.case_number, 5) << '\n';
  out.close();
  if (!out) objective_io(kReadError);
  table.objective_function_ok = false;
  functions.table.clear();
}

}  // namespace solver
