// The packages' archive forms: every kind written, read and written again byte for byte, the
// records of the older schemas as the older versions wrote them, and the checks of a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "common/archive/archive_error.hpp"
#include "common/archive/archive_helpers.hpp"
#include "modeller/model/props/resistor_network.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/objects/packages/tests/package_testing.hpp"
#include "modeller/objects/packages/to_layout.hpp"

namespace modeller {
namespace {

using common::ArchiveCause;
using common::ArchiveError;
using modeller::testing::Load;
using modeller::testing::Store;
using package_testing::Package;

TEST(PackageArchive, EveryKindRoundTripsByteForByte) {
  std::vector<Ref<CChipObj>> chips;
  chips.push_back(Package(new CChipObjLayout_RES));
  chips.push_back(Package(new CChipObjLayout_DEL, nullptr, [](CChipObjLayout& l) {
    static_cast<CChipObjLayout_DEL&>(l).network = {{4, 5, 12.5}, {1, 4, 2.0}, {6, 4, 0.75}};
  }));
  chips.push_back(Package(new CChipObjLayout_Bga));
  chips.push_back(Package(new CChipObjLayout_Dip));
  chips.push_back(Package(new CChipObjLayout_Qfp));
  chips.push_back(Package(new CChipObjLayout_TO2, nullptr, [](CChipObjLayout& l) {
    l.modelMode = CChipObjLayout::kCompact;
    l.compactType = CChipObjLayout::kCustom2R;
    l.compactModel.SetCustomResistances(2.5, 7.25);
    l.name = "TO-220";
  }));
  for (const Ref<CChipObj>& chip : chips) {
    const std::vector<std::uint8_t> bytes = Store(chip.get());
    Ref<CChipObj> back = Load<CChipObj>(bytes);
    ASSERT_TRUE(back) << chip->GetPackageKind();
    EXPECT_EQ(back->GetPackageKind(), chip->GetPackageKind());
    EXPECT_TRUE(back->IsEqual(*chip)) << chip->GetPackageKind();
    EXPECT_EQ(Store(back.get()), bytes) << chip->GetPackageKind();
  }
  Ref<CChipObj> compact = Load<CChipObj>(Store(chips[5].get()));
  const auto* to = static_cast<const CChipObjLayout_TO2*>(compact->Layout());
  EXPECT_TRUE(to->compactModel.computed);
  EXPECT_EQ(to->compactModel.Rjc, 7.25);
  EXPECT_EQ(to->name, "TO-220");
}

// A package stored with a size or a property past its range is refused naming the package and
// the field (a negative die gave a compact model of 0 K/W); at the range's edge it reads.
TEST(PackageArchive, AStoredValueOutOfItsRangeIsRefusedNamingThePackage) {
  struct Case {
    const char* what;
    CChipObjLayout* (*make)();
    void (*change)(CChipObjLayout&);
    const char* refused;  // null: reads
  };
  auto bga = [] { return static_cast<CChipObjLayout*>(new CChipObjLayout_Bga); };
  auto dip = [] { return static_cast<CChipObjLayout*>(new CChipObjLayout_Dip); };
  const Case cases[] = {
      {"traces over the whole layer", bga, [](CChipObjLayout& l) { static_cast<CChipObjLayout_Bga&>(l).traceCoverage = 100; },
       nullptr},
      {"traces past the layer", bga, [](CChipObjLayout& l) { static_cast<CChipObjLayout_Bga&>(l).traceCoverage = 100.5; },
       "Trace coverage 100.5 is outside 0 .. 100"},
      {"negative die", bga, [](CChipObjLayout& l) { static_cast<CChipObjLayout_Bga&>(l).dieWidth = -0.006; },
       "Die width -0.006 is outside 0 .. 10000"},
      {"lead pitch 1e300", dip, [](CChipObjLayout& l) { static_cast<CChipObjLayout_Dip&>(l).leadPitch = 1e300; },
       "Lead pitch 1e+300 is outside 0 .. 10000"},
      {"negative attach conductivity", dip,
       [](CChipObjLayout& l) { static_cast<CChipObjLayout_Dip&>(l).attachConductivity = -1; },
       "Attach conductivity -1 is outside 0 .. 1e+07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<CChipObj> chip = Package(c.make());
    c.change(*chip->Layout());
    const std::vector<std::uint8_t> bytes = Store(chip.get());
    if (c.refused == nullptr) {
      EXPECT_TRUE(Load<CChipObj>(bytes));
      continue;
    }
    try {
      Load<CChipObj>(bytes);
      ADD_FAILURE() << "read";
    } catch (const ArchiveError& e) {
      EXPECT_EQ(common::RefusalText(e), std::string("Object \"U1\": ") + c.refused);
    }
  }
}

TEST(PackageArchive, SizesAreStoredLengthFirst) {
  Ref<CChipObj> chip = Package(new CChipObjLayout_RES, nullptr, [](CChipObjLayout& l) {
    l.sizeX = 0.01;
    l.sizeY = 0.02;
    l.sizeZ = 0.003;
  });
  common::MemorySink sink;
  {
    common::Archive ar(sink, "t");
    chip->Layout()->serialize(ar);
  }
  const std::vector<std::uint8_t> bytes = sink.take();
  // y, x, z as three doubles in a row.
  std::uint8_t yxz[24];
  const double values[3] = {0.02, 0.01, 0.003};
  std::memcpy(yxz, values, sizeof yxz);
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(yxz), std::end(yxz)), bytes.end());
}

// An older record: each class tag with the schema that version wrote, the fields by hand.
class OldRecord {
 public:
  OldRecord() : ar_(sink_, "old.kpf") {}
  OldRecord& Tag(const char* name, std::uint32_t schema) {
    infos_.push_back(std::make_unique<ClassInfo>(ClassInfo{name, nullptr, schema, true, nullptr}));
    common::WriteClassTag(ar_, *infos_.back());
    return *this;
  }
  // The layout base of `schema`: name, y, x, z, mode, (type), convection, sink, (results).
  OldRecord& Base(std::uint32_t schema, std::int32_t mode = 0) {
    Tag("CChipObjLayout", schema).Tag("CObjLayout", 0);
    ar_.writeString("old");
    F(0.02).F(0.01).F(0.003).I(mode);
    if (schema >= 2) I(0);
    I(1).I(1);
    if (schema >= 1) {
      ar_.writeU8(1);
      F(2.5).F(7.25);
    }
    return *this;
  }
  OldRecord& F(double v) {
    ar_.writeF64(v);
    return *this;
  }
  OldRecord& I(std::int32_t v) {
    ar_.writeI32(v);
    return *this;
  }
  OldRecord& U8(std::uint8_t v) {
    ar_.writeU8(v);
    return *this;
  }
  OldRecord& Dep(const CDependentPropImpl& v) {
    v.WriteArchive(ar_);
    return *this;
  }
  OldRecord& DepObj(const CDependentPropObjImpl& v) {
    v.WriteArchive(ar_);
    return *this;
  }
  OldRecord& Object(common::Persistent* p) {
    ar_.writeObject(p);
    return *this;
  }
  std::vector<std::uint8_t> Bytes() { return sink_.take(); }

