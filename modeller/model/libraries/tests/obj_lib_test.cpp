#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/testing/temp_folder.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The document's side of the history: three references, kinds by tree, the undo notices.
class FakeLibraryDocument : public IObjLibDocument {
 public:
  explicit FakeLibraryDocument(CObjLib*& lib) : lib_(lib) {}
  void GetWorkingContext(CNodeObj* out[3]) override {
    for (int i = 0; i < 3; ++i) out[i] = refs[i];
  }
  ContainerKind GetObjectKind(const CNodeObj* object) override {
    for (const CNodeObj* n = object; n != nullptr; n = n->GetParent())
      if (lib_ && n == lib_->GetRoot()) return ContainerKind::LibraryObject;
    return ContainerKind::Model;
  }
  void SetWorkingContext(CNodeObj* const in[3], const ContainerKind kinds[3]) override {
    for (int i = 0; i < 3; ++i) {
      refs[i] = in[i];
      restored_kinds[i] = kinds[i];
    }
  }
  void NotifyLibraryUndoStep() override { ++steps; }
  CNodeObj* refs[3] = {nullptr, nullptr, nullptr};
  ContainerKind restored_kinds[3] = {};
  int steps = 0;

 private:
  CObjLib*& lib_;
};

class ObjectsLibrary : public ::testing::Test {
 protected:
  // Adds a named solid block to the root.
  static CCompObj* AddBlock(CObjLib& lib, const std::string& name) {
    Ref<CCompObj> c(CreateCompObj(kPropsSBL, kGeomBox));
    c->Release();
    c->SetName(name);
    lib.GetRoot()->AddChild(c.get());
    return c.get();
  }
  static std::vector<std::string> Names(const CObjLib& lib) {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < lib.GetRoot()->GetChildCount(); ++i) out.push_back(lib.GetRoot()->GetChildAt(i)->GetName());
    return out;
  }
  common::testing::TempFolder temp;
  fs::path dir{temp.path()};
};

TEST_F(ObjectsLibrary, FileFormRootNameAndIdenticalBytes) {
  CObjLib lib(dir.string(), 0);
  lib.New();
  AddBlock(lib, "Block");
  const fs::path file = dir / "objects.hdp";
  ASSERT_TRUE(lib.Save(file.string()));
  EXPECT_EQ(lib.GetRoot()->GetName(), CObjLib::RootName(file.string()));
  const auto bytes = ReadFileBytes(file);
  ASSERT_GT(bytes.size(), 40u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 20), "Kelvia Library File ");
  EXPECT_TRUE(std::all_of(bytes.end() - 8, bytes.end(), [](std::uint8_t b) { return b == 0; }));
  const std::string stored = "Library Objects - []";
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end()), bytes.end());

  CObjLib back(dir.string(), 0);
  ASSERT_TRUE(back.Load(file.string()));
  EXPECT_EQ(back.modified, 0);
  EXPECT_EQ(back.GetRoot()->GetName(), CObjLib::RootName(file.string()));
  EXPECT_EQ(Names(back), std::vector<std::string>{"Block"});
  const fs::path again = dir / "again.hdp";
  ASSERT_TRUE(back.Save(again.string()));
  EXPECT_EQ(ReadFileBytes(again), bytes);

  // Every cut fails with no content.
  const fs::path cut = dir / "cut.hdp";
  for (std::size_t n = 0; n < bytes.size(); n += (n < 64 || n + 16 > bytes.size()) ? 1 : 7) {
    {
      std::ofstream out(cut, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(n));
    }
    CObjLib probe(dir.string(), 0);
    EXPECT_FALSE(probe.Load(cut.string())) << n;
    EXPECT_FALSE(probe.HasContent());
  }
}

