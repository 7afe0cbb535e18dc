// The optimisation study of a project: what is varied, measured and bounded, the case map built
// from it with the cases a search adds, the study's settings, and the folder of the cases' files.
#pragma once

#include <cfloat>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/archive/record_of.hpp"
#include "modeller/studies/model_state.hpp"
#include "modeller/studies/opt_entries.hpp"
#include "modeller/studies/pattern_search.hpp"

namespace modeller {

class CKelviaDoc;

// The details box of the study: one line at a time.
using StudyLog = std::function<void(const std::string&)>;

// What a study's case runs need of the program around the document.
class IStudyRunHost {
 public:
  virtual ~IStudyRunHost() = default;
  // Starts the document's run of the case applied to the model, asking nothing; an empty path
  // starts afresh, else from that fields file. True when the solver started.
  virtual bool StartCaseRun(const std::string& restart_fields) = 0;
  // The program's study-running state (questions skipped, the case named by the monitor).
  virtual void SetStudyRunning(bool on, const std::string& case_name) = 0;
  // A message box's text (the scripted run logs it).
  virtual void Tell(const std::string& message) = 0;
  // A line for the study's details (why a case's answer was not taken, ...).
  virtual void Detail(const std::string& /*line*/) {}
  // The model check run quietly on the grid brought up to date, for "Fix Automatically": the
  // closely spaced boundaries it found ({owner's path, gap width}) and the model's size; false
  // when the program cannot check.
  virtual bool FindCloseSpacings(std::vector<std::pair<std::string, double>>& /*gaps*/, double& /*model_size*/) {
    return false;
  }
  // A study run on solver servers: up to `wanted` free servers taken and held for the next
  // case starts (busy ones skipped); how many are held.
  virtual std::size_t AcquireCaseServers(std::size_t /*wanted*/) { return 0; }
  // Starts case `index`, applied to the model, on one held server (its name given back); on a
  // refusal or a failed transfer that server's task is ended and it is freed.
  virtual bool StartRemoteCaseRun(int /*index*/, const std::string& /*restart_fields*/, std::string& /*server*/) {
    return false;
  }
  // The held servers no case took are freed.
  virtual void ReleaseCaseServers() {}
};

// "<project without extension>-Optimization/"; empty for a project without a file.
std::string OptResultFolderOf(const std::string& project_path);
// Whether a file name is one a study writes in its result folder ("Case-<n>" with the project,
// fields or results extension).
bool IsStudyCaseFile(const std::string& name);

class COptCenter : public common::RecordOf<COptCenter, 6> {
 public:
  static const common::ClassInfo kClass;
  // Loading empties the centre first; schemas 0-6 are read, 6 is written.
  void serialize(common::Archive& ar) override;

  // -1 and an index at or past the end append, one below 0 inserts at the front; with a
  // template and an index other than -1 the new entry takes the template's id (and parameter).
  COptCaseInstance& InsertParamInstance(int index, const COptCaseInstance* templ);
  CObjFuncInstance& InsertObjFuncInstance(int index, const CObjFuncInstance* templ);
  CConstraintInstance& InsertConstraintInstance(int index, const CConstraintInstance* templ);
  // An index outside the list removes nothing; the map is out of date either way.
  void RemoveParamInstance(int index);
  void RemoveObjFuncInstance(int index);
  void RemoveConstraintInstance(int index);
  void RemoveAllParamInstances();
  void RemoveAllObjFuncInstances();
  void RemoveAllConstraintInstances();
  int GetParamInstanceCount() const { return static_cast<int>(params_.size()); }
  int GetObjFuncInstanceCount() const { return static_cast<int>(objectives_.size()); }
  int GetConstraintInstanceCount() const { return static_cast<int>(constraints_.size()); }
  COptCaseInstance& GetParamInstance(int i) { return *params_.at(static_cast<std::size_t>(i)); }
  CObjFuncInstance& GetObjFuncInstance(int i) { return *objectives_.at(static_cast<std::size_t>(i)); }
  CConstraintInstance& GetConstraintInstance(int i) { return *constraints_.at(static_cast<std::size_t>(i)); }

