#include "modeller/imports/power-file/power_file.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "modeller/imports/power-file/first_containing.hpp"
#include "common/files/file_ops.hpp"
#include "common/files/path_forms.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/record_reopens.hpp"
#include "modeller/model/tree/tree_walk.hpp"

namespace modeller {

namespace power_file_testing {
std::function<bool()> after_write;
}  // namespace power_file_testing

namespace {

namespace xlsx = platform::xlsx;

// A new file renamed over `path` once `body` wrote it whole.
bool WriteReplacing(const std::string& path, const std::function<bool(std::FILE*)>& body) {
  return common::WriteFileReplacing(path, [&](std::FILE* file) {
    return body(file) && (!power_file_testing::after_write || power_file_testing::after_write());
  });
}

constexpr std::int32_t kPowerParam = 7;
constexpr std::int32_t kOtherPowerParam = 75;
constexpr std::uint32_t kNoPowerExport = 0x8000;  // node flag: kept out of power tables
constexpr std::uint32_t kMaxRows = 1000000;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool EndsWithCsv(const std::string& path) {
  return path.size() >= 4 && Upper(path.substr(path.size() - 4)) == ".CSV";
}

std::string WithPath(const char* message, const std::string& path) {
  std::string text = message;
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
  return text;
}

class CPowerObjCollector : public INodeProcessor {
 public:
  CPowerObjCollector(bool selected_only) : selected_only_(selected_only) {
    parametric_ = common::ClassRegistry::find("CParametricObj");
  }
  std::int32_t Process(const NodeVisit& visit) override {
    CNodeObj* node = visit.node;
    if (node == nullptr) return 1;
    if (parametric_ != nullptr && node->FindAncestorOfClass(*parametric_) != nullptr) return 1;
    if (!node->HasPropertyDialog() || (node->GetFlags() & kNoPowerExport) != 0) return 1;
    if (selected_only_ && ((node->GetFlags() | visit.ancestor_or) & node_flags::kSelected) == 0) return 1;
    CDependentPropImpl value;
    bool found = false;
    if (node->IsParamSupported(kPowerParam))
      found = node->GetParamDependent(kPowerParam, value) != 0;
    else if (node->IsParamSupported(kOtherPowerParam))
      found = node->GetParamDependent(kOtherPowerParam, value) != 0;
    if (found) entries.push_back({GetNodePath(node, visit.start, true), value});
    return 1;
  }
  std::vector<PowerEntry> entries;

