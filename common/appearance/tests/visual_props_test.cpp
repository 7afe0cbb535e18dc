#include <gtest/gtest.h>

#include "common/appearance/visual_props.hpp"
#include "common/testing/bytes.hpp"

using namespace common;
using namespace common::testing;

namespace {
Bytes Store(CVisualProps& v) {
  MemorySink sink;
  Archive ar(sink);
  ar.writeObject(&v);
  return sink.take();
}

Ref<CVisualProps> Load(const Bytes& b, CTexturesLibsContainer& textures) {
  MemorySource source(b);
  Archive ar(source);
  ar.setContext(&textures);
  return Ref<CVisualProps>(ReadVisualPropsObject(ar));
}

// The bytes after the class tag.
Bytes Body(const Bytes& stored, std::size_t name_length) {
  return Bytes(stored.begin() + static_cast<std::ptrdiff_t>(6 + name_length), stored.end());
}
}  // namespace

TEST(VisualProps, StoredFormsAndRoundTrips) {
  CTexturesLibsContainer textures;
  Ref<CVisualPropsSolid> solid(new CVisualPropsSolid(0x00FF8040));
  EXPECT_EQ(ToHex(Body(Store(*solid), 17)), "40 80 FF 00 00 00 00 00");
  Ref<CVisualPropsFaced> faced(new CVisualPropsFaced(0x00FF8040));
  EXPECT_EQ(ToHex(Body(Store(*faced), 17)), "40 80 FF 00 00 00 00 00 00 00 00 00") << "a solid plus per-face 0";

  Ref<CTexture> pcb(textures.FindTexture("Standard/Electronic Components/PCB 1"));
  faced->SetTexture(pcb.get(), 1);
  faced->SetFaceColor(2, 1, 0x123456);
  const Bytes stored = Store(*faced);
  auto back = Load(stored, textures);
  ASSERT_NE(back->AsFaced(), nullptr);
  EXPECT_EQ(back->AsFaced()->GetFace(0, 0).texture.get(), pcb.get()) << "the same placeholder is found again";
  EXPECT_EQ(back->AsFaced()->GetFace(2, 1).colour, 0x123456u);
  EXPECT_EQ(ToHex(Store(*back)), ToHex(stored));

  CTexturesLibsContainer other;  // a reader with nothing open still keeps every path
  auto elsewhere = Load(stored, other);
  EXPECT_TRUE(elsewhere->AsFaced()->GetFace(1, 0).texture->missing());
  EXPECT_EQ(elsewhere->AsFaced()->GetFace(1, 0).texture->GetPath(), "Standard/Electronic Components/PCB 1");
  EXPECT_EQ(ToHex(Store(*elsewhere)), ToHex(stored));
}

TEST(VisualProps, FacePaintingSplitsAndMerges) {
  CTexturesLibsContainer textures;
  Ref<CTexture> wood(textures.FindTexture("Lib/wood"));
  Ref<CVisualPropsFaced> v(new CVisualPropsFaced(1));
  v->SetTexture(wood.get(), 2);
  EXPECT_EQ(v->AsTextured(), v.get());
  v->SetFaceColor(0, 0, 7);
  EXPECT_EQ(v->AsFaced(), v.get());
  EXPECT_EQ(v->AsColored(), nullptr);
  EXPECT_EQ(v->AsTextured(), nullptr);
  EXPECT_EQ(v->GetFace(1, 1).texture.get(), wood.get());
  EXPECT_EQ(wood->refCount(), 1 + 1 + 5) << "ours, the whole object's, five faces";
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) v->SetFaceColor(axis, side, 9);
  v->MergeEqualFaces();
  EXPECT_FALSE(v->IsPerFace());
  EXPECT_EQ(v->GetColor(), 9u);
  EXPECT_EQ(v->AsColored(), v.get());
  EXPECT_EQ(wood->refCount(), 1);
}

TEST(VisualProps, PlaceholdersGoWithTheirLastUser) {
  CTexturesLibsContainer textures;
  {
    Ref<CTexture> t(textures.FindTexture("Standard/Electronic Components/PCB 1"));
    EXPECT_EQ(t->GetPath(), "Standard/Electronic Components/PCB 1");
    EXPECT_EQ(textures.missingTree().folderCount(), 1u);
  }
  EXPECT_EQ(textures.missingTree().folderCount(), 0u) << "the emptied folder chain is pruned";
  Ref<CTexture> top(textures.FindTexture("loose"));
  EXPECT_EQ(top->GetPath(), "/loose");
}

TEST(VisualProps, TextureMappingLimits) {
  CTexture t("x");
  EXPECT_FALSE(t.SetMapping(true, 0.005));
  EXPECT_FALSE(t.SetMapping(true, 1.0)) << "no change";
  EXPECT_TRUE(t.SetMapping(false, 1.0));
  EXPECT_TRUE(t.SetMapping(false, 2.0));
}
