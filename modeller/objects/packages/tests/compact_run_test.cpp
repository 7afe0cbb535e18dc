// The compact model's run of the package-resistance program: the input file it writes, the
// arguments each type passes, results read only from this run, every failure told once and left
// uncomputed; and, with the built program, the resistor block of each package kind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/testing/temp_folder.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/tests/package_testing.hpp"
#include "modeller/objects/packages/to_layout.hpp"
#include "platform/process/child_process.hpp"
#include "modeller/objects/packages/tests/test_paths.hpp"

namespace modeller {
namespace {

namespace fs = std::filesystem;
using package_testing::ResistorOf;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A folder of its own with a blank in its name, removed afterwards.
struct Folder {
  std::string Text() const { return path.string() + "/"; }
  common::testing::TempFolder folder{"pkg run "};
  fs::path path{folder.path()};
};

// A stand-in for the program: writes its arguments, one a line, and the result 2.5 and 7.25.
std::string RecordingProgram(const Folder& folder, const std::string& result = "2.5\n7.25\n", int status = 0) {
  const fs::path program = folder.path / "fake tessar";
  Write(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + folder.path.string() +
                     "/argv.txt\"\nfor a in \"$@\"; do case \"$a\" in -out:*) printf '" + result +
                     "' > \"${a#-out:}\";; esac; done\necho 'last words'\nexit " + std::to_string(status) + "\n");
  fs::permissions(program, fs::perms::owner_all);
  return program.string();
}

TEST(CompactInput, LinesAreTheCountThenTwelveLinesASolid) {
  Folder folder;
  CCompactModel model;
  const double at[3] = {0, 0, 0.00112}, extent[3] = {0.027, 0.027, 0.0018};
  model.AddSolid(at, extent, 0.7, 0, 0.0);
  ASSERT_TRUE(model.WriteInputFile(folder.Text() + "input.sb"));
  EXPECT_EQ(Read(folder.path / "input.sb"), "1\nSOLID\n0\n0\n0\n0.00112\n0.027\n0.027\n0.0018\n0.7\n0.7\n0.7\n0\n");
  EXPECT_TRUE(model.Solids().empty());
  const struct {
    double value;
    const char* text;
  } numbers[] = {{0.000038, "3.8e-05"}, {1e10, "1e+10"}, {148.21, "148.21"}, {0.001234567, "0.00123457"}, {1.0, "1"}};
  for (const auto& n : numbers) EXPECT_EQ(FormatG(n.value), n.text);
  // A second write without new solids holds the count alone.
  ASSERT_TRUE(model.WriteInputFile(folder.Text() + "input.sb"));
  EXPECT_EQ(Read(folder.path / "input.sb"), "0\n");
}

struct ArgvCase {
  std::int32_t type;
  bool sink, free;
  std::vector<std::string> extra;
};

TEST(CompactRun, EachTypePassesItsArgumentsAsSeparateItems) {
  const ArgvCase cases[] = {
      {0, false, false, {"-qtop:15", "-sr"}}, {1, true, true, {"-qtop:50"}}, {2, true, false, {}}};
  for (const ArgvCase& c : cases) {
    Folder folder;
    TessarRunContext run{RecordingProgram(folder), folder.Text(), nullptr};
    CCompactModel model;
    ASSERT_TRUE(model.Solve(c.type, c.sink, c.free, run, "U1")) << c.type;
    std::vector<std::string> expected{"-inp:" + folder.Text() + "input.sb", "-out:" + folder.Text() + "resistance.dat"};
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    std::string lines;
    for (const std::string& e : expected) lines += e + "\n";
    EXPECT_EQ(Read(folder.path / "argv.txt"), lines) << c.type;
    EXPECT_TRUE(model.computed);
    EXPECT_EQ(model.Rjb, 2.5);
    EXPECT_EQ(model.Rjc, 7.25);
  }
  EXPECT_EQ(TopPowerShare(true, false), 80);
  EXPECT_EQ(TopPowerShare(false, true), 10);
}

struct FailureCase {
  const char* what;
  std::string (*program)(const Folder&);
  const char* reason;
};

TEST(CompactRun, AFailedRunKeepsTheOldResistancesAndIsToldOnce) {
  const FailureCase cases[] = {
      {"missing", [](const Folder& f) { return f.Text() + "none"; }, "could not be started"},
      {"not executable",
       [](const Folder& f) {
         Write(f.path / "plain", "#!/bin/sh\n");
         return (f.path / "plain").string();
       },
       "could not be started"},
      {"status", [](const Folder& f) { return RecordingProgram(f, "2.5\n7.25\n", 13); }, "status 13: last words"},
      {"no result", [](const Folder& f) { return RecordingProgram(f, ""); }, "does not hold two positive"},
      {"negative", [](const Folder& f) { return RecordingProgram(f, "-1\n3\n"); }, "does not hold two positive"},
      {"not a number", [](const Folder& f) { return RecordingProgram(f, "nan\n3\n"); }, "does not hold two positive"},
      {"none", [](const Folder&) { return std::string(); }, "is missing"},
  };
  for (const FailureCase& c : cases) {
    Folder folder;
    // Another package's result lies there from before: never read for this one.
    Write(folder.path / "resistance.dat", "4\n5\n");
    std::vector<std::string> told;
    TessarRunContext run{c.program(folder), folder.Text(), [&](const std::string& m) { told.push_back(m); }};
    CCompactModel model;
    model.SetCustomResistances(3.0, 6.0);
    const double at[3] = {0, 0, 0}, extent[3] = {0.01, 0.01, 0.001};
    model.AddSolid(at, extent, 1.0, 0, 1.0);
    EXPECT_FALSE(model.Solve(1, false, false, run, "U7")) << c.what;
    EXPECT_FALSE(model.computed) << c.what;
    EXPECT_EQ(model.Rjb, 3.0) << c.what;
    EXPECT_EQ(model.Rjc, 6.0) << c.what;
    ASSERT_EQ(told.size(), 1u) << c.what;
    EXPECT_NE(told[0].find("\"U7\""), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(c.reason), std::string::npos) << c.what << ": " << told[0];
  }
  // A folder that cannot be written: nothing is started.
  Folder folder;
  std::vector<std::string> told;
  TessarRunContext run{RecordingProgram(folder), folder.Text() + "gone/",
                       [&](const std::string& m) { told.push_back(m); }};
  CCompactModel model;
  EXPECT_FALSE(model.Solve(0, false, false, run, "U8"));
  EXPECT_FALSE(fs::exists(folder.path / "argv.txt"));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("cannot be written"), std::string::npos);
}

// A document whose program folder holds the built program, or `folder` instead.
struct Session {
  explicit Session(const std::string& folder = fs::path(TESSAR).parent_path().string() + "/") {
    app.programFolder = folder;
    app.SetPrompt(&prompt);
    doc.InitNewDocument();
  }
  CChipObj* Add(CChipObjLayout* layout, std::int32_t type, void (*change)(CChipObjLayout&) = nullptr) {
    Ref<CChipObj> chip(new CChipObj(layout));
    chip->SetName("U1");
    doc.GetRoot()->GetInterior()->AddChild(chip.get());
    layout->SetDefaults(&doc);
    layout->modelMode = CChipObjLayout::kCompact;
    layout->compactType = type;
    if (change != nullptr) change(*layout);
    chip->Rebuild();
    return chip.get();
  }
  common::ScriptedPrompt prompt;
  CAppContext app;
  CKelviaDoc doc{app};
};

struct Pair {
  double rjb = 0, rjc = 0;
};

// The program run by hand on the kept input with the same arguments.
Pair ByHand(const std::string& input, const std::vector<std::string>& extra) {
  Folder folder;
  const fs::path kept = folder.path / "input.sb";
  fs::copy_file(input, kept);
  platform::LaunchOptions launch;
  launch.program = TESSAR;
  launch.arguments = {"-inp:" + kept.string(), "-out:" + (folder.path / "r.dat").string()};
  launch.arguments.insert(launch.arguments.end(), extra.begin(), extra.end());
  launch.workingFolder = folder.path.string();
  launch.stdinPath = "/dev/null";
  launch.outputPath = (folder.path / "console").string();
  platform::ChildProcess child;
  std::string error;
  Pair p;
  if (!child.Launch(launch, error) || !child.Reap()->Success()) return p;
  std::istringstream(Read(folder.path / "r.dat")) >> p.rjb >> p.rjc;
  return p;
}

// Under the sanitizers the program runs some ten times slower: one kind stands for the others.
#if defined(SUITE_SANITIZE_ADDRESS)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct KindRun {
  const char* kind;
  CChipObjLayout* (*make)();
  std::int32_t type;
  std::vector<std::string> extra;
  std::size_t solids;
};

