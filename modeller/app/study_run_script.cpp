#include "modeller/app/study_run_script.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/text/text_helpers.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/study_run.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/studies/study_kinds.hpp"

namespace modeller {

namespace {

StudyCommandResult StudyRunRefused(std::string why) { return {false, std::move(why), {}}; }

std::optional<double> StudyRunReal(const std::string& text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A row of a table by number or by name (case ignored); -1 when none.
template <class NameOf>
std::int32_t StudyRowNamed(const std::string& text, std::int32_t count, NameOf name_of) {
  if (const auto n = StudyRunReal(text); n && *n == std::floor(*n) && *n >= 0 && *n < count) return static_cast<std::int32_t>(*n);
  for (std::int32_t id = 0; id < count; ++id)
    if (common::LowerAscii(name_of(id)) == common::LowerAscii(text)) return id;
  return -1;
}

CNodeObj* StudyObjectAt(CKelviaDoc& doc, const std::string& path) {
  CNodeObj* active = doc.GetActiveContainer();
  if (active == nullptr || path.empty()) return nullptr;
  return FindNodeByPath(active, path[0] == '/' ? path : "/" + path);
}

double StudyToSI(const common::CUnitsTable& units, std::int32_t category, double v) {
  return category >= 0 && category < units.CategoryCount() ? units.ToSICurrent(category, v, false) : v;
}

StudyCommandResult AddStudyEntry(CKelviaDoc& doc, const std::vector<std::string>& args, const common::CUnitsTable& units) {
  if (args.size() < 4) return StudyRunRefused("an entry needs an object, a property and at least one value");
  CNodeObj* node = StudyObjectAt(doc, args[1]);
  if (node == nullptr) return StudyRunRefused("no object " + args[1]);
  const std::int32_t property =
      StudyRowNamed(args[2], ParamPropertyEnd(), [](std::int32_t id) { return GetParamPropertyName(id); });
  if (property < 0 || !IsParamPropertyId(property)) return StudyRunRefused("no property " + args[2]);
  if (!node->IsParamSupported(property)) return StudyRunRefused(args[1] + " does not offer \"" + GetParamPropertyName(property) + "\"");
  const std::int32_t category = GetParamPropertyType(property);
  std::vector<double> values;
  for (std::size_t i = 3; i < args.size(); ++i) {
    const auto v = StudyRunReal(args[i]);
    if (!v) return StudyRunRefused("not a number: " + args[i]);
    values.push_back(StudyToSI(units, category, *v));
  }
  CCmdParametersLib& lib = GetCmdParametersLib(doc);
  auto* parameter = new CCmdParameter;
  parameter->SetType(category);
  for (double v : values) parameter->AddValue(v);
  int n = 1;
  while (lib.FindByName("p" + std::to_string(n)) != nullptr) ++n;
  parameter->SetName("p" + std::to_string(n));
  lib.Add(parameter);
  COptCenter& center = GetOptCenter(doc);
  COptCaseInstance& entry = center.InsertParamInstance(-1, nullptr);
  entry.object.reset(node);
  entry.property = property;
  entry.parameter.reset(parameter);
  return {true, "entry " + std::to_string(center.GetParamInstanceCount()) + ": " + args[1] + " \"" +
                    GetParamPropertyName(property) + "\" as " + parameter->GetName(), {}};
}

StudyCommandResult AddStudyObjective(CKelviaDoc& doc, const std::vector<std::string>& args) {
  if (args.size() < 3 || args.size() > 5) return StudyRunRefused("an objective needs an object and a function");
  CNodeObj* node = StudyObjectAt(doc, args[1]);
  if (node == nullptr) return StudyRunRefused("no object " + args[1]);
  const std::int32_t function = StudyRowNamed(args[2], kObjFuncKindCount, GetObjFuncKindName);
  if (function < 0) return StudyRunRefused("no function " + args[2]);
  std::uint32_t kind = 0;
  if (args.size() >= 4) {
    const std::string k = common::LowerAscii(args[3]);
    if (k != "min" && k != "max") return StudyRunRefused("min or max, not " + args[3]);
    kind = k == "max" ? 1 : 0;
  }
  double weight = 1.0;
  if (args.size() == 5) {
    const auto w = StudyRunReal(args[4]);
    if (!w) return StudyRunRefused("not a number: " + args[4]);
    weight = *w;
  }
  CObjFuncInstance& e = GetOptCenter(doc).InsertObjFuncInstance(-1, nullptr);
  e.object.reset(node);
  e.function = function;
  e.kind = kind;
  e.weight = weight;
  std::string why;
  return {e.Validate(why), "objective " + GetObjFuncKindName(function) + (why.empty() ? "" : ": " + why), {}};
}

StudyCommandResult AddStudyConstraint(CKelviaDoc& doc, const std::vector<std::string>& args,
                                 const common::CUnitsTable& units) {
  if (args.size() != 5) return StudyRunRefused("a constraint needs an object, a kind, a relation and a bound");
  CNodeObj* node = StudyObjectAt(doc, args[1]);
  if (node == nullptr) return StudyRunRefused("no object " + args[1]);
  const std::int32_t kind = StudyRowNamed(args[2], kConstraintKindCount, GetConstraintKindName);
  if (kind < 0) return StudyRunRefused("no constraint " + args[2]);
  static const char* const kRelations[] = {"<=", "==", ">="};
  std::int32_t relation = -1;
  for (std::int32_t r = 0; r < 3; ++r)
    if (args[3] == kRelations[r]) relation = r;
  if (relation < 0) return StudyRunRefused("<=, == or >=, not " + args[3]);
  const auto bound = StudyRunReal(args[4]);
  if (!bound) return StudyRunRefused("not a number: " + args[4]);
  CConstraintInstance& e = GetOptCenter(doc).InsertConstraintInstance(-1, nullptr);
  e.object.reset(node);
  e.constraint = kind;
  e.relation = static_cast<std::uint32_t>(relation);
  e.bound = StudyToSI(units, GetConstraintKindType(kind), *bound);
  std::string why;
  return {e.Validate(why), "constraint " + GetConstraintKindName(kind) + (why.empty() ? "" : ": " + why), {}};
}

const char* const kStudyCaseStateNames[] = {"invalid", "pending", "solved", "failed", "running", "restartable"};

StudyCommandResult ExpectStudyCase(CKelviaDoc& doc, const std::vector<std::string>& args) {
  if (args.size() != 4 || common::LowerAscii(args[1]) != "case") return StudyRunRefused("study expect case N STATE");
  const COptCenter& center = GetOptCenter(doc);
  const auto n = StudyRunReal(args[2]);
  if (!n || *n != std::floor(*n) || *n < 1 || *n > center.CaseCount()) return StudyRunRefused("no case " + args[2]);
  const std::int32_t want = StudyRowNamed(args[3], 6, [](std::int32_t s) { return std::string(kStudyCaseStateNames[s]); });
  if (want < 0) return StudyRunRefused("no case state " + args[3]);
  const COptCenterCase& c = center.GetCase(static_cast<int>(*n) - 1);
  const std::string shown = c.state >= 0 && c.state < 6 ? kStudyCaseStateNames[c.state] : std::to_string(c.state);
  if (c.state != want) return StudyRunRefused("case " + args[2] + " is " + shown + ", not " + kStudyCaseStateNames[want]);
  return {true, "case " + args[2] + " " + c.name + " is " + shown, {}};
}

StudyCommandResult SetStudyType(COptCenter& center, const std::vector<std::string>& args) {
  const std::string type = args.size() == 2 ? common::LowerAscii(args[1]) : std::string();
  if (type != "parametric" && type != "optimisation") return StudyRunRefused("study type parametric|optimisation");
  center.studyType = type == "optimisation" ? 1 : 0;
  center.settingsChanged = 1;
  return {true, "a" + std::string(type == "optimisation" ? "n optimisation" : " parametric study"), {}};
}

// study set cases N | precision P | unconverged P
StudyCommandResult SetStudySetting(COptCenter& center, const std::vector<std::string>& args) {
  if (args.size() != 3) return StudyRunRefused("study set cases|precision|unconverged VALUE, or network 0|1");
  const std::string what = common::LowerAscii(args[1]);
  const auto v = StudyRunReal(args[2]);
  if (!v || *v < 0) return StudyRunRefused("not a value: " + args[2]);
  if (what == "cases") {
    if (*v != std::floor(*v) || *v > 1000) return StudyRunRefused("cases per parameter: a whole number up to 1000");
    center.casesPerParameter = static_cast<std::int32_t>(*v);
  } else if (what == "precision" && *v > 0) {
    center.optimisationPrecision = *v;
  } else if (what == "unconverged" && *v > 0) {
    center.unconvergedPrecision = *v;
  } else if (what == "network" && (*v == 0 || *v == 1)) {
    center.runOnNetwork = static_cast<std::int32_t>(*v);
  } else {
    return StudyRunRefused("study set cases|precision|unconverged VALUE, or network 0|1");
  }
  // The cases' solver servers do not change the map.
  if (what != "network") center.settingsChanged = 1;
  return {true, what + " " + args[2], {}};
}

}  // namespace

bool IsStudyRunCommand(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  const std::string w = common::LowerAscii(args[0]);
  return w == "row" || w == "objective" || w == "constraint" || w == "map" || w == "start" || w == "wait" ||
         w == "stop" || w == "expect" || w == "type" || w == "set";
}

StudyCommandResult RunStudyRunCommand(CAppObj& app, const std::vector<std::string>& args) {
  CKelviaDoc* doc = app.Session().OpenDocument();
  if (doc == nullptr) return StudyRunRefused("no project");
  const std::string what = common::LowerAscii(args[0]);
  const common::CUnitsTable& units = app.Context().Units();
  StudyRun& run = app.Study();
  if (what != "wait" && what != "stop" && what != "expect" && run.IsRunning()) return StudyRunRefused("a study runs");
  if (what == "row") return AddStudyEntry(*doc, args, units);
  if (what == "objective") return AddStudyObjective(*doc, args);
  if (what == "constraint") return AddStudyConstraint(*doc, args, units);
  if (what == "expect") return ExpectStudyCase(*doc, args);
  if (what == "type") return SetStudyType(GetOptCenter(*doc), args);
  if (what == "set") return SetStudySetting(GetOptCenter(*doc), args);
  if (args.size() > (what == "wait" ? 2u : 1u)) return StudyRunRefused("study " + what + " takes no more words");
  if (what == "map") {
    StudyCommandResult r;
    COptCenter& center = GetOptCenter(*doc);
    // A corner of an optimisation's bounds is usable when the model check finds no conflict.
    ProjectSession& session = app.Session();
    const auto usable = [&session] { return !session.Checks().HasModelConflicts(true); };
    r.ok = center.BuildCaseMap(*doc, [&r](const std::string& line) { r.lines.push_back(line); }, usable);
    r.text = std::to_string(center.CaseCount()) + " cases";
    if (!r.ok) r.text = "no case map: " + (r.lines.empty() ? app.Prompt().LastShown() : r.lines.back());
    return r;
  }
  if (what == "start") {
    std::string why;
    if (!run.Start(why)) return StudyRunRefused("the study did not start: " + why);
    return {true, "study started", {}};
  }
  if (what == "stop") {
    run.Stop();
    return {true, "stop asked", {}};
  }
  // wait SECONDS
  if (args.size() != 2) return StudyRunRefused("study wait SECONDS");
  const auto seconds = StudyRunReal(args[1]);
  if (!seconds || *seconds < 0) return StudyRunRefused("not a time: " + args[1]);
  const auto limit = std::chrono::milliseconds(static_cast<long long>(std::min(*seconds, 1e9) * 1000.0));
  if (!run.WaitForEnd(limit)) return StudyRunRefused("the study runs on after " + args[1] + " s");
  COptCenter& center = GetOptCenter(*doc);
  StudyCommandResult r{true, "study ended", {}};
  for (int k = 0; k < center.CaseCount(); ++k) {
    const COptCenterCase& c = center.GetCase(k);
    std::string line = "Study case " + c.name + ": " +
                       (c.state >= 0 && c.state < 6 ? kStudyCaseStateNames[c.state] : std::to_string(c.state));
    if (c.state == kCaseSolved)
      for (const auto& part : c.objectives)
        line += ", " + GetObjFuncKindName(part->function) + " " + ObjectiveValueText(part->function, part->value, units);
    r.lines.push_back(line);
  }
  if (center.bestCase >= 0 && center.bestCase < center.CaseCount())
    r.lines.push_back("Study best case: " + center.GetCase(center.bestCase).name);
  return r;
}

}  // namespace modeller