 private:
  std::vector<std::unique_ptr<ClassInfo>> infos_;
  common::MemorySink sink_;
  common::Archive ar_;
};

Ref<CChipObjLayout> LoadLayout(std::vector<std::uint8_t> bytes) { return Load<CChipObjLayout>(bytes); }

CProps_SBL* Block(const Ref<CModelProps>& set) { return dynamic_cast<CProps_SBL*>(set.get()); }

CDependentPropImpl Transient(double v) {
  CDependentPropImpl p(v);
  auto* f = new CPieceLinearFunc;
  f->Add(0, v);
  f->Add(10, 2 * v);
  p.SetDependenceFunc(f);
  return p;
}

TEST(PackageArchive, OlderBaseSchemasKeepTheDefaultsTheyLacked) {
  Ref<CChipObjLayout> zero = LoadLayout(OldRecord().Tag("CChipObjLayout_RES", 0).Base(0).Object(nullptr).Bytes());
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->compactType, CChipObjLayout::kVornholt2RPlus);
  EXPECT_FALSE(zero->compactModel.computed);
  EXPECT_EQ(zero->sizeX, 0.01);
  EXPECT_EQ(zero->sizeY, 0.02);
  EXPECT_EQ(zero->freeConvection, 1);
  Ref<CChipObjLayout> one = LoadLayout(OldRecord().Tag("CChipObjLayout_RES", 0).Base(1).Object(nullptr).Bytes());
  ASSERT_TRUE(one);
  EXPECT_EQ(one->compactType, CChipObjLayout::kVornholt2RPlus);
  EXPECT_TRUE(one->compactModel.computed);
  EXPECT_EQ(one->compactModel.Rjb, 2.5);
}

