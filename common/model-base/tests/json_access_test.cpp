#include "common/model-base/json_access.hpp"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(JsonGuid, HighFirstPartIsWrittenSignedAndReadBack) {
  const GUID id{0x80000000u, 0xFFFF, 0x1234, {0, 1, 2, 0x80, 0xFE, 5, 6, 255}};
  Json node;
  JsonSetGuid(node["ID"], id);
  EXPECT_EQ(node["ID"]["Vornholt1"].get<std::int64_t>(), -2147483648LL);
  EXPECT_EQ(node["ID"]["Vornholt2"].get<std::int64_t>(), 65535);
  GUID back{};
  JsonGetGuid(node, "ID", back);
  EXPECT_EQ(back, id);
}

TEST(JsonGuid, ElementsOfEveryNumberKindAndShortArrays) {
  const Json node = Json::parse(R"({"ID": {"Vornholt4": [true, 258, 7.9, -1]}})");
  GUID id{1, 2, 3, {9, 9, 9, 9, 9, 9, 9, 9}};
  JsonGetGuid(node, "ID", id);
  EXPECT_EQ(id.Data1, 1u);  // missing members leave the parts alone
  const std::uint8_t expected[8] = {1, 2, 7, 255, 9, 9, 9, 9};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(id.Data4[i], expected[i]) << i;
}

TEST(JsonGuid, AStringByteIsATypeError) {
  const Json node = Json::parse(R"({"ID": {"Vornholt4": [1, "x"]}})");
  GUID id{};
  try {
    JsonGetGuid(node, "ID", id);
    FAIL() << "no type error";
  } catch (const nlohmann::json::type_error& e) {
    EXPECT_EQ(e.id, 302);
    EXPECT_NE(std::string(e.what()).find("type must be number, but is string"), std::string::npos);
  }
}

TEST(JsonGetValue, ObjectsOnlyUnlessNoKey) {
  const Json node = Json::parse(R"({"a": {"b": 1}, "n": 5})");
  EXPECT_EQ(JsonGetValue(node, "a"), Json::parse(R"({"b": 1})"));
  EXPECT_TRUE(JsonGetValue(node, "n").is_null());
  EXPECT_TRUE(JsonGetValue(node, "missing").is_null());
  EXPECT_EQ(JsonGetValue(node), node);
}

}  // namespace
}  // namespace common
