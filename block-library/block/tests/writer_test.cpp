// The writer members as the modeller calls them, and the bytes of "jex.dat" they produce.
#include <gtest/gtest.h>

#include <algorithm>

#include "block-library/testing/golden_block.hpp"
#include "platform/com/narrow_text.hpp"
#include "block_support.hpp"

namespace {

using namespace blockbase::testing;
using common::Ref;

template <class T>
Ref<T> Adopt(T* created) {
  Ref<T> ref(created);
  created->Release();  // the creator's own reference, now held by the Ref
  return ref;
}

Ref<CJexNodeComponent> NewComponent() {
  CJexNodeComponent* c = nullptr;
  EXPECT_EQ(CJexNodeComponent::CreateNew(&c), S_OK);
  return Adopt(c);
}

Ref<CJexNodeGroup> NewGroup() {
  CJexNodeGroup* g = nullptr;
  EXPECT_EQ(CJexNodeGroup::CreateNew(&g), S_OK);
  return Adopt(g);
}

Ref<CJexData> NewBlock() {
  CJexData* d = nullptr;
  EXPECT_EQ(CJexData::CreateNew(&d), S_OK);
  return Adopt(d);
}

// In the modeller's calling order: components, then the group, then the block.
Ref<CJexData> BuildGolden() {
  Ref<CJexData> block = NewBlock();
  block->SetProjectInfo(kGoldenVersion, kGoldenFlags, kGoldenTitle, &kGoldenDate);
  Ref<common::CVisualPropsSolid> paint(new common::CVisualPropsSolid(kGoldenColour));
  Ref<CJexNodeGroup> group = NewGroup();
  for (const GoldenComponent& g : kGoldenComponents) {
    Ref<CJexNodeComponent> c = NewComponent();
    c->SetLinkId(g.link_id);
    c->SetNodeInfo(g.node.name, g.node.label, g.node.type_code, g.node.state, g.node.flag);
    c->SetMaxTemperature(g.max_temperature);
    if (g.power_kind != 0) c->SetPower(g.power_kind, g.power);
    if (g.painted) c->SetVisualProps(paint.get());
    c->SetRotation(g.rotation);
    group->AppendNode(c.get());
  }
  group->SetNodeInfo(kGoldenGroup.name, kGoldenGroup.label, kGoldenGroup.type_code, kGoldenGroup.state,
                     kGoldenGroup.flag);
  group->SetMaxTemperature(kGoldenGroupMax);
  block->SetRootObject(group.get());
  return block;
}

template <class T>
std::uint32_t CountOf(T* object) {
  object->AddRef();
  return object->Release();
}

TEST(BlockWriter, GoldenBlockBytes) {
  const Bytes golden = ReadFixture("golden.hex");
  ASSERT_EQ(ToHex(Bytes(golden.begin(), golden.begin() + 18)), "FF FF 01 00 08 00 43 4A 65 78 44 61 74 61 42 00\n00 07");
  {
    Ref<CJexData> block = BuildGolden();
    EXPECT_EQ(ToHex(Write(*block)), ToHex(golden));
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  }
  EXPECT_EQ(DllCanUnloadNow(), S_OK) << "releasing the block released the whole tree";
}

TEST(BlockWriter, CreateNewRefusesANullOutPointer) {
  EXPECT_EQ(CJexData::CreateNew(nullptr), E_POINTER);
  EXPECT_EQ(CJexNodeGroup::CreateNew(nullptr), E_POINTER);
  EXPECT_EQ(CJexNodeComponent::CreateNew(nullptr), E_POINTER);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST(BlockWriter, EmptyBlockStoresTheNullRoot) {
  Ref<CJexData> block = NewBlock();
  const SYSTEMTIME midnight{1970, 1, 4, 1, 0, 0, 0, 0};
  block->SetProjectInfo(1, 2, nullptr, &midnight);
  EXPECT_EQ(ToHex(Write(*block)), ToHex(ParseHexFixture(R"(
      FF FF 01 00 08 00 "CJexData" 01 00 00 00 00
      00 80 3E D5 DE B1 9D 01     # 1970-01-01, file time 0x019DB1DED53E8000
      00 00                       # no root
      02 00 00 00)")));
  block->SetProjectInfo(1, 2, "x", nullptr);
  const Bytes no_date = Write(*block);
  EXPECT_EQ(ToHex(Bytes(no_date.begin() + 20, no_date.begin() + 28)), "00 00 00 00 00 00 00 00")
      << "a missing date is the zero date, stored as file time 0";
}

TEST(BlockWriter, RootAndVisualPropertiesAreCountedReferences) {
  Ref<CJexData> block = NewBlock();
  Ref<CJexNodeGroup> root = NewGroup();
  block->SetRootObject(root.get());
  EXPECT_EQ(CountOf(root.get()), 2u);
  block->SetRootObject(root.get());
  EXPECT_EQ(CountOf(root.get()), 2u) << "setting the same root again keeps one reference";
  block->SetRootObject(nullptr);
  EXPECT_EQ(CountOf(root.get()), 1u);

  Ref<common::CVisualProps> paint(new common::CVisualProps(0x123456));
  Ref<CJexNodeComponent> c = NewComponent();
  c->SetVisualProps(paint.get());
  EXPECT_EQ(paint->refCount(), 2);
  c->SetVisualProps(nullptr);
  EXPECT_EQ(paint->refCount(), 1);
  block->SetRootObject(c.get());
  const Bytes bytes = Write(*block);
  // After the link id and power kind: the null object tag, then the identity rotation.
  const Bytes tail = ParseHexFixture(R"(
      00 00 00 00 00 00 00 00 00 00
      00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00)");
  const std::ptrdiff_t after = 6 * 8 + 8 + 4;  // two more rows, the maximum, the block's flags
  ASSERT_GT(bytes.size(), tail.size() + after);
  EXPECT_EQ(ToHex(Bytes(bytes.end() - after - static_cast<std::ptrdiff_t>(tail.size()), bytes.end() - after)),
            ToHex(tail));
}

TEST(BlockWriter, NullChildIsIgnoredAndASharedNodeIsWrittenOnce) {
  Ref<CJexData> block = NewBlock();
  Ref<CJexNodeGroup> top = NewGroup();
  Ref<CJexNodeGroup> left = NewGroup();
  Ref<CJexNodeGroup> right = NewGroup();
  Ref<CJexNodeComponent> shared = NewComponent();
  shared->SetNodeInfo("S", "", 1, 1, false);
  left->AppendNode(nullptr);
  left->AppendNode(shared.get());
  right->AppendNode(shared.get());
  top->AppendNode(left.get());
  top->AppendNode(right.get());
  block->SetRootObject(top.get());
  EXPECT_EQ(CountOf(shared.get()), 3u);

  std::int32_t count = -1;
  EXPECT_EQ(left->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1) << "the null node was not appended";

  const Bytes bytes = Write(*block);
  // Numbers: block class 1, block 2, group class 3, top 4, node class 5, left 6, component class
  // 7, shared 8, right 9. The right group refers back to the shared component: 08 00.
  const Bytes right_part = ParseHexFixture("03 80 05 80 00 00 00 00 00 01 00 00 00 00 00 00 00 00 01 00 00 00 08 00");
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), right_part.begin(), right_part.end()), bytes.end())
      << ToHex(bytes);
}

TEST(BlockWriter, InterfacesOfWrittenNodesShareOneIdentity) {
  Ref<CJexNodeComponent> c = NewComponent();
  c->SetNodeInfo("U", "", 1, 1, false);
  void* as_unknown = nullptr;
  void* via_rotation = nullptr;
  ASSERT_EQ(c->QueryInterface(IID_IUnknown, &as_unknown), S_OK);
  JexReader::IJexRotation* rotation = nullptr;
  ASSERT_EQ(c->QueryInterface(JexReader::IID_IJexRotation, reinterpret_cast<void**>(&rotation)), S_OK);
  ASSERT_EQ(rotation->QueryInterface(IID_IUnknown, &via_rotation), S_OK);
  EXPECT_EQ(as_unknown, via_rotation);
  EXPECT_EQ(CountOf(rotation), 4u) << "one count for the Ref and the three answers";
  static_cast<IUnknown*>(as_unknown)->Release();
  static_cast<IUnknown*>(via_rotation)->Release();
  rotation->Release();
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(c->QueryInterface(JexReader::IID_IJexPower, &none), E_NOINTERFACE) << "power kind 0";
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(c->QueryInterface(JexReader::IID_IJexRotation, nullptr), E_POINTER);
}

TEST(BlockWriter, TextsOutsideTheEightBitSetReadBackUnchanged) {
  const char* name = "R\xC3\xA9sistance \xCE\xA9";  // "Résistance Ω": Ω has no 8-bit form
  Ref<CJexData> block = NewBlock();
  Ref<CJexNodeComponent> c = NewComponent();
  c->SetNodeInfo(name, "caf\xC3\xA9", 1, 1, false);
  block->SetProjectInfo(1, 0, "\xC2\xB5W", &kGoldenDate);
  block->SetRootObject(c.get());
  const Bytes bytes = Write(*block);

  com::ComPtr<JexReader::IJexLoader> loader;
  ASSERT_EQ(DllGetInterface(&JexReader::IID_IJexLoader, loader.PutVoid()), S_OK);
  com::ComPtr<IReadStream> stream;
  ASSERT_EQ(com::CreateMemoryStream({reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()}, stream.Put()),
            S_OK);
  com::ComPtr<JexReader::IJexData> data;
  ASSERT_EQ(loader->Load(stream.Get(), data.Put()), S_OK);
  com::Bstr text;
  EXPECT_EQ(data->GetTitle(text.Put()), S_OK);
  EXPECT_EQ(com::Utf8FromBstr(text.Get()), "\xC2\xB5W");
  com::ComPtr<JexReader::IJexNode> root;
  ASSERT_EQ(data->GetRoot(root.Put()), S_OK);
  EXPECT_EQ(root->GetName(text.Put()), S_OK);
  EXPECT_EQ(com::Utf8FromBstr(text.Get()), name);
  EXPECT_EQ(text.View().size(), 12u) << "twelve UTF-16 characters";
}

}  // namespace