TEST(PackageArchive, OlderBgaRecordsFillTheSixSets) {
  for (std::uint32_t schema : {0u, 1u}) {
    OldRecord r;
    r.Tag("CChipObjLayout_Bga", schema).Base(schema);
    r.F(0.0017).F(0.71).F(0.8).F(300.0);                                    // mold thickness, k, emissivity, T
    r.F(0.0005).F(0.31);                                                    // substrate
    r.I(4).F(3.5e-5).F(30.0).F(390.0);                                      // trace layers
    r.I(10).F(6e-5).F(2e-5).I(100).I(10).I(10).F(0.001).F(0.0006).F(48.0);  // vias, balls
    r.F(4e-5).F(0.25).F(0.008).F(0.007).F(3e-4).Dep(CDependentPropImpl(140.0)).Dep(Transient(3.0));
    r.F(3e-5).F(1.1);  // attach
    if (schema == 1) {
      CDependentPropObjImpl object_power;
      object_power.SetValue(3.5);
      r.DepObj(object_power).U8(1);
    }
    Ref<CChipObjLayout> loaded = LoadLayout(r.Bytes());
    ASSERT_TRUE(loaded) << schema;
    auto* bga = static_cast<CChipObjLayout_Bga*>(loaded.get());
    EXPECT_EQ(bga->ballCount, 100);
    EXPECT_EQ(bga->attachThickness, 3e-5);
    EXPECT_EQ(Block(bga->moldProps)->conductivity[0], 0.71);
    EXPECT_EQ(Block(bga->moldProps)->emissivity, 0.8);
    EXPECT_EQ(Block(bga->moldProps)->initialTemperature, 300.0);
    EXPECT_EQ(Block(bga->substrateProps)->conductivity[0], 0.31);
    EXPECT_EQ(Block(bga->traceProps)->conductivity[0], 390.0);
    EXPECT_EQ(Block(bga->ballProps)->conductivity[0], 48.0);
    EXPECT_EQ(Block(bga->attachProps)->conductivity[0], 1.1);
    EXPECT_EQ(Block(bga->dieProps)->conductivityCurve.GetIndependentValue(), 140.0);
    // The plain power was a time function (schema 0), or the switch said so (schema 1).
    EXPECT_EQ(Block(bga->dieProps)->heatSource->powerMode, CProps_HSx::kTime);
    EXPECT_TRUE(Block(bga->dieProps)->heatSource->timePower.IsDependent());
    EXPECT_EQ(Block(bga->dieProps)->heatSource->tempPower.GetIndependentValue(), schema == 1 ? 3.5 : 3.0);
  }
}

// The leaded kinds' older records share their pieces; each kind's order of fields is its own.
struct LeadedOld {
  const char* name;
  std::function<void(OldRecord&, std::uint32_t schema, const CDependentPropImpl& power)> write;
};

void OldMold(OldRecord& r) { r.F(0.85).F(0.65).F(310.0); }  // emissivity, k, T
void OldDie(OldRecord& r, const CDependentPropImpl& power) { r.Dep(CDependentPropImpl(150.0)).Dep(power); }
void OldTail(OldRecord& r, std::uint32_t schema) {
  r.Object(nullptr);
  if (schema == 1) {
    CDependentPropObjImpl object_power;
    object_power.SetValue(1.5);
    r.DepObj(object_power).U8(0);
  }
}

