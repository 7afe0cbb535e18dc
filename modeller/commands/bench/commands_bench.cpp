// Timings of the document's commands on a large model (run by hand on an idle machine, not in
// CI): 20,000 components in 200 groups (one of them holding 5,000), each command through its
// row of the table on a model made anew, beside one undo snapshot of that model; 1,000 racks
// and a 10,000-row power file beside reading their text alone. Usage: commands_bench [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/commands/bench/best_of.hpp"
#include "modeller/app/document_dialogs.hpp"
#include "modeller/commands/document_actions.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/power-file/power_file.hpp"
#include "modeller/imports/rack-table/import_racks.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace {

using namespace modeller;
using bench::Best;
using bench::Clock;
using bench::Ms;

constexpr int kGroups = 200, kComponents = 20000, kBigGroup = 5000, kSelected = 5000, kAssembled = 1000;

CCompObj* AddBlock(CGroupObj& parent, const std::string& name, double x) {
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  block->SetName(name);
  const double size[3] = {0.001, 0.001, 0.001};
  block->SetSize(size);
  CTransform at;
  at.Trans = {x, 0.01, 0.01};
  block->SetTransform(at);
  parent.AddChild(block.get());
  return block.get();
}

// The model and the command table over it, made anew for each run.
struct Bench {
  Bench() {
    app.SetPrompt(&prompt);
    state.document = [this] { return doc.get(); };
    state.profile = &profile;
  }
  void Make() {
    doc.reset();
    doc = std::make_unique<CKelviaDoc>(app);
    doc->InitNewDocument();
    CGroupObj& interior = *doc->GetRoot()->GetInterior();
    big = nullptr;
    components.clear();
    placed_x.clear();
    int made = 0;
    for (int g = 0; g < kGroups; ++g) {
      Ref<CGroupObj> group(new CGroupObj);
      group->SetName("G" + std::to_string(g));
      interior.AddChild(group.get());
      const int count = g == 0 ? kBigGroup : (kComponents - kBigGroup) / (kGroups - 1) + (g <= (kComponents - kBigGroup) % (kGroups - 1) ? 1 : 0);
      for (int i = 0; i < count; ++i, ++made) {
        components.push_back(AddBlock(*group, "B" + std::to_string(g) + "-" + std::to_string(i), 1e-5 * (i % 100)));
        placed_x.push_back(1e-5 * (i % 100));
      }
      if (g == 0) big = group.get();
    }
    doc->SetModifiedFlag(false);
    doc->OnIdle();
  }
  // Every fourth component marked for group operations.
  void SelectSpread() {
    for (int i = 0; i < kSelected; ++i) components[static_cast<std::size_t>(i) * 4]->SetFlags(node_flags::kSelected, 0);
    doc->OnIdle();
  }
  void Run(int id) {
    const actions::Action* row = table.Find(id);
    if (row == nullptr || !row->IsEnabled()) {
      std::fprintf(stderr, "command %d is not enabled\n", id);
      std::exit(1);
    }
    row->run();
    doc->OnIdle();
  }
  void Answer(common::PromptAnswer a) { prompt.Then(a); }

  CAppContext app;
  common::ScriptedPrompt prompt;
  CAppProfile profile;
  DocumentCommandState state;
  actions::ActionTable table = MakeDocumentActions(state);
  std::unique_ptr<CKelviaDoc> doc;
  CGroupObj* big = nullptr;
  std::vector<CCompObj*> components;
  std::vector<double> placed_x;
};

