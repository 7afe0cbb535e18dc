#include <gtest/gtest.h>

#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/testing/old_record_writer.hpp"

namespace modeller {
namespace {

using testing::Load;
using testing::Store;

TEST(ContactResistance, FaceValues) {
  testing::FakeDocument doc;
  doc.fluid_conductivity = 0.026;
  CProps_CTR ctr;
  ctr.leadsArea = 1e-4;
  ctr.leadsConductivity = 167;
  TBox3D face;  // 0.02 x 0.02 across x
  face.xmin = face.ymin = face.zmin = 0;
  face.xmax = 0.001;
  face.ymax = face.zmax = 0.02;
  EXPECT_NEAR(ctr.GetFaceValue(&doc, face, 0), (167 - 0.026) * 0.25 + 0.026, 1e-12);
  face.ymax = face.zmax = std::sqrt(1e-5);
  EXPECT_EQ(ctr.GetFaceValue(&doc, face, 0), 167);  // the leads cover at least the face
  ctr.contactType = CProps_CTR::kResistivity;
  EXPECT_DOUBLE_EQ(ctr.GetFaceValue(&doc, face, 0), 0.001 / 0.026);
  ctr.contactType = CProps_CTR::kAirGap;
  EXPECT_EQ(ctr.GetFaceValue(&doc, face, 0), 0.026);
  ctr.contactType = CProps_CTR::kInterface;
  EXPECT_EQ(ctr.GetFaceValue(&doc, face, 0), ctr.interfaceConductivity);
  EXPECT_EQ(ctr.SetParam(65, -1), 0);
  EXPECT_EQ(ctr.leadsArea, 1e-4);
  EXPECT_EQ(ctr.SetParam(67, -1), 1);
}

TEST(CoolingKinds, RoundTripsAndAnswers) {
  Ref<CProps_CLP> pipe(new CProps_CLP);
  Ref<CProps_CPL> plate(new CProps_CPL);
  Ref<CProps_CTR> contact(new CProps_CTR);
  pipe->outletGiven = 0;
  plate->coolant = CProps_CPL::kGlycol;
  CProps_CPL::GetCoolantProperties(plate->coolant, plate->density, plate->heatCapacity);
  EXPECT_EQ(plate->density, 1100);
  EXPECT_EQ(plate->heatCapacity, 2400);
  contact->contactType = CProps_CTR::kAirGap;
  for (CModelProps* set : std::initializer_list<CModelProps*>{pipe.get(), plate.get(), contact.get()}) {
    const auto bytes = Store(set);
    Ref<CModelProps> back = Load<CModelProps>(bytes);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsEqual(*set));
    EXPECT_EQ(Store(back.get()), bytes);
  }
  EXPECT_FALSE(pipe->IsParamSupported(10));
  double k = 0;
  EXPECT_EQ(pipe->GetParam(10, k), 1);
  EXPECT_EQ(k, 0.074);
  // A cooling pipe of schema 0 has no base record.
  auto s0 = testing::OldRecordWriter("CProps_CLP", 0, false).F64(1000).F64(4000).F64(0.5).F64(2).F64(290).F64(300)
                .I32(0).I32(1).Bytes();
  Ref<CProps_CLP> old = Load<CProps_CLP>(s0);
  ASSERT_TRUE(old);
  EXPECT_EQ(old->conductivity, 0.5);
  EXPECT_EQ(old->inletGiven, 0);
}

}  // namespace
}  // namespace modeller
