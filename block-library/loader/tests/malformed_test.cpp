// Damaged and hostile blocks: every one fails the load with E_UNEXPECTED, crashes nothing and
// leaves nothing alive in the library.
#include "library_support.hpp"

namespace {

using namespace blockbase::testing;

// A block whose root is a group "A" (object 4) with `children` after its child count.
Bytes GroupBlock(const std::string& count_and_children) {
  return ParseHexFixture(R"(FF FF 01 00 08 00 "CJexData" 00 00 00 00 00 00 00 00 00 00 00 00 00
      FF FF 01 00 0D 00 "CJexNodeGroup" FF FF 02 00 08 00 "CJexNode"
      01 "A" 00 00 00 00 01 00 00 00 00 00 00 00 00)" +
                         count_and_children + R"(
      FF FF FF FF FF FF EF FF 00 00 00 00)");
}

// A group "B" (class reference 03 80, object 6) with one child, for nesting inside "A".
std::string InnerGroup(const std::string& child) {
  return R"(03 80 05 80 01 "B" 00 00 00 00 01 00 00 00 00 00 00 00 00 01 00 00 00 )" + child +
         " FF FF FF FF FF FF EF FF";
}

const char* kComponent = R"(FF FF 02 00 11 00 "CJexNodeComponent" 05 80 01 "C" 00 00 00 00 01 00 00 00
    00 00 00 00 00 09 00 00 00 00 00 00 00 00 00
    00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
    00 00 00 00 00 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 00
    00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 F0 3F
    FF FF FF FF FF FF EF FF)";

TEST(MalformedBlock, EveryTruncationFails) {
  Library lib;
  const Bytes golden = ReadFixture("golden.hex");
  for (std::size_t n = 0; n < golden.size(); ++n) {
    ComPtr<IJexData> data;
    ASSERT_EQ(lib.Load(Bytes(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(n)), &data),
              E_UNEXPECTED)
        << "first " << n << " bytes";
    ASSERT_FALSE(data);
    ASSERT_EQ(lib.CanUnloadNow(), S_OK) << "first " << n << " bytes";
  }
}

TEST(MalformedBlock, CyclesNullChildrenAndHugeCountsFail) {
  Library lib;
  Bytes huge = GroupBlock("FF FF FF 7F");
  huge.resize(100, 0);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"a group holding itself", GroupBlock("01 00 00 00 04 00")},
      {"a group holding the group around it", GroupBlock("01 00 00 00 " + InnerGroup("04 00"))},
      {"a null child", GroupBlock("01 00 00 00 00 00")},
      {"a child count of 0x7FFFFFFF in 100 bytes", huge},
      {"a negative child count", GroupBlock("FF FF FF FF")},
      {"a child naming the reserved class number", GroupBlock("01 00 00 00 05 00")},
  };
  for (const Case& c : cases) {
    ComPtr<IJexData> data;
    EXPECT_EQ(lib.Load(c.bytes, &data), E_UNEXPECTED) << c.what;
    EXPECT_FALSE(data);
    EXPECT_EQ(lib.CanUnloadNow(), S_OK) << c.what;
  }
}

TEST(MalformedBlock, ANodeInTwoGroupsIsAllowed) {
  Library lib;
  // A holds B (which holds the component C, object 8) and C again.
  ComPtr<IJexData> data;
  ASSERT_EQ(lib.Load(GroupBlock("02 00 00 00 " + InnerGroup(kComponent) + " 08 00"), &data), S_OK);
  ComPtr<IJexNode> a = Root(data.Get());
  ComPtr<IJexNode> b = Child(a.Get(), 0);
  ComPtr<IJexNode> c_in_b = Child(b.Get(), 0);
  ComPtr<IJexNode> c_in_a = Child(a.Get(), 1);
  ASSERT_TRUE(c_in_b && c_in_a);
  EXPECT_EQ(Query<IUnknown>(c_in_b.Get(), IID_IUnknown).Get(), Query<IUnknown>(c_in_a.Get(), IID_IUnknown).Get());
  EXPECT_EQ(TextOf([&](BSTR* t) { return c_in_a->GetName(t); }), "C");
}

// Asks a node everything the reader interfaces offer, children included; counts the nodes.
int WalkAll(IJexNode* node) {
  int nodes = 1;
  TextOf([&](BSTR* t) { return node->GetName(t); });
  std::int32_t v = 0;
  double d = 0;
  std::int32_t nine[9];
  if (auto power = Query<IJexPower>(node, IID_IJexPower)) power->GetPower(&d);
  if (auto rotation = Query<IJexRotation>(node, IID_IJexRotation)) rotation->GetRotation(nine);
  if (auto faced = Query<IJexVisualPropsFaced>(node, IID_IJexVisualPropsFaced)) {
    faced->IsFaced(&v);
    for (int face = 0; face < 6; ++face) faced->GetFaceColor(face / 2, face % 2, &v);
  }
  if (auto solid = Query<IJexVisualPropsSolid>(node, IID_IJexVisualPropsSolid))
    TextOf([&](BSTR* t) { return solid->GetTextureName(t); });
  if (auto visual = Query<IJexVisualProps>(node, IID_IJexVisualProps)) visual->GetColor(&v);
  if (auto group = Query<IJexGroup>(node, IID_IJexGroup)) {
    std::int32_t count = 0;
    EXPECT_EQ(group->GetCount(&count), S_OK);
    for (std::int32_t i = 0; i < count; ++i) {
      ComPtr<IJexNode> child;
      EXPECT_EQ(group->GetChild(i, child.Put()), S_OK);
      if (child) nodes += WalkAll(child.Get());
    }
  }
  return nodes;
}

// Any one byte of the golden block overwritten: the load may succeed or fail, but never crashes,
// and whatever it built goes away with its last reference.
TEST(MalformedBlock, OverwrittenBytesNeverCrashOrLeak) {
  Library lib;
  const Bytes golden = ReadFixture("golden.hex");
  int loaded = 0;
  for (std::size_t i = 0; i < golden.size(); ++i)
    for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
      Bytes bytes = golden;
      bytes[i] = value;
      ComPtr<IJexData> data;
      const HRESULT hr = lib.Load(bytes, &data);
      ASSERT_TRUE(hr == S_OK || hr == E_UNEXPECTED) << i;
      if (hr == S_OK) {
        ++loaded;
        ComPtr<IJexNode> root;
        if (data->GetRoot(root.Put()) == S_OK) {
          EXPECT_LE(WalkAll(root.Get()), 4) << "no node appears from nowhere";
        }
      }
      data.Reset();
      ASSERT_EQ(lib.CanUnloadNow(), S_OK) << "byte " << i << " = " << int(value);
    }
  EXPECT_GT(loaded, 0) << "changed names, values and colours still load";
}

// A stream that fails part way.
class BrokenStream final : public IReadStream {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  HRESULT Read(void*, std::uint32_t, std::uint32_t* read) override {
    if (read) *read = 0;
    return E_FAIL;
  }
};

TEST(MalformedBlock, StreamErrorFailsTheLoad) {
  Library lib;
  BrokenStream stream;
  ComPtr<IJexLoader> loader = lib.Loader();
  ComPtr<IJexData> data;
  EXPECT_EQ(loader->Load(&stream, data.Put()), E_UNEXPECTED);
  EXPECT_FALSE(data);
}

}  // namespace
