#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/archive/archive_helpers.hpp"
#include "common/model-base/json_access.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::Store;

Ref<CPackageObj> NewPackage(double x, double y, double z) {
  Ref<CPackageObj> p(new CPackageObj);
  const double size[3] = {x, y, z};
  p->Create(size);
  return p;
}

// A package with a component, a group with notes and a grid zone in the interior.
Ref<CPackageObj> PackageFixture() {
  Ref<CPackageObj> p = NewPackage(1, 2, 3);
  Ref<CCompObj> chip(CreateCompObj(kPropsHS3, kGeomBox));
  chip->Release();
  chip->SetName("Chip");
  chip->GetGeometry()->SetSize({0.1, 0.1, 0.01});
  Ref<CGroupObj> board(new CGroupObj);
  board->SetName("Board");
  board->SetNotes(new CNodeNotes("check clearance"));
  board->CreateObjectGrid(1);
  board->AddChild(chip.get());
  p->GetInterior()->AddChild(board.get());
  p->GetEnclosure()->GetSide(1)->SetSideKind(kPropsEVT);
  return p;
}

TEST(Package, CreateBuildsTheFixedParts) {
  Ref<CPackageObj> p = NewPackage(1, 2, 3);
  ASSERT_EQ(p->GetChildCount(), 2);
  EXPECT_EQ(p->GetChildAt(0)->GetName(), "Enclosure");
  EXPECT_EQ(p->GetChildAt(1)->GetName(), "Interior");
  EXPECT_EQ(p->GetFlags(), CPackageObj::kFlags);
  ASSERT_NE(p->GetObjectGrid(), nullptr);
  const char* names[6] = {"X min", "X max", "Y min", "Y max", "Z min", "Z max"};
  for (int i = 0; i < 6; ++i) {
    CESideObj* side = p->GetEnclosure()->GetSide(i);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetName(), names[i]);
    ASSERT_NE(side->GetSideComp(), nullptr);
    EXPECT_EQ(side->GetSideComp()->GetName(), "[Enclosure Wall Patch]");
    EXPECT_EQ(side->GetSideComp()->GetFlags() & CESideObj::kComponentFlags, CESideObj::kComponentFlags);
  }
  EXPECT_EQ(p->GetEnclosure()->GetSide(1)->GetTransform().Trans, (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(p->GetEnclosure()->GetSide(3)->GetTransform().Trans, (std::array<double, 3>{0, 2, 0}));
  EXPECT_EQ(p->GetEnclosure()->GetSide(5)->GetTransform().Trans, (std::array<double, 3>{0, 0, 3}));
  const double flat[3] = {1, 0, 1};
  EXPECT_FALSE(p->GetEnclosure()->IsValidSize(flat));
  // Each side's normal is its local z: the X max side's z maps onto world x.
  CTransform t;
  GetRelativeTransform(t, p->GetEnclosure()->GetSide(1), p.get());
  EXPECT_EQ(t.InverseAxisIndex(2), 0);
}

TEST(Package, SideKindsKeepTheirValues) {
  Ref<CPackageObj> p = NewPackage(1, 1, 1);
  CESideObj* side = p->GetEnclosure()->GetSide(0);
  auto* wall = static_cast<CProps_EWP*>(side->FindSideProps(kPropsEWP));
  wall->emissivity = 0.5;
  side->SetSideKind(kPropsEVT);
  EXPECT_EQ(side->GetSideComp()->GetName(), "[Enclosure Vent]");
  side->SetSideKind(kPropsEWP);
  EXPECT_EQ(static_cast<CProps_EWP*>(side->GetSideComp()->GetProps())->emissivity, 0.5);
  side->SetSideKind(kPropsFAN);  // not a side kind
  EXPECT_EQ(side->GetSideKind(), kPropsEWP);
}

TEST(PackageArchive, StoreLoadStoreIsIdenticalAndSetsStayShared) {
  Ref<CPackageObj> p = PackageFixture();
  const auto bytes = Store(p.get());
  Ref<CPackageObj> back = Load<CPackageObj>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*p));
  EXPECT_EQ(back->GetFixedChildCount(), 2);
  EXPECT_EQ(back->GetEnclosure()->GetFixedChildCount(), 6);
  CESideObj* side = back->GetEnclosure()->GetSide(1);
  EXPECT_EQ(side->GetSideComp()->GetProps(), side->FindSideProps(kPropsEVT));  // one object again
  EXPECT_EQ(Store(back.get()), bytes);
}

