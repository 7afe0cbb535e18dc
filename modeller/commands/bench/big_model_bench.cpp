// Timings of the scripted road on a large board (run by hand on an optimised build, not in CI):
// a solid block on the default board cloned into a row and the row into an array (40 x 25,
// 100 x 100 or 250 x 200 blocks), then the project opened, saved, gridded, exported and one
// block placed, each line through the scripted run's own commands, the best of several rounds.
// The exported run folder stays for solver_big_model_bench (the solver's side of the table).
// Then the structural edits a user undoes: a block deleted, cloned once, copied and pasted, and
// two blocks grouped, each undone and redone (and undone again for the next).
//   big_model_bench BLOCKS(1000|10000|50000) [rounds (3)] [folder] [passes (3)]
// BIG_MODEL_ROWS=undo: the undo rows alone, on the folder's model.hcb when it is there.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/program_paths.hpp"
#include "modeller/app/script_run.hpp"
#include "modeller/app/script_forms.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/bench/best_of.hpp"
#include "modeller/commands/clipboard_actions.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/commands/script_commands.hpp"

namespace fs = std::filesystem;
using namespace modeller;

namespace {

struct Array {
  int blocks, along_x, along_z;
};
constexpr Array kArrays[] = {{1000, 40, 25}, {10000, 100, 100}, {50000, 250, 200}};

double PeakMb() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_maxrss) / 1024.0;
}

// The milliseconds each line of the script took, in the script's order (a line's share of the
// idle work between two lines goes to the next one, as in the window's loop).
std::vector<double> TimedScript(const std::string& text, bool& passed) {
  std::ofstream("bench.txt") << text;
  CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"));
  ScriptCommandTable commands(app);
  std::vector<double> ms;
  bench::Clock::time_point last = bench::Clock::now();
  const ScriptExit exit = RunScriptedTest(app, "bench.txt", [&] {
    ms.push_back(bench::Ms(last));
    last = bench::Clock::now();
  });
  passed = exit == kScriptPassed;
  return ms;
}

// A 1 mm block on the board, a row of copies along x assembled into a group, the group's copies
// along z assembled again: every block 1.5 mm from the next. Iterations kept to `passes` for the
// solver's side.
std::string BuildScript(const Array& a, int passes) {
  std::string s = "new\ncommand 32842\nsize Interior/Comp-2 1 1 1\nplace Interior/Comp-2 10 1.6 10\n";
  s += "command 32875\nfield 10562 " + std::to_string(passes) + "\npress 1\n";
  s += "current Interior/Comp-2\ncommand 32786\nfield 10060 " + std::to_string(a.along_x - 1) +
       "\nfield 10063 1.5\nfield 10065 0\nfield 10067 0\ncheck 10752 1\npress 1\n";
  s += "current Interior/Obj-1\ncommand 32786\nfield 10060 " + std::to_string(a.along_z - 1) +
       "\nfield 10063 0\nfield 10065 0\nfield 10067 1.5\ncheck 10752 1\npress 1\n";
  s += "save model.hcb\n";
  return s;
}

struct Row {
  const char* what;  // null: a line not shown
  std::string line;
};

// The best of `rounds` runs of the rows' script, a line's time in its row; false when a run failed.
bool BestOfRows(const std::vector<Row>& rows, int rounds, const fs::path& folder, std::vector<double>& best) {
  std::string script;
  for (const Row& r : rows) script += r.line + "\n";
  best.assign(rows.size(), 1e300);
  for (int r = 0; r < rounds; ++r) {
    fs::remove_all("run");
    fs::create_directories("run");
    bool passed = false;
    const std::vector<double> ms = TimedScript(script, passed);
    if (!passed || ms.size() != rows.size()) {
      std::fprintf(stderr, "the timed script failed (see %s/Kelvia.log)\n", folder.c_str());
      return false;
    }
    for (std::size_t i = 0; i < ms.size(); ++i) best[i] = std::min(best[i], ms[i]);
  }
  return true;
}

void PrintRows(const char* title, const std::vector<Row>& rows, const std::vector<double>& best, int rounds) {
  std::printf("%-22s %10s   (best of %d, peak %.0f MB)\n", title, "seconds", rounds, PeakMb());
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].what != nullptr) std::printf("%-22s %10.3f\n", rows[i].what, best[i] / 1e3);
}

// One structural edit of the undo rows, made on the open project through the command a user
// gives; false when it did not happen.
struct UndoEdit {
  const char* undo;
  const char* redo;
  std::function<bool(CAppObj&, CKelviaDoc&, ObjectClipboard&)> make;
};

const std::vector<UndoEdit>& UndoEdits() {
  static const std::vector<UndoEdit> edits = {
      {"undo delete", "redo delete",
       [](CAppObj&, CKelviaDoc& doc, ObjectClipboard& clipboard) { return DeleteCurrentObject(doc, clipboard, false); }},
      {"undo clone", "redo clone",
       [](CAppObj& app, CKelviaDoc&, ObjectClipboard&) {
         if (!app.runCommand || app.runCommand(cmd::kClone) != ScriptCommandOutcome::kRan) return false;
         const std::vector<std::pair<const char*, std::vector<std::string>>> lines = {
             {"field", {"10060", "1"}}, {"field", {"10063", "1.5"}}, {"field", {"10065", "0"}},
             {"field", {"10067", "0"}}, {"check", {"10752", "0"}},  {"press", {"1"}}};
         for (const auto& [name, args] : lines)
           if (!RunFormLine(app, name, args).ok) return false;
         return true;
       }},
      {"undo paste", "redo paste",
       [](CAppObj&, CKelviaDoc& doc, ObjectClipboard& clipboard) {
         return CopyCurrentObject(doc, clipboard) && PasteObject(doc, clipboard);
       }},
      {"undo group of two", "redo group of two",
       [](CAppObj&, CKelviaDoc& doc, ObjectClipboard&) {
         CNodeObj* block = doc.GetCurrentObject();
         CGroupObj* row = block->GetParent();
         std::vector<CNodeObj*> pair = {block, row->GetChildAt(row->IndexOfChild(block) + 1)};
         for (CNodeObj* n : pair) n->SetFlags(node_flags::kSelected, 0);
         return doc.AssembleObjects(pair, true, nullptr, false) != nullptr;
       }},
  };
  return edits;
}

