// The data-centre library: the built-in catalogue and its read-only folders, a ".dcl" file with
// one unit of each kind written and reopened, the close question, and damaged files refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "common/text/user_prompt.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "solver/numkit/testing/numkit_testing/temp_folder.hpp"

namespace fs = std::filesystem;

// File-local names in a namespace of their own: the folder's test programs are built as one.
namespace modeller::dc_library_test {
namespace {

struct Manager {
  common::ScriptedPrompt prompt;
  CDCManager manager{[this]() -> common::IUserPrompt& { return prompt; }};
};

CDCLibItem* Find(const CDCLibDir& folder, const std::string& name) {
  for (std::int32_t i = 0; i < folder.GetItemCount(); ++i)
    if (folder.GetItem(i)->GetName() == name) return folder.GetItem(i);
  for (std::int32_t i = 0; i < folder.GetFolderCount(); ++i)
    if (CDCLibItem* found = Find(*folder.GetFolder(i), name)) return found;
  return nullptr;
}

void AllNames(const CDCLibDir& folder, std::vector<std::string>& out) {
  out.push_back(folder.GetName());
  for (std::int32_t i = 0; i < folder.GetFolderCount(); ++i) AllNames(*folder.GetFolder(i), out);
  for (std::int32_t i = 0; i < folder.GetItemCount(); ++i) out.push_back(folder.GetItem(i)->GetName());
}

TEST(DCCatalogue, FoldersOfWhatTheUnitsAreUnderTheFourKinds) {
  Manager m;
  CDCLib& lib = *m.manager.BuiltIn();
  EXPECT_EQ(lib.GetTitle(), "Standard Library");
  ASSERT_EQ(lib.GetFolderCount(), 4);
  const std::vector<std::vector<std::string>> folders = {
      {"CRAC", "Downflow units"},
      {"Cooling Device", "In-row coolers", "Overhead coolers"},
      {"Rack", "Racks", "Racks with exhaust duct"},
      {"Tile", "Panels A", "Panels B", "Panels C", "Grates", "Perforated panels"}};
  const std::vector<std::vector<int>> counts = {{4}, {13, 6}, {3, 2}, {6, 2, 2, 3, 8}};
  for (std::int32_t k = 0; k < 4; ++k) {
    const CDCLibDir& kind = *lib.GetFolder(k);
    EXPECT_EQ(kind.GetName(), folders[k][0]);
    EXPECT_EQ(kind.GetItemCount(), 0);
    ASSERT_EQ(kind.GetFolderCount(), static_cast<std::int32_t>(counts[k].size())) << k;
    for (std::int32_t f = 0; f < kind.GetFolderCount(); ++f) {
      EXPECT_EQ(kind.GetFolder(f)->GetName(), folders[k][static_cast<std::size_t>(f) + 1]);
      EXPECT_EQ(kind.GetFolder(f)->GetItemCount(), counts[k][static_cast<std::size_t>(f)]);
      EXPECT_TRUE(kind.GetFolder(f)->readOnly);
    }
  }
  EXPECT_EQ(lib.CountItemsOfKind(dc_kinds::kTile), 21);
  EXPECT_EQ(lib.CountItemsOfKind(dc_kinds::kCoolingDevice), 19);
  // No maker's or model's name ships.
  std::vector<std::string> names;
  AllNames(lib, names);
  for (std::string name : names) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* maker : {"apc", "liebert", "stulz", "tate", "cpi", "denco", "asm ", "gim", "dataaire", "hp ",
                              "ibm", "dell", "sun ", "infinity", "canatal", "compu", "netshelter", "xd"})
      EXPECT_EQ(name.find(maker), std::string::npos) << name;
  }
}