TEST(PackageArchive, EveryCutFailsWithEndOfFile) {
  const auto bytes = Store(PackageFixture().get());
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
    try {
      Load<CPackageObj>(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut));
      ADD_FAILURE() << "cut at " << cut << " loaded";
    } catch (const common::ArchiveError& e) {
      EXPECT_EQ(e.cause(), common::ArchiveCause::EndOfFile) << cut;
    }
  }
}

TEST(PackageArchive, DamagedTreesAreRefused) {
  Ref<CPackageObj> p = NewPackage(1, 1, 1);
  Ref<CNodeObj> interior(p->GetChildAt(1));
  p->RemoveChildAt(1)->Release();
  EXPECT_THROW(Load<CPackageObj>(Store(p.get())), common::ArchiveError);
  // A side whose alternative count is seven.
  Ref<CPackageObj> q = NewPackage(1, 1, 1);
  auto bytes = Store(q.get()->GetEnclosure()->GetSide(0));
  // The count is followed by the wall set (a reference to the side component's set) and the
  // first new alternative.
  std::size_t at = 0;
  for (std::size_t i = 0; i + 8 <= bytes.size(); ++i)
    if (bytes[i] == 6 && bytes[i + 1] == 0 && bytes[i + 2] == 0 && bytes[i + 3] == 0 && bytes[i + 6] == 0xFF &&
        bytes[i + 7] == 0xFF)
      at = i;
  ASSERT_NE(at, 0u);
  bytes[at] = 7;
  EXPECT_THROW(Load<CESideObj>(bytes), common::ArchiveError);
}

// A stored enclosure size the grid could not divide (none, negative, endless, or beyond the largest
// model) refuses the file with the reader's own message; the smallest and largest sizes read back.
TEST(PackageArchive, AnImpossibleEnclosureSizeIsRefusedByTheReader) {
  const double kY = 0.2345678;
  const std::vector<std::uint8_t> bytes = Store(NewPackage(0.1234567, kY, 0.3456789).get());
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i + 8 <= bytes.size(); ++i)
    if (std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.begin() + static_cast<std::ptrdiff_t>(i + 8),
                   reinterpret_cast<const std::uint8_t*>(&kY)))
      at.push_back(i);
  const auto patched = [&](std::size_t where, double y) {
    std::vector<std::uint8_t> damaged = bytes;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(&y), 8, damaged.begin() + static_cast<std::ptrdiff_t>(where));
    return damaged;
  };
  // The sides' components and the interior keep the size too: the enclosure's own copy is the
  // one a zero there makes its reader name.
  std::size_t enclosure = bytes.size();
  for (std::size_t where : at) try {
      Load<CPackageObj>(patched(where, 0.0));
    } catch (const common::ArchiveError& e) {
      if (e.detail().find("Enclosure size Y") != std::string::npos) enclosure = where;
    }
  ASSERT_LT(enclosure, bytes.size());
  const auto with_size_y = [&](double y) { return patched(enclosure, y); };
  // Endless and not-a-number reals the archive itself refuses.
  for (const double y : {std::numeric_limits<double>::infinity(), std::nan("")}) {
    try {
      Load<CPackageObj>(with_size_y(y));
      ADD_FAILURE() << y << " was read";
    } catch (const common::ArchiveError& e) {
      EXPECT_NE(e.detail().find("not finite"), std::string::npos) << e.detail();
    }
  }
  for (const double y : {0.0, -0.4, 1e300, 1e-7, 1e4 * (1 + 1e-15)}) {
    try {
      Load<CPackageObj>(with_size_y(y));
      ADD_FAILURE() << y << " was read";
    } catch (const common::ArchiveError& e) {
      EXPECT_NE(e.detail().find("Enclosure size Y"), std::string::npos) << e.detail();
      EXPECT_NE(e.detail().find("is outside 1e-06 .. 10000"), std::string::npos) << e.detail();
    }
  }
  for (const double y : {kMinEnclosureSize, common::kMaxModelLength}) {
    Ref<CPackageObj> back = Load<CPackageObj>(with_size_y(y));
    double size[3];
    back->GetEnclosure()->GetSize(size);
    EXPECT_EQ(size[1], y);
  }
}