  int CaseCount() const { return static_cast<int>(cases_.size()); }
  COptCenterCase& GetCase(int i) { return *cases_.at(static_cast<std::size_t>(i)); }
  const COptCenterCase& GetCase(int i) const { return *cases_.at(static_cast<std::size_t>(i)); }
  COptCenterCase& AddCase(std::unique_ptr<COptCenterCase> c);
  void RemoveCase(int i);
  // Null when the current index is outside the cases.
  COptCenterCase* GetCurrentCase();
  int CountRunningCases() const;
  // A running case that holds a solver server.
  bool HasActiveRemoteCase() const;
  // The Convergence Monitor shows this computer's run only: while an optimisation has a case on
  // a server it is not offered.
  bool BlocksConvergenceMonitor() const { return IsStudyRunning() && studyType == 1 && HasActiveRemoteCase(); }
  bool IsCaseMapCurrent() const { return settingsChanged == 0; }
  // Whether the first case has a part of that kind for the object and id (false without cases).
  bool HasCasePart(const CNodeObj* object, std::int32_t property) const;
  bool HasObjFuncPart(const CNodeObj* object, std::int32_t function) const;
  bool HasConstraintPart(const CNodeObj* object, std::int32_t constraint) const;
  // An earlier case with the same parameter values (relative difference at most 1e-5), -1 none;
  // a case with constraint parts, or a candidate with any, never matches.
  int FindIdenticalCase(int k) const;
  // Deletes every case and marks the definition unchanged (no map stands against it).
  void DeleteAllCases();
  void Clear();

  // Entries whose object left the model (`root`'s tree) are deleted, and then every case; the
  // map's flag keeps its value. True when any was deleted.
  bool DropObjectsOutside(const CNodeObj* root);

  const std::string& GetResultFolder(const std::string& project_path);
  void UpdateResultFolder(const std::string& project_path) { resultFolder_ = OptResultFolderOf(project_path); }
  // Creates the folder when `create`; with `clear` removes the study's own case files from it
  // and leaves every other entry, named in `kept`. False on the first failure.
  bool PrepareResultFolder(bool create, bool clear, std::vector<std::string>* kept);

  // The case map from the valid entries. A parametric study (type 0): one case per combination
  // of their values, each written as a project in the result folder; the count is refused above
  // kMaxCaseMapSize before any case is made. An optimisation (type 1): every corner of the box
  // of the bounds tried on the model (`model_usable` says whether the model with a corner's
  // values holds no conflict; none: not asked), then the start sample spread over the box.
  // What it finds goes to `log`; the document's prompt asks before results are erased. False
  // when no map was built.
  bool BuildCaseMap(CKelviaDoc& doc, const StudyLog& log, const std::function<bool()>& model_usable = {});

  // The case runs, on the thread the document lives on. StartStudy starts the first case (false
  // when nothing started and the study ended); each run's end goes to FinishCase, which starts
  // the next case or ends the study.
  bool StartStudy(CKelviaDoc& doc, IStudyRunHost& host);
  int NextStep();
  bool DispatchCases(bool remote_allowed);
  void FinishCase(bool converged, bool copy, int source, bool failed, int index);
  void StopStudy();
  // A stop asked: the running case ends the study when its run has ended.
  void RequestStop() { stopped = 1; }
  bool IsStudyRunning() const { return host_ != nullptr; }
  void SaveModelState();
  void RestoreModelState();
  // The model state saved and case `index`'s values applied, as FinishCase expects of a case
  // that ran elsewhere; false (the state put back) when the model refuses a value.
  bool ApplyCaseValues(int index);
  // The model as case `index` ran: its values applied and, with "Fix Automatically", the line
  // tolerances of closely spaced boundaries widened again, so that the case's project matches
  // the fields its run wrote. False as ApplyCaseValues.
  bool ApplyCaseAsRun(int index);
  // A case that never started elsewhere (its files not sent, its start refused) keeps its
  // project with its values all the same, as one refused at once; the model is put back.
  bool SaveCaseNotStarted(int index);
  // The request for the current case; a file that cannot be made is skipped.
  void WriteObjectiveRequest(const std::string& path);
  // The solver's answer for case `index`: true when it matched the case (its values taken).
  bool ReadObjectiveResults(const std::string& path, int index);
  struct Rating {
    double objective = 0, penalty = 0, total = 0;
  };
  // Objective sum and constraint penalty of a case; a solved feasible case at least as good
  // becomes the best case.
  Rating EvaluateCase(int index, double penalty_factor);
  // An edit of a built map's constraint or objective: every case's parts of that object and id
  // take the new relation and bound (kind and weight), and every case is rated anew.
  void UpdateConstraintInCases(const CNodeObj* object, std::int32_t constraint, std::uint32_t relation, double bound);
  void UpdateObjFuncInCases(const CNodeObj* object, std::int32_t function, std::uint32_t kind, double weight);
  // The largest residual of the document's last steady iteration record, 0 without one.
  static double LastResidual(CKelviaDoc& doc);
  // The optimisation's search from the search point (else the middle of the bounds): false
  // without an optimisation parameter or while another search of the program runs.
  bool StartSearch(bool from_point);
  bool IsSearchRunning() const { return search_.Running(); }
  struct HistoryRecord {
    std::int32_t caseIndex;
    std::int32_t feasible;
    double total;
  };
  const std::vector<HistoryRecord>& History() const { return history_; }
  double PenaltyFactor() const { return penaltyFactor_; }

