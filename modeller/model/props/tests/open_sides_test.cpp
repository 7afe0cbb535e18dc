#include <gtest/gtest.h>

#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

TEST(OpenSides, SurfacesOfTheMarkerKinds) {
  struct Case {
    std::int32_t kind;
    double emissivity;
  };
  for (const Case c : {Case{kPropsESW, 1e-05}, Case{kPropsECY, 1.0}, Case{kPropsEOP, 1.0}}) {
    Ref<CModelProps> set(CreateModelProps(c.kind));
    SurfaceView view;
    ASSERT_TRUE(set->GetSurface(view)) << c.kind;
    EXPECT_EQ(view->Get(0, 0), c.emissivity);
    EXPECT_EQ(view->Get(2, 1), c.emissivity);
    const auto bytes = Store(set.get());
    Ref<CModelProps> back = Load<CModelProps>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetKind(), c.kind);
    EXPECT_EQ(Store(back.get()), bytes);
  }
  Ref<CModelProps> cut(CreateModelProps(kPropsCUT));
  EXPECT_FALSE(HasSurfaceProp(cut.get()));
}

TEST(OpenSides, OpeningEqualityAndOlderSchema) {
  Ref<CProps_EOP> a(new CProps_EOP), b(new CProps_EOP);
  EXPECT_EQ(a->skyFromAmbient, 1);
  b->emissivity = 0.5;
  EXPECT_TRUE(a->IsEqual(*b));  // the emissivity is not compared
  b->skyTemperature = 250;
  EXPECT_FALSE(a->IsEqual(*b));
  // Schema 2: the class record, two constants, three doubles and the sky temperature 250.
  const std::string constant = "00  00 00 00 00 00 00 00 00  00 00";
  const auto old = Hex("FF FF 02 00 0A 00 43 50 72 6F 70 73 5F 45 4F 50"
                       "FF FF 00 00 0B 00 43 4D 6F 64 65 6C 50 72 6F 70 73" + constant + constant +
                       "00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00"
                       "00 00 00 00 00 40 6F 40");
  Ref<CProps_EOP> s2 = Load<CProps_EOP>(old);
  ASSERT_TRUE(s2);
  EXPECT_EQ(s2->skyTemperature, 250.0);
  EXPECT_EQ(s2->skyFromAmbient, 1);
}

}  // namespace
}  // namespace modeller