TEST(Package, BoundaryDataResizesAndMovesTheInterior) {
  Ref<CPackageObj> p = NewPackage(5, 5, 5);
  Ref<CCompObj> inside(CreateCompObj(kPropsHS3, kGeomBox)), outside(CreateCompObj(kPropsHS3, kGeomBox));
  inside->Release();
  outside->Release();
  inside->GetGeometry()->SetSize({0.1, 0.1, 0.1});
  inside->Transform().Trans = {0.5, 0.5, 0.5};
  outside->GetGeometry()->SetSize({0.1, 0.1, 0.1});
  outside->Transform().Trans = {3, 3, 3};
  p->GetInterior()->AddChild(inside.get());
  p->GetInterior()->AddChild(outside.get());
  Ref<CSmBoundaryData> data(new CSmBoundaryData);
  data->coords[0] = {0.1f, 1.1f};
  data->coords[1] = {0.2f, 1.2f};
  data->coords[2] = {0.3f, 1.3f};
  p->ApplyBoundaryData(data.get());
  double size[3];
  p->GetEnclosure()->GetSize(size);
  EXPECT_NEAR(size[0], 1.0, 1e-6);
  EXPECT_FALSE(p->GetEnclosure()->HasFlags(node_flags::kSizeLocked));
  ASSERT_EQ(p->GetInterior()->GetChildCount(), 1);
  EXPECT_NEAR(inside->GetTransform().Trans[0], 0.4, 1e-6);
  EXPECT_NEAR(inside->GetTransform().Trans[2], 0.2, 1e-6);
}

TEST(PackageJson, WriteReadWriteIsEqual) {
  Ref<CPackageObj> p = PackageFixture();
  Json json;
  p->ToJson(json);
  EXPECT_EQ(json["Objects"][0]["Type"], "CEnclosureObj");
  Ref<CPackageObj> back(new CPackageObj);
  back->FromJson(json);
  ASSERT_NE(back->GetEnclosure(), nullptr);
  ASSERT_NE(back->GetInterior(), nullptr);
  Json again;
  back->ToJson(again);
  EXPECT_EQ(again, json);
}