// The best of `rounds` openings of the project, each edit made on a block of the first row, then
// undone, redone and undone again (the model as it opened for the next edit): the undo's and the
// redo's milliseconds; empty when an edit failed.
std::vector<double> BestUndoRows(int rounds, std::vector<const char*>& roads) {
  const std::vector<UndoEdit>& edits = UndoEdits();
  std::vector<double> best(2 * edits.size(), 1e300);
  roads.assign(best.size(), "");
  for (int r = 0; r < rounds; ++r) {
    std::ofstream("bench.txt") << "open model.hcb\n";
    CAppObj app(ProgramPaths::Find("/nonexistent/boardwise"));
    ScriptCommandTable commands(app);
    std::vector<std::uint8_t> held;
    ObjectClipboard clipboard;
    clipboard.put = [&held](const std::vector<std::uint8_t>& block) { return held = block, true; };
    clipboard.take = [&held]() -> std::optional<std::vector<std::uint8_t>> { return held; };
    clipboard.holds = [&held] { return !held.empty(); };
    bool ok = true;
    const auto after_open = [&] {
      CKelviaDoc* doc = app.Session().OpenDocument();
      if (doc == nullptr) return void(ok = false);
      for (std::size_t e = 0; e < edits.size() && ok; ++e) {
        ok = doc->SetCurrentObjectByName("Interior/Obj-1/Obj-1/Comp-2") && edits[e].make(app, *doc, clipboard);
        for (int k = 0; k < 3 && ok; ++k) {
          const bench::Clock::time_point start = bench::Clock::now();
          ok = k == 1 ? doc->Redo(false) : doc->Undo(false);
          if (k == 2) continue;
          best[2 * e + k] = std::min(best[2 * e + k], bench::Ms(start));
          const UndoRestoreCounts& c = doc->LastRestoreCounts();
          roads[2 * e + k] = c.fields ? "in place" : c.whole ? "whole trees" : "records compared";
        }
      }
    };
    if (RunScriptedTest(app, "bench.txt", after_open) != kScriptPassed || !ok) return {};
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int blocks = argc > 1 ? std::atoi(argv[1]) : 0;
  const Array* array = nullptr;
  for (const Array& a : kArrays)
    if (a.blocks == blocks) array = &a;
  if (array == nullptr) {
    std::fprintf(stderr, "usage: %s BLOCKS(1000|10000|50000) [rounds (3)] [folder] [passes (3)]\n", argv[0]);
    return 2;
  }
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const fs::path folder =
      argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path() / ("big-model-bench-" + std::to_string(blocks));
  const int passes = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
  fs::create_directories(folder);
  fs::current_path(folder);

  const char* only = std::getenv("BIG_MODEL_ROWS");
  const bool only_undo = only != nullptr && std::string(only) == "undo";
  if (!only_undo || !fs::exists("model.hcb")) {
    bool passed = false;
    const auto t0 = bench::Clock::now();
    const std::vector<double> built = TimedScript(BuildScript(*array, passes), passed);
    if (!passed) {
      std::fprintf(stderr, "the model was not built (see %s/Kelvia.log)\n", folder.c_str());
      return 1;
    }
    std::printf("%d blocks (%d x %d) built in %.2f s (clone rows %.2f s, %.2f s), peak %.0f MB\n", array->blocks,
                array->along_x, array->along_z, bench::Ms(t0) / 1e3, built[built.size() - 8] / 1e3,
                built[built.size() - 2] / 1e3, PeakMb());
  }

  // The road a user's script takes through the big project (the outer group took the first
  // free name, Obj-1, as the row's group inside it).
  const std::vector<Row> rows = {{"open", "open model.hcb"},
                                 {"save", "save copy.hcb"},
                                 {"grid", "grid"},
                                 {"export", "export run/case"},
                                 {"place (1st)", "place Interior/Obj-1/Obj-1/Comp-2 20 1.6 20"},
                                 {"place (2nd)", "place Interior/Obj-1/Obj-1/Comp-2 10 1.6 10"}};
  std::vector<double> best;
  if (!only_undo) {
    if (!BestOfRows(rows, rounds, folder, best)) return 1;
    PrintRows("scripted", rows, best, rounds);
  }
  std::vector<const char*> roads;
  const std::vector<double> undo_ms = BestUndoRows(rounds, roads);
  if (undo_ms.empty()) {
    std::fprintf(stderr, "an edit of the undo rows failed (see %s/Kelvia.log)\n", folder.c_str());
    return 1;
  }
  std::printf("%-22s %10s   (best of %d, peak %.0f MB; the road of the last round)\n", "undo and redo", "seconds",
              rounds, PeakMb());
  for (std::size_t e = 0; e < UndoEdits().size(); ++e) {
    std::printf("%-22s %10.3f   %s\n", UndoEdits()[e].undo, undo_ms[2 * e] / 1e3, roads[2 * e]);
    std::printf("%-22s %10.3f   %s\n", UndoEdits()[e].redo, undo_ms[2 * e + 1] / 1e3, roads[2 * e + 1]);
  }
  std::printf("run folder: %s/run (case.bat)\n", folder.c_str());
  return 0;
}
