#include "document/report_update.hpp"

#include <cstdio>

#include "common/files/file_ops.hpp"
#include "common/text/text_helpers.hpp"
#include "common/text/user_prompt.hpp"
#include "common/units/units_table.hpp"
#include "document/plot_document.hpp"

namespace viewer {

namespace {

const char* const kCannotWrite = "Cannot write report file.";
const char* const kIncompatible = "Report Data has incompatible format. Restart the solver and try again.";
const char* const kSwitchable[7] = {"Enclosure Objects", "Interior Objects", "Grid",         "Global Settings",
                                    "Solver Settings",   "3D Screenshot",    "Section Screenshot"};
constexpr int kPowerCategory = 14;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const char* suffix) {
  const std::string t(suffix);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The name of a marker line "<prefix>name]-->\n" of at least `min` characters; false otherwise.
bool MarkerName(const std::string& line, const char* prefix, std::size_t min, std::string& name) {
  if (line.size() < min || !StartsWith(line, prefix) || !EndsWith(line, "]-->\n")) return false;
  const std::size_t from = std::string(prefix).size();
  if (line.size() < from + 5) return false;
  name = line.substr(from, line.size() - 5 - from);
  return true;
}

// Whole lines, each with its line feed; a carriage return before the line feed is dropped.
bool NextLine(std::FILE* f, std::string& line) {
  line.clear();
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      line.push_back('\n');
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  return !line.empty();
}

double PowerOf(const CObjManNode* n) {
  if (const auto* c = dynamic_cast<const CObjManComp*>(n)) return c->HasPower() ? c->value : 0.0;
  double sum = 0;
  for (const auto& ch : n->children) sum += PowerOf(ch.get());
  return sum;
}

std::string Printf(const char* format, const std::string& a, const std::string& b, double v) {
  const int n = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str(), v);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, format, a.c_str(), b.c_str(), v);
  return out;
}

void Tell(CPlot3DDoc& doc, const char* text) {
  if (doc.prompt) common::ShowErrorMessage(*doc.prompt, text);
}

}  // namespace

bool CPlot3DDoc::IsReportObjectSelected(const std::string& path, bool escaped) const {
  for (const std::string& s : report_sections) {
    const std::string sel = escaped ? common::EscapeSpecialChars(s) : s;
    if (path == sel) return true;
    // An enclosure's own object is listed under the enclosure's path.
    if (StartsWith(path, "/Enclosure/") && path.size() > 30 && path.compare(16, 15, "/&91;Enclosure ") == 0 &&
        path.find("&93;", 31) != std::string::npos && path.compare(0, 16, sel) == 0 && sel.size() == 16)
      return true;
  }
  return false;
}

bool UpdateProjectReport(CPlot3DDoc& doc, const CReportSettings& settings, const ReportTexts& texts,
                         IReportPictures* pictures) {
  // The powers.
  const char* const names[3] = {"Total Power", "Total Interior Power", "Total Enclosure Power"};
  double power[3] = {0, 0, 0};
  if (const CObjManNode* root = doc.component_root.get()) {
    power[0] = PowerOf(root);
    if (root->children.size() > 1) power[1] = PowerOf(root->children[1].get());
    if (!root->children.empty()) power[2] = PowerOf(root->children[0].get());
  }
  static const common::CUnitsTable si = [] {
    common::CUnitsTable t;
    t.SetDefaults();
    return t;
  }();
  const common::CUnitsTable& units = doc.units && doc.units->CategoryCount() > kPowerCategory ? *doc.units : si;
  const std::string power_unit = units.Category(kPowerCategory).CurrentUnit().name;

  std::string folder = settings.strReportFile;
  const std::size_t slash = folder.find_last_of("/\\");
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);

  std::string out;
  int state = 0;
  std::string current;
  // One skip state per open component: a component inside an unselected one is skipped at any
  // depth, and each end restores the state around it.
  bool skip = false;
  std::vector<bool> skips;
  std::FILE* f = doc.report.get();
  if (f) std::rewind(f);
  std::string line, name;
  while (f && NextLine(f, line)) {
    switch (state) {
      case 0:
        out += line;
        if (line == "<!--KELVIA REPORT VERSION 1-->\n") state = 1;
        break;
      case 1:
        if (line == "<!--BEGIN VISTRANE MODEL STATISTICS-->\n") {
          out += line;
          out += texts.statistics;
          state = 2;
        } else if (MarkerName(line, "<!-- Begin Section [", 25, name)) {
          int which = -1;
          for (int k = 0; k < 7; ++k)
            if (name == kSwitchable[k]) which = k;
          if (which >= 0 && settings.Includes(which) == 0) {
            state = 4;
            break;
          }
          if (which == 5 && pictures)
            pictures->RenderScene(folder + "report-3d.png", settings.n3DWidth, settings.n3DHeight);
          if (which == 6 && pictures)
            pictures->RenderSection(folder + "report-2d.png", settings.n2DWidth, settings.n2DHeight);
          out += line;
        } else if (MarkerName(line, "<!--BEGIN VISTRANE COMPONENT [", 35, name)) {
          current = name;
          out += line;
          const auto it = texts.components.find(name);
          if (it != texts.components.end() && !skip) out += it->second;
          state = 3;
        } else if (MarkerName(line, "<!--BEGIN KELVIA COMPONENT [", 33, name)) {
          out += line;
          skips.push_back(skip);
          if (!doc.IsReportObjectSelected(name, true)) skip = true;
        } else if (MarkerName(line, "<!--END KELVIA COMPONENT [", 31, name)) {
          out += line;
          skip = skips.empty() ? false : skips.back();
          if (!skips.empty()) skips.pop_back();
        } else if (!skip) {
          for (int k = 0; k < 3; ++k)
            if (line.size() > 3 && line.compare(3, std::string(names[k]).size(), names[k]) == 0) {
              line = Printf("<p>%s (<span class=\"unit\">%s</span>) : <span class=\"value\">%g</span></p>\n", names[k],
                            power_unit, units.FromSICurrent(kPowerCategory, power[k], false));
              break;
            }
          out += line;
        }
        break;
      case 2:
        if (line == "<!--END VISTRANE MODEL STATISTICS-->\n") {
          out += line;
          state = 1;
        }
        break;
      case 3:
        if (MarkerName(line, "<!--END VISTRANE COMPONENT [", 33, name) && name == current) {
          out += line;
          state = 1;
        }
        break;
      default:
        if (line == "<!-- End Section -->\n") state = 1;
        break;
    }
  }
  const bool written = common::WriteFileReplacing(settings.strReportFile, [&](std::FILE* o) {
    return std::fwrite(out.data(), 1, out.size(), o) == out.size();
  });
  if (!written) {
    Tell(doc, kCannotWrite);
    return false;
  }
  if (state != 1) {
    Tell(doc, kIncompatible);
    return false;
  }
  return true;
}

}  // namespace viewer