TEST(DCCatalogue, RowsKeepTheirFigures) {
  Manager m;
  const CDCLib& lib = *m.manager.BuiltIn();
  auto* crac = dynamic_cast<CCRAC*>(Find(lib, "CRAC 30582 m3/h, 4 openings")->GetUnit());
  ASSERT_NE(crac, nullptr);
  const CCRACLayout& c = *crac->Layout();
  ASSERT_EQ(c.inlets.size(), 4u);
  ASSERT_EQ(c.outlets.size(), 4u);
  const double u[4] = {0.544, 1.157, 1.996, 2.61};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(c.inlets[i].side, dc_sides::kTop);
    EXPECT_EQ(c.outlets[i].side, dc_sides::kBottom);
    EXPECT_NEAR(c.inlets[i].offsetU, u[i], 1e-12);
    EXPECT_NEAR(c.inlets[i].offsetV, 0.059, 1e-12);
    EXPECT_NEAR(c.outlets[i].width, 0.33, 1e-12);
    EXPECT_NEAR(c.outlets[i].height, 0.246, 1e-12);
  }
  EXPECT_NEAR(c.flowRate, 30582.0 / 3600, 1e-12);
  EXPECT_NEAR(c.alpha, 0.05, 1e-15);
  EXPECT_TRUE(c.useOperatingPoint);

  auto* chimney = dynamic_cast<CRack*>(Find(lib, "Chimney rack 610x1219, 5 kW")->GetUnit());
  ASSERT_NE(chimney, nullptr);
  const CRackLayout& r = *chimney->Layout();
  EXPECT_NEAR(r.DuctA, 0.546, 1e-12);
  EXPECT_NEAR(r.DuctB, 0.546, 1e-12);
  EXPECT_NEAR(r.DuctC, 0.038, 1e-12);
  EXPECT_NEAR(r.DuctD, 0.026, 1e-12);
  EXPECT_TRUE(r.HasExhaustDuct);
  ASSERT_EQ(r.Servers.size(), 1u);
  EXPECT_EQ(r.Servers[0], (RackServer{kRackWhole, 1, 1.981, 1339.67 / 3600, 11.1111, 5000}));
  EXPECT_EQ(dynamic_cast<CRack*>(Find(lib, "Chimney rack 599x1295, no load")->GetUnit())->Layout()->Servers[0].FlowGiven, 0);

  auto* tile = dynamic_cast<CTile*>(Find(lib, "Perforated panel 25 % open without damper")->GetUnit());
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Layout()->tileType, tile_types::kCustom);
  EXPECT_EQ(tile->Layout()->tileFlow.GetIndependentValue(), 0.32);
  EXPECT_NEAR(tile->Layout()->pressureDrop, 92.85, 1e-12);
  auto* overhead = dynamic_cast<CCoolDevice*>(Find(lib, "Overhead cooler 610 mm, type 15")->GetUnit());
  ASSERT_NE(overhead, nullptr);
  EXPECT_EQ(overhead->Layout()->deviceType, 15);
}

TEST(DCCatalogue, ItsFoldersTakeNoWritableFolderAndNoItem) {
  Manager m;
  CDCLib& lib = *m.manager.BuiltIn();
  EXPECT_EQ(lib.AddFolder("Mine", -1, false), nullptr);
  EXPECT_EQ(lib.GetFolder(2)->AddFolder("Mine", -1, false), nullptr);
  EXPECT_EQ(lib.GetFolder(2)->GetFolder(0)->AddItem(new CRack), nullptr);
  EXPECT_NE(lib.GetFolder(2)->AddFolder("Read-only", 1, true), nullptr);
  bool removed = true;
  CDCLibDir* racks = lib.GetFolder(2)->GetFolder(0);
  EXPECT_EQ(racks->RemoveChild(racks->GetItem(0), removed), nullptr);
  EXPECT_FALSE(removed);
  EXPECT_FALSE(CDCNameChecker(*lib.GetFolder(2)).IsUnique("Racks"));
  EXPECT_TRUE(CDCNameChecker(*lib.GetFolder(2)).IsUnique("racks"));
  EXPECT_FALSE(CDCNameChecker(*lib.GetFolder(2)).IsValidName("a/b"));
}

// A node dropped into a writable folder goes where it was dropped, folders kept before items.
TEST(DCLibraryFolder, ADroppedNodeGoesToItsDropPlaceWithinItsKind) {
  const auto rack = [](const char* name) {
    auto* unit = new CRack;
    unit->SetName(name);
    return unit;
  };
  const auto item = [&rack](const char* name) { return std::make_unique<CDCLibItem>(rack(name)); };
  struct Case {
    bool folder;
    const char* target;  // "" the folder itself
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {true, "", {"N", "F1", "F2", "I1", "I2"}},  {true, "F1", {"F1", "N", "F2", "I1", "I2"}},
      {true, "I2", {"F1", "F2", "N", "I1", "I2"}}, {false, "", {"F1", "F2", "N", "I1", "I2"}},
      {false, "F1", {"F1", "F2", "N", "I1", "I2"}}, {false, "I1", {"F1", "F2", "I1", "N", "I2"}},
      {false, "I2", {"F1", "F2", "I1", "I2", "N"}},
  };
  for (const Case& k : cases) {
    CDCLib lib;
    lib.SetName("user");
    lib.AddFolder("F1", -1, false);
    lib.AddFolder("F2", -1, false);
    lib.AddItem(rack("I1"));
    lib.AddItem(rack("I2"));
    const std::string target = k.target;
    const CDCLibNode* at = &lib;
    for (std::int32_t i = 0; i < lib.GetFolderCount(); ++i)
      if (lib.GetFolder(i)->GetName() == target) at = lib.GetFolder(i);
    for (std::int32_t i = 0; i < lib.GetItemCount(); ++i)
      if (lib.GetItem(i)->GetName() == target) at = lib.GetItem(i);
    std::unique_ptr<CDCLibNode> node;
    if (k.folder) node = std::make_unique<CDCLibDir>("N");
    else node = item("N");
    ASSERT_TRUE(lib.InsertNodeAt(node, at)) << k.target;
    std::vector<std::string> names;
    AllNames(lib, names);
    names.erase(names.begin());
    EXPECT_EQ(names, k.order) << (k.folder ? "folder on " : "item on ") << target;
  }
  // A target elsewhere places nothing; the node stays with the caller.
  CDCLib lib, other;
  std::unique_ptr<CDCLibNode> node = item("N");
  EXPECT_FALSE(lib.InsertNodeAt(node, &other));
  EXPECT_TRUE(node);
  EXPECT_EQ(lib.GetItemCount(), 0);
}