TEST(Package, PathsAndParametersOfSideComponents) {
  testing::FakeDocument doc;
  Ref<CPackageObj> p = NewPackage(1, 2, 3);
  p->SetDocument(&doc);
  doc.root = p.get();
  Ref<CCompObj> patch(CreateCompObj(kPropsEWP, kGeomRect));
  patch->Release();
  p->GetEnclosure()->GetSide(2)->AddChild(patch.get());  // Y min: its normal is world y
  EXPECT_TRUE(patch->IsParamSupported(0));
  EXPECT_FALSE(patch->IsParamSupported(1));
  EXPECT_TRUE(patch->IsParamSupported(2));
  patch->SetFlags(node_flags::kPositionLocked, 0);
  EXPECT_FALSE(patch->IsParamSupported(0));
  doc.active = p->GetEnclosure();
  EXPECT_EQ(GetNodePath(p->GetEnclosure()->GetSide(2)->GetSideComp(), p.get(), true),
            "/Enclosure/Y min/[Enclosure Wall Patch]");
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

// Writes an object header of a class as an older program stored it (its name with an older
// schema), so that the body after it can be written the old way.
void WriteOldHeader(common::Archive& ar, const common::ClassInfo& older) {
  ar.writeClass(older);
  ar.reserveIndex();
}

void WriteOldNodePart(common::Archive& ar, const std::string& name) {
  ar.writeString(name);
  ar.writeU32(0);
  common::WriteTransform(ar, CTransform{});
}

TEST(OlderSchemas, ComponentZeroAndThree) {
  // Schema 0: the node part without a tag, the geometry and the set; no visual properties.
  const common::ClassInfo comp0{"CCompObj", nullptr, 0, true, nullptr};
  Ref<CCompGeom> box(CreateCompGeom(kGeomBox));
  Ref<CModelProps> set(CreateModelProps(kPropsHS3));
  common::MemorySink sink;
  {
    common::Archive ar(sink);
    WriteOldHeader(ar, comp0);
    WriteOldNodePart(ar, "Old");
    ar.writeObject(box.get());
    ar.writeObject(set.get());
  }
  Ref<CCompObj> c0 = Load<CCompObj>(sink.bytes());
  ASSERT_TRUE(c0);
  EXPECT_EQ(c0->GetName(), "Old");
  ASSERT_NE(c0->GetVisualProps(), nullptr);
  EXPECT_TRUE(c0->GetVisualProps()->isKindOf(common::CVisualPropsFaced::kClass));

  // Schema 3: a plain colour stored; a box gets per-face properties carrying that colour.
  Ref<CCompObj> c(CreateCompObj(kPropsHS3, kGeomBox));
  c->Release();
  c->SetVisualProps(new common::CVisualProps(0x123456));
  auto bytes = Store(c.get());
  ASSERT_EQ(bytes[2], 5);  // the component's stored schema
  bytes[2] = 3;
  Ref<CCompObj> c3 = Load<CCompObj>(bytes);
  ASSERT_TRUE(c3);
  ASSERT_TRUE(c3->GetVisualProps()->isKindOf(common::CVisualPropsFaced::kClass));
  EXPECT_EQ(c3->GetVisualProps()->GetColor(), 0x123456u);
}

TEST(OlderSchemas, PackageOneGetsAGridZone) {
  Ref<CPackageObj> p = NewPackage(1, 1, 1);
  const common::ClassInfo package1{"CPackageObj", nullptr, 1, true, nullptr};
  const common::ClassInfo group1{"CGroupObj", nullptr, 1, true, nullptr};
  common::MemorySink sink;
  {
    common::Archive ar(sink);
    WriteOldHeader(ar, package1);
    WriteOldHeader(ar, group1);  // the group part of schema 1: no grid zone after the children
    common::WriteClassTag(ar, CNodeObj::kClass);
    p->SerializeNodePart(ar, CNodeObj::kSchema);
    ar.writeI32(2);
    ar.writeObject(p->GetChildAt(0));
    ar.writeObject(p->GetChildAt(1));
  }
  Ref<CPackageObj> back = Load<CPackageObj>(sink.bytes());
  ASSERT_TRUE(back);
  ASSERT_NE(back->GetObjectGrid(), nullptr);
  EXPECT_EQ(back->GetObjectGrid()->GetGrdType(), 0);
  EXPECT_EQ(back->GetFixedChildCount(), 2);
  EXPECT_TRUE(back->GetEnclosure()->IsEqual(*p->GetEnclosure()));
}

TEST(OlderSchemas, PackageZeroHasNoGroupTagAndGetsAGridZone) {
  Ref<CPackageObj> p = NewPackage(1, 2, 3);
  p->GetInterior()->SetName("Inside");
  const common::ClassInfo package0{"CPackageObj", nullptr, 0, true, nullptr};
  common::MemorySink sink;
  {
    common::Archive ar(sink);
    WriteOldHeader(ar, package0);
    WriteOldNodePart(ar, "Rack");  // node schema 0 directly: no CGroupObj or CNodeObj tag
    ar.writeI32(2);
    ar.writeObject(p->GetChildAt(0));
    ar.writeObject(p->GetChildAt(1));
  }
  const std::vector<std::uint8_t> bytes = sink.bytes();
  // New class "CPackageObj" of schema 0, then the name "Rack" at once.
  const auto header = testing::Hex("FF FF 00 00 0B 00 43 50 61 63 6B 61 67 65 4F 62 6A  04 52 61 63 6B");
  ASSERT_GE(bytes.size(), header.size());
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  Ref<CPackageObj> back = Load<CPackageObj>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetName(), "Rack");
  ASSERT_NE(back->GetObjectGrid(), nullptr);
  EXPECT_EQ(back->GetFixedChildCount(), 2);
  EXPECT_EQ(back->GetInterior()->GetName(), "Inside");
  EXPECT_TRUE(back->GetEnclosure()->IsEqual(*p->GetEnclosure()));
  double size[3];
  back->GetEnclosure()->GetSize(size);
  EXPECT_EQ(size[2], 3.0);
  // Schema 0 takes no tag: the same bytes claiming schema 1 lack the CGroupObj tag and fail.
  std::vector<std::uint8_t> claimed_one = bytes;
  claimed_one[2] = 1;
  EXPECT_THROW(Load<CPackageObj>(claimed_one), common::ArchiveError);
}

