#include "modeller/app/script_run.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "common/files/file_ops.hpp"
#include "common/text/text_helpers.hpp"
#include "modeller/app/batch_run.hpp"
#include "modeller/app/interrupt.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/app/script_params.hpp"
#include "modeller/app/self_test.hpp"
#include "modeller/app/drawing_script_import.hpp"
#include "modeller/app/hvac_script_import.hpp"
#include "modeller/app/idf_script_import.hpp"
#include "modeller/app/layer_script_import.hpp"
#include "modeller/app/stl_script_import.hpp"
#include "modeller/app/study_run_script.hpp"
#include "modeller/app/study_script.hpp"
#include "modeller/checks/model_checks.hpp"
#include "modeller/forms/checks/finding_pages.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/solver-run/control/run_messages.hpp"

namespace modeller {
namespace {

struct Result {
  bool ok = true;
  std::string detail;
  bool refused = false;  // a value refused where it was typed: said, and the run goes on
};
Result Failed(std::string why) { return {false, std::move(why)}; }

using Handler = std::function<Result(CAppObj&, const ScriptCommand&)>;

struct CommandRow {
  const char* name;
  std::size_t minArgs, maxArgs;
  Handler run;
};

std::optional<double> Number(const std::string& text) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !(v >= 0)) return std::nullopt;
  return v;
}

// A finite number of either sign (a position).
std::optional<double> SignedNumber(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::optional<double> v = Number(negative ? text.substr(1) : text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return negative ? -*v : *v;
}

// A message as one line of the log and the terminal: its line breaks become blanks.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char ch : text) {
    if (ch != '\n' && ch != '\r') line += ch;
    else if (!line.empty() && line.back() != ' ') line += ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Why the run or the export was refused: the check's reason, else the message shown last.
std::string RefusalReason(ProjectSession& s, LogPrompt& prompt) {
  std::string why = s.RefusalText();
  if (why.empty()) why = prompt.LastShown();
  return why.empty() ? std::string() : ": " + OneLine(why);
}

Result Started(ProjectSession& s, LogPrompt& prompt, bool started) {
  if (!started) return Failed("the solver did not start" + RefusalReason(s, prompt));
  return {true, "solver started, pid " + std::to_string(s.SolverPid())};
}

std::string OutcomeName(RunEnd end) {
  switch (end) {
    case RunEnd::kConverged: return "converged";
    case RunEnd::kTerminated: return "terminated";
    case RunEnd::kIterations: return "iterations";
    case RunEnd::kDiverged: return "diverged";
    case RunEnd::kOther: return "other";
  }
  return "other";
}

const char* StateName(std::int32_t state) {
  switch (state) {
    case CBatchItem::kWaiting: return "waiting";
    case CBatchItem::kRunning: return "running";
    case CBatchItem::kCompleted: return "completed";
    case CBatchItem::kFailed: return "failed";
  }
  return "unknown";
}

// A batch takes an hour per item at most; a script's CTest run has its own, shorter limit.
constexpr std::chrono::hours kBatchItemLimit{1};

Result RunBatchFile(CAppObj& app, const std::string& path, bool network) {
  CBatchList& list = app.Batch();
  if (!list.ReadFile(path)) return Failed("unable to read the batch file " + path);
  BatchRun batch(app);
  batch.SetNetworkMode(network);
  list.ResetStates();
  // The script goes on without the restart files it lacks: those items fail on their own.
  app.Prompt().QueueAnswer(common::PromptAnswer::Yes);
  const bool prepared = batch.PrepareBatch(false);
  app.Prompt().ClearQueued();
  if (!prepared) return Failed("the batch was not prepared");
  if (!batch.RunNextBatchItem()) return Failed("no item of the batch started");
  batch.RunToEnd(kBatchItemLimit);
  for (std::int32_t k = 0; k < list.Count(); ++k) {
    const CBatchItem& item = list.Item(k);
    app.AppendLog("Batch item " + std::to_string(k + 1) + ": " + StateName(item.state) + " " + item.modelFile +
                  (item.statusText.empty() ? std::string() : " (" + item.statusText + ")"));
  }
  return {true, std::to_string(list.Count()) + " items"};
}

// The node at a "/"-separated path of names below the active container.
CNodeObj* NodeAt(CKelviaDoc& doc, const std::string& path) {
  CNodeObj* active = doc.GetActiveContainer();
  if (active == nullptr || path.empty()) return nullptr;
  // "/" alone: the model's root, the package (whose dialog is the enclosure's).
  if (path == "/") return doc.GetRoot();
  return FindNodeByPath(active, path[0] == '/' ? path : "/" + path);
}

std::optional<common::PromptAnswer> AnswerNamed(const std::string& word) {
  const std::string w = common::LowerAscii(word);
  if (w == "yes") return common::PromptAnswer::Yes;
  if (w == "no") return common::PromptAnswer::No;
  if (w == "ok") return common::PromptAnswer::Ok;
  if (w == "cancel") return common::PromptAnswer::Cancel;
  return std::nullopt;
}

// "#RRGGBB" as the colour choosers answer it (0x00BBGGRR).
std::optional<std::uint32_t> ColourNamed(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint32_t rgb = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
  }
  return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// A clipboard of more than this is no table anyone copied.
constexpr std::uintmax_t kClipboardLimit = 64u << 20;

Result RunNumberedCommand(CAppObj& app, const std::string& text) {
  int id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size()) return Failed("not a command number: " + text);
  const ScriptCommandOutcome outcome = app.runCommand ? app.runCommand(id) : ScriptCommandOutcome::kUnknown;
  if (outcome == ScriptCommandOutcome::kUnknown) return Failed("no command " + text);
  if (outcome == ScriptCommandOutcome::kDisabled) return Failed("the command " + text + " is disabled");
  return {};
}