TEST(CompactRunWithTessar, EachKindBecomesTheResistorBlockTheProgramGives) {
  const KindRun runs[] = {
      {"BGA", [] { return static_cast<CChipObjLayout*>(new CChipObjLayout_Bga); }, 2, {}, 6 + 256},
      {"DIP", [] { return static_cast<CChipObjLayout*>(new CChipObjLayout_Dip); }, 0, {"-qtop:15", "-sr"}, 6 + 32},
      {"QFP", [] { return static_cast<CChipObjLayout*>(new CChipObjLayout_Qfp); }, 1, {"-qtop:15"}, 6 + 132},
      {"TO", [] { return static_cast<CChipObjLayout*>(new CChipObjLayout_TO2); }, 2, {}, 6 + 6},
  };
  for (const KindRun& r : runs) {
    if (kSanitized && std::string(r.kind) != "TO") continue;
    Session s;
    CChipObj* chip = s.Add(r.make(), r.type);
    const CChipObjLayout* layout = chip->Layout();
    EXPECT_TRUE(s.prompt.shown().empty()) << r.kind << ": " << s.prompt.last();
    ASSERT_TRUE(layout->compactModel.computed) << r.kind;
    ASSERT_EQ(chip->GetChildCount(), 1);
    const CProps_RES* block = ResistorOf(chip->GetChildAt(0));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->rJunctionBoard, layout->compactModel.Rjb);
    EXPECT_EQ(block->rJunctionCase, layout->compactModel.Rjc);
    const std::string input = s.app.TempFolder() + "input.sb";
    std::size_t count = 0;
    std::istringstream(Read(input)) >> count;
    EXPECT_EQ(count, r.solids) << r.kind;
    const Pair hand = ByHand(input, r.extra);
    EXPECT_GT(hand.rjb, 0) << r.kind;
    EXPECT_NEAR(block->rJunctionBoard, hand.rjb, 1e-6 * hand.rjb) << r.kind;
    EXPECT_NEAR(block->rJunctionCase, hand.rjc, 1e-6 * hand.rjc) << r.kind;
  }
}

