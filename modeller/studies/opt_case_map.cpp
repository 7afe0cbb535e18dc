// The parametric study's case map of the optimisation centre: the valid entries in their order
// (independent, then linked and formula), every combination of their values, equal cases once,
// each case written as a project of its own in the result folder.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/studies/case_map_limit.hpp"
#include "modeller/studies/formula_eval.hpp"
#include "modeller/studies/opt_center.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/studies/study_kinds.hpp"

namespace modeller {

namespace {

constexpr const char* kMsgCannotStart = "Cannot start optimization. See Details\nsection for more information.";
constexpr const char* kMsgEraseResults =
    "This will erase all results of your \nprevious Study containing in the\nCase Map.";
constexpr std::int64_t kAskAboveCases = 100;

template <class... A>
std::string Printed(const char* pattern, A... args) {
  char text[512];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

// One node of a combination: the entry of its level, its value and the index of that value in
// the entry's list (-1 for a formula's value).
struct MapNode {
  const COptCaseInstance* entry;
  double value;
  int index;
};

struct MapWalk {
  const std::vector<const COptCaseInstance*>& defs;
  const common::CUnitsTable& units;
  const CCmdParametersLib* lib;
  const StudyLog& log;
  std::vector<std::vector<double>> leaves;
  std::vector<MapNode> path;

  // The value in the current unit of the parameter's category, and the unit's name.
  std::pair<double, std::string> InUnit(const CCmdParameter* p, double value) const {
    const std::int32_t category = p->GetType();
    if (category < 0 || category >= units.CategoryCount()) return {value, std::string()};
    return {units.FromSICurrent(category, value, false), units.Category(category).CurrentUnit().name};
  }
  std::string Shown(const CCmdParameter* p, double value) const {
    const auto [v, unit] = InUnit(p, value);
    return Printed(" %s = %8.3f %s", p->GetName().c_str(), v, unit.c_str());
  }
  // The nearest node above of that parameter, null without one.
  const MapNode* Ancestor(const CCmdParameter* p) const {
    for (auto it = path.rbegin(); it != path.rend(); ++it)
      if (it->entry->parameter.get() == p) return &*it;
    return nullptr;
  }
  void Child(std::size_t level, double value, int index) {
    path.push_back({defs[level], value, index});
    if (level + 1 == defs.size()) {
      std::vector<double> leaf;
      for (const MapNode& n : path) leaf.push_back(n.value);
      leaves.push_back(std::move(leaf));
    } else {
      Walk(level + 1);
    }
    path.pop_back();
  }
  void EveryValue(std::size_t level, const CCmdParameter& p) {
    for (int i = 0; i < p.GetValueCount(); ++i) Child(level, p.Values()[static_cast<std::size_t>(i)], i);
  }
  // The value at an ancestor's index: false when the branch ends there.
  void ByIndexOf(std::size_t level, const CCmdParameter& p, const MapNode& above) {
    if (above.index == -1) return EveryValue(level, p);
    if (above.index < p.GetValueCount()) Child(level, p.Values()[static_cast<std::size_t>(above.index)], above.index);
  }
  void Walk(std::size_t level) {
    const CCmdParameter& p = *defs[level]->parameter;
    switch (p.GetKind()) {
      case kParamLinked: {
        const CCmdParameter* master = p.GetArgumentCount() > 0 ? p.GetArgument(0) : nullptr;
        const MapNode* by_master = master != nullptr ? Ancestor(master) : nullptr;
        if (by_master != nullptr && by_master->index != -1) {
          if (by_master->index < p.GetValueCount()) {
            Child(level, p.Values()[static_cast<std::size_t>(by_master->index)], by_master->index);
          } else {
            const auto [v, unit] = InUnit(master, by_master->value);
            log(Printed("Linked parameter %s undefined when parameter %s = %8.3f %s; case removed",
                        p.GetName().c_str(), master->GetName().c_str(), v, unit.c_str()));
          }
          return;
        }
        if (const MapNode* same = Ancestor(&p)) return ByIndexOf(level, p, *same);
        return EveryValue(level, p);
      }
      case kParamFunction: {
        CCmdParameterFormulaEval eval;
        eval.Init(lib);
        std::string at = "()";
        for (int a = 0; a < p.GetArgumentCount(); ++a) {
          const CCmdParameter* arg = p.GetArgument(a);
          const MapNode* above = Ancestor(arg);
          if (above == nullptr || above->index == -1) continue;
          eval.SetVariable(arg, above->value);
          at.insert(at.size() - 1, Shown(arg, above->value));
        }
        double v = 0;
        bool ok = true;
        try {
          v = eval.Evaluate(p.GetFormula());
          ok = std::isfinite(v);
        } catch (const std::exception&) {
          ok = false;
        }
        if (!ok) return log(Printed("Function %s undefined at %s; case removed", p.GetName().c_str(), at.c_str()));
        return Child(level, v, -1);
      }
      default:
        if (const MapNode* same = Ancestor(&p)) return ByIndexOf(level, p, *same);
        return EveryValue(level, p);
    }
  }
};

bool IsParameterOf(const std::vector<const COptCaseInstance*>& defs, const CCmdParameter* p) {
  for (const COptCaseInstance* d : defs)
    if (d->parameter.get() == p) return true;
  return false;
}

}  // namespace

bool COptCenter::BuildCaseMap(CKelviaDoc& doc, const StudyLog& log, const std::function<bool()>& model_usable) {
  mapSize = 0;
  UpdateResultFolder(doc.GetPathName());
  // Entries of objects that have left the model go first, with the cases built on them.
  if (DropObjectsOutside(static_cast<const CNodeObj*>(doc.GetRoot())))
    log("Entries of objects no longer in the model were removed");
  return studyType == 1 ? BuildOptimisationMap(doc, log, model_usable) : BuildParametricMap(doc, log);
}

bool COptCenter::BuildParametricMap(CKelviaDoc& doc, const StudyLog& log) {
  common::IUserPrompt& prompt = doc.App().Prompt();
  if (!cases_.empty() && prompt.Ask(kMsgEraseResults, common::PromptButtons::OkCancel, common::PromptIcon::Question) !=
                             common::PromptAnswer::Ok)
    return false;
  std::vector<std::string> kept;
  if (!PrepareResultFolder(true, true, &kept)) {
    // Without its folder no case could keep its project.
    log("Cannot create optimization directory,\npossibly disk full");
    common::ShowErrorMessage(prompt, "Cannot create optimization directory,\npossibly disk full");
    return false;
  }
  for (const std::string& name : kept) log("Kept in the result folder: " + name);
  DeleteAllCases();

  log("Processing Case Definitions...");
  std::vector<const COptCaseInstance*> defs;
  std::vector<std::pair<int, const COptCaseInstance*>> valid;
  std::string why;
  for (int i = 0; i < GetParamInstanceCount(); ++i) {
    const COptCaseInstance& e = *params_[static_cast<std::size_t>(i)];
    if (!ValidateParamInstance(e, why)) {
      log(Printed("Case Definition #%d invalid - %s", i + 1, why.c_str()));
      continue;
    }
    valid.emplace_back(i + 1, &e);
    if (e.parameter->GetKind() != kParamIndependent) continue;
    if (e.parameter->GetValueCount() == 0) {
      log(Printed("Case Definition #%d invalid - parameter %s has no values", i + 1, e.parameter->GetName().c_str()));
      continue;
    }
    defs.push_back(&e);
  }
  for (const auto& [number, e] : valid) {
    const CCmdParameter& p = *e->parameter;
    if (p.GetKind() == kParamLinked) {
      if (p.GetValueCount() == 0) {
        log(Printed("Case Definition #%d invalid - parameter %s has no values", number, p.GetName().c_str()));
        continue;
      }
      if (p.GetArgumentCount() == 0 || !IsParameterOf(defs, p.GetArgument(0)))
        log(Printed("Case Definition #%d - parameter %s treated as independent", number, p.GetName().c_str()));
      defs.push_back(e);
    } else if (p.GetKind() == kParamFunction) {
      const CCmdParameter* missing = nullptr;
      for (int a = 0; a < p.GetArgumentCount() && missing == nullptr; ++a)
        if (!IsParameterOf(defs, p.GetArgument(a))) missing = p.GetArgument(a);
      if (missing != nullptr) {
        log(Printed("Case Definition #%d invalid - function %s in parameter %s cannot be evaluated", number,
                    missing->GetName().c_str(), p.GetName().c_str()));
        continue;
      }
      defs.push_back(e);
    }
  }
  log(Printed("%d Case Definition(s) valid", static_cast<int>(defs.size())));
  log("Processing Objective Functions...");
  std::vector<const CObjFuncInstance*> objectives;
  for (int i = 0; i < GetObjFuncInstanceCount(); ++i) {
    const CObjFuncInstance& e = *objectives_[static_cast<std::size_t>(i)];
    if (e.Validate(why))
      objectives.push_back(&e);
    else
      log(Printed("Objective Function #%d invalid - %s", i + 1, why.c_str()));
  }
  log(Printed("%d Objective Function(s) valid", static_cast<int>(objectives.size())));
  log("Removing Invalid Cases...");
  if (defs.empty()) {
    log(Printed("%d Case(s) valid", 0));
    common::ShowErrorMessage(prompt, kMsgCannotStart);
    return false;
  }
  // Only the lists that vary on their own multiply (a parameter shared by two entries once);
  // counted in 64 bits and stopped at the limit.
  std::vector<std::int64_t> counts;
  std::vector<const CCmdParameter*> counted;
  for (const COptCaseInstance* d : defs) {
    const CCmdParameter& p = *d->parameter;
    const bool own = p.GetKind() == kParamIndependent ||
                     (p.GetKind() == kParamLinked && (p.GetArgumentCount() == 0 || !IsParameterOf(defs, p.GetArgument(0))));
    if (!own || std::find(counted.begin(), counted.end(), &p) != counted.end()) continue;
    counted.push_back(&p);
    counts.push_back(p.GetValueCount());
  }
  if (CaseMapCount(counts) > kMaxCaseMapSize) {
    const std::string text = CaseMapTooLargeText(counts);
    log(text);
    common::ShowErrorMessage(prompt, text);
    return false;
  }
  MapWalk walk{defs, doc.App().Units(), &GetCmdParametersLib(doc), log, {}, {}};
  walk.Walk(0);
  if (static_cast<std::int64_t>(walk.leaves.size()) > kAskAboveCases &&
      prompt.Ask(Printed("Case map contains %d cases. Proceed?", static_cast<int>(walk.leaves.size())),
                 common::PromptButtons::YesNo, common::PromptIcon::Question) != common::PromptAnswer::Yes)
    return false;
  const double ambient = doc.GetAmbientTemperature();
  for (const std::vector<double>& leaf : walk.leaves) cases_.push_back(NewCaseFromParts(defs, leaf, objectives, ambient));
  for (int k = CaseCount() - 1; k >= 1; --k)
    if (FindIdenticalCase(k) >= 0) cases_.erase(cases_.begin() + k);
  for (int k = 0; k < CaseCount(); ++k) {
    COptCenterCase& c = *cases_[static_cast<std::size_t>(k)];
    c.state = kCasePending;
    c.name = DefaultCaseName(k);
    c.mapMember = 1;
  }
  doc_ = &doc;
  int usable = 0;
  for (const auto& c : cases_) {
    SaveModelState();
    bool applied = true;
    for (const auto& part : c->params)
      if (part->object->SetParam(part->property, part->value) != 1) {
        applied = false;
        break;
      }
    if (!applied) {
      c->state = kCaseInvalid;
    } else {
      ++usable;
      doc.Tell(Change::kValuesSet);
      if (!SaveCaseProject(*c)) log("Unable to write '" + CaseFile(*c, ".hcb") + "'.");
    }
    RestoreModelState();
  }
  if (host_ == nullptr) doc_ = nullptr;
  log(Printed("%d Case(s) valid", usable));
  return true;
}

std::unique_ptr<COptCenterCase> COptCenter::NewCaseFromParts(const std::vector<const COptCaseInstance*>& params,
                                                             const std::vector<double>& values,
                                                             const std::vector<const CObjFuncInstance*>& objectives,
                                                             double ambient) const {
  auto c = std::make_unique<COptCenterCase>();
  for (std::size_t i = 0; i < params.size(); ++i) {
    auto part = std::make_unique<COptCenterCasePart>();
    part->object = params[i]->object;
    part->property = params[i]->property;
    part->value = values[i];
    c->params.push_back(std::move(part));
  }
  for (const CObjFuncInstance* e : objectives) {
    auto part = std::make_unique<COptCenterFuncPart>();
    part->object = e->object;
    part->function = e->function;
    part->kind = e->kind;
    part->weight = e->weight;
    part->normalisation = GetObjFuncKindType(e->function) == unit_categories::kTemperature ? ambient : 1.0;
    part->value = -DBL_MAX;
    c->objectives.push_back(std::move(part));
  }
  return c;
}

}  // namespace modeller
