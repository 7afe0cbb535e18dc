#include <gtest/gtest.h>

#include "common/appearance/texture_messages.hpp"
#include "common/appearance/tests/texture_fixtures.hpp"
#include "common/testing/bytes.hpp"

using namespace common;
using namespace common::testing;

namespace {
// Hand-made library files. Object numbers: 1 the container, 2 class CTexturesLib, 3 the library.
Bytes Str(const std::string& s) { return Bytes{static_cast<std::uint8_t>(s.size())} + Text(s); }
Bytes I32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}
const Bytes kLibHead = Hex("FF FF 00 00 0C 00") + Text("CTexturesLib") + Hex("01 00");
const Bytes kOne = Hex("00 00 00 00 00 00 F0 3F");  // 1.0
Bytes NewTexture(const Bytes& folder_ref, std::int32_t start, std::int32_t end, bool first = true) {
  return (first ? Hex("FF FF 00 00 08 00") + Text("CTexture") : Hex("04 80")) + folder_ref + Str("t") + I32(1) +
         kOne + I32(start) + I32(end);
}
struct Opened {
  bool ok;
  std::size_t textures;
};
Opened Open(const Bytes& file) {
  TextureWorld w;
  const std::string path = w.tmp / "Lib.txl";
  WriteAll(path, std::string(file.begin(), file.end()));
  CTexturesLib* lib = w.c().OpenLibrary(path, true, false, false);
  if (!lib) {
    EXPECT_EQ(w.prompt.last(), FormatMessage(kMsgUnableToOpen, path));
    return {false, 0};
  }
  std::vector<CTexture*> all;
  lib->CollectTextures(all);
  return {true, all.size()};
}
}  // namespace