TEST_F(ObjectsLibrary, FilesBeforeSevenGetNewIdsAndAreModified) {
  LibraryProgramInfo old;
  old.version = common::VersionWord(6, 5, 12);
  CObjLib lib(dir.string(), 0);
  lib.writtenBy = old;
  lib.New();
  const GUID id = AddBlock(lib, "Block")->GetId();
  const fs::path file = dir / "old.hdp";
  ASSERT_TRUE(lib.Save(file.string()));
  CObjLib back(dir.string(), 0);
  ASSERT_TRUE(back.Load(file.string()));
  EXPECT_EQ(back.version, old.version);
  EXPECT_EQ(back.modified, 1);
  EXPECT_NE(back.GetRoot()->GetChildAt(0)->GetId(), id);
  // A current file keeps its ids.
  ASSERT_TRUE(back.Save(file.string()));
  CObjLib current(dir.string(), 0);
  ASSERT_TRUE(current.Load(file.string()));
  EXPECT_EQ(current.modified, 0);
  EXPECT_EQ(current.GetRoot()->GetChildAt(0)->GetId(), back.GetRoot()->GetChildAt(0)->GetId());
}

TEST_F(ObjectsLibrary, UndoRestoresStatesAndTheWorkingContext) {
  CObjLib* lib_ptr = nullptr;
  FakeLibraryDocument doc(lib_ptr);
  CObjLib lib(dir.string(), 2, &doc);
  lib_ptr = &lib;
  lib.New();
  auto change = [&](const std::string& name) {
    lib.BeginChange();
    CCompObj* c = AddBlock(lib, name);
    doc.refs[1] = c;
    lib.modified = 1;
    lib.EndChange(true);
  };
  change("A");
  change("B");
  // The state before "C" has B current.
  change("C");
  EXPECT_EQ(lib.LastSnapshotSize() > 0, true);
  ASSERT_TRUE(lib.Undo(true));
  ASSERT_TRUE(lib.Undo(false));
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"A", "B"}));
  ASSERT_NE(doc.refs[1], nullptr);
  EXPECT_EQ(doc.refs[1]->GetName(), "B");
  EXPECT_EQ(doc.refs[1]->GetParent(), lib.GetRoot());  // found in the new tree
  EXPECT_EQ(doc.restored_kinds[1], ContainerKind::LibraryObject);
  EXPECT_EQ(doc.steps, 1);
  ASSERT_TRUE(lib.Redo(false));
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_FALSE(lib.Redo(true));
  // Nested pairs record once, and only a committed outer pair.
  const std::int32_t before = lib.History().SnapshotCount();
  lib.BeginChange();
  lib.BeginChange();
  AddBlock(lib, "D");
  lib.EndChange(true);
  lib.EndChange(false);
  EXPECT_EQ(lib.History().SnapshotCount(), before);
  lib.BeginChange();
  lib.BeginChange();
  lib.EndChange(true);
  lib.EndChange(true);
  EXPECT_GT(lib.History().SnapshotCount(), 0);
  EXPECT_FALSE(lib.Redo(true));
}

TEST_F(ObjectsLibrary, DepthZeroRecordsNothing) {
  CObjLib lib(dir.string(), 0);
  lib.New();
  lib.BeginChange();
  AddBlock(lib, "A");
  lib.EndChange(true);
  EXPECT_FALSE(lib.Undo(true));
  EXPECT_FALSE(lib.Undo(false));
  EXPECT_EQ(Names(lib), std::vector<std::string>{"A"});
}

TEST_F(ObjectsLibrary, ADepthChangedDuringAChangeStillClosesIt) {
  CObjLib lib(dir.string(), 10);
  lib.New();
  lib.BeginChange();
  lib.SetUndoDepth(0);  // the preference changed while a change was open
  lib.EndChange(true);
  lib.SetUndoDepth(10);
  lib.BeginChange();
  AddBlock(lib, "A");
  lib.EndChange(true);
  ASSERT_TRUE(lib.Undo(false));  // the second change was recorded on its own
  EXPECT_TRUE(Names(lib).empty());
}

}  // namespace
}  // namespace modeller