TEST(CompactRunWithTessar, FailuresThroughTheDocumentAreShownAndLeaveTheBlock) {
  {
    // No air under a DIP: the program stops with its error 13, shown with the package's name.
    Session s;
    CChipObj* chip =
        s.Add(new CChipObjLayout_Dip, 1, [](CChipObjLayout& l) { static_cast<CChipObjLayout_Dip&>(l).airGap = 0; });
    EXPECT_FALSE(chip->Layout()->compactModel.computed);
    ASSERT_EQ(s.prompt.shown().size(), 1u);
    EXPECT_NE(s.prompt.last().find("status 13"), std::string::npos) << s.prompt.last();
    EXPECT_NE(s.prompt.last().find("\"U1\""), std::string::npos);
    EXPECT_EQ(chip->GetChildCount(), 1);
  }
  {
    // No program beside the modeller; in a quiet run the message goes to the log.
    Folder empty;
    Session s(empty.Text());
    s.app.quietMessages = true;
    CChipObj* chip = s.Add(new CChipObjLayout_TO2, 0);
    EXPECT_FALSE(chip->Layout()->compactModel.computed);
    EXPECT_TRUE(s.prompt.shown().empty());
    EXPECT_NE(s.app.Log().find("was not computed"), std::string::npos);
    EXPECT_EQ(ResistorOf(chip->GetChildAt(0))->rJunctionBoard, 1.0);
  }
}

}  // namespace
}  // namespace modeller