struct DCLibraryFiles : ::testing::Test {
  numkit::testing::TempFolder folder{"dc-library"};
  std::string path = (folder.path() / "units.dcl").string();

  // A saved library with one unit of each kind.
  void SaveOneOfEach(Manager& m) {
    auto* lib = dynamic_cast<CDCLib*>(m.manager.NewLibrary("User Library 1"));
    ASSERT_NE(lib, nullptr);
    CDCLibDir* sub = lib->AddFolder("Room 1", -1, false);
    ASSERT_NE(sub, nullptr);
    auto* crac = new CCRAC;
    crac->SetName("Unit A");
    crac->Layout()->turningVane = true;
    sub->AddItem(crac);
    auto* device = new CCoolDevice;
    device->SetNameAndType("Unit B", 13);
    lib->AddItem(device);
    auto* rack = new CRack;
    rack->SetName("Unit C");
    rack->Layout()->Servers.push_back({kRackServer, 1, 0.5, 0.2, 8, 1200});
    lib->AddItem(rack);
    auto* tile = new CTile;
    tile->SetName("Unit D");
    tile->Layout()->placement = 1;
    lib->AddItem(tile);
    m.prompt.ThenFile(path);
    ASSERT_TRUE(m.manager.SaveLibraryAs("User Library 1"));
  }
};

TEST_F(DCLibraryFiles, OneUnitOfEachKindReopensWithItsSettings) {
  Manager made;
  SaveOneOfEach(made);
  const CDCLib& saved = *made.manager.GetDCLibrary(1);
  Manager m;
  m.manager.LoadLibraries({path});
  ASSERT_EQ(m.manager.GetCount(), 2) << m.prompt.last();
  const CDCLib& lib = *m.manager.GetDCLibrary(1);
  EXPECT_EQ(lib.GetFolderCount(), 1);
  EXPECT_EQ(lib.GetFolder(0)->GetName(), "Room 1");
  EXPECT_EQ(lib.CountItemsOfKind(dc_kinds::kCrac), 1);
  for (const char* name : {"Unit A", "Unit B", "Unit C", "Unit D"}) {
    const CDCLibItem* was = Find(saved, name);
    const CDCLibItem* now = Find(lib, name);
    ASSERT_NE(now, nullptr) << name;
    EXPECT_EQ(now->GetObjectKind(), was->GetObjectKind()) << name;
    EXPECT_EQ(now->GetUnit()->runtimeClass().name, was->GetUnit()->runtimeClass().name);
    EXPECT_TRUE(now->GetUnit()->IsEqual(*was->GetUnit())) << name;
  }
  EXPECT_TRUE(dynamic_cast<CCRAC*>(Find(lib, "Unit A")->GetUnit())->Layout()->turningVane);
  EXPECT_EQ(dynamic_cast<CCoolDevice*>(Find(lib, "Unit B")->GetUnit())->Layout()->deviceType, 13);
  EXPECT_TRUE(dynamic_cast<CRack*>(Find(lib, "Unit C")->GetUnit())->Layout()->IsSameAs(
      *dynamic_cast<CRack*>(Find(saved, "Unit C")->GetUnit())->Layout()));
  EXPECT_EQ(dynamic_cast<CTile*>(Find(lib, "Unit D")->GetUnit())->Layout()->placement, 1);
  // A second open of the same file is refused with its message.
  m.prompt.ThenFile(path).ThenFile(std::nullopt);
  EXPECT_EQ(m.manager.OpenLibrary(), nullptr);
  EXPECT_EQ(m.prompt.shown().back(), "The data-centre library " + path + " is already open.");
}