TEST(TextureLibraryFile, PositionsAndReferencesAreChecked) {
  // A library with one texture at [start, end): the archive is 44 bytes, then 4 image bytes.
  const auto one = [](std::int32_t start, std::int32_t end) {
    return kLibHead + I32(0) + I32(1) + NewTexture(Hex("03 00"), start, end) + Hex("AA BB CC DD");
  };
  const std::int32_t base = static_cast<std::int32_t>(one(0, 0).size()) - 4;
  struct Case {
    const char* what;
    Bytes file;
    bool ok;
  };
  // Folder 5 (class 4) inside the library.
  const Bytes folder_class = Hex("FF FF 00 00 0F 00") + Text("CTexturesFolder");
  const std::vector<Case> cases = {
      {"valid", one(base, base + 4), true},
      {"empty image", one(base + 4, base + 4), true},
      {"start before the image base", one(base - 1, base + 4), false},
      {"end past the file", one(base, base + 5), false},
      {"end before start", one(base + 3, base + 2), false},
      {"negative positions", one(-8, -4), false},
      {"texture naming another folder",
       kLibHead + I32(1) + folder_class + Hex("03 00") + Str("f") + I32(0) + I32(1) +
           Hex("FF FF 00 00 08 00") + Text("CTexture") + Hex("03 00") + Str("t") + I32(1) + kOne + I32(0) + I32(0) +
           I32(0),
       false},
      {"subfolder naming another parent",
       kLibHead + I32(1) + folder_class + Hex("03 00") + Str("f") + I32(1) + Hex("04 80") + Hex("03 00") + Str("g") +
           I32(0) + I32(0) + I32(0) + I32(0),
       false},
      {"folder listing itself", kLibHead + I32(1) + folder_class + Hex("03 00") + Str("f") + I32(1) + Hex("05 00") + I32(0) + I32(0), false},
      {"folder listed twice", kLibHead + I32(2) + folder_class + Hex("03 00") + Str("f") + I32(0) + I32(0) + Hex("05 00") + I32(0), false},
      {"texture listed twice",
       kLibHead + I32(0) + I32(2) + Hex("FF FF 00 00 08 00") + Text("CTexture") + Hex("03 00") + Str("t") + I32(1) + kOne +
           I32(0) + I32(0) + Hex("05 00"),
       false},
      {"library as its own subfolder", kLibHead + I32(1) + Hex("03 00") + I32(0), false},
      {"1001 subfolders", kLibHead + I32(1001) + Bytes(4000, 0), false},
      {"count 0x7FFFFFFF", kLibHead + I32(0x7FFFFFFF) + Bytes(40, 0), false},
      {"negative count", kLibHead + I32(0) + I32(-1), false},
      {"no container", Hex("FF FF 00 00 0C 00") + Text("CTexturesLib") + Hex("00 00") + I32(0) + I32(0), false},
      {"container class stored", Hex("FF FF 00 00 0C 00") + Text("CTexturesLib") + Hex("FF FF 00 00 16 00") +
                                     Text("CTexturesLibsContainer") + I32(0) + I32(0), false},
      {"folder as the top object", folder_class + Hex("00 00") + Str("f") + I32(0) + I32(0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Open(c.file).ok, c.ok) << c.what;
  EXPECT_EQ(Open(one(base, base + 4)).textures, 1u);

  // Every truncation of a valid file fails cleanly.
  const Bytes valid = one(base, base + 4);
  for (std::size_t n = 0; n < valid.size(); ++n)
    EXPECT_FALSE(Open(Bytes(valid.begin(), valid.begin() + static_cast<long>(n))).ok) << n;
}

TEST(Textures, PathsLookupsAndPlaceholderPruning) {
  CTexturesLibsContainer c;
  Ref<CTexture> a(c.FindTexture("Standard/Electronic Components/PCB 1"));
  Ref<CTexture> b(c.FindTexture("Standard/Electronic Components/PCB 2"));
  EXPECT_EQ(a->GetPath(), "Standard/Electronic Components/PCB 1");
  EXPECT_EQ(c.FindTexture("Standard/Electronic Components/PCB 1"), a.get());
  CTexturesFolder* standard = c.missingTree().FindFolder("Standard");
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(FindTextureByPath(*standard, "Electronic Components/PCB 2", false), b.get());
  EXPECT_EQ(FindTextureByPath(*standard, "Electronic Components/PCB 3", false), nullptr);
  Ref<CTexture> loose(c.FindTexture("nofolder"));
  EXPECT_EQ(loose->GetPath(), "/nofolder");
  a.reset();
  EXPECT_NE(c.missingTree().FindFolder("Standard"), nullptr) << "PCB 2 still holds the chain";
  b.reset();
  EXPECT_EQ(c.missingTree().FindFolder("Standard"), nullptr);
  EXPECT_EQ(c.missingTree().folderCount(), 0u);
}

TEST(Textures, PathsDeeperThanAnyLibraryFindNothing) {
  CTexturesLibsContainer c;
  std::string deepest = "Lib";
  for (std::size_t i = 0; i < CTexturesFolder::kMaxDepth; ++i) deepest += "/f";
  Ref<CTexture> kept(c.FindTexture(deepest + "/pcb"));
  ASSERT_NE(kept.get(), nullptr);
  EXPECT_EQ(kept->GetPath(), deepest + "/pcb");
  EXPECT_EQ(c.FindTexture(deepest + "/f/pcb"), nullptr);
  // The reproducer's path: only slashes, a placeholder tree of 60,000 folders before.
  EXPECT_EQ(c.FindTexture(std::string(60000, '/') + "pcb"), nullptr);
}

TEST(Textures, MappingLimits) {
  CTexture t("t");
  EXPECT_FALSE(t.SetMapping(true, 0.005));
  EXPECT_FALSE(t.SetMapping(false, 100.5));
  EXPECT_FALSE(t.SetMapping(true, 1.0)) << "no change";
  EXPECT_TRUE(t.SetMapping(false, 1.0));
  EXPECT_TRUE(t.SetMapping(false, 0.01));
  EXPECT_TRUE(t.SetMapping(false, 100.0));
}

TEST(TextureImages, CacheSizesAndPixelOrder) {
  struct Case {
    int w, h, cw, ch;
  };
  for (const Case& c : {Case{400, 300, 512, 512}, Case{1, 1, 1, 1}, Case{2, 3, 2, 4}, Case{0, 5, 1, 8}})
    EXPECT_EQ((std::pair{CacheSide(c.w), CacheSide(c.h)}), (std::pair{c.cw, c.ch})) << c.w << "x" << c.h;
  // Rows from the bottom, blue-green-red, each row padded to 4 bytes.
  RgbImage image{2, 2, {1, 2, 3, 4, 5, 6, /* bottom row */ 7, 8, 9, 10, 11, 12}};
  const TextureCache cache = BuildTextureCache(image);
  EXPECT_EQ(cache.bgr, (std::vector<std::uint8_t>{9, 8, 7, 12, 11, 10, 0, 0, 3, 2, 1, 6, 5, 4, 0, 0}));
  const TextureCache grown = BuildTextureCache(Picture(400, 300));
  EXPECT_EQ(grown.image_width, 400);
  EXPECT_EQ(grown.cache_width, 512);
  EXPECT_EQ(grown.bgr.size(), 512u * 1536u);
}
