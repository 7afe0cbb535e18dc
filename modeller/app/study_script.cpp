#include "modeller/app/study_script.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "common/text/text_helpers.hpp"
#include "modeller/profile/batch_list.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/study_hooks.hpp"

namespace modeller {

namespace {

StudyCommandResult StudyRefused(std::string why) { return {false, std::move(why), {}}; }

std::optional<double> StudyNumber(const std::string& text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A property number of the table, or the first row of that name (case ignored).
std::int32_t StudyPropertyNamed(const std::string& text) {
  if (const auto n = StudyNumber(text); n && *n == std::floor(*n) && IsParamPropertyId(static_cast<std::int32_t>(*n)))
    return static_cast<std::int32_t>(*n);
  for (std::int32_t id = 0; id < ParamPropertyEnd(); ++id)
    if (common::LowerAscii(GetParamPropertyName(id)) == common::LowerAscii(text)) return id;
  return -1;
}

StudyCommandResult AddStudyRow(CKelviaDoc& doc, const std::vector<std::string>& args, const common::CUnitsTable& units) {
  if (args.size() < 5) return StudyRefused("a row needs an object, a property and at least one value");
  CNodeObj* active = doc.GetActiveContainer();
  const std::string& path = args[2];
  CNodeObj* node = active == nullptr ? nullptr : FindNodeByPath(active, path[0] == '/' ? path : "/" + path);
  if (node == nullptr) return StudyRefused("no object " + path);
  const std::int32_t property = StudyPropertyNamed(args[3]);
  if (property < 0) return StudyRefused("no property " + args[3]);
  if (!node->IsParamSupported(property)) return StudyRefused(path + " does not offer \"" + GetParamPropertyName(property) + "\"");
  const std::int32_t category = GetParamPropertyType(property);
  const bool has_unit = category >= 0 && category < units.CategoryCount();
  CParametrizationCenter& center = GetParametrizationCenter(doc);
  std::vector<double> values;
  for (std::size_t i = 4; i < args.size(); ++i) {
    const auto v = StudyNumber(args[i]);
    if (!v) return StudyRefused("not a number: " + args[i]);
    values.push_back(has_unit ? units.ToSICurrent(category, *v, false) : *v);
  }
  COptCaseInstance& row = center.InsertRow(-1, nullptr);
  row.object.reset(node);
  row.property = property;
  for (double v : values) row.parameter->AddValue(v);
  return {true, "row " + std::to_string(center.RowCount()) + ": " + path + " \"" + GetParamPropertyName(property) +
                    "\", " + std::to_string(values.size()) + " values",
          {}};
}

StudyCommandResult SaveStudy(CKelviaDoc& doc, const std::string& batch, const common::CUnitsTable& units) {
  CParametrizationCenter& center = GetParametrizationCenter(doc);
  const CaseMapResult map = center.BuildCaseMap(doc.GetProjectName());
  if (!map.ok) return StudyRefused(map.message);
  if (center.CountIncludedCases() == 0) return StudyRefused("the study has no case");
  const CaseFilesResult r = center.SaveFiles(doc, batch, units, &WriteStudyBatch);
  StudyCommandResult out{r.failures.empty() && r.written == center.CountIncludedCases(), {}, r.failures};
  out.text = std::to_string(r.written) + " of " + std::to_string(center.CaseCount()) + " case projects written";
  for (int i = 0; i < center.CaseCount(); ++i)
    if (center.Case(i).state != kCasePending) out.lines.push_back("Case " + center.Case(i).name + " left out: the model refused a value");
  return out;
}

}  // namespace

bool WriteStudyBatch(const std::vector<std::string>& projects, const std::string& path) {
  CBatchList list;
  for (const std::string& project : projects) {
    auto item = std::make_unique<CBatchItem>();
    item->modelFile = project;
    list.InsertItem(list.Count(), std::move(item));
  }
  return list.WriteFile(path);
}

StudyCommandResult RunStudyCommand(CKelviaDoc& doc, const std::vector<std::string>& args,
                                   const common::CUnitsTable& units) {
  if (args.empty() || common::LowerAscii(args[0]) != "parametrize" || args.size() < 2)
    return StudyRefused("unknown study command");
  const std::string what = common::LowerAscii(args[1]);
  if (what == "row") return AddStudyRow(doc, args, units);
  if (what == "clear" && args.size() == 2) {
    GetParametrizationCenter(doc).Clear();
    return {true, "no rows", {}};
  }
  if (what == "save" && args.size() == 3) {
    // The batch lists full paths: the queue runs them from any folder.
    std::error_code ec;
    const std::filesystem::path batch = std::filesystem::absolute(args[2], ec).lexically_normal();
    if (ec) return StudyRefused("no folder for " + args[2]);
    return SaveStudy(doc, batch.string(), units);
  }
  return StudyRefused("unknown study command");
}

}  // namespace modeller
