// Blocks read through the archive layer and written again: the stored form is kept byte for
// byte, older schemas come back in the current one, and damaged blocks fail with their cause.
#include <gtest/gtest.h>

#include "block_support.hpp"

namespace {

using namespace blockbase::testing;

Bytes RoundTrip(const Bytes& bytes) {
  common::CTexturesLibsContainer textures;
  common::Ref<CJexData> block = ReadBlock(bytes, textures);
  return Write(*block);
}

TEST(BlockRoundTrip, CurrentSchemaFixturesComeBackIdentical) {
  for (const char* name : {"golden.hex", "texture_path.hex", "faced.hex"}) {
    const Bytes stored = ReadFixture(name);
    EXPECT_EQ(ToHex(RoundTrip(stored)), ToHex(stored)) << name;
  }
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST(BlockRoundTrip, TexturePathWithoutFolderComesBackUnderTheTop) {
  const Bytes stored = ReadFixture("texture_no_folder.hex");
  EXPECT_EQ(ToHex(RoundTrip(stored)), ToHex(Replace(stored, Cat({{0x04}, ParseHexFixture(R"("Wood")")}),
                                                    Cat({{0x05}, ParseHexFixture(R"("/Wood")")}))));
}

TEST(BlockRoundTrip, OlderSchemasAreWrittenInTheCurrentOne) {
  // A schema-0 node gains state 1, flag 0 and an empty label.
  EXPECT_EQ(ToHex(RoundTrip(ReadFixture("schema0_node.hex"))), ToHex(ParseHexFixture(R"(
      FF FF 01 00 08 00 "CJexData" 00 00 00 00 00 00 00 00 00 00 00 00 00
      FF FF 02 00 08 00 "CJexNode" 04 "Node" 07 00 00 00 01 00 00 00 00 00 00 00 00
      00 00 00 00)")));
  // A schema-0 group and component gain no maximum temperature, the identity rotation and no
  // visual properties; a schema-0 block gains flags 0.
  EXPECT_EQ(ToHex(RoundTrip(ReadFixture("schema0_group_component.hex"))), ToHex(ParseHexFixture(R"(
      FF FF 01 00 08 00 "CJexData" 01 00 00 05 01 "o" 00 00 00 00 00 00 00 00
      FF FF 01 00 0D 00 "CJexNodeGroup" FF FF 02 00 08 00 "CJexNode"
      01 "G" 05 00 00 00 01 00 00 00 00 00 00 00 00
      01 00 00 00
      FF FF 02 00 11 00 "CJexNodeComponent" 05 80 01 "C" 0A 00 00 00 01 00 00 00 00 00 00 00 00
      07 00 00 00 01 00 00 00 00 00 00 00 00 00 F8 3F
      00 00
      00 00 00 00 00 00 F0 3F  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00
      00 00 00 00 00 00 00 00  00 00 00 00 00 00 F0 3F  00 00 00 00 00 00 00 00
      00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00 00 00 F0 3F
      FF FF FF FF FF FF EF FF
      FF FF FF FF FF FF EF FF
      00 00 00 00)")));
}

TEST(BlockRoundTrip, RefusedFormsFailWithTheirCause) {
  const Bytes golden = ReadFixture("golden.hex");
  const Bytes node_tag = ParseHexFixture(R"(FF FF 02 00 08 00 "CJexNode")");
  struct Case {
    const char* what;
    Bytes bytes;
    common::ArchiveCause cause;
  };
  const Case cases[] = {
      {"block schema 2", Replace(golden, ParseHexFixture("FF FF 01 00 08 00"), ParseHexFixture("FF FF 02 00 08 00")),
       common::ArchiveCause::BadSchema},
      {"node schema 3", Replace(golden, node_tag, ParseHexFixture(R"(FF FF 03 00 08 00 "CJexNode")")),
       common::ArchiveCause::Generic},
      {"group schema 2", Replace(golden, ParseHexFixture("FF FF 01 00 0D 00"), ParseHexFixture("FF FF 02 00 0D 00")),
       common::ArchiveCause::Generic},
      {"component schema 3", Replace(golden, ParseHexFixture("FF FF 02 00 11 00 \"CJexNodeComponent\""),
                                     ParseHexFixture("FF FF 03 00 11 00 \"CJexNodeComponent\"")),
       common::ArchiveCause::Generic},
      {"base tag naming the group class", Replace(golden, ParseHexFixture("\"CJexNodeComponent\" 05 80"),
                                                   ParseHexFixture("\"CJexNodeComponent\" 03 80")),
       common::ArchiveCause::BadClass},
      {"visual properties where a node belongs", Replace(golden, ParseHexFixture("06 80 05 80 02 \"U2\""),
                                                          ParseHexFixture("09 00 05 80 02 \"U2\"")),
       common::ArchiveCause::BadClass},
  };
  for (const Case& c : cases) {
    common::CTexturesLibsContainer textures;
    try {
      ReadBlock(c.bytes, textures);
      ADD_FAILURE() << c.what << " was read";
    } catch (const common::ArchiveError& e) {
      EXPECT_EQ(e.cause(), c.cause) << c.what << ": " << e.what();
    }
  }
  EXPECT_EQ(DllCanUnloadNow(), S_OK) << "nothing of a failed read is left alive";
}

}  // namespace
