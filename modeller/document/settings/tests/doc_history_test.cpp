#include <gtest/gtest.h>

#include "modeller/document/settings/doc_history.hpp"
#include "modeller/document/testing/hex_fixture.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/heat_source.hpp"

namespace modeller {
namespace {

using namespace doc_testing;

std::string Identity(double x) { return F64(x) + F64(0) + F64(0) + "12 00"; }
std::string Size(double s) { return F64(s) + F64(s) + F64(s); }
std::string Nulls(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "00 00 ";
  return out;
}

TEST(DocHistory, FixturesOfEverySchema) {
  const std::string common_part =
      I32(3) + Identity(0.5) + Size(0.01) + Identity(0.25) + Size(0.02) + Identity(0) + Size(0.03) + Str("Fan-2");
  struct Case {
    std::uint16_t schema;
    std::string tail;
    bool data_centre;
  } cases[] = {{2, I32(29) + Nulls(29) + "01", true}, {1, I32(29) + Nulls(29), false}, {0, Nulls(14), false}};
  for (const Case& c : cases) {
    const auto bytes = Hex(ClassTag("CDocHistory", c.schema) + common_part + c.tail);
    auto h = LoadObject<CDocHistory>(bytes);
    ASSERT_TRUE(h) << c.schema;
    EXPECT_EQ(h->sideIndex, 3);
    EXPECT_EQ(h->sidePlacement.Trans[0], 0.5);
    EXPECT_EQ(h->modelPlacement.Trans[0], 0.25);
    EXPECT_EQ(h->componentsSize[2], 0.03);
    EXPECT_EQ(h->name, "Fan-2");
    EXPECT_EQ(h->lastWasDataCentre, c.data_centre);
    if (c.schema == 2) {
      EXPECT_EQ(StoreObject(h.get()), bytes);
    }
  }
  EXPECT_THROW(LoadObject<CDocHistory>(Hex(ClassTag("CDocHistory", 2) + common_part + I32(0x7FFFFFFF))),
               common::ArchiveError);
}

TEST(DocHistory, RememberedPropertiesAreCopiesAndTravelWithTheFile) {
  CDocHistory h;
  h.Reset({0.3, 0.3, 0.1});
  EXPECT_EQ(h.name, "Comp-1");
  EXPECT_DOUBLE_EQ(h.modelSize[1], 0.01);  // the second and third swapped to match the turn
  EXPECT_DOUBLE_EQ(h.modelSize[2], 0.03);
  Ref<CCompObj> chip(CreateCompObj(kPropsHS3, kGeomBox));
  chip->Release();
  static_cast<CProps_HS3*>(chip->GetProps())->timePower.SetValue(12.5);
  h.RememberProps(*chip);
  ASSERT_NE(h.GetDefaultProps(kPropsHS3), nullptr);
  EXPECT_NE(h.GetDefaultProps(kPropsHS3), chip->GetProps());
  auto back = LoadObject<CDocHistory>(StoreObject(&h));
  ASSERT_NE(back->GetDefaultProps(kPropsHS3), nullptr);
  EXPECT_TRUE(back->GetDefaultProps(kPropsHS3)->IsEqual(*chip->GetProps()));
  EXPECT_EQ(back->modelPlacement, h.modelPlacement);
  h.Reset({0.3, 0.3, 0.1});
  EXPECT_EQ(h.GetDefaultProps(kPropsHS3), nullptr);
}

TEST(DocHistory, NewObjectsLineUpAlongXWhileTheyFit) {
  common::CTransform t;
  const double size[3] = {0.1, 0.1, 0.1};
  const double low[3] = {0, 0, 0}, high[3] = {0.5, 0.5, 0.5};
  std::vector<double> xs;
  for (int i = 0; i < 4; ++i) {
    CDocHistory::AdvancePlacement(t, size, low, high);
    xs.push_back(t.Trans[0]);
  }
  // 0.1, 0.2, 0.3 fit (upper face 0.495 beyond x + 0.2); the fourth goes on along y.
  EXPECT_NEAR(xs[0], 0.1, 1e-12);
  EXPECT_NEAR(xs[1], 0.2, 1e-12);
  EXPECT_NEAR(xs[2], 0.3, 1e-12);
  EXPECT_NEAR(xs[3], 0.3, 1e-12);
  EXPECT_NEAR(t.Trans[1], 0.1, 1e-12);
}

}  // namespace
}  // namespace modeller
