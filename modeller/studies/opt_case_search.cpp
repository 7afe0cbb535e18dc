// The optimisation study: its start sample (after every corner of the bounds was tried on the
// model), and its run: the map's cases, then the search's points one case each, restarted with
// a smaller penalty factor while constraints stay violated.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/studies/formula_eval.hpp"
#include "modeller/studies/global_map.hpp"
#include "modeller/studies/opt_center.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/studies/study_kinds.hpp"

namespace modeller {

namespace {

constexpr const char* kMsgSearchCannotStart = "Cannot start optimization. See Details\nsection for more information.";
constexpr const char* kMsgSearchErase =
    "This will erase all results of your \nprevious Study containing in the\nCase Map.";
constexpr const char* kMsgSettingsChanged =
    "Settings of your Study have changed. \nYou can use already obtained Study results or build new Case Map.";
constexpr int kSearchLimit = 1000;

template <class... A>
std::string SearchPrinted(const char* pattern, A... args) {
  char text[512];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

bool Bounds(const COptCaseInstance& e, double& lower, double& upper) {
  return e.parameter->GetMinValue(lower) == 1 && e.parameter->GetMaxValue(upper) == 1;
}

bool AmongParameters(const std::vector<const COptCaseInstance*>& list, const CCmdParameter* p) {
  return std::any_of(list.begin(), list.end(), [p](const COptCaseInstance* e) { return e->parameter.get() == p; });
}

// A case keeps its own copy of each constraint, so later edits of the study leave its rating alone.
template <class Constraints>
void AddConstraintParts(COptCenterCase& c, const Constraints& constraints) {
  for (const CConstraintInstance* e : constraints) {
    auto part = std::make_unique<COptCenterConstraintPart>();
    part->object = e->object;
    part->constraint = e->constraint;
    part->relation = e->relation;
    part->bound = e->bound;
    c.constraints.push_back(std::move(part));
  }
}

}  // namespace

bool COptCenter::FormulaValues(const std::vector<const COptCaseInstance*>& opt, const std::vector<double>& values,
                               const std::vector<const COptCaseInstance*>& formulas, std::vector<double>& out) const {
  out.clear();
  if (doc_ == nullptr) return formulas.empty();
  CCmdParameterFormulaEval eval;
  eval.Init(&GetCmdParametersLib(*doc_));
  for (std::size_t i = 0; i < opt.size(); ++i) eval.SetVariable(opt[i]->parameter.get(), values[i]);
  for (const COptCaseInstance* f : formulas) {
    if (!f->parameter) return false;
    try {
      const double v = eval.Evaluate(f->parameter->GetFormula());
      if (!std::isfinite(v)) return false;
      out.push_back(v);
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

bool COptCenter::BuildOptimisationMap(CKelviaDoc& doc, const StudyLog& log, const std::function<bool()>& model_usable) {
  common::IUserPrompt& prompt = doc.App().Prompt();
  doc_ = &doc;
  const auto refuse = [&](const char* why) {
    settingsChanged = 1;
    if (why != nullptr) log(why);
    common::ShowErrorMessage(prompt, kMsgSearchCannotStart);
    if (host_ == nullptr) doc_ = nullptr;
    return false;
  };
  log("Processing Case Definitions...");
  std::vector<const COptCaseInstance*> opt, formulas;
  std::vector<int> formula_numbers;
  std::string why;
  for (int i = 0; i < GetParamInstanceCount(); ++i) {
    const COptCaseInstance& e = *params_[static_cast<std::size_t>(i)];
    if (!ValidateParamInstance(e, why)) {
      log(SearchPrinted("Case Definition #%d invalid - %s", i + 1, why.c_str()));
    } else if (e.parameter->GetKind() == kParamLinked) {
      log(SearchPrinted("Linked parameter %s cannot be used in Optimization Study", e.parameter->GetName().c_str()));
    } else if (e.parameter->GetKind() == kParamFunction) {
      formulas.push_back(&e);
      formula_numbers.push_back(i + 1);
    } else if (e.parameter->GetValueCount() < 2) {
      log(SearchPrinted("Case Definition #%d invalid - parameter %s has less than two values", i + 1,
                        e.parameter->GetName().c_str()));
    } else {
      opt.push_back(&e);
    }
  }
  std::vector<const COptCaseInstance*> kept_formulas;
  for (std::size_t f = 0; f < formulas.size(); ++f) {
    const CCmdParameter& p = *formulas[f]->parameter;
    bool usable = true;
    for (int a = 0; a < p.GetArgumentCount(); ++a)
      if (!AmongParameters(opt, p.GetArgument(a))) {
        usable = false;
        log(SearchPrinted("Case Definition #%d invalid - function %s in parameter %s cannot be evaluated",
                          formula_numbers[f], p.GetArgument(a)->GetName().c_str(), p.GetName().c_str()));
      }
    if (usable) kept_formulas.push_back(formulas[f]);
  }
  log(SearchPrinted("%d Case Definition(s) valid", static_cast<int>(opt.size() + kept_formulas.size())));
  log("Processing Objective Functions...");
  std::vector<const CObjFuncInstance*> objectives;
  for (int i = 0; i < GetObjFuncInstanceCount(); ++i) {
    if (objectives_[static_cast<std::size_t>(i)]->Validate(why))
      objectives.push_back(objectives_[static_cast<std::size_t>(i)].get());
    else
      log(SearchPrinted("Objective Function #%d invalid - %s", i + 1, why.c_str()));
  }
  log(SearchPrinted("%d Objective Function(s) valid", static_cast<int>(objectives.size())));
  log("Processing Constraints...");
  std::vector<const CConstraintInstance*> constraints;
  for (int i = 0; i < GetConstraintInstanceCount(); ++i) {
    if (constraints_[static_cast<std::size_t>(i)]->Validate(why))
      constraints.push_back(constraints_[static_cast<std::size_t>(i)].get());
    else
      log(SearchPrinted("Constraint #%d invalid - %s", i + 1, why.c_str()));
  }
  log(SearchPrinted("%d Constraint(s) valid", static_cast<int>(constraints.size())));
  if (opt.empty() || objectives.empty()) return refuse("Incomplete data specified");

  // Every corner of the box: the model must take its values and hold no conflict with them.
  log("Testing bounds...");
  const std::size_t g = opt.size();
  for (std::size_t corner = 0; corner < (std::size_t{1} << std::min<std::size_t>(g, 20)); ++corner) {
    std::vector<double> values(g);
    for (std::size_t k = 0; k < g; ++k) {
      double lower = 0, upper = 0;
      Bounds(*opt[k], lower, upper);
      values[k] = (corner >> k) & 1 ? upper : lower;
    }
    std::vector<double> derived;
    const bool computed = FormulaValues(opt, values, kept_formulas, derived);
    std::vector<std::pair<const COptCaseInstance*, double>> parts;
    for (std::size_t k = 0; k < g; ++k) parts.emplace_back(opt[k], values[k]);
    for (std::size_t k = 0; k < derived.size(); ++k) parts.emplace_back(kept_formulas[k], derived[k]);
    std::string description;
    std::vector<std::pair<const COptCaseInstance*, double>> before;
    bool good = computed;
    for (const auto& [e, v] : parts) {
      description += e->object->GetName() + ":" + GetParamPropertyName(e->property) + "-" + SearchPrinted("%.*g", 6, v) + ";";
      double now = 0;
      if (!good || e->object->GetParam(e->property, now) != 1) {
        good = false;
        continue;
      }
      before.emplace_back(e, now);
      if (e->object->SetParam(e->property, v) != 1) good = false;
    }
    doc.Tell(Change::kValuesSet);
    if (good && model_usable && !model_usable()) good = false;
    for (auto it = before.rbegin(); it != before.rend(); ++it) it->first->object->SetParam(it->first->property, it->second);
    doc.Tell(Change::kValuesSet);
    if (!good) {
      log("Wrong Bound {" + description + "}");
      return refuse("Incorrect bounds");
    }
  }

  if (cases_.empty()) {
    PrepareResultFolder(true, true, nullptr);
    settingsChanged = 0;
  } else if (settingsChanged == 1 || casesPerParameter == 0) {
    if (prompt.Ask(kMsgSearchErase, common::PromptButtons::OkCancel, common::PromptIcon::Question) !=
        common::PromptAnswer::Ok)
      return false;
    PrepareResultFolder(true, true, nullptr);
    DeleteAllCases();
    bestCase = -1;
  } else {
    // Yes: use the current map; No: build a new one.
    const auto answer = prompt.Ask(kMsgSettingsChanged, common::PromptButtons::YesNoCancel, common::PromptIcon::Question);
    if (answer == common::PromptAnswer::No) {
      PrepareResultFolder(true, true, nullptr);
      DeleteAllCases();
      bestCase = -1;
    } else if (answer == common::PromptAnswer::Yes) {
      PrepareResultFolder(true, false, nullptr);
    } else {
      return false;
    }
  }
  const int defs = static_cast<int>(opt.size() + kept_formulas.size());
  if (casesPerParameter > 0) {
    const int existing = CaseCount();
    const int mapped = static_cast<int>(std::count_if(cases_.begin(), cases_.end(), [](const auto& c) { return c->mapMember == 1; }));
    const int wanted = static_cast<int>(g) * casesPerParameter;
    log(SearchPrinted("Building global map of %d cases", wanted));
    CGlobalMapSampler sampler(existing == 0);
    sampler.SetDimensionCount(static_cast<int>(g));
    for (std::size_t k = 0; k < g; ++k) {
      double lower = 0, upper = 0;
      Bounds(*opt[k], lower, upper);
      sampler.SetBounds(static_cast<int>(k), lower, upper);
      sampler.SetInteger(static_cast<int>(k), IsParamPropertyInteger(opt[k]->property));
    }
    sampler.Generate(wanted - mapped);
    const double ambient = doc.GetAmbientTemperature();
    std::vector<const COptCaseInstance*> all = opt;
    all.insert(all.end(), kept_formulas.begin(), kept_formulas.end());
    for (int p = 0; p < sampler.PointCount(); ++p) {
      std::vector<double> values(g), derived;
      for (std::size_t k = 0; k < g; ++k) values[k] = sampler.GetValue(p, static_cast<int>(k));
      if (!FormulaValues(opt, values, kept_formulas, derived)) return refuse("Incomplete data specified");
      values.insert(values.end(), derived.begin(), derived.end());
      auto c = NewCaseFromParts(all, values, objectives, ambient);
      AddConstraintParts(*c, constraints);
      c->state = kCasePending;
      c->mapMember = 1;
      cases_.push_back(std::move(c));
    }
    for (int k = existing; k < CaseCount(); ++k) cases_[static_cast<std::size_t>(k)]->name = DefaultCaseName(k);
    mapSize = CaseCount();
    log("Setup complete, Press Start to start Optimization Process");
    log(SearchPrinted("Estimated number of cases to reach optimum - %d", CaseCount() + 5 * defs));
  } else {
    mapSize = 0;
    log("Setup complete, Press Start to start Optimization Process");
    log(SearchPrinted("Estimated number of cases to reach optimum - %d", 5 * defs));
  }
  if (host_ == nullptr) doc_ = nullptr;
  return true;
}

bool COptCenter::PrepareSearchLists() {
  optParams_.clear();
  formulaParams_.clear();
  workObjectives_.clear();
  workConstraints_.clear();
  std::string why;
  for (const auto& e : params_) {
    if (!ValidateParamInstance(*e, why)) continue;
    if (e->parameter->GetKind() == kParamIndependent && e->parameter->GetValueCount() > 0) optParams_.push_back(e.get());
  }
  for (const auto& e : params_) {
    if (!ValidateParamInstance(*e, why) || e->parameter->GetKind() != kParamFunction) continue;
    bool usable = true;
    for (int a = 0; a < e->parameter->GetArgumentCount(); ++a)
      usable = usable && AmongParameters(optParams_, e->parameter->GetArgument(a));
    if (usable) formulaParams_.push_back(e.get());
  }
  for (const auto& e : objectives_)
    if (e->Validate(why)) workObjectives_.push_back(e.get());
  for (const auto& e : constraints_)
    if (e->Validate(why)) workConstraints_.push_back(e.get());
  return !optParams_.empty() && !workObjectives_.empty();
}

bool COptCenter::StartSearch(bool from_point) {
  const std::size_t n = optParams_.size();
  if (n == 0) return false;
  PatternSearchInputs in;
  double narrowest = DBL_MAX;
  for (std::size_t i = 0; i < n; ++i) {
    double lower = 0, upper = 0;
    Bounds(*optParams_[i], lower, upper);
    const double x0 = from_point && i < searchStart_.size() ? searchStart_[i] : (lower + upper) / 2;
    in.start.push_back(x0);
    in.steps.push_back(0.5 * std::max(x0 - lower, upper - x0));
    in.lower.push_back(lower);
    in.upper.push_back(upper);
    in.integer.push_back(IsParamPropertyInteger(optParams_[i]->property) ? 1 : 0);
    narrowest = std::min(narrowest, upper - lower);
  }
  in.threshold = optimisationPrecision * narrowest;
  in.limit = kSearchLimit;
  searchPenalties_.clear();
  return search_.Start(in);
}

int COptCenter::DispatchSearchCase(const std::vector<double>& point) {
  searchPoint_ = point;
  std::vector<double> values = point, derived;
  if (!FormulaValues(optParams_, point, formulaParams_, derived)) return 0;
  values.insert(values.end(), derived.begin(), derived.end());
  std::vector<const COptCaseInstance*> all = optParams_;
  all.insert(all.end(), formulaParams_.begin(), formulaParams_.end());
  auto c = NewCaseFromParts(all, values, workObjectives_, doc_->GetAmbientTemperature());
  AddConstraintParts(*c, workConstraints_);
  c->state = kCasePending;
  c->mapMember = 0;
  cases_.push_back(std::move(c));
  currentCase = CaseCount() - 1;
  cases_.back()->name = DefaultCaseName(currentCase);
  return DispatchCases(false) ? 1 : 0;
}

int COptCenter::NextOptimisationStep() {
  const int a = ++currentCase;
  if (a == 0) {
    mapSize = CaseCount();
    if (!PrepareSearchLists()) return 0;
    searchStart_.assign(optParams_.size(), 0.0);
    penaltyFactor_ = 1.0;
    penaltyDivisor_ = 4.0;
    endPrecision_ = optimisationPrecision;
    lastPenalty_ = 0.0;
    history_.clear();
    mapStartTaken_ = false;
  }
  if (mapSize > 0) {
    const int pending = FindNextPendingCase(a);
    if (a < mapSize && pending >= 0 && pending < mapSize) {
      currentCase = pending;
      DispatchCases(false);
      return 1;
    }
    if (a <= mapSize && !mapStartTaken_) {
      mapStartTaken_ = true;
      bool from_point = false;
      if (bestCase >= 0) {
        int best = -1;
        for (int k = 0; k < mapSize; ++k) {
          const COptCenterCase& c = *cases_[static_cast<std::size_t>(k)];
          if (c.mapMember == 1 && c.params.size() >= optParams_.size() &&
              (best < 0 || c.total < cases_[static_cast<std::size_t>(best)]->total))
            best = k;
        }
        if (best >= 0) {
          for (std::size_t i = 0; i < optParams_.size(); ++i)
            searchStart_[i] = cases_[static_cast<std::size_t>(best)]->params[i]->value;
          from_point = true;
        }
      }
      if (!StartSearch(from_point)) return 0;
    }
  } else if (a == 0) {
    bestCase = -1;
    bestObjective = bestPenalty = DBL_MAX;
    cases_.clear();
    if (!StartSearch(false)) return 0;
  }
  std::vector<double> point;
  if (search_.NextPoint(point)) return DispatchSearchCase(point);
  // The search has ended: done when its end point holds the constraints, else again from the
  // best feasible case with a smaller penalty factor.
  search_.Stop();
  const auto end = searchPenalties_.find(search_.End().base);
  if ((end != searchPenalties_.end() ? end->second : lastPenalty_) <= endPrecision_) return 0;
  const HistoryRecord* best = nullptr;
  for (const HistoryRecord& r : history_)
    if (r.feasible == 1 && (best == nullptr || r.total < best->total)) best = &r;
  if (best == nullptr || best->caseIndex < 0 || best->caseIndex >= CaseCount()) return 0;
  const COptCenterCase& from = *cases_[static_cast<std::size_t>(best->caseIndex)];
  for (std::size_t i = 0; i < optParams_.size() && i < from.params.size(); ++i) searchStart_[i] = from.params[i]->value;
  history_.clear();
  penaltyFactor_ /= penaltyDivisor_;
  if (!StartSearch(true) || !search_.NextPoint(point)) return 0;
  return DispatchSearchCase(point);
}

}  // namespace modeller