// A table line holds at most this many points (a script is outside input).
constexpr std::size_t kMaxScriptTablePoints = 10000;

Result FormLine(CAppObj& app, const ScriptCommand& c) {
  const FormLineResult r = RunFormLine(app, c.name, c.args);
  return {r.ok || r.refused, r.detail, r.refused};
}

const std::vector<CommandRow>& Commands() {
  static const std::vector<CommandRow> rows = {
      {"selftest", 0, 0,
       [](CAppObj& app, const ScriptCommand&) {
         return RunFixedSelfTest(app, "selftest") ? Result{} : Failed("a file of the self-test was not written");
       }},
      {"new", 0, 0,
       [](CAppObj& app, const ScriptCommand&) {
         app.Session().New();
         return Result{};
       }},
      {"open", 1, 1,
       [](CAppObj& app, const ScriptCommand& c) {
         if (app.Session().Open(c.args[0])) return Result{};
         const std::string& refusal = app.Session().Document().OpenRefusal();
         return Failed("unable to open " + c.args[0] + (refusal.empty() ? std::string() : ": " + refusal));
       }},
      {"grid", 0, 0,
       [](CAppObj& app, const ScriptCommand&) {
         const auto cells = app.Session().UpdateGrid();
         if (!cells) return Failed("no grid");
         return Result{true, std::to_string(static_cast<long long>(*cells)) + " cells"};
       }},
      {"export", 1, 1,
       [](CAppObj& app, const ScriptCommand& c) {
         app.Prompt().QueueFile(c.args[0]);
         const int written = app.Session().Run().ExportSolverInput();
         app.Prompt().ClearQueued();
         return written ? Result{} : Failed("the solver input was not written" + RefusalReason(app.Session(), app.Prompt()));
       }},
      {"start", 0, 0,
       [](CAppObj& app, const ScriptCommand&) {
         ProjectSession& s = app.Session();
         return Started(s, app.Prompt(), s.Start(false));
       }},
      {"restart", 1, 1,
       [](CAppObj& app, const ScriptCommand& c) {
         ProjectSession& s = app.Session();
         return Started(s, app.Prompt(), s.Start(true, c.args[0]));
       }},
      {"wait", 1, 1,
       [](CAppObj& app, const ScriptCommand& c) {
         const auto seconds = Number(c.args[0]);
         if (!seconds) return Failed("not a number of seconds: " + c.args[0]);
         ProjectSession& s = app.Session();
         // A wait longer than the clock can count (inf, 1e17 s) waits for the end of the run.
         const double ms = *seconds * 1000.0;
         const auto limit = ms < static_cast<double>(std::chrono::milliseconds::max().count() / 2)
                                ? std::chrono::milliseconds(static_cast<long long>(ms))
                                : std::chrono::milliseconds::max();
         if (!s.WaitForEnd(limit)) return Result{true, s.IsSolverRunning() ? "still running" : "no run"};
         const auto& o = s.LastOutcome();
         if (!o) return Result{true, "run ended, no output"};
         // The solver's component summary, one line each, for the log and the terminal.
         std::string detail = "run ended: " + OutcomeName(o->end) + " (" + o->lastLine + ")";
         if (o->threads > 0) detail += " on " + std::to_string(o->threads) + (o->threads == 1 ? " thread" : " threads");
         // A run stopped at its limit says so as the window does, and what goes on from there.
         if (o->end == RunEnd::kIterations) {
           detail += " - " + std::string(kMsgIterations);
           if (o->continueChosen && s.RunPending())
             detail += " Continued from its fields, pid " + std::to_string(s.SolverPid());
           else if (s.CanContinue())
             detail += " The line continue runs on from its fields.";
         }
         for (const std::string& line : o->summary) detail += "\n  " + line;
         // A run the solver refused or that diverged gave nothing to size hardware on.
         const bool failed = o->end == RunEnd::kDiverged || o->end == RunEnd::kOther;
         return Result{!failed, detail};
       }},
      // "continue": a restart from the fields the last run left, with the same pass limit.
      {"continue", 0, 0,
       [](CAppObj& app, const ScriptCommand&) {
         ProjectSession& s = app.Session();
         if (s.RunPending()) return Failed("a run is going on");
         if (!s.CanContinue()) return Failed("no run continued: the last run left no fields");
         if (!s.Continue()) return Failed("no run continued: the solver did not start" + RefusalReason(s, app.Prompt()));
         return Result{true, "solver started, pid " + std::to_string(s.SolverPid())};
       }},
      {"stop", 0, 0,
       [](CAppObj& app, const ScriptCommand&) {
         return app.Session().Stop() ? Result{} : Failed("no run to stop");
       }},
      {"savenow", 0, 0,
       [](CAppObj& app, const ScriptCommand&) {
         return app.Session().SaveNow() ? Result{} : Failed("no run to save");
       }},
      {"abort", 0, 0,
       [](CAppObj& app, const ScriptCommand&) {
         return app.Session().Abort() ? Result{} : Failed("no run to abort");
       }},
      {"save", 1, 1,
       [](CAppObj& app, const ScriptCommand& c) {
         return app.Session().Save(c.args[0]) ? Result{} : Failed("unable to save " + c.args[0]);
       }},
      {"json", 1, 1,
       [](CAppObj& app, const ScriptCommand& c) {
         return app.Session().WriteJson(c.args[0]) ? Result{} : Failed("unable to write " + c.args[0]);
       }},
      {"batch", 1, 2,
       [](CAppObj& app, const ScriptCommand& c) {
         const bool network = c.args.size() == 2;
         if (network && common::LowerAscii(c.args[1]) != "network") return Failed("unknown batch mode " + c.args[1]);
         return RunBatchFile(app, c.args[0], network);
       }},
      {"expect", 2, 2,
       [](CAppObj& app, const ScriptCommand& c) {
         const std::string what = common::LowerAscii(c.args[0]);
         if (what == "file")
           return common::FileExists(c.args[1]) ? Result{} : Failed("no file " + c.args[1]);
         const auto& o = app.Session().LastOutcome();
         const std::string got = o ? OutcomeName(o->end) : "none";
         return got == common::LowerAscii(c.args[1]) ? Result{} : Failed("the outcome is " + got);
       }},
      {"current", 1, 1,
       [](CAppObj& app, const ScriptCommand& c) {
         CKelviaDoc* doc = app.Session().OpenDocument();
         CNodeObj* node = doc != nullptr ? NodeAt(*doc, c.args[0]) : nullptr;
         if (node == nullptr) return Failed("no object " + c.args[0]);
         return doc->SetCurrentObject(node, true, true, true) ? Result{} : Failed(c.args[0] + " cannot be current");
       }},
      {"select", 1, 1,
       [](CAppObj& app, const ScriptCommand& c) {
         CKelviaDoc* doc = app.Session().OpenDocument();
         CNodeObj* node = doc != nullptr ? NodeAt(*doc, c.args[0]) : nullptr;
         if (node == nullptr) return Failed("no object " + c.args[0]);
         if (!node->HasFlags(node_flags::kSelected)) doc->ToggleSelection(node, false);
         doc->TellSelectionMarks();
         return node->HasFlags(node_flags::kSelected) ? Result{} : Failed(c.args[0] + " cannot be selected");
       }},
      {"command", 1, 1, [](CAppObj& app, const ScriptCommand& c) { return RunNumberedCommand(app, c.args[0]); }},
      {"edit", 0, 1, FormLine},
      {"field", 2, 4, FormLine},
      {"check", 2, 2, FormLine},
      {"choose", 2, 257, FormLine},
      {"press", 1, 3, FormLine},
      {"menu", 1, 1, FormLine},
      {"pick", 2, 2, FormLine},
      {"table", 1, 2 * kMaxScriptTablePoints + 3, FormLine},
      // "param PATH NAME [VALUE]": a property-set parameter read or set, in the current unit.
      {"param", 2, 3,
       [](CAppObj& app, const ScriptCommand& c) {
         CKelviaDoc* doc = app.Session().OpenDocument();
         if (doc == nullptr) return Failed("no project");
         const auto value = c.args.size() == 3 ? std::optional<std::string>(c.args[2]) : std::nullopt;
         const ParamCommandResult r =
             RunParamCommand(*doc, NodeAt(*doc, c.args[0]), c.args[0], c.args[1], value, app.Context().Units());
         return Result{r.ok || r.refused, r.text, r.refused};
       }},
      // "size PATH DX DY DZ": the object's sizes, in the current length unit, as the mode bar sets them.
      {"size", 4, 4,
       [](CAppObj& app, const ScriptCommand& c) {
         CKelviaDoc* doc = app.Session().OpenDocument();
         if (doc == nullptr) return Failed("no project");
         const ParamCommandResult r = RunSizeCommand(*doc, NodeAt(*doc, c.args[0]), c.args[0],
                                                     {c.args[1], c.args[2], c.args[3]}, app.Context().Units());
         return Result{r.ok, r.text};
       }},
      // "place PATH X Y Z", "rename PATH NAME": the mode bar's position and name fields.
      {"place", 4, 4,
       [](CAppObj& app, const ScriptCommand& c) {
         CKelviaDoc* doc = app.Session().OpenDocument();
         if (doc == nullptr) return Failed("no project");
         const ParamCommandResult r = RunPlaceCommand(*doc, NodeAt(*doc, c.args[0]), c.args[0],
                                                      {c.args[1], c.args[2], c.args[3]}, app.Context().Units());
         return Result{r.ok, r.text};
       }},
      // "side PATH S", "turn PATH AXIS N": an enclosure side's object onto side S, the object
      // turned N quarter turns about its container's axis, as the Control Bar does them.
      {"side", 2, 2,
       [](CAppObj& app, const ScriptCommand& c) {
         CKelviaDoc* doc = app.Session().OpenDocument();
         if (doc == nullptr) return Failed("no project");
         const ParamCommandResult r = RunSideCommand(*doc, NodeAt(*doc, c.args[0]), c.args[0], c.args[1]);
         return Result{r.ok, r.text};
       }},
      {"turn", 3, 3,
       [](CAppObj& app, const ScriptCommand& c) {
         CKelviaDoc* doc = app.Session().OpenDocument();
         if (doc == nullptr) return Failed("no project");
         const ParamCommandResult r = RunTurnCommand(*doc, NodeAt(*doc, c.args[0]), c.args[0], c.args[1], c.args[2]);
         return Result{r.ok, r.text};
       }},
      {"rename", 2, 2,
       [](CAppObj& app, const ScriptCommand& c) {
         CKelviaDoc* doc = app.Session().OpenDocument();
         if (doc == nullptr) return Failed("no project");
         const ParamCommandResult r = RunRenameCommand(*doc, NodeAt(*doc, c.args[0]), c.args[0], c.args[1]);
         return Result{r.ok, r.text};
       }},
      // "trim": the Model Check window's "Trim &All": each overlapping pair's later part trimmed
      // to the earlier's face, each pair said in the log, then the checks run again.
      {"trim", 0, 0,
       [](CAppObj& app, const ScriptCommand&) {
         CKelviaDoc* doc = app.Session().OpenDocument();
         if (doc == nullptr || doc->GetModelErrors() == nullptr) return Failed("no project");
         app.Session().Checks().RunChecks();
         const TrimReport r = TrimConflictRows(*doc, app.Session().Grid(), ComponentConflictRows(*doc->GetModelErrors()));
         for (const std::string& line : r.lines) app.AppendLog("Trim: " + line);
         const CheckCounts left = app.Session().Checks().RunChecks();
         if (r.trimmed == 0) return Failed(r.lines.empty() ? "no overlapping parts to trim" : "no part could be trimmed");
         return Result{true, std::to_string(r.trimmed) + (r.trimmed == 1 ? " part" : " parts") + " trimmed, " +
                                 std::to_string(left.conflicts) + " conflicts left"};
       }},
      {"answer", 1, SIZE_MAX,
       [](CAppObj& app, const ScriptCommand& c) {
         if (common::LowerAscii(c.args[0]) == "files") {
           app.Prompt().QueueFiles({c.args.begin() + 1, c.args.end()});
           return Result{};
         }
         if (common::LowerAscii(c.args[0]) == "material") {
           if (!app.KnowsMaterial(c.args[1])) return Failed("no material " + c.args[1] + " in the catalogue or the open library");
           app.ScriptedMaterials().push_back(c.args[1]);
           return Result{};
         }
         if (common::LowerAscii(c.args[0]) == "colour") {
           app.Prompt().QueueColour(*ColourNamed(c.args[1]));
           return Result{};
         }
         if (c.args.size() == 2) {
           app.Prompt().QueueFile(c.args[1]);
           return Result{};
         }
         app.Prompt().QueueAnswer(*AnswerNamed(c.args[0]));
         return Result{};
       }},
      {"clipboard", 1, 1,
       [](CAppObj& app, const ScriptCommand& c) {
         std::error_code ec;
         const std::uintmax_t size = std::filesystem::file_size(c.args[0], ec);
         if (ec || common::IsDirectory(c.args[0])) return Failed("unable to read " + c.args[0]);
         if (size > kClipboardLimit) return Failed(c.args[0] + " is too large for the clipboard");
         std::ifstream in(c.args[0], std::ios::binary);
         std::stringstream all;
         all << in.rdbuf();
         if (!in && !in.eof()) return Failed("unable to read " + c.args[0]);
         app.clipboardText = all.str();
         return Result{true, std::to_string(app.clipboardText.size()) + " bytes"};
       }},
      {"importwindow", 1, SIZE_MAX,
       [](CAppObj& app, const ScriptCommand& c) {
         if (!app.importWindowLine) return Failed("no import window: open it with command 32925 or 33002");
         const auto [ok, detail] = app.importWindowLine(c.args);
         return Result{ok, detail};
       }},
      // "move FROM ONTO", "copy FROM ONTO": the objects tree's drag with Ctrl held, and without.
      {"move", 2, 2,
       [](CAppObj& app, const ScriptCommand& c) {
         if (!app.treeMoveLine) return Failed("no objects tree in this run");
         const auto [ok, detail] = app.treeMoveLine(false, c.args);
         return Result{ok, detail};
       }},
      {"copy", 2, 2,
       [](CAppObj& app, const ScriptCommand& c) {
         if (!app.treeMoveLine) return Failed("no objects tree in this run");
         const auto [ok, detail] = app.treeMoveLine(true, c.args);
         return Result{ok, detail};
       }},
      {"textures", 1, SIZE_MAX,
       [](CAppObj& app, const ScriptCommand& c) {
         if (!app.texturesLine) return Failed("no Select Texture window in this run");
         const auto [ok, detail] = app.texturesLine(c.args);
         return Result{ok, detail};
       }},
      {"import", 2, SIZE_MAX,
       [](CAppObj& app, const ScriptCommand& c) {
         const ScriptImportResult r = c.args[0] == "dxf"      ? RunDxfScriptImport(app, c.args)
                                      : c.args[0] == "idf"    ? RunIdfScriptImport(app, c.args)
                                      : c.args[0] == "hvac"   ? RunHvacScriptImport(app, c.args)
                                      : c.args[0] == "layers" ? RunLayerScriptImport(app, c.args)
                                                              : RunScriptImport(app, c.args);
         return Result{r.ok, r.detail};
       }},
      {"study", 1, SIZE_MAX,
       [](CAppObj& app, const ScriptCommand& c) {
         CKelviaDoc* doc = app.Session().OpenDocument();
         if (doc == nullptr) return Failed("no project");
         const StudyCommandResult r = IsStudyRunCommand(c.args) ? RunStudyRunCommand(app, c.args)
                                                                : RunStudyCommand(*doc, c.args, app.Context().Units());
         for (const std::string& line : r.lines) app.AppendLog(line);
         return Result{r.ok, r.text};
       }},
      {"log", 0, SIZE_MAX,
       [](CAppObj& app, const ScriptCommand& c) {
         const std::size_t at = c.text.find_first_of(" \t");
         std::string text = at == std::string::npos ? std::string() : c.text.substr(at + 1);
         text.erase(0, text.find_first_not_of(" \t"));
         app.AppendLog(text);
         return Result{};
       }},
  };
  return rows;
}

