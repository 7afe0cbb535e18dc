#include <gtest/gtest.h>

#include "platform/com/guid.hpp"

namespace {

constexpr GUID kSample = {0xCBED6128, 0x5F2B, 0x11D4, {0x8C, 0x5E, 0x00, 0xA0, 0x24, 0x07, 0xB2, 0x6F}};

TEST(Guid, RegistryTextRoundTrip) {
  EXPECT_EQ(com::GuidToString(kSample), "{CBED6128-5F2B-11D4-8C5E-00A02407B26F}");
  EXPECT_EQ(com::GuidFromString("{CBED6128-5F2B-11D4-8C5E-00A02407B26F}"), kSample);
  EXPECT_EQ(com::GuidFromString("{cbed6128-5f2b-11d4-8c5e-00a02407b26f}"), kSample);
  EXPECT_EQ(com::GuidToString(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");
}

TEST(Guid, MalformedTextIsRefused) {
  for (const char* text : {"", "CBED6128-5F2B-11D4-8C5E-00A02407B26F",
                           "{CBED6128-5F2B-11D4-8C5E-00A02407B26F", "{CBED6128-5F2B-11D4-8C5E-00A02407B26G}",
                           "{CBED61285-F2B-11D4-8C5E-00A02407B26F}", "{CBED6128-5F2B-11D4-8C5E-00A02407B26F}x",
                           "{CBED6128 5F2B-11D4-8C5E-00A02407B26F}"}) {
    EXPECT_FALSE(com::GuidFromString(text).has_value()) << text;
  }
}

TEST(Guid, ComparisonUsesEveryField) {
  GUID other = kSample;
  EXPECT_EQ(other, kSample);
  other.Data4[7] = 0x70;
  EXPECT_NE(other, kSample);
  EXPECT_LT(kSample, other);
  other = kSample;
  other.Data2 = 0x5F2C;
  EXPECT_NE(other, kSample);
  EXPECT_NE(IID_IUnknown, IID_IClassFactory);
}

}  // namespace
