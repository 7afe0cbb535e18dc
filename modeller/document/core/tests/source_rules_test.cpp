// Rules of the production code that no compiler checks, read from the source tree: hints are
// spelled by name only; edits make their undo steps and modified marks through the commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "modeller/document/app/update_hints.hpp"
#include "modeller/model/context/model_document.hpp"
#include "modeller/document/core/tests/test_paths.hpp"

namespace modeller {
namespace {

// The model's layer names the few hints it sends itself; they must be the document's bits.
static_assert(hints::kUnitsChanged == doc_hints::kUnits);
static_assert(hints::kEnableDisable == doc_hints::kTree);
static_assert(hints::kObjectChanged == doc_hints::kObjectProps);
static_assert(hints::kCurrentObjectChanged == doc_hints::kCurrentData);
static_assert(hints::kNodeDestroyed == doc_hints::kNodeDestroyed);

// "file:line: text" of every line of `text` that spells a hint as a number: a hex literal on a
// line that speaks of hints or sends them.
bool HasHexLiteral(const std::string& line) {
  for (std::size_t at = line.find('0'); at != std::string::npos; at = line.find('0', at + 1)) {
    const bool starts_word = at == 0 || !(std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '_');
    if (starts_word && at + 2 < line.size() && (line[at + 1] == 'x' || line[at + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(line[at + 2])))
      return true;
  }
  return false;
}

bool SpeaksOfHints(const std::string& line) {
  for (const char* word : {"hint", "Hint", "NotifyUpdate", "Broadcast"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

// "file:line: text" of every line of `text` that spells a hint as a number: a hex literal on a
// line that speaks of hints or sends them.
std::vector<std::string> HintLiterals(const std::string& file, const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    if (HasHexLiteral(line) && SpeaksOfHints(line)) found.push_back(file + ":" + std::to_string(n) + ": " + line);
  return found;
}

bool IsProductionSource(const std::filesystem::path& relative) {
  for (const auto& part : relative)
    if (part == "tests" || part == "testing" || part == "bench") return false;
  const std::string ext = relative.extension().string();
  return ext == ".cpp" || ext == ".hpp" || ext == ".h";
}

// The findings over a deliverable's production sources, but for the files that name the hints.
std::vector<std::string> HintLiteralsUnder(const std::string& deliverable, const std::vector<std::string>& naming) {
  const std::filesystem::path root(SOURCE_ROOT);
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / deliverable)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    if (!IsProductionSource(relative) || std::find(naming.begin(), naming.end(), relative) != naming.end()) continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    for (std::string& f : HintLiterals(relative, text.str())) found.push_back(std::move(f));
  }
  return found;
}

TEST(SourceRulesTest, AHintSpelledAsANumberIsFound) {
  struct Case {
    const char* line;
    bool found;
  };
  for (const Case& c : {
           Case{"  if ((hint & 0x1FCC0) != 0) Refresh();", true},
           Case{"  doc.NotifyUpdate(nullptr, 0x400, nullptr);", true},
           Case{"constexpr std::uint64_t kRebuildHints = 0x200440;", true},
           Case{"  app_.Broadcast(nullptr, 0X40000000, nullptr);", true},
           Case{"// the views are told (hint 0x2000)", true},
           Case{"  if ((hint & hint_sets::kManagerInfoStale) != 0) info_stale_ = true;", false},
           Case{"  node->SetFlags(0x40000, 0x20000);", false},  // node flags, not a hint
           Case{"  const auto hint = kMask0x1;", false},        // no literal
       }) {
    EXPECT_EQ(HintLiterals("planted.cpp", std::string("int a;\n") + c.line + "\n").size(), c.found ? 1u : 0u)
        << c.line;
  }
  const std::vector<std::string> found = HintLiterals("planted.cpp", "a\n  if ((hint & 0x45542) != 0) x();\n");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "planted.cpp:2:   if ((hint & 0x45542) != 0) x();");
}

TEST(SourceRulesTest, NoHintIsSpelledAsANumberOutsideTheHeadersThatNameThem) {
  const std::vector<std::string> modeller = HintLiteralsUnder(
      "modeller", {"modeller/document/app/update_hints.hpp", "modeller/model/context/model_document.hpp"});
  EXPECT_TRUE(modeller.empty()) << ::testing::PrintToString(modeller);
  const std::vector<std::string> viewer = HintLiteralsUnder("viewer", {"viewer/document/update_hints.hpp"});
  EXPECT_TRUE(viewer.empty()) << ::testing::PrintToString(viewer);
}

// "file:line: text" of every call that opens or closes an undo step or marks a project or a
// library modified by hand.
std::vector<std::string> HandMadeSteps(const std::string& file, const std::string& text) {
  static const char* const kCalls[] = {"BeginPlaceStep(", "EndPlaceStep(",   "MarkPlaceModified(", "SetModifiedFlag(",
                                       "SetLibraryModified(", "BeginHistoryStep(", "EndHistoryStep("};
  std::vector<std::string> found;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n)
    for (const char* call : kCalls)
      if (const std::size_t at = line.find(call);
          at != std::string::npos && (at == 0 || !(std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '_'))) {
        found.push_back(file + ":" + std::to_string(n) + ": " + line);
        break;
      }
  return found;
}

TEST(SourceRulesTest, AStepOrAModifiedMarkMadeByHandIsFound) {
  struct Case {
    const char* line;
    bool found;
  };
  for (const Case& c : {
           Case{"  doc.BeginPlaceStep(false, node);", true},
           Case{"  d->EndHistoryStep(true);", true},
           Case{"  doc.SetModifiedFlag(true);", true},
           Case{"    doc.SetLibraryModified(true);", true},
           Case{"  commit.Stage(Change::kMoved, node).Push();", false},
           Case{"  bool IsModified() const { return modified_; }", false},
           Case{"  library->ResetModifiedFlag(x);", false},
       })
    EXPECT_EQ(HandMadeSteps("planted.cpp", c.line).size(), c.found ? 1u : 0u) << c.line;
}

// Outside the document's core (the commit, the history and the document's own operations that a
// dialog keeps open), every edit goes through a commit. Two places keep their own, for a reason.
TEST(SourceRulesTest, EditsMakeTheirStepsThroughTheCommit) {
  const std::vector<std::string> allowed = {
      // A drag between the objects library and the project changes both histories at once, from
      // the drag's start to its drop.
      "modeller/commands/tree_moves.cpp",
      // A finished solver run's data mark the project; they are no undo step.
      "modeller/solver-run/control/doc_run.cpp",
  };
  const std::filesystem::path root(SOURCE_ROOT);
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "modeller")) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    if (!IsProductionSource(relative) || relative.starts_with("modeller/document/core/") ||
        std::find(allowed.begin(), allowed.end(), relative) != allowed.end())
      continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    for (std::string& f : HandMadeSteps(relative, text.str())) found.push_back(std::move(f));
  }
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace modeller