const CommandRow* FindCommand(const std::string& name) {
  for (const CommandRow& row : Commands())
    if (name == row.name) return &row;
  return nullptr;
}

// Splits a line into words; a word in double quotes may hold blanks, \" and \\. False on an
// unclosed quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char ch = line[i++];
        if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (ch == '"') {
          closed = true;
          break;
        } else {
          word += ch;
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

bool IsCommandNumber(const std::string& text) {
  int id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  return ec == std::errc() && end == text.data() + text.size();
}

// A line whose argument no run could take is refused with the script, before anything runs.
const char* MalformedArgument(const ScriptCommand& c) {
  if (c.name == "command" && !IsCommandNumber(c.args[0])) return "not a command number";
  if (c.name == "wait" && !Number(c.args[0])) return "not a number of seconds";
  if (c.name == "size")
    for (std::size_t i = 1; i < 4; ++i)
      if (!Number(c.args[i]) || !std::isfinite(*Number(c.args[i]))) return "not a size";
  if (c.name == "place")
    for (std::size_t i = 1; i < 4; ++i)
      if (!SignedNumber(c.args[i])) return "not a position";
  if (IsFormLine(c.name))
    if (const char* why = MalformedFormLine(c.name, c.args)) return why;
  if (c.name == "batch" && c.args.size() == 2 && common::LowerAscii(c.args[1]) != "network") return "no such batch mode";
  return nullptr;
}

std::string Trimmed(const std::string& s) { return common::Trimmed(s, " \t\r\n"); }

}  // namespace