// A library whose rack holds a negative heat load is refused at start-up, told with the rack and
// the value; the libraries before it open as before.
TEST_F(DCLibraryFiles, AUnitWithAValueOutOfRangeIsToldByNameAtStartUp) {
  {
    Manager made;
    auto* lib = dynamic_cast<CDCLib*>(made.manager.NewLibrary("User Library 1"));
    ASSERT_NE(lib, nullptr);
    auto* rack = new CRack;
    rack->SetName("Rack 12");
    rack->Layout()->Servers.push_back({kRackServer, 1, 0.5, 0.2, 8, -1200});
    lib->AddItem(rack);
    made.prompt.ThenFile(path);
    ASSERT_TRUE(made.manager.SaveLibraryAs("User Library 1"));
  }
  Manager m;
  m.manager.LoadLibraries({path});
  EXPECT_EQ(m.manager.GetCount(), 1);
  EXPECT_EQ(m.prompt.last(), "The data-centre library " + path +
                                 " could not be opened.\nObject \"Rack 12\": Equipment heat load -1200 is outside 0 .. 1e+09");
}

TEST_F(DCLibraryFiles, TheCloseQuestionSavesSkipsOrStays) {
  Manager m;
  SaveOneOfEach(m);
  CDCLib& lib = *m.manager.GetDCLibrary(1);
  std::vector<std::string> paths;
  lib.modified = true;
  m.prompt.Then(common::PromptAnswer::Cancel);
  EXPECT_EQ(m.manager.SaveModified(paths), 0);
  EXPECT_EQ(m.prompt.last(), "The data-centre library " + path + " is not saved. Save it?");
  lib.AddItem(new CTile);
  // No: the changes go and so does the library from the list to reopen.
  m.prompt.Then(common::PromptAnswer::No);
  EXPECT_EQ(m.manager.SaveModified(paths), 1);
  EXPECT_TRUE(paths.empty());
  m.prompt.Then(common::PromptAnswer::Yes);
  EXPECT_EQ(m.manager.SaveModified(paths), 1);
  EXPECT_EQ(paths, std::vector<std::string>{path});
  EXPECT_FALSE(lib.modified);
  Manager again;
  again.manager.LoadLibraries(paths);
  ASSERT_EQ(again.manager.GetCount(), 2);
  EXPECT_EQ(again.manager.GetDCLibrary(1)->CountItemsOfKind(dc_kinds::kTile), 2);
}

TEST_F(DCLibraryFiles, CutAndFlippedFilesAreToldAndLeaveNoLibrary) {
  Manager made;
  SaveOneOfEach(made);
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string damaged = (folder.path() / "damaged.dcl").string();
  auto try_open = [&](const std::vector<char>& content, const std::string& what) {
    std::ofstream(damaged, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    Manager m;
    m.manager.LoadLibraries({damaged});
    if (m.manager.GetCount() == 1) {
      // A flip that makes a value out of its range is told with the object and the value.
      const std::string told = "The data-centre library " + damaged + " could not be opened.";
      const std::string shown = m.prompt.last();
      EXPECT_TRUE(shown == told || shown.rfind(told + "\nObject \"", 0) == 0) << what << ": " << shown;
      return false;
    }
    return true;
  };
  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
    EXPECT_FALSE(try_open(std::vector<char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)), "cut"))
        << cut;
  int refused = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 11) {
    auto flipped = bytes;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
    refused += try_open(flipped, "flip at " + std::to_string(at)) ? 0 : 1;
  }
  EXPECT_GT(refused, 0);
}

// The Open button tells a refused file as the start-up does: the file, then what its reader said
// (it once opened nothing without a word).
TEST_F(DCLibraryFiles, AFileTheOpenButtonCannotReadIsToldWithTheReadersWords) {
  Manager made;
  SaveOneOfEach(made);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string cut = (folder.path() / "cut.dcl").string();
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  Manager m;
  m.prompt.ThenFile(cut);
  EXPECT_EQ(m.manager.OpenLibrary(), nullptr);
  EXPECT_EQ(m.manager.GetCount(), 1);  // the built-in one only
  const std::string told = "The data-centre library " + cut + " could not be opened.\n";
  ASSERT_FALSE(m.prompt.shown().empty());
  EXPECT_EQ(m.prompt.shown().back().rfind(told, 0), 0u) << m.prompt.shown().back();
  EXPECT_GT(m.prompt.shown().back().size(), told.size());
}

}  // namespace
}  // namespace modeller::dc_library_test