TEST(PackageArchive, OlderLeadedRecordsPutTheirValuesIntoTheSets) {
  const LeadedOld kinds[] = {
      {"CChipObjLayout_Dip",
       [](OldRecord& r, std::uint32_t s, const CDependentPropImpl& p) {
         r.F(0.006).F(0.018).F(0.0033);
         OldMold(r);
         r.F(0.002).F(0.002).F(0.0005);
         OldDie(r, p);
         r.F(0.0004).I(14).F(0.0004).F(0.0003).F(0.00254).F(390.0).F(0.003).F(0.004).F(0.0002).F(380.0);
         r.F(2.5e-5).F(1.8);
         OldTail(r, s);
       }},
      {"CChipObjLayout_Qfp",
       [](OldRecord& r, std::uint32_t s, const CDependentPropImpl& p) {
         r.F(0.0021);
         OldMold(r);
         r.F(0.002).F(0.002).F(0.0005);
         OldDie(r, p);
         r.F(0.0003).I(14).F(0.0015).F(0.0004).F(0.0003).F(0.00254).F(390.0).F(0.003).F(0.004).F(0.0002).F(380.0);
         r.F(2.5e-5).F(1.8);
         OldTail(r, s);
       }},
      {"CChipObjLayout_TO2",
       [](OldRecord& r, std::uint32_t s, const CDependentPropImpl& p) {
         r.F(0.01).F(0.009).F(0.0045);
         OldMold(r);
         r.F(0.01).F(0.014).F(0.0013).F(0.002).F(360.0);
         r.F(0.002).F(0.002).F(0.0005);
         OldDie(r, p);
         r.I(14).F(0.0004).F(0.0003).F(0.00254).F(390.0).F(0.003).F(0.004).F(0.0002).F(380.0);
         r.F(2.5e-5).F(1.8);
         OldTail(r, s);
       }},
  };
  for (const LeadedOld& kind : kinds)
    for (std::uint32_t schema : {0u, 1u}) {
      OldRecord r;
      r.Tag(kind.name, schema).Base(schema);
      kind.write(r, schema, schema == 0 ? Transient(2.0) : CDependentPropImpl(2.0));
      Ref<CChipObjLayout> loaded = LoadLayout(r.Bytes());
      ASSERT_TRUE(loaded) << kind.name << schema;
      auto* leaded = dynamic_cast<CLeadedChipLayout*>(loaded.get());
      ASSERT_NE(leaded, nullptr);
      EXPECT_EQ(leaded->leadCount, 14) << kind.name;
      EXPECT_EQ(leaded->attachConductivity, 1.8) << kind.name;
      EXPECT_EQ(Block(leaded->moldProps)->conductivity[2], 0.65) << kind.name;
      EXPECT_EQ(Block(leaded->moldProps)->emissivity, 0.85) << kind.name;
      EXPECT_EQ(Block(leaded->leadProps)->conductivity[1], 390.0) << kind.name;
      EXPECT_EQ(Block(leaded->paddleProps)->conductivity[2], 380.0) << kind.name;
      EXPECT_EQ(Block(leaded->dieProps)->conductivityCurve.GetIndependentValue(), 150.0) << kind.name;
      // Schema 0: a dependent plain power makes the power transient; schema 1's switch is off.
      EXPECT_EQ(Block(leaded->dieProps)->heatSource->powerMode, schema == 0 ? CProps_HSx::kTime : CProps_HSx::kConstant)
          << kind.name;
      if (auto* to = dynamic_cast<CChipObjLayout_TO2*>(leaded)) {
        EXPECT_EQ(Block(to->seatingPlaneProps)->conductivity[1], 360.0);
        EXPECT_EQ(to->moldGap, 0.002);
      }
    }
}

TEST(PackageArchive, OldestDelphiRecordTakesItsObjectPowerFromThePower) {
  OldRecord r;
  r.Tag("CChipObjLayout_DEL", 0).Base(0).F(0.012).F(0.012).F(0.001).F(0.001).Object(nullptr).F(0.9).F(293.15);
  r.Dep(Transient(1.5)).I(3).I(4).I(5).F(12.5).I(1).I(4).F(2.0).I(6).I(4).F(0.75);
  Ref<CChipObjLayout> loaded = LoadLayout(r.Bytes());
  ASSERT_TRUE(loaded);
  auto* delphi = static_cast<CChipObjLayout_DEL*>(loaded.get());
  ASSERT_EQ(delphi->network.size(), 3u);
  EXPECT_EQ(delphi->network[0], (TNetworkResistor{4, 5, 12.5}));
  EXPECT_EQ(delphi->network[2], (TNetworkResistor{6, 4, 0.75}));
  EXPECT_TRUE(delphi->objectPowerFlag);
  EXPECT_EQ(delphi->objectPower.GetIndependentValue(), 1.5);
}

TEST(PackageArchive, LoadsRefuseWhatTheyCannotRead) {
  // A newer schema, the wrong base tag, a network longer than the record.
  const auto cause = [](std::vector<std::uint8_t> bytes) {
    try {
      LoadLayout(std::move(bytes));
    } catch (const ArchiveError& e) {
      return e.cause();
    }
    return ArchiveCause::Generic;
  };
  EXPECT_EQ(cause(OldRecord().Tag("CChipObjLayout_Dip", 3).Base(2).Bytes()), ArchiveCause::BadSchema);
  EXPECT_EQ(cause(OldRecord().Tag("CChipObjLayout_RES", 0).Tag("CObjLayout", 0).Bytes()), ArchiveCause::BadClass);
  OldRecord huge;
  huge.Tag("CChipObjLayout_DEL", 1).Base(2).F(0).F(0).F(0).F(0).Object(nullptr).F(0).F(0).Dep(CDependentPropImpl(0));
  huge.I(0x7FFFFFFF);
  EXPECT_EQ(cause(huge.Bytes()), ArchiveCause::EndOfFile);
  // A package holding a layout of another family.
  std::vector<std::uint8_t> bytes = Store(Package(new CChipObjLayout_RES).get());
  const std::string from = "CChipObjLayout_RES", to = "CChipObjLayout_Xyz";
  const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  ASSERT_NE(at, bytes.end());
  std::copy(to.begin(), to.end(), at);
  EXPECT_THROW(Load<CChipObj>(bytes), ArchiveError);
}

}  // namespace
}  // namespace modeller
