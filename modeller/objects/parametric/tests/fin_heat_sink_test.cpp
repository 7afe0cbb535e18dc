// The fin heat sinks: the children of the defaults and of the special forms (tapered, bonded,
// compact model, staggered pins), the parameter table's rules, the pitch of one column, and the
// older archive schemas with their conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/tests/kind_test_support.hpp"

namespace modeller {
namespace {

Ref<CHeatSinkPinsObj> Sink(std::int32_t type, void (*change)(CHeatSinkPinsLayout&) = nullptr) {
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetHeatSinkType(type);
  return OnLayout(sink, change);
}

CGroupObj* Pins(CHeatSinkPinsObj& sink) { return sink.GetChildAt(1)->AsGroupObj(); }

TBox3D BoundsOf(const CNodeObj* node) {
  TBox3D box;
  node->GetBounds(box, CTransform{});
  return box;
}

TEST(FinHeatSink, APlateSinkOfDefaultsHasFiveFinsOnItsBase) {
  Ref<CHeatSinkPinsObj> sink = Sink(CHeatSinkPinsLayout::kPlateFin);
  ASSERT_EQ(sink->GetGeneratedCount(), 2);
  EXPECT_EQ(sink->GetChildAt(0)->GetName(), "Base");
  EXPECT_EQ(sink->GetTypeStringId(), 671);
  ASSERT_EQ(Pins(*sink)->GetChildCount(), 5);
  const double w = 0.04 / 11, pitch = (0.04 - w) / 4;
  EXPECT_NEAR(sink->Layout()->pitchAcross, w * 2.5, 1e-15);  // the defaults' spacing until a check recomputes it
  sink->Layout()->UpdatePitchAcross();
  EXPECT_NEAR(sink->Layout()->pitchAcross, pitch, 1e-15);
  sink->ReleaseChildren();
  sink->Rebuild();
  CGroupObj* pins = Pins(*sink);
  for (int c = 0; c < 5; ++c) {
    const CNodeObj* fin = pins->GetChildAt(c);
    EXPECT_EQ(fin->GetName(), "pin-y1-x" + std::to_string(c + 1));
    const TBox3D b = BoundsOf(fin);
    EXPECT_NEAR(b.min(0), c * pitch, 1e-12);
    EXPECT_NEAR(b.max(0) - b.min(0), w, 1e-12);
    EXPECT_NEAR(b.max(1) - b.min(1), 0.04, 1e-12);
    EXPECT_NEAR(b.max(2) - b.min(2), 0.0125, 1e-12);
  }
  // The fins stand on the base: the group is at the base's top.
  EXPECT_NEAR(pins->GetTransform().Trans[2], 0.005, 1e-15);
  double size[3];
  sink->GetSize(size);
  EXPECT_NEAR(size[2], 0.0175, 1e-12);
  // The base's solid plus the fins' make the sink's volume.
  const double volume = 0.04 * 0.04 * 0.005 + 5 * w * 0.04 * 0.0125;
  double got = 0;
  for (CNodeObj* part : {sink->GetChildAt(0), pins->GetChildAt(0), pins->GetChildAt(1), pins->GetChildAt(2), pins->GetChildAt(3), pins->GetChildAt(4)}) {
    const TBox3D b = BoundsOf(part);
    got += (b.max(0) - b.min(0)) * (b.max(1) - b.min(1)) * (b.max(2) - b.min(2));
  }
  EXPECT_NEAR(got, volume, 1e-15);
}

TEST(FinHeatSink, SpecialFormsBuildTheirOwnChildren) {
  // A tapered box pin: a core of the tip's width and two wedges, three children a position.
  Ref<CHeatSinkPinsObj> tapered = Sink(CHeatSinkPinsLayout::kPinFin, [](CHeatSinkPinsLayout& l) { l.tapered = 1; });
  EXPECT_EQ(Pins(*tapered)->GetChildCount(), 3 * 25);
  EXPECT_NE(Pins(*tapered)->FindChildByName("pin-y2-x3-2"), nullptr);
  // A tapered cylinder: one cylinder of the mean diameter.
  Ref<CHeatSinkPinsObj> cone = Sink(CHeatSinkPinsLayout::kPinFin, [](CHeatSinkPinsLayout& l) {
    l.tapered = 1;
    l.pinShape = kGeomCylinder;
  });
  ASSERT_EQ(Pins(*cone)->GetChildCount(), 25);
  double d[3];
  Pins(*cone)->GetChildAt(0)->GetSize(d);
  EXPECT_NEAR(d[0], 0.75 * 0.04 / 11, 1e-15);

  // Bonded fins with a groove wider than the fin: one adhesive layer a fin, named by position.
  Ref<CHeatSinkPinsObj> bonded = Sink(CHeatSinkPinsLayout::kPlateFin, [](CHeatSinkPinsLayout& l) { l.fabrication = 1; });
  ASSERT_EQ(bonded->GetGeneratedCount(), 3);
  CGroupObj* contacts = bonded->GetChildAt(2)->AsGroupObj();
  EXPECT_EQ(contacts->GetName(), "Contact Resistances");
  ASSERT_EQ(contacts->GetChildCount(), 5);
  EXPECT_EQ(contacts->GetChildAt(4)->GetName(), "CTR-y1-x5");
  const CHeatSinkPinsLayout& l = *bonded->Layout();
  const double w = l.finSize[0];
  auto* adhesive = static_cast<CProps_CTR*>(contacts->GetChildAt(0)->AsCompObj()->GetProps());
  EXPECT_NEAR(adhesive->thickness, (l.grooveWidth - w) * 0.5 * w / l.grooveDepth, 1e-15);
  EXPECT_DOUBLE_EQ(adhesive->interfaceConductivity, 1.88);
  // A groove as wide as the fin leaves no layer; extruded fins never have one.
  Ref<CHeatSinkPinsObj> tight = Sink(CHeatSinkPinsLayout::kPlateFin, [](CHeatSinkPinsLayout& x) {
    x.fabrication = 1;
    x.grooveWidth = x.finSize[0];
  });
  EXPECT_EQ(tight->GetGeneratedCount(), 2);

  // The compact model: a porous block and plates in place of the fins, the size locked.
  Ref<CHeatSinkPinsObj> compact = Sink(CHeatSinkPinsLayout::kPlateFin, [](CHeatSinkPinsLayout& x) { x.useCompactModel = 1; });
  CGroupObj* model = Pins(*compact);
  ASSERT_EQ(model->GetChildCount(), 4);
  EXPECT_EQ(model->GetChildAt(0)->GetName(), "Compact Model-Fins");
  EXPECT_EQ(model->GetChildAt(1)->GetName(), "Compact Model-Baseplate");
  EXPECT_EQ(model->GetChildAt(3)->GetName(), "Compact Model-Sideplate-2");
  auto* porous = static_cast<CProps_PVR*>(model->GetChildAt(0)->AsCompObj()->GetProps());
  EXPECT_EQ(porous->pinFinModel, 1);
  EXPECT_EQ(porous->pinCountW, 5);
  EXPECT_DOUBLE_EQ(porous->conductivity[0], 225.94);
  EXPECT_TRUE(compact->HasFlags(node_flags::kSizeLocked));
  // The side plates stand across x at both ends of the fins' box.
  const TBox3D side = BoundsOf(model->GetChildAt(3));
  EXPECT_NEAR(side.max(0) - side.min(0), 0.0, 1e-15);
  EXPECT_NEAR(side.max(2) - side.min(2), compact->Layout()->finSize[2], 1e-15);

  // A negative offset across staggers the even rows, the first among them.
  Ref<CHeatSinkPinsObj> staggered = Sink(CHeatSinkPinsLayout::kPinFin, [](CHeatSinkPinsLayout& x) { x.offsetAcross = -0.001; });
  EXPECT_NEAR(BoundsOf(Pins(*staggered)->FindChildByName("pin-y1-x1")).min(0), 0.001, 1e-15);
  EXPECT_NEAR(BoundsOf(Pins(*staggered)->FindChildByName("pin-y2-x1")).min(0), 0.0, 1e-15);
}

TEST(FinHeatSink, ParametersAcceptAndRefuseAsTheirRulesSay) {
  struct Case {
    std::int32_t type, id;
    double value;
    bool accepted;
  };
  const Case cases[] = {
      {0, 13, 6, true},     {0, 13, 1.9, false},   {0, 13, 400, false},  // the fins no longer fit the base
      {0, 14, 0.001, true}, {0, 14, 0.0, false},   {0, 14, 0.02, false},
      {0, 15, 0.03, true},  {0, 15, -0.01, false}, {0, 16, 0.01, false},  // the pitch is read only
      {0, 19, 0.05, true},  {0, 25, 3, true},      {0, 25, 0.5, false},
      {0, 28, 3, false},    // a pin sink's id on a plate sink
      {1, 29, 4, true},     {1, 31, 0.01, false},  {1, 37, 0.006, true},
      {1, 42, 0.001, true}, {1, 26, 3, false},     {1, 28, 1e7, false},  // a million copies at most
  };
  for (const Case& c : cases) {
    Ref<CHeatSinkPinsObj> sink = Sink(c.type);
    const bool accepted = sink->SetParam(c.id, c.value) != 0;
    EXPECT_EQ(accepted, c.accepted) << "id " << c.id << " = " << c.value;
    double now = 0;
    if (sink->GetParam(c.id, now) != 0 && c.accepted) {
      EXPECT_DOUBLE_EQ(now, std::trunc(c.value) == c.value || c.id > 13 ? c.value : std::trunc(c.value)) << c.id;
    }
  }
  // A refused count leaves the children as they were; an accepted one rebuilds them.
  Ref<CHeatSinkPinsObj> sink = Sink(0);
  EXPECT_FALSE(sink->SetParam(13, 400));
  EXPECT_EQ(Pins(*sink)->GetChildCount(), 5);
  EXPECT_TRUE(sink->SetParam(13, 7));
  EXPECT_EQ(Pins(*sink)->GetChildCount(), 7);
  double pitch = 0;
  ASSERT_TRUE(sink->GetParam(16, pitch));
  EXPECT_NEAR(pitch, (0.04 - 0.04 / 11) / 6, 1e-15);
}

TEST(FinHeatSink, OneColumnHasNoPitchInsteadOfNaNPositions) {
  Ref<CHeatSinkPinsObj> sink = Sink(CHeatSinkPinsLayout::kPinFin, [](CHeatSinkPinsLayout& l) {
    l.countAcross = 1;
    l.countAlong = 1;
  });
  EXPECT_EQ(sink->Layout()->ComputePitchAcross(), 0.0);
  EXPECT_EQ(sink->Layout()->ComputePitchAlong(), 0.0);
  ASSERT_EQ(Pins(*sink)->GetChildCount(), 1);
  EXPECT_TRUE(std::isfinite(BoundsOf(Pins(*sink)->GetChildAt(0)).min(0)));
}

// The fit tests keep what a failed one computed out of the layout: its pitch and plate length
// stay those of the last fit.
TEST(FinHeatSink, AFitTestThatFailsStoresNothing) {
  Ref<CHeatSinkPinsObj> pins = Sink(CHeatSinkPinsLayout::kPinFin);
  CHeatSinkPinsLayout& p = *pins->Layout();
  p.finSize[0] = p.finSize[1] = 0.001;
  p.baseWidth = p.baseLength = 0.00504;  // exactly 1.01 widths apart
  ASSERT_TRUE(p.FitsWidthwise());
  ASSERT_TRUE(p.FitsLengthwise());
  EXPECT_NEAR(p.pitchAcross, 0.00101, 1e-15);
  p.baseWidth = p.baseLength = 0.0050394;
  EXPECT_FALSE(p.FitsWidthwise());
  EXPECT_FALSE(p.FitsLengthwise());
  EXPECT_NEAR(p.pitchAcross, 0.00101, 1e-15);
  EXPECT_NEAR(p.pitchAlong, 0.00101, 1e-15);

  Ref<CHeatSinkPinsObj> plates = Sink(CHeatSinkPinsLayout::kPlateFin);
  CHeatSinkPinsLayout& l = *plates->Layout();
  l.marginFront = 0.01;
  ASSERT_TRUE(l.FitPlateLength());
  EXPECT_NEAR(l.finSize[1], 0.03, 1e-15);
  l.marginBack = 0.031;
  EXPECT_FALSE(l.FitPlateLength());
  EXPECT_NEAR(l.finSize[1], 0.03, 1e-15);
  EXPECT_TRUE(l.FitsLengthwise());  // plates have no pitch along
  EXPECT_EQ(l.pitchAlong, 0.0);
}

// No fins across and the most rows along a count can hold (a read file's): no pins and no
// contact resistances, at once, where the rows were walked one by one before.
TEST(FinHeatSink, NoFinsAcrossBuildsNoRowsHoweverManyAlong) {
  Ref<CHeatSinkPinsObj> sink = Sink(CHeatSinkPinsLayout::kPinFin, [](CHeatSinkPinsLayout& l) {
    l.countAcross = 0;
    l.countAlong = std::numeric_limits<std::int32_t>::max();
    l.fabrication = 1;
    l.grooveDepth = 0.001;
    l.grooveWidth = 0.01;
  });
  EXPECT_EQ(Pins(*sink)->GetChildCount(), 0);
  for (std::int32_t i = 0; i < sink->GetChildCount(); ++i)
    if (const CGroupObj* group = sink->GetChildAt(i)->AsGroupObj()) {
      EXPECT_EQ(group->GetChildCount(), 0);
    }
}

// A sink of schema 4, written field by field as that version did: converted, its base size
// derived from its fins; with one fin it is listed as not rebuildable.
std::vector<std::uint8_t> OldSink(std::int32_t across, std::int32_t along) {
  const ClassInfo old{"CHeatSinkPinsLayout", &CObjLayout::kClass, 4, true, nullptr};
  common::MemorySink sink;
  common::Archive ar(sink, "old.hcb");
  common::WriteClassTag(ar, old);
  common::WriteClassTag(ar, CObjLayout::kClass);
  Ref<CModelProps> metal(CreateModelProps(kPropsSBL));
  ar.writeObject(metal.get());
  ar.writeF64(0.004);  // base thickness
  ar.writeObject(metal.get());
  for (double v : {0.002, 0.003, 0.01}) ar.writeF64(v);
  ar.writeI32(kGeomBox);
  ar.writeI32(across);
  ar.writeI32(along);
  for (double v : {0.006, 0.007, 0.001, 0.001, 0.0, 0.0, 0.0, 0.0}) ar.writeF64(v);
  ar.writeI32(9);  // the list's value, then its count of entries
  ar.writeI32(2);
  ar.writeI32(1);
  ar.writeI32(2);
  ar.writeI32(0);  // not converted by the file's own program
  return sink.take();
}

TEST(FinHeatSink, OlderSchemasAreConvertedAndAnIrregularOneIsInvalid) {
  Ref<CHeatSinkPinsLayout> pins = modeller::testing::Load<CHeatSinkPinsLayout>(OldSink(3, 2));
  ASSERT_NE(pins.get(), nullptr);
  EXPECT_EQ(pins->converted, 1);
  EXPECT_EQ(pins->invalid, 0);
  EXPECT_EQ(pins->sinkType, CHeatSinkPinsLayout::kPinFin);
  EXPECT_NEAR(pins->baseWidth, 2 * 0.006 + 0.002 + 0.002, 1e-15);
  EXPECT_NEAR(pins->baseLength, 0.007 + 0.003, 1e-15);
  EXPECT_EQ(pins->minCellsBetween, 2);
  ASSERT_NE(pins->contactProps.get(), nullptr);
  EXPECT_EQ(pins->contactProps->GetKind(), kPropsCTR);
  // Converted sinks keep their size.
  Ref<CHeatSinkPinsObj> object(new CHeatSinkPinsObj);
  object->SetLayout(pins.get());
  object->Rebuild();
  EXPECT_TRUE(object->HasFlags(node_flags::kSizeLocked));

  Ref<CHeatSinkPinsLayout> single = modeller::testing::Load<CHeatSinkPinsLayout>(OldSink(1, 1));
  ASSERT_NE(single.get(), nullptr);
  EXPECT_EQ(single->invalid, 1);
  EXPECT_EQ(single->sinkType, CHeatSinkPinsLayout::kPlateFin);

  // The list's stated count past the bytes left fails before anything is read into it.
  auto huge = OldSink(3, 2);
  const std::size_t count_at = huge.size() - 4 * 4;  // the count, two entries, the converted flag
  huge[count_at + 3] = 0x7F;
  EXPECT_THROW(modeller::testing::Load<CHeatSinkPinsLayout>(huge), common::ArchiveError);
}

// A stored heat sink with a size past its range is refused naming the sink and the field; at the
// edge of the range it reads.
TEST(FinHeatSink, AStoredSizeOutOfItsRangeIsRefusedNamingTheSink) {
  struct Case {
    const char* what;
    void (*change)(CHeatSinkPinsLayout&);
    const char* refused;  // null: reads
  };
  const Case cases[] = {
      {"margin of either sign", [](CHeatSinkPinsLayout& l) { l.marginLeft = -0.001; }, nullptr},
      {"base 1e4 m wide", [](CHeatSinkPinsLayout& l) { l.baseWidth = 1e4; }, nullptr},
      {"negative fin height", [](CHeatSinkPinsLayout& l) { l.finSize[2] = -0.01; }, "Fin size Z -0.01 is outside 0 .. 10000"},
      {"base 1e300 thick", [](CHeatSinkPinsLayout& l) { l.baseThickness = 1e300; }, "Base thickness 1e+300 is outside 0 .. 10000"},
      {"negative groove", [](CHeatSinkPinsLayout& l) { l.grooveDepth = -1; }, "Groove depth -1 is outside 0 .. 10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<CHeatSinkPinsObj> sink = Sink(CHeatSinkPinsLayout::kPlateFin);
    sink->SetName("Sink on U3");
    c.change(*sink->Layout());
    const std::vector<std::uint8_t> stored = modeller::testing::Store(sink.get());
    if (c.refused == nullptr) {
      EXPECT_NE(modeller::testing::Load<CHeatSinkPinsObj>(stored).get(), nullptr);
      continue;
    }
    try {
      modeller::testing::Load<CHeatSinkPinsObj>(stored);
      ADD_FAILURE() << "read";
    } catch (const common::ArchiveError& e) {
      EXPECT_EQ(common::RefusalText(e), std::string("Object \"Sink on U3\": ") + c.refused);
    }
  }
}

// An older project's tapered box sinks are rebuilt when it is read (tapered cylinders are not),
// and its sinks that could not be converted are listed.
TEST(FinHeatSink, TheUpdaterRebuildsTaperedBoxSinksAndListsInvalidOnes) {
  Ref<CGroupObj> tree(new CGroupObj);
  Ref<CHeatSinkPinsObj> box = Sink(CHeatSinkPinsLayout::kPinFin, [](CHeatSinkPinsLayout& l) { l.tapered = 1; });
  Ref<CHeatSinkPinsObj> cone = Sink(CHeatSinkPinsLayout::kPinFin, [](CHeatSinkPinsLayout& l) {
    l.tapered = 1;
    l.pinShape = kGeomCylinder;
  });
  for (CHeatSinkPinsObj* sink : {box.get(), cone.get()}) {
    sink->ReleaseChildren();  // as stale parts of the file would be replaced
    tree->AddChild(sink);
  }
  Ref<CHeatSinkPinsLayout> single = modeller::testing::Load<CHeatSinkPinsLayout>(OldSink(1, 1));
  ASSERT_NE(single.get(), nullptr);
  Ref<CHeatSinkPinsObj> invalid(new CHeatSinkPinsObj);
  invalid->SetLayout(single.get());
  tree->AddChild(invalid.get());

  RunRoleUpdater(tree.get(), "heatsink");
  ASSERT_EQ(box->GetGeneratedCount(), 2);
  EXPECT_EQ(Pins(*box)->GetChildCount(), 3 * 25);
  EXPECT_EQ(cone->GetChildCount(), 0);
  const std::vector<CNodeObj*> listed = ListInvalidHeatSinks(tree.get());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], invalid.get());
}

}  // namespace
}  // namespace modeller