std::optional<ScriptCommand> ParseScriptLine(const std::string& raw, int number, std::string& error) {
  error.clear();
  const std::string line = Trimmed(raw);
  if (line.empty() || line[0] == '#') return std::nullopt;
  ScriptCommand c;
  c.line = number;
  c.text = line;
  std::vector<std::string> words;
  const std::string first = common::LowerAscii(line.substr(0, line.find_first_of(" \t")));
  if (first == "log") {
    c.name = first;
    return c;
  }
  if (!SplitWords(line, words) || words.empty()) {
    error = "an unclosed quote";
    return std::nullopt;
  }
  c.name = common::LowerAscii(words[0]);
  c.args.assign(words.begin() + 1, words.end());
  const CommandRow* row = FindCommand(c.name);
  if (!row) {
    error = "no command";
    return std::nullopt;
  }
  if (c.args.size() < row->minArgs || c.args.size() > row->maxArgs) {
    error = "the wrong number of arguments";
    return std::nullopt;
  }
  if (const char* why = MalformedArgument(c)) {
    error = why;
    return std::nullopt;
  }
  if (c.name == "answer") {
    const bool colour = c.args.size() == 2 && common::LowerAscii(c.args[0]) == "colour";
    if (colour && !ColourNamed(c.args[1])) {
      error = "not a colour #RRGGBB";
      return std::nullopt;
    }
    const bool file = colour || (c.args.size() == 2 && (common::LowerAscii(c.args[0]) == "file" || common::LowerAscii(c.args[0]) == "material"));
    const bool files = c.args.size() >= 2 && common::LowerAscii(c.args[0]) == "files";
    if (!files && (c.args.size() >= 2 ? !file : !AnswerNamed(c.args[0]))) {
      error = "no such answer";
      return std::nullopt;
    }
  }
  if (c.name == "expect") {
    const std::string what = common::LowerAscii(c.args[0]);
    static const char* kOutcomes[] = {"converged", "terminated", "iterations", "diverged", "other"};
    const bool known = what == "file" ||
                       (what == "outcome" && std::any_of(std::begin(kOutcomes), std::end(kOutcomes),
                                                         [&](const char* o) { return common::LowerAscii(c.args[1]) == o; }));
    if (!known) {
      error = "no such expectation";
      return std::nullopt;
    }
  }
  return c;
}

