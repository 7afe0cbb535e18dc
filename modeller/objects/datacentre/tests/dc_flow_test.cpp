// The opening record of the data-centre units: where an opening lands on each face, its two
// archive forms, and a count that the bytes cannot hold.
#include <gtest/gtest.h>

#include "common/archive/archive_error.hpp"
#include "modeller/objects/datacentre/dc_flow.hpp"

// File-local names in a namespace of their own: the folder's test programs are built as one.
namespace modeller::dc_flow_test {
namespace {

TEST(DCFlow, EachSidePlacesTheOpeningOnItsFace) {
  const double unit[3] = {0.3, 2.0, 1.2};
  struct Case {
    std::int32_t side;
    double at[3];
    int axis, turns;
  } cases[] = {
      {0, {0, 0.2, 0.1}, 1, 3},      {1, {0.3, 0.2, 0.6}, 1, 1}, {2, {0.1, 0, 0.2}, 0, 1},
      {3, {0.1, 2.0, 0.45}, 0, 3},   {4, {0.6, 0.2, 0}, 1, 2},   {5, {0.1, 0.2, 1.2}, -1, 0},
      {7, {-5, -5, -5}, 9, 9},  // no face: position and turns as the caller left them
  };
  for (const Case& c : cases) {
    const CFlow flow(0, c.side, 0.1, 0.2, 0.5, 0.25);
    double size[3], at[3] = {-5, -5, -5};
    int axis = 9, turns = 9;
    flow.GetPlacement(unit, size, at, axis, turns);
    EXPECT_DOUBLE_EQ(size[0], 0.5) << c.side;
    EXPECT_DOUBLE_EQ(size[1], 0.25) << c.side;
    EXPECT_DOUBLE_EQ(size[2], 0.001) << c.side;
    for (int a = 0; a < 3; ++a) EXPECT_DOUBLE_EQ(at[a], c.at[a]) << c.side << " axis " << a;
    EXPECT_EQ(axis, c.axis) << c.side;
    EXPECT_EQ(turns, c.turns) << c.side;
  }
}

std::vector<std::uint8_t> Written(void (*write)(common::Archive&)) {
  common::MemorySink sink;
  {
    common::Archive ar(sink, "t");
    write(ar);
  }
  return sink.take();
}

TEST(DCFlow, OldRecordsLoadWithoutAngleAndNewOnesRoundTrip) {
  // The old form: the side first, then four reals; angle and direction stay as they were.
  const auto old_bytes = Written([](common::Archive& ar) {
    ar.writeI32(2);
    ar.writeI32(4);
    for (double v : {0.1, 0.2, 0.3, 0.4}) ar.writeF64(v);
    ar.writeI32(0);
    for (double v : {1.0, 2.0, 3.0, 4.0}) ar.writeF64(v);
  });
  common::MemorySource source(old_bytes);
  common::Archive in(source, "t");
  CFlowArray flows;
  ReadFlowArray(in, flows);
  ASSERT_EQ(flows.size(), 2u);
  EXPECT_EQ(flows[0], CFlow(0, 4, 0.1, 0.2, 0.3, 0.4));
  EXPECT_EQ(flows[1], CFlow(0, 0, 1.0, 2.0, 3.0, 4.0));
  EXPECT_EQ(in.remaining(), 0u);

  const CFlowArray mine = {{1, 3, 0.5, 0.25, 0.125, 2.0, -0.5}, {0, 0, 0, 0, 1, 1}};
  common::MemorySink sink;
  {
    common::Archive out(sink, "t");
    WriteFlowArray(out, mine);
  }
  const auto bytes = sink.take();
  ASSERT_EQ(bytes.size(), 4u + 2 * (4 + 4 + 5 * 8 + 4));
  EXPECT_EQ(bytes[4], 11);  // a record starts with its version word
  common::MemorySource back_source(bytes);
  common::Archive back(back_source, "t");
  CFlowArray read = {{0, 1, 9, 9, 9, 9}};
  ReadFlowArray(back, read);
  EXPECT_EQ(read, mine);
}

TEST(DCFlow, CountsTheBytesCannotHoldFailBeforeReading) {
  for (std::int32_t count : {0, 1000000000, -1}) {
    common::MemorySink sink;
    {
      common::Archive ar(sink, "t");
      ar.writeI32(count);
    }
    const auto data = sink.take();
    common::MemorySource source(data);
    common::Archive in(source, "t");
    CFlowArray flows = {{0, 1, 1, 1, 1, 1}};
    if (count == 0) {
      ReadFlowArray(in, flows);
      EXPECT_TRUE(flows.empty());
      continue;
    }
    EXPECT_THROW(ReadFlowArray(in, flows), common::ArchiveError) << count;
  }
}

}  // namespace
}  // namespace modeller::dc_flow_test
