// End to end: the golden "jex.dat" read as the viewer reads it (dlopen, DllGetInterface, a
// memory stream), every node walked through the reader interfaces and every value compared with
// what the writer test put in.
#include "block-library/testing/golden_block.hpp"
#include "library_support.hpp"

namespace {

using namespace blockbase::testing;

void ExpectNode(IJexNode* node, const GoldenNode& want) {
  SCOPED_TRACE(want.name);
  EXPECT_EQ(TextOf([&](BSTR* t) { return node->GetName(t); }), want.name);
  std::int32_t v = -1;
  EXPECT_EQ(node->GetTypeCode(&v), S_OK);
  EXPECT_EQ(v, want.type_code);
  auto node2 = Query<IJexNode2>(node, IID_IJexNode2);
  ASSERT_TRUE(node2) << "state and flag were written";
  EXPECT_EQ(node2->GetState(&v), S_OK);
  EXPECT_EQ(v, want.state);
  EXPECT_EQ(node2->GetFlag(&v), S_OK);
  EXPECT_EQ(v, want.flag ? 1 : 0);
  auto label = Query<IJexLabel>(node, IID_IJexLabel);
  ASSERT_TRUE(label);
  EXPECT_EQ(TextOf([&](BSTR* t) { return label->GetLabel(t); }), want.label);
}

double MaxTemperature(IJexNode* node) {
  auto max = Query<IJexMaxTemperature>(node, IID_IJexMaxTemperature);
  double kelvin = 0;
  EXPECT_TRUE(max);
  if (max) {
    EXPECT_EQ(max->GetMaxTemperature(&kelvin), S_OK);
  }
  return kelvin;
}

void ExpectComponent(IJexNode* node, const GoldenComponent& want) {
  ASSERT_NO_FATAL_FAILURE(ExpectNode(node, want.node));
  SCOPED_TRACE(want.node.name);
  EXPECT_FALSE(Query<IJexGroup>(node, IID_IJexGroup));
  auto component = Query<IJexComponent>(node, IID_IJexComponent);
  ASSERT_TRUE(component);
  std::int32_t link = 0;
  EXPECT_EQ(component->GetLinkId(&link), S_OK);
  EXPECT_EQ(link, want.link_id);

  auto power = Query<IJexPower>(node, IID_IJexPower);
  EXPECT_EQ(static_cast<bool>(power), want.power_kind != 0);
  if (power) {
    double watts = 0;
    EXPECT_EQ(power->GetPower(&watts), S_OK);
    EXPECT_EQ(watts, want.power);
  }
  EXPECT_EQ(MaxTemperature(node), want.max_temperature);

  auto rotation = Query<IJexRotation>(node, IID_IJexRotation);
  ASSERT_TRUE(rotation);
  std::int32_t nine[9] = {};
  EXPECT_EQ(rotation->GetRotation(nine), S_OK);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(nine[i], static_cast<std::int32_t>(want.rotation.m[i / 3][i % 3])) << i;

  auto visual = Query<IJexVisualProps>(node, IID_IJexVisualProps);
  EXPECT_EQ(static_cast<bool>(visual), want.painted);
  if (visual) {
    std::int32_t colour = 0;
    EXPECT_EQ(visual->GetColor(&colour), S_OK);
    EXPECT_EQ(static_cast<std::uint32_t>(colour), kGoldenColour);
    EXPECT_TRUE(Query<IJexVisualPropsSolid>(node, IID_IJexVisualPropsSolid)) << "stored as a solid";
    EXPECT_FALSE(Query<IJexVisualPropsFaced>(node, IID_IJexVisualPropsFaced));
  }
}

// Bytes after the block are not read and do not matter: the viewer hands the loader the block
// as the result file embeds it, padded to a multiple of 4 bytes, and a stream over a longer
// container may go on past the block; the block ends where its own counts say.
TEST(BlockWalk, GoldenFileReadsBackAsWritten) {
  Library lib;
  const struct {
    const char* name;
    Bytes after;
  } cases[] = {
      {"as written", {}},
      {"padded", {0, 0, 0}},
      {"followed by other bytes", {0xFF, 0xFF, 0x01, 0x00, 'x', 0x13, 0x37, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = ReadFixture("golden.hex");
    bytes.insert(bytes.end(), c.after.begin(), c.after.end());
    ComPtr<IJexData> data;
    ASSERT_EQ(lib.Load(bytes, &data), S_OK);
    std::int32_t v = 0;
    EXPECT_EQ(data->GetVersion(&v), S_OK);
    EXPECT_EQ(static_cast<std::uint32_t>(v), kGoldenVersion);
    EXPECT_EQ(data->GetFlags(&v), S_OK);
    EXPECT_EQ(static_cast<std::uint32_t>(v), kGoldenFlags);
    EXPECT_EQ(TextOf([&](BSTR* t) { return data->GetTitle(t); }), kGoldenTitle);
    SYSTEMTIME date{};
    EXPECT_EQ(data->GetDate(&date), S_OK);
    EXPECT_EQ(date, kGoldenDate) << "with its day of the week";

    ComPtr<IJexNode> root = Root(data.Get());
    ASSERT_TRUE(root);
    ASSERT_NO_FATAL_FAILURE(ExpectNode(root.Get(), kGoldenGroup));
    EXPECT_EQ(MaxTemperature(root.Get()), kGoldenGroupMax);
    EXPECT_FALSE(Query<IJexComponent>(root.Get(), IID_IJexComponent));
    auto group = Query<IJexGroup>(root.Get(), IID_IJexGroup);
    ASSERT_TRUE(group);
    std::int32_t count = 0;
    EXPECT_EQ(group->GetCount(&count), S_OK);
    ASSERT_EQ(count, static_cast<std::int32_t>(std::size(kGoldenComponents)));
    for (std::int32_t i = 0; i < count; ++i) {
      ComPtr<IJexNode> child;
      ASSERT_EQ(group->GetChild(i, child.Put()), S_OK);
      ASSERT_NO_FATAL_FAILURE(ExpectComponent(child.Get(), kGoldenComponents[i]));
    }
    group.Reset();
    root.Reset();
    data.Reset();
    EXPECT_EQ(lib.CanUnloadNow(), S_OK);
  }
}

}  // namespace
