// Rules of the production code that no compiler checks, read from the source tree: hints and
// command numbers are spelled by name only; edits make their undo steps and modified marks
// through the commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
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

// The text with its comments and string and character literals blanked (line breaks kept), so
// that a number in a message, a table of texts or a remark is not taken for code.
std::string CodeOnly(const std::string& text) {
  std::string out = text;
  const char* t = text.data();
  const std::size_t n = text.size();
  const auto blank = [&out, n](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < n; ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  const auto at = [t, n](std::size_t i, char a, char b) { return i + 1 < n && t[i] == a && t[i + 1] == b; };
  std::size_t i = 0;
  while (i < n) {
    std::size_t stop = i + 1;
    if (at(i, '/', '/')) {
      const std::size_t end = text.find('\n', i);
      stop = end == std::string::npos ? n : end;
    } else if (at(i, '/', '*')) {
      const std::size_t end = text.find("*/", i + 2);
      stop = end == std::string::npos ? n : end + 2;
    } else if (at(i, 'R', '"') && (i == 0 || !std::isalnum(static_cast<unsigned char>(t[i - 1])))) {
      const std::size_t open = text.find('(', i + 2);
      const std::string close = open == std::string::npos ? "" : ")" + text.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = open == std::string::npos ? std::string::npos : text.find(close, open);
      stop = end == std::string::npos ? n : end + close.size();
    } else if (t[i] == '"' || (t[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(t[i - 1]))))) {
      std::size_t k = i + 1;
      while (k < n && t[k] != t[i] && t[k] != '\n') k += t[k] == '\\' ? 2 : 1;
      stop = k + 1;
    } else {
      i = stop;
      continue;
    }
    blank(i, stop);
    i = stop;
  }
  return out;
}

// Our command numbers (32768-33999) and the framework's (57600-57699).
bool IsCommandNumber(long value) { return (value >= 32768 && value <= 33999) || (value >= 57600 && value <= 57699); }

// "file:line: text" of every line whose code writes a command number as a decimal literal.
std::vector<std::string> CommandLiterals(const std::string& file, const std::string& text) {
  const std::string code = CodeOnly(text);
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; };
  std::vector<std::string> found;
  int line = 1;
  int last_found = 0;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\n') {
      ++line;
      line_start = i + 1;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(code[i])) || (i > 0 && word(code[i - 1]))) continue;
    std::size_t end = i;
    while (end < code.size() && std::isdigit(static_cast<unsigned char>(code[end]))) ++end;
    std::size_t suffix = end;
    while (suffix < code.size() && std::strchr("uUlL", code[suffix]) != nullptr && code[suffix] != '\0') ++suffix;
    const bool integer = code[i] != '0' && end - i <= 6 && (suffix == code.size() || !word(code[suffix]));
    if (integer && line != last_found && IsCommandNumber(std::stol(code.substr(i, end - i)))) {
      const std::size_t stop = text.find('\n', line_start);
      found.push_back(file + ":" + std::to_string(line) + ": " +
                      text.substr(line_start, stop == std::string::npos ? std::string::npos : stop - line_start));
      last_found = line;
    }
    i = suffix - 1;
  }
  return found;
}

TEST(SourceRulesTest, ACommandNumberWrittenInCodeIsFound) {
  struct Case {
    const char* line;
    bool found;
  };
  for (const Case& c : {
           Case{"      {32842, \"Main menu/Build/PCB/Solid Block (ID_INSERT_SBL)\"},", true},
           Case{"  if (command == 32949 || command == 32950) {", true},
           Case{"constexpr int kProperties = 32798;", true},
           Case{"  S(57600, StandardPicture::kNew),", true},
           Case{"  return 33990u;", true},
           Case{"      {cmd::kInsertSolidBlock, \"Main menu/Build/PCB/Solid Block\"},", false},
           Case{"  // Commands 32949 (plate fins) and 32950 (pin fins).", false},
           Case{"    \"11012 10111 11100 33011 11130 0111\",  // 1 PVR", false},
           Case{"  const char* tip = \"id 32842\"; /* 32843 */", false},
           Case{"  constexpr int kLargest = 1 << 15, kMask = 0x8000, kBig = 132842;", false},
           Case{"  const double scale = 32842.5, other = 1.32842;", false},
           Case{"  const int kId32842 = cmd::kId32842;", false},
           Case{"  f(32767, 34000, 57599, 57700);", false},
       }) {
    EXPECT_EQ(CommandLiterals("planted.cpp", std::string("int a;\n") + c.line + "\n").size(), c.found ? 1u : 0u)
        << c.line;
  }
  // A raw string's text is not code; the line after it is.
  const std::vector<std::string> found =
      CommandLiterals("planted.cpp", "const char* svg = R\"svg(<g id=\"32842\"/>\n)svg\";\nint b = 32843;\n");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "planted.cpp:3: int b = 32843;");
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> CommandLiteralsUnder(const std::string& deliverable, const std::string& naming) {
  const std::filesystem::path root(SOURCE_ROOT);
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / deliverable)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    if (!IsProductionSource(relative) || relative == naming) continue;
    for (std::string& f : CommandLiterals(relative, FileText(entry.path()))) found.push_back(std::move(f));
  }
  return found;
}