namespace {

// The log's model-check lines written since `from` (each "stamp<TAB>text"), their texts.
void EchoFindings(const std::string& log, std::size_t from, std::ostream& terminal) {
  static constexpr std::string_view kFinding = "Model check: ";
  for (std::size_t at = from; at < log.size();) {
    std::size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    const std::size_t tab = log.find('\t', at);
    if (tab != std::string::npos && tab < end && log.compare(tab + 1, kFinding.size(), kFinding) == 0)
      terminal << log.substr(tab + 1, end - tab - 1) << std::endl;
    at = end + 1;
  }
}

}  // namespace

ScriptExit RunScriptedTest(CAppObj& app, const std::string& script_file, const std::function<void()>& after_each,
                           std::ostream* terminal) {
  app.SetLogFile(kScriptLogFile);
  // Unattended: the model check before a run refuses conflicts and asks nothing.
  struct Unattended {
    RunHost& host;
    explicit Unattended(RunHost& h) : host(h) { host.scriptRunning = true; }
    ~Unattended() { host.scriptRunning = false; }
  } unattended(app.Host());
  // An edit's model check waits until its findings are read (every reader has them made
  // first) or the script ends, unless the check would change the model itself: a run of edits is
  // checked once, and nothing a line prints or stores differs from a check at each edit.
  struct ChecksWait {
    CAppContext& context;
    std::function<bool()> before;
    explicit ChecksWait(CAppContext& c) : context(c), before(std::move(c.scheduleModelCheck)) {
      context.scheduleModelCheck = [] { return true; };
    }
    ~ChecksWait() { context.scheduleModelCheck = std::move(before); }
  } checks_wait(app.Context());
  // The log's lines of the run itself, also for whoever watches the terminal.
  app.Prompt().EchoTo(terminal);
  // The stream is the caller's: the prompt lets go of it when the run ends.
  struct EchoEnd {
    LogPrompt& prompt;
    ~EchoEnd() { prompt.EchoTo(nullptr); }
  } echo_end{app.Prompt()};
  const auto say = [&app, terminal](const std::string& text) {
    app.AppendLog(text);
    if (terminal != nullptr) *terminal << text << std::endl;
  };
  std::string text;
  if (!script_file.empty()) {
    if (common::IsDirectory(script_file)) {
      say("Unable to read the script " + script_file);
      app.FlushLog();
      return kScriptUnreadable;
    }
    std::ifstream in(script_file, std::ios::binary);
    if (!in) {
      say("Processing command line from file: " + script_file);
      say("Unable to read the script " + script_file);
      app.FlushLog();
      return kScriptUnreadable;
    }
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  if (text.empty()) {
    RunFixedSelfTest(app, script_file);
    app.FlushLog();
    return kScriptPassed;
  }

  say("Processing command line from file: " + script_file);
  std::vector<ScriptCommand> commands;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string error;
    if (auto c = ParseScriptLine(line, number, error)) {
      commands.push_back(std::move(*c));
    } else if (!error.empty()) {
      say("Line " + std::to_string(number) + " is " + error + ": " + Trimmed(line));
      app.FlushLog();
      return kScriptUnreadable;
    }
  }

  ScriptExit exit = kScriptPassed;
  bool refused = false;
  for (const ScriptCommand& c : commands) {
    say("Command " + std::to_string(c.line) + ": " + c.text);
    app.Prompt().ClearShown();  // a failure names this command's message, not an earlier one
    // A dialog left open closes as Cancel before the project changes under it.
    // A modeless window stays over a study's run: its waits and checks leave it open.
    const bool beside_study = c.name == "study" && !c.args.empty() && app.ScriptDialog() &&
                              app.ScriptDialog()->form->IsModeless() &&
                              (c.args[0] == "wait" || c.args[0] == "expect" || c.args[0] == "stop");
    if (!IsFormLine(c.name) && c.name != "log" && !beside_study) CancelScriptedDialog(app);
    const std::size_t logged = app.Context().Log().size();
    app.scriptLineFailure.clear();
    Result r = FindCommand(c.name)->run(app, c);
    // A step the line drove that could not do what was asked fails the line, whatever it says.
    if (r.ok && !app.scriptLineFailure.empty()) r = Failed(app.scriptLineFailure);
    // What the model check found, as its window lists it, also for whoever watches the terminal.
    if (terminal != nullptr) EchoFindings(app.Context().Log(), logged, *terminal);
    say(std::string(r.refused ? "Result: refused" : r.ok ? "Result: passed" : "Result: failed") +
                  (r.detail.empty() ? std::string() : " - " + r.detail));
    refused = refused || r.refused;
    app.FlushLog();
    if (after_each) after_each();
    if (!r.ok) {
      exit = kScriptCommandFailed;
      break;
    }
    app.Context().RunIdle();  // as the windows' loop does between two commands
    if (InterruptRequested()) {
      say("Interrupted after command " + std::to_string(c.line));
      exit = kScriptCommandFailed;
      break;
    }
  }
  CancelScriptedDialog(app);
  if (app.HasSession()) app.Session().Checks().RunPending();
  // A value refused where it was typed: the rest ran, the status says it.
  if (exit == kScriptPassed && refused) exit = kScriptValueRefused;
  // An answer no question took: the script did not run as its writer meant.
  if (exit == kScriptPassed && app.Prompt().QueuedCount() > 0) {
    say("Result: failed - " + std::to_string(app.Prompt().QueuedCount()) + " answers left unused");
    exit = kScriptCommandFailed;
  }
  if (app.HasSession() && app.Session().IsSolverRunning()) {
    const long pid = app.Session().SolverPid();
    app.Session().Abort();
    say("Solver aborted at the end of the script, pid " + std::to_string(pid));
  }
  app.FlushLog();
  return exit;
}

}  // namespace modeller