 private:
  bool selected_only_;
  const common::ClassInfo* parametric_ = nullptr;
};

// A number cell read as the import takes it: integers at 32 bits, floating values at single
// precision.
bool CellNumber(const xlsx::Cell* cell, double& out) {
  if (cell == nullptr) return false;
  if (cell->type == xlsx::CellType::Integer) {
    out = static_cast<double>(static_cast<std::int32_t>(cell->integer));
    return true;
  }
  if (cell->type == xlsx::CellType::Float) {
    // Beyond the single-precision range (a plain cast would be undefined) or not finite, the
    // cell is no power.
    const double v = cell->number;
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<double>(static_cast<float>(v));
    return true;
  }
  return false;
}

}  // namespace

std::string DefaultListSeparator() {
  const std::lconv* lc = std::localeconv();
  return lc != nullptr && lc->decimal_point != nullptr && std::strcmp(lc->decimal_point, ",") == 0 ? ";" : ",";
}

std::vector<PowerEntry> CollectPowerEntries(CKelviaDoc& doc, bool selected_only) {
  CPowerObjCollector collector(selected_only);
  if (doc.GetRoot() != nullptr) CNodeTreeWalker(&collector, true).Walk(doc.GetRoot());
  return std::move(collector.entries);
}

bool WritePowerCsv(const std::string& path, const std::vector<PowerEntry>& entries, const std::string& separator) {
  return WriteReplacing(path, [&](std::FILE* file) {
    for (const PowerEntry& e : entries)
      if (std::fprintf(file, "%s%s%e\n", e.path.c_str(), separator.c_str(), e.power.GetIndependentValue()) < 0)
        return false;
    return true;
  });
}

void FillPowerSheet(xlsx::Worksheet& sheet, const std::vector<PowerEntry>& entries) {
  std::uint32_t row = 0;
  int tables = 0;
  std::uint32_t column = 1;
  for (const PowerEntry& e : entries) {
    ++row;
    sheet.SetString(row, 1, e.path);
    const CPieceLinearFunc* f = e.power.GetFunction();
    if (!e.power.IsDependent() || f == nullptr) {
      sheet.SetNumber(row, 2, e.power.GetIndependentValue());
      continue;
    }
    ++tables;
    column += 3;
    const std::string header = "Table " + std::to_string(tables);
    sheet.SetString(1, column, header);
    sheet.SetFormula(row, 2, xlsx::CellAddress(1, column), header);
    std::uint32_t k = 1;
    for (const TPlfPoint& p : f->Points()) {
      ++k;
      sheet.SetNumber(k, column, p.argument);
      sheet.SetNumber(k, column + 1, p.value);
    }
  }
}

bool WritePowerWorkbook(const std::string& path, const std::vector<PowerEntry>& entries) {
  try {
    xlsx::Workbook book = xlsx::Workbook::Create();
    FillPowerSheet(book.Sheet("Sheet1"), entries);
    return WriteReplacing(path, [&](std::FILE* file) {
      book.Save(file);
      return true;
    });
  } catch (const xlsx::XlsxError&) {
    return false;
  }
}

std::vector<TPlfPoint> ReadPowerTable(const xlsx::Worksheet& sheet, const std::string& address) {
  std::vector<TPlfPoint> points;
  std::uint32_t row = 0, column = 0;
  if (!xlsx::ParseCellAddress(address, row, column)) return points;
  const auto header = static_cast<std::uint16_t>(row);
  if (header == 0) return points;
  for (std::uint32_t i = header + 1u; i <= header + kMaxRows && i <= xlsx::kMaxRows; ++i) {
    TPlfPoint p;
    if (!CellNumber(sheet.Find(i, column), p.argument) || !CellNumber(sheet.Find(i, column + 1), p.value)) break;
    points.push_back(p);
  }
  return points;
}

std::vector<PowerImportRow> ReadPowerSheet(const xlsx::Worksheet& sheet) {
  std::vector<PowerImportRow> rows;
  for (std::uint32_t r = 1; r <= kMaxRows; ++r) {
    const xlsx::Cell* name = sheet.Find(r, 1);
    if (name == nullptr || name->type != xlsx::CellType::String) break;
    PowerImportRow row;
    row.name = name->text;
    const xlsx::Cell* power = sheet.Find(r, 2);
    if (power != nullptr && power->HasFormula()) {
      const std::vector<TPlfPoint> points = ReadPowerTable(sheet, power->formula);
      if (points.empty()) break;
      auto* table = new CPieceLinearFunc;
      for (const TPlfPoint& p : points) table->Add(p.argument, p.value);
      row.value = CDependentPropImpl(0.0);
      row.value.SetDependenceFunc(table);
      const xlsx::Cell* header = sheet.Find(power->formula);
      row.display = header != nullptr ? header->ValueText() : std::string();
    } else {
      double v = 0;
      if (!CellNumber(power, v)) break;
      row.value = CDependentPropImpl(v);
      char text[40];
      std::snprintf(text, sizeof text, "%g", v);
      row.display = text;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool ReadPowerWorkbook(const std::string& path, std::vector<PowerImportRow>& rows) {
  try {
    xlsx::Workbook book = xlsx::Workbook::Open(path);
    const std::vector<std::string> names = book.SheetNames();
    if (names.empty()) return true;
    const xlsx::Worksheet& sheet = book.Sheet(names.front());
    std::vector<PowerImportRow> read = ReadPowerSheet(sheet);
    rows.insert(rows.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return sheet.Error().empty();
  } catch (const xlsx::XlsxError&) {
    return false;
  }
}

bool ReadPowerCsv(const std::string& path, const std::string& separator, std::vector<PowerImportRow>& rows) {
  common::FileHandle file(std::fopen(path.c_str(), "r"));
  if (!file) return false;
  char line[4096];
  while (std::fgets(line, sizeof line, file.get()) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::size_t at = separator.empty() ? std::string::npos : text.find(separator);
    std::size_t width = separator.size();
    if (at == std::string::npos) {
      at = text.find(',');
      width = 1;
    }
    if (at == std::string::npos) continue;
    PowerImportRow row;
    row.name = text.substr(0, at);
    row.display = text.substr(at + width);
    // "nan" and "inf" read as numbers: a power that is not finite refuses the file.
    const double power = std::strtod(row.display.c_str(), nullptr);
    if (!std::isfinite(power)) return false;
    row.value = CDependentPropImpl(power);
    rows.push_back(std::move(row));
  }
  return true;
}

void MatchPowerRows(CKelviaDoc& doc, std::vector<PowerImportRow>& rows) {
  struct Node {
    CNodeObj* node;
    std::string path;  // upper case
  };
  std::vector<Node> nodes;
  CNodeObj* root = doc.GetRoot();
  if (root == nullptr) return;
  // Depth first from the model root, internal nodes never chosen.
  std::vector<CNodeObj*> stack{root};
  while (!stack.empty()) {
    CNodeObj* n = stack.back();
    stack.pop_back();
    if ((n->GetFlags() & node_flags::kLeftOutOfPaths) == 0) nodes.push_back({n, Upper(GetNodePath(n, root, true))});
    if (CGroupObj* g = n->AsGroupObj())
      for (std::int32_t i = g->GetChildCount() - 1; i >= 0; --i) stack.push_back(g->GetChildAt(i));
  }
  // Each row's target: the first node whose path holds the row's name.
  std::vector<std::string> paths, wanted;
  paths.reserve(nodes.size());
  for (Node& n : nodes) paths.push_back(std::move(n.path));
  wanted.reserve(rows.size());
  for (const PowerImportRow& row : rows) wanted.push_back(Upper(row.name));
  const std::vector<std::size_t> first = FirstContaining(paths, wanted);
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r].target = first[r] != kContainedNowhere ? nodes[first[r]].node : nullptr;
}

namespace {
void SetPower(CNodeObj& target, const CDependentPropImpl& value) {
  if (target.IsParamSupported(kPowerParam))
    target.SetParamDependent(kPowerParam, value);
  else if (target.IsParamSupported(kOtherPowerParam))
    target.SetParamDependent(kOtherPowerParam, value);
}

// The first row whose power its object's record would not hold: the reader's words, or empty.
std::string UnopenablePower(const std::vector<PowerImportRow>& rows) {
  for (const PowerImportRow& row : rows) {
    if (row.target == nullptr) continue;
    const std::string why = RecordRefusalAfter(*row.target, [&row](CNodeObj& copy) { SetPower(copy, row.value); });
    if (!why.empty()) return why;
  }
  return {};
}
}  // namespace

void ApplyPowerRows(CKelviaDoc& doc, const std::vector<PowerImportRow>& rows) {
  // One undo step: without one, Undo took the values back together with the edit before.
  CCommit commit = doc.Commit(CommitKind::kProject, "Import Power");
  commit.Stage(Change::kValuesSet);
  doc.HoldUpdates();
  for (const PowerImportRow& row : rows) {
    if (row.target != nullptr) SetPower(*row.target, row.value);
  }
  commit.Push();
  doc.ReleaseUpdates(true);
}

bool ExportPowerFile(CKelviaDoc& doc, const std::string& path, bool selected_only, const std::string& separator) {
  const std::vector<PowerEntry> entries = CollectPowerEntries(doc, selected_only);
  common::IUserPrompt& prompt = doc.App().Prompt();
  if (entries.empty()) {
    prompt.Ask("Objects with power were not found.", common::PromptButtons::Ok, common::PromptIcon::Information);
    return false;
  }
  if (path.empty()) return false;
  const bool ok = EndsWithCsv(path) ? WritePowerCsv(path, entries, separator)
                                    : WritePowerWorkbook(path, entries);
  if (!ok) common::ShowErrorMessage(prompt, WithPath("Error saving file '%s'.", path));
  return ok;
}

bool ImportPowerFile(CKelviaDoc& doc, const std::string& path,
                     const std::function<bool(std::vector<PowerImportRow>&)>& confirm,
                     const std::string& separator) {
  if (path.empty()) return false;
  std::vector<PowerImportRow> rows;
  if (EndsWithCsv(path)) {
    if (!ReadPowerCsv(path, separator, rows)) {
      common::ShowErrorMessage(doc.App().Prompt(), WithPath("Error loading file '%s'.", path));
      return false;
    }
  } else if (!ReadPowerWorkbook(path, rows)) {
    common::ShowErrorMessage(doc.App().Prompt(), WithPath("Error loading XLSX file '%s'.", path));
  }
  if (rows.empty()) return false;
  MatchPowerRows(doc, rows);
  if (confirm && !confirm(rows)) return false;
  if (const std::string why = UnopenablePower(rows); !why.empty()) {
    common::ShowErrorMessage(
        doc.App().Prompt(),
        common::FormatMessage(kMsgImportRefused, path.substr(common::FindFileName(path)) + ": " + why));
    return false;
  }
  ApplyPowerRows(doc, rows);
  return true;
}

}  // namespace modeller
