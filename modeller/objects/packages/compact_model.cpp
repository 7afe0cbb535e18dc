#include "modeller/objects/packages/compact_model.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/process/child_process.hpp"

namespace modeller {

namespace {
constexpr const char* kInputName = "input.sb";
constexpr const char* kResultName = "resistance.dat";
constexpr const char* kConsoleName = "tessar.out";
// A result file is two numbers; more than this is not one of ours.
constexpr std::streamsize kResultLimit = 4096;

std::string ReadLimited(const std::string& path, std::streamsize limit, bool& found) {
  std::ifstream in(path, std::ios::binary);
  found = static_cast<bool>(in);
  if (!found) return {};
  std::string text(static_cast<std::size_t>(limit), '\0');
  in.read(text.data(), limit);
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// Two finite positive numbers separated by white space: Rjb, then Rjc.
bool ParseResistances(const std::string& text, double& rjb, double& rjc) {
  const char* p = text.data();
  const char* end = p + text.size();
  double values[2];
  for (double& v : values) {
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    const auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || !std::isfinite(v) || !(v > 0)) return false;
    p = next;
  }
  rjb = values[0];
  rjc = values[1];
  return true;
}

// The program's last non-empty console line (its error, when it stopped with one).
std::string LastConsoleLine(const std::string& path) {
  bool found = false;
  std::string text = ReadLimited(path, 1 << 16, found);
  std::istringstream lines(text);
  std::string line, last;
  while (std::getline(lines, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) last = line;
  }
  return last;
}
}  // namespace

std::string FormatG(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

void CCompactModel::AddSolid(const double at[3], const double extent[3], const double k[3], std::int32_t kind,
                             double power_fraction) {
  CompactSolid s;
  s.kind = kind;
  for (int a = 0; a < 3; ++a) {
    s.at[a] = at[a];
    s.extent[a] = extent[a];
    s.k[a] = k[a];
  }
  s.powerFraction = power_fraction;
  solids_.push_back(s);
  computed = false;
}

void CCompactModel::AddSolid(const double at[3], const double extent[3], double k, std::int32_t kind,
                             double power_fraction) {
  const double ks[3] = {k, k, k};
  AddSolid(at, extent, ks, kind, power_fraction);
}

bool CCompactModel::WriteInputFile(const std::string& path) {
  std::string text = std::to_string(solids_.size()) + "\n";
  for (const CompactSolid& s : solids_) {
    text += "SOLID\n" + std::to_string(s.kind) + "\n";
    for (const double* v : {s.at, s.extent, s.k})
      for (int a = 0; a < 3; ++a) text += FormatG(v[a]) + "\n";
    text += FormatG(s.powerFraction) + "\n";
  }
  solids_.clear();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

std::int32_t TopPowerShare(bool heat_sink, bool free_convection) {
  if (heat_sink) return free_convection ? 50 : 80;
  return free_convection ? 10 : 15;
}

std::vector<std::string> TessarArguments(std::int32_t compact_type, bool heat_sink, bool free_convection,
                                         const std::string& input, const std::string& output) {
  std::vector<std::string> args{"-inp:" + input, "-out:" + output};
  if (compact_type == 0 || compact_type == 1) {
    args.push_back("-qtop:" + std::to_string(TopPowerShare(heat_sink, free_convection)));
    if (compact_type == 0) args.push_back("-sr");
  }
  return args;
}

bool CCompactModel::Solve(std::int32_t compact_type, bool heat_sink, bool free_convection, const TessarRunContext& run,
                          const std::string& package_name) {
  computed = false;
  const std::string input = run.tempFolder + kInputName, output = run.tempFolder + kResultName;
  // Neither an earlier input nor another package's result may stand in for this run's.
  std::remove(input.c_str());
  std::remove(output.c_str());
  std::string reason;
  if (!WriteInputFile(input)) {
    reason = "\"" + input + "\" cannot be written";
  } else if (run.program.empty()) {
    reason = "the package-resistance program is missing";
  } else {
    platform::LaunchOptions launch;
    launch.program = run.program;
    launch.arguments = TessarArguments(compact_type, heat_sink, free_convection, input, output);
    launch.workingFolder = run.tempFolder;
    launch.stdinPath = "/dev/null";
    launch.outputPath = run.tempFolder + kConsoleName;
    platform::ChildProcess child;
    std::string error;
    if (!child.Launch(launch, error)) {
      reason = "\"" + run.program + "\" could not be started: " + error;
    } else {
      const std::optional<platform::ExitStatus> status = child.Reap();
      bool found = false;
      const std::string result = status && status->Success() ? ReadLimited(output, kResultLimit, found) : std::string();
      double rjb = 0, rjc = 0;
      if (!status) {
        reason = "the program's end could not be followed";
      } else if (!status->Success()) {
        reason = status->signalled ? "the program was ended by signal " + std::to_string(status->code)
                                   : "the program stopped with status " + std::to_string(status->code);
        const std::string last = LastConsoleLine(launch.outputPath);
        if (!last.empty()) reason += ": " + last;
      } else if (!found) {
        reason = "the program wrote no \"" + std::string(kResultName) + "\"";
      } else if (!ParseResistances(result, rjb, rjc)) {
        reason = "\"" + std::string(kResultName) + "\" does not hold two positive resistances";
      } else {
        Rjb = rjb;
        Rjc = rjc;
        computed = true;
        return true;
      }
    }
  }
  if (run.report) run.report("The compact model of package \"" + package_name + "\" was not computed: " + reason + ".");
  return false;
}

void CCompactModel::SetCustomResistances(double rjb, double rjc) {
  Rjb = rjb;
  Rjc = rjc;
  computed = true;
}

void CCompactModel::CopyResults(const CCompactModel& other) {
  Rjb = other.Rjb;
  Rjc = other.Rjc;
  computed = other.computed;
}

bool CCompactModel::IsEqual(const CCompactModel& other) const {
  return Rjb == other.Rjb && Rjc == other.Rjc && computed == other.computed;
}

void CCompactModel::Serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeU8(computed ? 1 : 0);
    ar.writeF64(Rjb);
    ar.writeF64(Rjc);
    return;
  }
  computed = ar.readU8() != 0;
  Rjb = ar.readF64();
  Rjc = ar.readF64();
  solids_.clear();
}

}  // namespace modeller