TEST(SourceRulesTest, NoCommandNumberIsWrittenOutsideTheHeaderThatNamesThem) {
  const std::vector<std::string> modeller = CommandLiteralsUnder("modeller", "modeller/command-ids/command_ids.hpp");
  EXPECT_TRUE(modeller.empty()) << ::testing::PrintToString(modeller);
  const std::vector<std::string> viewer = CommandLiteralsUnder("viewer", "viewer/document/command_ids.hpp");
  EXPECT_TRUE(viewer.empty()) << ::testing::PrintToString(viewer);
}

// "number: name, name" of every command number a header gives two names by number (a second
// name is to be written as the first, so that both follow it).
std::vector<std::string> NumbersNamedTwice(const std::string& header) {
  const std::string code = CodeOnly(header);
  std::map<long, std::vector<std::string>> names;
  const std::regex named(R"(\b(k\w+)\s*=\s*(\d+)\b)");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), named); it != std::sregex_iterator(); ++it)
    names[std::stol((*it)[2])].push_back((*it)[1]);
  std::vector<std::string> twice;
  for (const auto& [number, list] : names) {
    if (list.size() < 2 || !IsCommandNumber(number)) continue;
    std::string line = std::to_string(number) + ":";
    for (const std::string& name : list) line += " " + name;
    twice.push_back(line);
  }
  return twice;
}

TEST(SourceRulesTest, EachCommandNumberHasOneNameInItsHeader) {
  EXPECT_EQ(NumbersNamedTwice("inline constexpr int kSolidBlock = 32842;\n"
                              "inline constexpr int kCylinder = 32844, kBlock = 32842;\n"
                              "inline constexpr int kFirst = kSolidBlock;  // kOld = 32844\n"),
            std::vector<std::string>{"32842: kSolidBlock kBlock"});
  const std::filesystem::path root(SOURCE_ROOT);
  for (const char* header : {"modeller/command-ids/command_ids.hpp", "viewer/document/command_ids.hpp"}) {
    const std::string text = FileText(root / header);
    ASSERT_FALSE(text.empty()) << header;
    EXPECT_TRUE(NumbersNamedTwice(text).empty()) << header << ": " << ::testing::PrintToString(NumbersNamedTwice(text));
  }
}

// The main windows' folders keep small files of one job each: none grows past 600 lines.
TEST(SourceRulesTest, NoFileOfTheMainWindowsFoldersIsLongerThan600Lines) {
  const std::filesystem::path root(SOURCE_ROOT);
  std::vector<std::string> long_files;
  for (const char* folder : {"modeller/ui/shell", "viewer/shell"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
      if (!entry.is_regular_file() || !IsProductionSource(relative)) continue;
      const std::string text = FileText(entry.path());
      const auto lines = std::count(text.begin(), text.end(), '\n');
      if (lines > 600) long_files.push_back(relative + ": " + std::to_string(lines) + " lines");
    }
  EXPECT_TRUE(long_files.empty()) << ::testing::PrintToString(long_files);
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

// Outside the document's core (the commit, the history, the document's own operations that a
// dialog keeps open, and the two marks no commit holds, unstaged_marks.hpp), every edit goes
// through a commit.
TEST(SourceRulesTest, EditsMakeTheirStepsThroughTheCommit) {
  const std::filesystem::path root(SOURCE_ROOT);
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "modeller")) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    if (!IsProductionSource(relative) || relative.starts_with("modeller/document/core/")) continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    for (std::string& f : HandMadeSteps(relative, text.str())) found.push_back(std::move(f));
  }
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace modeller
