// The reader interfaces over hand-made blocks, through the library loaded at run time.
#include <cmath>
#include <limits>

#include "library_support.hpp"

namespace {

using namespace blockbase::testing;

TEST(BlockLoader, OnlyTheLoaderInterfaceIsHandedOut) {
  Library lib;
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(lib.GetInterface(&IID_IJexData, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(lib.CanUnloadNow(), S_OK) << "a refused request creates nothing";
  EXPECT_EQ(lib.GetInterface(nullptr, &out), E_POINTER);
  EXPECT_EQ(lib.GetInterface(&IID_IJexLoader, nullptr), E_POINTER);

  ComPtr<IJexLoader> loader = lib.Loader();
  ASSERT_TRUE(loader);
  EXPECT_EQ(lib.CanUnloadNow(), S_FALSE);
  EXPECT_TRUE(Query<IUnknown>(loader.Get(), IID_IUnknown));
  EXPECT_FALSE(Query<IJexData>(loader.Get(), IID_IJexData));
  ComPtr<IReadStream> stream;
  ASSERT_EQ(com::CreateMemoryStream({}, stream.Put()), S_OK);
  ComPtr<IJexData> data;
  EXPECT_EQ(loader->Load(nullptr, data.Put()), E_INVALIDARG);
  EXPECT_EQ(loader->Load(stream.Get(), nullptr), E_POINTER);
  EXPECT_EQ(loader->Load(stream.Get(), data.Put()), E_UNEXPECTED) << "an empty stream holds no block";
  EXPECT_FALSE(data);
  loader.Reset();
  EXPECT_EQ(lib.CanUnloadNow(), S_OK);
}

TEST(BlockLoader, GoldenBlockAnswersAndHoldsTheLibraryWhileUsed) {
  Library lib;
  ComPtr<IJexData> data;
  ASSERT_EQ(lib.Load(ReadFixture("golden.hex"), &data), S_OK);
  EXPECT_EQ(lib.CanUnloadNow(), S_FALSE);

  ComPtr<IJexNode> root = Root(data.Get());
  auto group = Query<IJexGroup>(root.Get(), IID_IJexGroup);
  ASSERT_TRUE(group);
  std::int32_t count = 0;
  EXPECT_EQ(group->GetCount(&count), S_OK);
  ASSERT_EQ(count, 3);
  ComPtr<IJexNode> none;
  EXPECT_EQ(group->GetChild(count, none.Put()), E_INVALIDARG);
  EXPECT_EQ(group->GetChild(-1, none.Put()), E_INVALIDARG);
  EXPECT_EQ(group->GetChild(0, nullptr), E_POINTER);

  ComPtr<IJexNode> u1 = Child(root.Get(), 0);
  ComPtr<IJexNode> p = Child(root.Get(), 2);
  HRESULT hr = S_OK;
  EXPECT_FALSE(Query<IJexPower>(p.Get(), IID_IJexPower, &hr));
  EXPECT_EQ(hr, E_NOINTERFACE);
  EXPECT_FALSE(Query<IJexVisualProps>(p.Get(), IID_IJexVisualProps)) << "P has no visual properties";

  auto solid = Query<IJexVisualPropsSolid>(u1.Get(), IID_IJexVisualPropsSolid);
  ASSERT_TRUE(solid);
  std::int32_t colour = 0;
  EXPECT_EQ(solid->GetColor(&colour), S_OK);
  EXPECT_EQ(colour, 0xC0C0C0);
  EXPECT_EQ(TextOf([&](BSTR* t) { return solid->GetTextureName(t); }), "<" + std::to_string(E_NOTIMPL) + ">");
  std::int32_t textured = -1;
  EXPECT_EQ(solid->IsTextured(&textured), S_OK);
  EXPECT_EQ(textured, 0);
  EXPECT_FALSE(Query<IJexVisualPropsFaced>(u1.Get(), IID_IJexVisualPropsFaced));

  // One identity whichever interface asks.
  auto u1_label = Query<IJexLabel>(u1.Get(), IID_IJexLabel);
  auto id_a = Query<IUnknown>(u1_label.Get(), IID_IUnknown);
  auto id_b = Query<IUnknown>(solid.Get(), IID_IUnknown);
  EXPECT_EQ(id_a.Get(), id_b.Get());
  EXPECT_EQ(TextOf([&](BSTR* t) { return u1_label->GetLabel(t); }), "Regulator");

  // Everything but one interface of one child is let go: the library is still in use.
  data.Reset();
  root.Reset();
  group.Reset();
  none.Reset();
  u1.Reset();
  p.Reset();
  u1_label.Reset();
  id_a.Reset();
  id_b.Reset();
  EXPECT_EQ(lib.CanUnloadNow(), S_FALSE);
  EXPECT_EQ(solid->GetColor(&colour), S_OK) << "the component outlives its block";
  solid.Reset();
  EXPECT_EQ(lib.CanUnloadNow(), S_OK);
}

TEST(BlockLoader, TexturePathsComeBackAsStoredOrUnderTheTop) {
  Library lib;
  struct Case {
    const char* fixture;
    const char* path;
    std::int32_t quarter_turns;
  };
  for (const Case& c : {Case{"texture_path.hex", "Standard/Electronic Components/PCB 1", 3},
                        Case{"texture_no_folder.hex", "/Wood", 1}}) {
    ComPtr<IJexData> data;
    ASSERT_EQ(lib.Load(ReadFixture(c.fixture), &data), S_OK) << c.fixture;
    ComPtr<IJexNode> root = Root(data.Get());
    auto solid = Query<IJexVisualPropsSolid>(root.Get(), IID_IJexVisualPropsSolid);
    ASSERT_TRUE(solid) << c.fixture;
    EXPECT_EQ(TextOf([&](BSTR* t) { return solid->GetTextureName(t); }), c.path);
    std::int32_t value = -1;
    EXPECT_EQ(solid->GetTextureParam(&value), S_OK);
    EXPECT_EQ(value, c.quarter_turns);
    EXPECT_EQ(solid->IsTextured(&value), S_OK);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(solid->GetColor(&value), E_NOTIMPL) << "a textured object has no colour to show";
    EXPECT_EQ(solid->GetTextureParam(nullptr), E_POINTER);
  }
  EXPECT_EQ(lib.CanUnloadNow(), S_OK);
}

TEST(BlockLoader, FaceQuestions) {
  Library lib;
  ComPtr<IJexData> data;
  ASSERT_EQ(lib.Load(ReadFixture("faced.hex"), &data), S_OK);
  ComPtr<IJexNode> root = Root(data.Get());
  auto faced = Query<IJexVisualPropsFaced>(root.Get(), IID_IJexVisualPropsFaced);
  ASSERT_TRUE(faced);
  std::int32_t v = -1;
  EXPECT_EQ(faced->IsFaced(&v), S_OK);
  EXPECT_EQ(v, 1);
  // With per-face on, the whole-object questions cannot be answered.
  EXPECT_EQ(faced->GetColor(&v), E_NOTIMPL);
  EXPECT_EQ(faced->IsTextured(&v), E_NOTIMPL);
  EXPECT_EQ(faced->GetTextureParam(&v), E_NOTIMPL);

  const std::string not_impl = "<" + std::to_string(E_NOTIMPL) + ">";
  struct Face {
    int axis, side;
    std::int32_t textured;
    HRESULT colour_hr;
    std::int32_t colour;
    std::string texture;
    std::int32_t turns;
  };
  const Face faces[] = {
      {0, 0, 0, S_OK, 0x0000FF, not_impl, 0},       {0, 1, 1, E_NOTIMPL, 0, "Lib/Oak", 2},
      {1, 0, 0, S_OK, 0x00FF00, not_impl, 0},       {1, 1, 0, S_OK, 0xFF0000, not_impl, 0},
      {2, 0, 1, E_NOTIMPL, 0, "Lib/Oak", 0},        {2, 1, 0, S_OK, 0x808080, not_impl, 0},
  };
  for (const Face& f : faces) {
    SCOPED_TRACE("face " + std::to_string(f.axis) + "," + std::to_string(f.side));
    EXPECT_EQ(faced->IsFaceTextured(f.axis, f.side, &v), S_OK);
    EXPECT_EQ(v, f.textured);
    std::int32_t colour = -1;
    EXPECT_EQ(faced->GetFaceColor(f.axis, f.side, &colour), f.colour_hr);
    if (f.colour_hr == S_OK) {
      EXPECT_EQ(colour, f.colour);
    }
    EXPECT_EQ(TextOf([&](BSTR* t) { return faced->GetFaceTextureName(f.axis, f.side, t); }), f.texture);
    std::int32_t turns = -1;
    EXPECT_EQ(faced->GetFaceTextureParam(f.axis, f.side, &turns), f.textured ? S_OK : E_NOTIMPL);
    if (f.textured) {
      EXPECT_EQ(turns, f.turns);
    }
  }
  for (auto [axis, side] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}})
    EXPECT_EQ(faced->IsFaceTextured(axis, side, &v), E_INVALIDARG) << axis << "," << side;
  EXPECT_EQ(faced->GetFaceColor(3, 0, nullptr), E_POINTER) << "the out pointer is tested first";
}

TEST(BlockLoader, OlderSchemasAnswerWithTheirFixedValues) {
  Library lib;
  {
    ComPtr<IJexData> data;
    ASSERT_EQ(lib.Load(ReadFixture("schema0_node.hex"), &data), S_OK);
    ComPtr<IJexNode> root = Root(data.Get());
    EXPECT_FALSE(Query<IJexNode2>(root.Get(), IID_IJexNode2)) << "state and flag are not known";
    EXPECT_FALSE(Query<IJexGroup>(root.Get(), IID_IJexGroup));
    EXPECT_EQ(TextOf([&](BSTR* t) { return root->GetName(t); }), "Node");
    auto label = Query<IJexLabel>(root.Get(), IID_IJexLabel);
    ASSERT_TRUE(label);
    EXPECT_EQ(TextOf([&](BSTR* t) { return label->GetLabel(t); }), "");
  }
  ComPtr<IJexData> data;
  ASSERT_EQ(lib.Load(ReadFixture("schema0_group_component.hex"), &data), S_OK);
  std::int32_t flags = -1;
  EXPECT_EQ(data->GetFlags(&flags), S_OK);
  EXPECT_EQ(flags, 0);
  ComPtr<IJexNode> group = Root(data.Get());
  ComPtr<IJexNode> component = Child(group.Get(), 0);
  for (IJexNode* node : {group.Get(), component.Get()}) {
    auto max = Query<IJexMaxTemperature>(node, IID_IJexMaxTemperature);
    ASSERT_TRUE(max);
    double kelvin = 0;
    EXPECT_EQ(max->GetMaxTemperature(&kelvin), S_OK);
    EXPECT_EQ(kelvin, -std::numeric_limits<double>::max());
  }
  auto rotation = Query<IJexRotation>(component.Get(), IID_IJexRotation);
  std::int32_t nine[9] = {};
  EXPECT_EQ(rotation->GetRotation(nine), S_OK);
  EXPECT_EQ(std::vector<std::int32_t>(nine, nine + 9), (std::vector<std::int32_t>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_FALSE(Query<IJexVisualProps>(component.Get(), IID_IJexVisualProps));
  auto power = Query<IJexPower>(component.Get(), IID_IJexPower);
  double watts = 0;
  ASSERT_TRUE(power);
  EXPECT_EQ(power->GetPower(&watts), S_OK);
  EXPECT_EQ(watts, 1.5);
}

TEST(BlockLoader, BlockWithoutRootAnswersEPointer) {
  Library lib;
  const Bytes bytes = ParseHexFixture(R"(FF FF 01 00 08 00 "CJexData" 00 00 00 00 00 00 00 00 00 00 00 00 00
                                         00 00 00 00 00 00)");
  ComPtr<IJexData> data;
  ASSERT_EQ(lib.Load(bytes, &data), S_OK);
  ComPtr<IJexNode> root;
  EXPECT_EQ(data->GetRoot(root.Put()), E_POINTER);
  EXPECT_FALSE(root);
  SYSTEMTIME date{9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(data->GetDate(&date), S_OK);
  EXPECT_EQ(date, (SYSTEMTIME{1601, 1, 1, 1, 0, 0, 0, 0})) << "file time 0";
}

TEST(BlockLoader, DateBeyondTheLastFileTimeLoadsAsTheZeroDate) {
  Library lib;
  const Bytes bytes = ParseHexFixture(R"(FF FF 01 00 08 00 "CJexData" 00 00 00 00 00
                                         00 00 00 00 00 00 00 80   # file time 0x8000000000000000
                                         00 00 00 00 00 00)");
  ComPtr<IJexData> data;
  ASSERT_EQ(lib.Load(bytes, &data), S_OK);
  SYSTEMTIME date{9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(data->GetDate(&date), S_OK);
  EXPECT_EQ(date, SYSTEMTIME{});
}

TEST(BlockLoader, RotationEntriesAreCutTowardsZero) {
  Library lib;
  const Bytes golden = ReadFixture("golden.hex");
  const Bytes minus_one = ParseHexFixture("00 00 00 00 00 00 F0 BF");  // U1's second entry
  struct Case {
    const char* stored;
    std::int32_t answer;
  };
  const Case cases[] = {
      {"00 00 00 00 00 00 F0 BF", -1},
      {"00 00 00 00 00 00 E0 3F", 0},                                        // 0.5
      {"33 33 33 33 33 33 FB BF", -1},                                       // -1.7
      {"9C 75 00 88 3C E4 37 7E", std::numeric_limits<std::int32_t>::max()},  // 1e300
      {"9C 75 00 88 3C E4 37 FE", std::numeric_limits<std::int32_t>::min()},  // -1e300
  };
  for (const Case& c : cases) {
    ComPtr<IJexData> data;
    ASSERT_EQ(lib.Load(Replace(golden, minus_one, ParseHexFixture(c.stored)), &data), S_OK);
    ComPtr<IJexNode> root = Root(data.Get());
    ComPtr<IJexNode> u1 = Child(root.Get(), 0);
    auto rotation = Query<IJexRotation>(u1.Get(), IID_IJexRotation);
    std::int32_t nine[9] = {};
    EXPECT_EQ(rotation->GetRotation(nine), S_OK);
    EXPECT_EQ(nine[1], c.answer) << c.stored;
    EXPECT_EQ(nine[3], 1);
  }
  // An entry that is not a number is no rotation: the block is refused.
  ComPtr<IJexData> data;
  EXPECT_NE(lib.Load(Replace(golden, minus_one, ParseHexFixture("00 00 00 00 00 00 F8 7F")), &data), S_OK);
}

TEST(BlockLoader, RefusedFormsFailTheLoad) {
  Library lib;
  const Bytes golden = ReadFixture("golden.hex");
  const Bytes cases[] = {
      Replace(golden, ParseHexFixture("FF FF 01 00 08 00"), ParseHexFixture("FF FF 02 00 08 00")),
      Replace(golden, ParseHexFixture(R"(FF FF 02 00 08 00 "CJexNode")"),
              ParseHexFixture(R"(FF FF 03 00 08 00 "CJexNode")")),
      Replace(golden, ParseHexFixture(R"("CJexNodeComponent" 05 80)"),
              ParseHexFixture(R"("CJexNodeComponent" 03 80)")),
  };
  for (const Bytes& bytes : cases) {
    ComPtr<IJexData> data;
    EXPECT_EQ(lib.Load(bytes, &data), E_UNEXPECTED);
    EXPECT_FALSE(data);
    EXPECT_EQ(lib.CanUnloadNow(), S_OK);
  }
}

}  // namespace
