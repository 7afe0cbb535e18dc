#include <gtest/gtest.h>

#include <map>

#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/submodel.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::Store;

std::map<const CNodeObj*, CModelProps*> g_submodel_sets;
CModelProps* SubmodelSetOf(CNodeObj* node) {
  auto it = g_submodel_sets.find(node);
  return it == g_submodel_sets.end() ? nullptr : it->second;
}

TEST(Submodel, NamesAreNumberedBeforeTheExtension) {
  Ref<CGroupObj> root(new CGroupObj);
  Ref<CGroupObj> inner(new CGroupObj);
  root->AddChild(inner.get());
  testing::FakeDocument doc;
  doc.root = root.get();
  doc.project_title = "Cabinet";
  SetPropsOfNode(&SubmodelSetOf);
  std::vector<Ref<CProps_SMO>> sets;
  const std::string expected[] = {"Cabinet-submodel.hcb", "Cabinet-submodel-1.hcb", "Cabinet-submodel-2.hcb"};
  for (const std::string& name : expected) {
    Ref<CProps_SMO> set(new CProps_SMO);
    set->InitForDocument(doc);
    EXPECT_EQ(set->fileName, name);
    auto* node = new CNodeObj;
    inner->AddChild(node);  // found through groups
    g_submodel_sets[node] = set.get();
    sets.push_back(set);
  }
  CSubmodelFileNameChecker checker(root.get());
  EXPECT_FALSE(checker.IsUnique("Cabinet-submodel.hcb"));
  EXPECT_TRUE(checker.IsUnique("cabinet-submodel.hcb"));
  // Without a document or title: just "submodel" and the extension.
  doc.project_title.clear();
  CProps_SMO untitled;
  untitled.SetDefaults();
  EXPECT_EQ(untitled.fileName, "submodel.hcb");
  // Any two submodels compare equal.
  EXPECT_TRUE(sets[0]->IsEqual(*sets[1]));
  SetPropsOfNode(nullptr);
  g_submodel_sets.clear();
}

TEST(Submodel, StoredNamesStayInsideTheRunFolder) {
  const std::pair<std::string, std::string> cases[] = {
      {"out.hcb", "out.hcb"},
      {"sub/out.hcb", "sub/out.hcb"},
      {"/etc/passwd", "passwd"},
      {"\\\\server\\share\\x.hcb", "x.hcb"},
      {"C:\\runs\\x.hcb", "x.hcb"},
      {"D:x.hcb", "x.hcb"},
      {"../../x.hcb", "x.hcb"},
      {"a/../../x.hcb", "x.hcb"},
      {"..", "submodel.hcb"},
      {"a/..", "submodel.hcb"},
  };
  CSubmodelFileNameChecker checker(nullptr);
  for (const auto& [stored, loaded] : cases) {
    EXPECT_EQ(checker.IsValidName(stored), stored == loaded) << stored;
    Ref<CProps_SMO> set(new CProps_SMO);
    set->fileName = stored;
    const auto bytes = Store(set.get());
    Ref<CProps_SMO> back = Load<CProps_SMO>(bytes);
    ASSERT_TRUE(back) << stored;
    EXPECT_EQ(back->fileName, loaded) << stored;
    if (stored == loaded) {
      EXPECT_EQ(Store(back.get()), bytes);
    }
  }
}

}  // namespace
}  // namespace modeller
