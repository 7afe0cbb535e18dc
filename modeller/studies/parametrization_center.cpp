#include "modeller/studies/parametrization_center.hpp"

#include <cstdio>
#include <set>

#include "common/archive/class_of.hpp"
#include "common/files/file_ops.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/project-io/report/report_writer_to_file.hpp"
#include "modeller/studies/case_map_limit.hpp"
#include "modeller/studies/param_property_table.hpp"

namespace modeller {

namespace {

using common::Archive;
using common::ArchiveCause;

std::string FormatG(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string WithoutExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

std::string NameOnly(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasUnit(const common::CUnitsTable& units, std::int32_t category) {
  return category >= 0 && category < units.CategoryCount();
}

bool InModel(CNodeObj* node, CKelviaDoc& doc) {
  return node != nullptr && node->GetRoot() == static_cast<CNodeObj*>(doc.GetRoot());
}

const char* const kPageHead =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n<style type=\"text/css\"><!--\n"
    "body { font-family: \"Courier New\", Courier, mono; font-size: 10pt; font-style: normal }\n"
    "h1 { font-size: 16pt; text-align: center }\n"
    ".h2 { background-color: #EEEEDD; font-size: 12pt; font-weight: bold; }\n"
    "h3 { font-size: 10pt; font-weight: bold; margin-top: 5pt; margin-bottom: 5pt}\n"
    "p { margin-top: 0pt; margin-bottom: 0pt }\n.pcb { font-size: 11px; font-family: \"Verdana\" }\n"
    ".indent { margin-left: 26px; margin-top: 5pt; margin-bottom: 5pt }\n.value { color: #990000; }\n"
    "--></style>\n</head>\n<body bgcolor=\"#FFFFFF\">\n<h1>";

}  // namespace

const common::ClassInfo CParametrizationCenter::kClass =
    common::ClassOf<CParametrizationCenter>("CParametrizationCenter", nullptr, kSchema);

COptCaseInstance& CParametrizationCenter::InsertRow(int index, const COptCaseInstance* templ) {
  auto row = std::make_unique<COptCaseInstance>();
  row->parameter.reset(new CCmdParameter);
  if (index >= 0 && templ != nullptr) {
    row->property = templ->property;
    if (templ->parameter)
      for (double v : templ->parameter->Values()) row->parameter->AddValue(v);
  }
  COptCaseInstance& made = *row;
  if (index < 0 || index >= RowCount())
    rows_.push_back(std::move(row));
  else
    rows_.insert(rows_.begin() + index, std::move(row));
  return made;
}

void CParametrizationCenter::RemoveRow(int index) {
  if (index >= 0 && index < RowCount()) rows_.erase(rows_.begin() + index);
}

int CParametrizationCenter::CountIncludedCases() const {
  int n = 0;
  for (const auto& c : cases_) n += c->state == kCasePending ? 1 : 0;
  return n;
}

CaseMapResult CParametrizationCenter::BuildCaseMap(const std::string& project_title) {
  cases_.clear();
  std::vector<const COptCaseInstance*> taking;
  for (const auto& row : rows_)
    if (row->parameter && row->parameter->GetValueCount() > 0) taking.push_back(row.get());
  if (taking.empty()) return {};
  std::vector<std::int64_t> counts;
  for (const COptCaseInstance* row : taking) counts.push_back(row->parameter->GetValueCount());
  const std::int64_t count = CaseMapCount(counts);
  if (count > kMaxCaseMapSize) return {false, CaseMapTooLargeText(counts)};
  std::vector<int> counters(taking.size(), 0);
  std::set<std::vector<double>> seen;  // the rows are the same for every case: values decide
  std::vector<double> key(taking.size());
  for (std::int64_t k = 0; k < count; ++k) {
    for (std::size_t r = 0; r < taking.size(); ++r) key[r] = taking[r]->parameter->Values()[counters[r]];
    if (seen.insert(key).second) {
      auto c = std::make_unique<COptCenterCase>();
      c->mapMember = 1;
      for (std::size_t r = 0; r < taking.size(); ++r) {
        auto part = std::make_unique<COptCenterCasePart>();
        part->object = taking[r]->object;
        part->property = taking[r]->property;
        part->value = key[r];
        c->params.push_back(std::move(part));
      }
      cases_.push_back(std::move(c));
    }
    for (std::size_t r = taking.size(); r-- > 0;) {
      if (++counters[r] < taking[r]->parameter->GetValueCount()) break;
      counters[r] = 0;
    }
  }
  for (std::size_t i = 0; i < cases_.size(); ++i)
    cases_[i]->name = project_title + "-" + std::to_string(i + 1) + ".hcb";
  return {};
}

bool CParametrizationCenter::ApplyCase(const COptCenterCase& c, CKelviaDoc& doc) {
  saved_.Save(c.params, static_cast<CNodeObj*>(doc.GetRoot()));
  for (const auto& part : c.params) {
    double now = 0;
    if (!InModel(part->object.get(), doc) || part->object->GetParam(part->property, now) == 0) return false;
  }
  for (const auto& part : c.params)
    if (part->object->SetParam(part->property, part->value) == 0) return false;
  return true;
}

void CParametrizationCenter::Restore(CKelviaDoc& doc) {
  saved_.Restore();
  saved_.Clear();
  doc.Tell(Change::kValuesSet);
}

CParametrizationCenter::~CParametrizationCenter() {
  if (doc_ != nullptr) doc_->DocListeners().Remove(this);
}

void CParametrizationCenter::Attach(CKelviaDoc& doc) {
  if (doc_ == &doc) return;
  if (doc_ != nullptr) doc_->DocListeners().Remove(this);
  doc_ = &doc;
  doc.DocListeners().Add(this);
}

void CParametrizationCenter::OnUpdate(const void*, std::uint64_t hint, CNodeObj* object) {
  bool drop_map = false;
  const auto drop_rows = [&](const auto& gone) {
    for (int i = RowCount() - 1; i >= 0; --i)
      if (gone(*rows_[static_cast<std::size_t>(i)])) {
        rows_.erase(rows_.begin() + i);
        drop_map = true;
      }
  };
  if ((hint & doc_hints::kNodeDestroyed) != 0 && object != nullptr) {
    drop_rows([object](const COptCaseInstance& row) { return row.object.get() == object; });
    if (!cases_.empty())
      for (const auto& part : cases_.front()->params) drop_map = drop_map || part->object.get() == object;
  }
  if ((hint & doc_hints::kObjectProps) != 0)
    drop_rows([](const COptCaseInstance& row) {
      return row.object && row.property >= 0 && !row.object->IsParamSupported(row.property);
    });
  if (drop_map) cases_.clear();
}

CaseFilesResult CParametrizationCenter::SaveFiles(CKelviaDoc& doc, const std::string& batch_path,
                                                  const common::CUnitsTable& units, const BatchFileWriter& write_batch) {
  CaseFilesResult result;
  if (CountIncludedCases() == 0) return result;
  const std::size_t slash = batch_path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : batch_path.substr(0, slash + 1);
  std::vector<std::string> projects;
  for (const auto& c : cases_) {
    if (c->state != kCasePending) continue;
    const bool applied = ApplyCase(*c, doc);
    if (applied) {
      // Written under a temporary name and renamed: a failed save keeps the case's old project.
      const std::string path = folder + c->name;
      if (StoreDocumentToFile(doc, path)) {
        projects.push_back(path);
      } else {
        result.failures.push_back("Unable to write '" + path + "'.");
      }
    } else {
      c->state = kCaseInvalid;
    }
    Restore(doc);
  }
  result.written = static_cast<int>(projects.size());
  if (projects.empty()) return result;
  if (!write_batch || !write_batch(projects, batch_path)) result.failures.push_back("Unable to write '" + batch_path + "'.");
  const std::string page_path = MapFilePath(doc.GetPathName(), folder);
  const std::string page = MapPageText(units);
  const bool page_written = common::WriteFileReplacing(
      page_path, [&](std::FILE* f) { return std::fwrite(page.data(), 1, page.size(), f) == page.size(); });
  if (!page_written) result.failures.push_back("Unable to write '" + page_path + "'.");
  return result;
}

std::string CParametrizationCenter::MapPageText(const common::CUnitsTable& units) const {
  std::string out = "<html>\n<head>\n<title>List of Files</title>\n";
  out += kPageHead;
  out += "List of Files</h1>\n<table class=\"pcb\" bgcolor=\"#000000\" border=\"0\" cellspacing=\"1\" cellpadding=\"4\">\n";
  out += "<tr bgcolor=\"#EEEEDD\" align=center><td width=\"200\">File Name</td>";
  if (!cases_.empty()) {
    for (const auto& part : cases_.front()->params) {
      const std::int32_t category = GetParamPropertyType(part->property);
      const std::string object = part->object ? part->object->GetName() : std::string();
      std::string text = HtmlEscape(object) + "<br>" + HtmlEscape(GetParamPropertyName(part->property));
      if (HasUnit(units, category)) text += "(" + HtmlEscape(units.Category(category).CurrentUnit().name) + ")";
      out += "<td width=\"120\">" + text + "</td>";
    }
  }
  out += "</tr>\n";
  for (const auto& c : cases_) {
    if (c->state != kCasePending) continue;
    out += "<tr bgcolor=\"#FFFFFF\"><td>" + HtmlEscape(c->name) + "</td>";
    for (const auto& part : c->params) {
      const std::int32_t category = GetParamPropertyType(part->property);
      const double shown = HasUnit(units, category) ? units.FromSICurrent(category, part->value, false) : part->value;
      out += "<td align=center> <span class=\"value\">" + FormatG(shown) + "</span></td>";
    }
    out += "</tr>\n";
  }
  out += "</table>\n</body>\n</html>\n";
  return out;
}

void CParametrizationCenter::Clear() {
  cases_.clear();
  rows_.clear();
  column_widths_.clear();
}

void CParametrizationCenter::serialize(Archive& ar) {
  if (ar.isStoring()) {
    WriteOwnedList(ar, rows_);
    WriteOwnedList(ar, cases_);
    ar.writeI32(static_cast<std::int32_t>(column_widths_.size()));
    for (std::int32_t w : column_widths_) ar.writeI32(w);
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  if (schema != Archive::kNoSchema && schema > kSchema) ar.fail(ArchiveCause::BadSchema, kClass.name);
  Clear();
  ReadOwnedList(ar, rows_);
  for (const auto& row : rows_)
    if (!row->parameter) row->parameter.reset(new CCmdParameter);
  ReadOwnedList(ar, cases_);
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 4);
  for (std::uint32_t i = 0; i < n; ++i) column_widths_.push_back(ar.readI32());
}

std::string DefaultBatchFileName(const std::string& project_path) {
  return NameOnly(WithoutExtension(project_path) + "-batch.bqf");
}

std::string MapFilePath(const std::string& project_path, const std::string& folder) {
  return folder + NameOnly(WithoutExtension(project_path) + "-map.htm");
}

std::string HtmlEscape(const std::string& text) { return EscapeMarkup(text, true); }

}  // namespace modeller
