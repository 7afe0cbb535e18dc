#include <gtest/gtest.h>

#include "modeller/model/props/vent.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"

namespace modeller {
namespace {

using testing::Hex;
using testing::Load;
using testing::Store;

TEST(Vent, RoomDocumentsMakeGrillesAndTheGrilleMatchesTheSheet) {
  testing::FakeDocument doc;
  Ref<CProps_EVT> v(new CProps_EVT);
  v->InitForDocument(doc);
  EXPECT_EQ(v->ventType, CProps_EVT::kFilter);
  doc.room = true;
  v->InitForDocument(doc);
  v->SetOwner(&doc);
  EXPECT_EQ(v->ventType, CProps_EVT::kGrille);
  double k = 0;
  ASSERT_TRUE(v->GetSolverValueType3(&doc, 0.1, k));
  EXPECT_NEAR(k, 385.134, 5e-4);
  v->marks = 1;
  v->SetDefaults();
  EXPECT_EQ(v->marks, 1u);
  doc.has_package = true;
  double p = 0;
  v->gaugePressure.SetValue(-5);
  ASSERT_EQ(v->GetParam(71, p), 1);
  EXPECT_EQ(p, 101320.0);
  EXPECT_FALSE(v->IsParamSupported(71));
}

TEST(Vent, RoundTripAndSchemaOne) {
  Ref<CProps_EVT> v(new CProps_EVT);
  v->solarTransmissivity = 0.3;
  v->slatAngle = 0.2;
  const auto bytes = Store(v.get());
  Ref<CProps_EVT> back = Load<CProps_EVT>(bytes);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsEqual(*v));
  EXPECT_EQ(back->solarTransmissivity, 0.3);
  EXPECT_EQ(Store(back.get()), bytes);
  // Schema 1: class record, thickness, conductivity, two constants, six doubles (legacy 0.4).
  const std::string constant = "00  00 00 00 00 00 00 00 00  00 00";
  const std::string d0 = "00 00 00 00 00 00 00 00";
  const auto old = Hex("FF FF 01 00 0A 00 43 50 72 6F 70 73 5F 45 56 54"
                       "FF FF 00 00 0B 00 43 4D 6F 64 65 6C 50 72 6F 70 73" + d0 + d0 + constant + constant + d0 + d0 +
                       d0 + d0 + "9A 99 99 99 99 99 D9 3F" + d0);
  Ref<CProps_EVT> s1 = Load<CProps_EVT>(old);
  ASSERT_TRUE(s1);
  EXPECT_EQ(s1->ventType, CProps_EVT::kPorous);
  EXPECT_EQ(s1->porousOpenRatio, 0.4);
}

}  // namespace
}  // namespace modeller