std::string RackTable(int racks) {
  std::string text = "Racks\r\nName\tHeight\tWidth\tDepth\tAirflow\tInlet\tCutout\r\n";
  for (int i = 0; i < racks; ++i) text += "R" + std::to_string(i) + "\t84\t24\t42\tfront-rear\t80\t10\r\n";
  text += "End of Racks\r\n";
  for (int i = 0; i < racks; ++i) {
    text += "SetupForRack\tR" + std::to_string(i) + "\r\nType\tHeight\tPower\tRise\tFlow\r\n";
    text += "server\t2\t300\t\t40\r\nopen\t4\t\t\t\r\nwhole rack\t10\t1000\t20\t\r\nEnd of SetupForRack\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  Bench b;
  DocumentDialogHooks hooks;
  hooks.moveBy = [](CKelviaDoc&) { return std::optional<std::array<double, 3>>({1e-4, 0, 0}); };
  hooks.editLook = [](CKelviaDoc&, CCompObj&) { return false; };
  b.state.dialogs = &hooks;

  b.Make();
  const double snapshot = Best(rounds, [] {}, [&] {
    b.doc->BeginHistoryStep(false);
    b.doc->EndHistoryStep(true);
  });
  std::printf("%d components in %d groups (one of %d); best of %d, ms\n", kComponents, kGroups, kBigGroup, rounds);
  std::printf("%-40s %9s %9s %7s  %s\n", "command", "command", "snapshot", "ratio", "after the last run");
  const auto report = [&](const char* what, double ms, const std::string& effect) {
    std::printf("%-40s %9.1f %9.1f %7.2f  %s\n", what, ms, snapshot, ms / snapshot, effect.c_str());
  };
  const auto yes = [&] { b.Answer(common::PromptAnswer::Yes); };
  const auto count = [&](const std::function<bool(CCompObj&)>& which) {
    std::size_t n = 0;
    for (CCompObj* c : b.components)
      if (which(*c)) ++n;
    return std::to_string(n);
  };
  CGroupObj* interior = nullptr;
  const auto children = [&](CGroupObj* g) { return std::to_string(g->GetChildCount()); };

  double ms = Best(rounds, [&] { b.Make(), b.SelectSpread(); }, [&] { b.Run(33013); });
  std::size_t moved = 0;
  for (std::size_t i = 0; i < b.components.size(); ++i) moved += b.components[i]->GetTransform().Trans[0] != b.placed_x[i];
  report("Selected Move of 5,000", ms, std::to_string(moved) + " moved");
  ms = Best(rounds, [&] { b.Make(), b.SelectSpread(), yes(); }, [&] { b.Run(33018); });
  report("Selected Disable of 5,000", ms, count([](CCompObj& c) { return c.HasFlags(node_flags::kDisabled); }) + " disabled");
  ms = Best(rounds, [&] { b.Make(), b.SelectSpread(), yes(); }, [&] { b.Run(33017); });
  report("Selected Delete of 5,000", ms, count([](CCompObj& c) { return c.GetParent() != nullptr; }) + " left in the model");
  ms = Best(rounds, [&] {
    b.Make();
    for (int i = 0; i < kAssembled; ++i) b.big->GetChildAt(i * 5)->SetFlags(node_flags::kSelected, 0);
    b.doc->OnIdle();
  }, [&] { b.Run(32785); });
  report("Assemble of 1,000 siblings", ms, children(b.big) + " children of the group");
  ms = Best(rounds, [&] {
    b.Make();
    b.doc->SetCurrentObject(b.big, true, true, true);
    yes();
  }, [&] { b.Run(32790); });
  interior = b.doc->GetRoot()->GetInterior();
  report("Disassemble of a 5,000-child group", ms, children(interior) + " children of the interior");
  ms = Best(rounds, [&] {
    b.Make();
    // Among the project objects, in components mode, a new object goes into the group of the
    // current one (in the model it goes into the interior).
    Ref<CGroupObj> held(b.big);
    if (CNodeObj* taken = b.big->DetachFromParent()) taken->Release();
    b.doc->GetProjectObjects()->AddChild(b.big);
    b.big->SetFlags(0, node_flags::kCollapsed);  // opened in the tree: its own parts are edited
    b.doc->SetEditMode(1);
    b.doc->SetCurrentObject(b.big->GetChildAt(kBigGroup / 2), true, true, true);
    b.doc->OnIdle();
  }, [&] { b.Run(32842); });
  report("Solid Block beside 5,000 siblings", ms, children(b.big) + " children of the group");
  ms = Best(rounds, [&] { b.Make(), b.SelectSpread(); }, [&] { b.Run(32804); });
  report("Selected Painting of 5,000, cancelled", ms, std::string(b.doc->Undo(true) ? "an undo step kept" : "no undo step"));
  b.state.dialogs = nullptr;

  // Racks and powers: the whole import beside reading the text.
  const std::string racks = RackTable(1000);
  b.app.Services().rackMaker = [](CKelviaDoc&, const RackRecord& record) {
    Ref<CNodeObj> rack(CreateCompObj(kPropsSBL, kGeomBox));
    rack->Release();
    const double size[3] = {record.width, record.height, record.depth};
    rack->AsCompObj()->SetSize(size);
    return rack;
  };
  std::size_t read_racks = 0;
  const double rack_text = Best(rounds, [] {}, [&] { read_racks = ReadRackTable(racks).racks.size(); });
  const double rack_import = Best(rounds, [&] { b.Make(); }, [&] { ImportRacks(*b.doc, racks, b.app.Services().rackMaker); });
  std::printf("\n%-44s %10s %10s %8s\n", "import", "whole", "text alone", "ratio");
  std::printf("%-44s %10.1f %10.1f %8.2f\n", ("Rack Import of " + std::to_string(read_racks) + " racks").c_str(), rack_import,
              rack_text, rack_import / rack_text);

  b.Make();
  for (int i = 0; i < 10000; ++i) b.components[static_cast<std::size_t>(i) * 2]->SetParamDependent(7, CDependentPropImpl(1.0 + i % 7));
  const std::string csv = b.app.TempFolder() + "bench-powers.csv";
  std::vector<PowerEntry> powered = CollectPowerEntries(*b.doc, false);
  std::erase_if(powered, [](const PowerEntry& e) { return e.power.GetIndependentValue() == 0; });
  if (!WritePowerCsv(csv, powered, DefaultListSeparator())) return 1;
  std::size_t read_rows = 0;
  const double csv_text = Best(rounds, [] {}, [&] {
    std::vector<PowerImportRow> rows;
    ReadPowerCsv(csv, DefaultListSeparator(), rows);
    read_rows = rows.size();
  });
  const double csv_import = Best(rounds, [&] {
    b.Make();
    for (int i = 0; i < 10000; ++i) b.components[static_cast<std::size_t>(i) * 2]->SetParamDependent(7, CDependentPropImpl(0.0));
  }, [&] { ImportPowerFile(*b.doc, csv, [](std::vector<PowerImportRow>&) { return true; }); });
  std::size_t applied = 0;
  for (int i = 0; i < 10000; ++i) {
    CDependentPropImpl p;
    b.components[static_cast<std::size_t>(i) * 2]->GetParamDependent(7, p);
    if (p.GetIndependentValue() == 1.0 + i % 7) ++applied;
  }
  std::printf("%-44s %10.1f %10.1f %8.2f  %zu applied\n", ("Power Import of " + std::to_string(read_rows) + " CSV rows").c_str(),
              csv_import, csv_text, csv_import / csv_text, applied);
  std::remove(csv.c_str());
  return 0;
}