TEST(OlderSchemas, SideOneWithFiveAlternativesGetsACyclicSixth) {
  Ref<CPackageObj> p = NewPackage(1, 1, 1);
  CESideObj* side = p->GetEnclosure()->GetSide(0);
  const common::ClassInfo side1{"CESideObj", nullptr, 1, true, nullptr};
  common::MemorySink sink;
  {
    common::Archive ar(sink);
    WriteOldHeader(ar, side1);
    SerializeTaggedGroupPart(ar, *side, CGroupObj::kSchema);
    ar.writeI32(5);
    for (std::int32_t kind : {kPropsEWP, kPropsEVT, kPropsEFN, kPropsEOP, kPropsESW}) ar.writeObject(side->FindSideProps(kind));
  }
  Ref<CESideObj> back = Load<CESideObj>(sink.bytes());
  ASSERT_TRUE(back);
  ASSERT_NE(back->FindSideProps(kPropsECY), nullptr);
  EXPECT_EQ(back->GetSideComp()->GetProps(), back->FindSideProps(kPropsEWP));
  back->SetSideKind(kPropsECY);
  EXPECT_EQ(back->GetSideComp()->GetName(), "[Enclosure Cyclic Side]");
}

}  // namespace
}  // namespace modeller

namespace modeller {
namespace {

TEST(Package, PlacementsContentBoundsAndShifts) {
  Ref<CPackageObj> p = NewPackage(2, 2, 2);
  Ref<CCompObj> inner(CreateCompObj(kPropsHS3, kGeomBox)), vent(CreateCompObj(kPropsEVT, kGeomRect));
  inner->Release();
  vent->Release();
  inner->GetGeometry()->SetSize({0.5, 0.5, 0.5});
  inner->Transform().Trans = {0.5, 0.5, 0.5};
  vent->GetGeometry()->SetSize({0.2, 0.2, 0});
  vent->Transform().Trans = {0.1, 0.3, 0};
  p->GetInterior()->AddChild(inner.get());
  CESideObj* zmax = p->GetEnclosure()->GetSide(5);
  zmax->AddChild(vent.get());
  std::vector<CTransform> saved;
  p->SavePlacements(saved);
  ASSERT_EQ(saved.size(), 2u);
  const double offset[3] = {0.25, -0.125, 1.0};
  p->ShiftContents(offset);
  EXPECT_EQ(inner->GetTransform().Trans, (std::array<double, 3>{0.75, 0.375, 1.5}));
  // The vent slides within its wall: its z (the wall's normal) stays.
  EXPECT_EQ(vent->GetTransform().Trans, (std::array<double, 3>{0.35, 0.175, 0}));
  p->RestorePlacements(saved);
  EXPECT_EQ(inner->GetTransform().Trans, (std::array<double, 3>{0.5, 0.5, 0.5}));
  EXPECT_EQ(vent->GetTransform().Trans, (std::array<double, 3>{0.1, 0.3, 0}));
  TBox3D box;
  p->GetContentBounds(box);
  EXPECT_EQ(box.xmin, 0.1);  // the vent on a z side widens x and y
  EXPECT_EQ(box.ymin, 0.3);
  EXPECT_EQ(box.zmin, 0.5);  // z comes from the interior only
  EXPECT_EQ(box.zmax, 1.0);
}

}  // namespace
}  // namespace modeller