  std::int32_t settingsChanged = 1;
  std::int32_t showDetails = 1;
  std::int32_t studyType = 0;  // 0 parametric, 1 optimisation
  std::int32_t bestCase = -1;
  double bestObjective = DBL_MAX;
  double bestPenalty = DBL_MAX;
  std::int32_t casesPerParameter = 5;
  std::int32_t fixAutomatically = 1;
  double unconvergedPrecision = 0.01;
  double optimisationPrecision = 0.01;
  std::int32_t runOnNetwork = 0;
  std::int32_t currentCase = -1;
  std::int32_t stopped = 1;
  std::int32_t mapSize = 0;

 private:
  std::vector<std::unique_ptr<COptCaseInstance>> params_;
  std::vector<std::unique_ptr<CObjFuncInstance>> objectives_;
  std::vector<std::unique_ptr<CConstraintInstance>> constraints_;
  std::vector<std::unique_ptr<COptCenterCase>> cases_;
  std::string resultFolder_;

  // A run's context, set from StartStudy to StopStudy.
  CKelviaDoc* doc_ = nullptr;
  IStudyRunHost* host_ = nullptr;
  std::string requestPath_;  // where the current case's request was written
  // Where each case running on a server has its request and, at its end, the solver's answer.
  std::map<int, std::string> remoteRequests_;
  enum class CaseDispatch { kStarted, kHandedOn, kNotStarted };
  // The current case: its values applied, then started (here or on a held server), handed to
  // FinishCase, or not started.
  CaseDispatch DispatchCase(bool remote);
  // "Fix Automatically": the line tolerances of the model's closely spaced boundaries widened
  // (put back with the rest of the model state).
  void WidenCloseSpacings();
  bool noFreeServer_ = false;  // the last dispatch found no free server
  double penaltyFactor_ = 1.0;
  double lastPenalty_ = 0.0;
  bool lastRatingValid_ = false;
  // The optimisation's run: its working lists, the search and what it has rated since it started.
  std::vector<const COptCaseInstance*> optParams_, formulaParams_;
  std::vector<const CObjFuncInstance*> workObjectives_;
  std::vector<const CConstraintInstance*> workConstraints_;
  std::vector<double> searchStart_;
  std::vector<HistoryRecord> history_;
  // The penalty of each point the search handed over, by the point, and the point being solved:
  // the search's end is judged by its end point, not by whichever neighbour it tried last.
  std::map<std::vector<double>, double> searchPenalties_;
  std::vector<double> searchPoint_;
  double penaltyDivisor_ = 4.0;
  double endPrecision_ = 0.01;
  bool mapStartTaken_ = false;
  SearchThread search_;
  StudyModelState savedState_;
  std::string CaseFile(const COptCenterCase& c, const char* extension) const;
  // The model with the case's values, saved as the case's project (the old one kept when the
  // save fails).
  bool SaveCaseProject(const COptCenterCase& c);
  int FindNextPendingCase(int from) const;
  bool BuildParametricMap(CKelviaDoc& doc, const StudyLog& log);
  bool BuildOptimisationMap(CKelviaDoc& doc, const StudyLog& log, const std::function<bool()>& model_usable);
  int NextOptimisationStep();
  // The working lists of an optimisation's run; false without a parameter or an objective.
  bool PrepareSearchLists();
  // A case of the search point's values appended and dispatched; 0 when it cannot be made.
  int DispatchSearchCase(const std::vector<double>& point);
  // The formula entries' values for the optimisation parameters' `values`; false when one fails.
  bool FormulaValues(const std::vector<const COptCaseInstance*>& opt, const std::vector<double>& values,
                     const std::vector<const COptCaseInstance*>& formulas, std::vector<double>& out) const;
  std::unique_ptr<COptCenterCase> NewCaseFromParts(const std::vector<const COptCaseInstance*>& params,
                                                   const std::vector<double>& values,
                                                   const std::vector<const CObjFuncInstance*>& objectives,
                                                   double ambient) const;
};

// "Case-%d" for the case at `index` (0-based).
std::string DefaultCaseName(int index);

}  // namespace modeller
