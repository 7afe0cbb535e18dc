#include "platform/gui/dib_image.hpp"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/testing/temp_folder.hpp"
#include "platform/gui/pcx_file.hpp"

namespace {

using gui::RgbQuad;
using gui::TDIBMem;

std::vector<std::uint8_t> Hex(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// A 2 x 2 24-bit bitmap: bottom row blue, white; top row red, green; rows padded to 8 bytes.
const std::string kTwoByTwo =
    "424d" "46000000" "00000000" "36000000"                  // file header
    "28000000" "02000000" "02000000" "0100" "1800" "00000000" "10000000" "00000000" "00000000"
    "00000000" "00000000"                                     // info header
    "ff0000" "ffffff" "0000"                                  // bottom row
    "0000ff" "00ff00" "0000";                                 // top row

TEST(BmpFiles, AHandMadeBitmapReadsAndIsWrittenBackByteForByte) {
  TDIBMem dib;
  std::vector<std::uint8_t> file = Hex(kTwoByTwo);
  ASSERT_TRUE(gui::ReadBmp(file, dib));
  EXPECT_EQ(dib.Width(), 2);
  EXPECT_EQ(dib.Height(), 2);
  EXPECT_EQ(dib.ColourCount(), 0);
  EXPECT_EQ(dib.Pixel(0, 0), (RgbQuad{0, 0, 255, 0}));      // top left red
  EXPECT_EQ(dib.Pixel(1, 0), (RgbQuad{0, 255, 0, 0}));      // top right green
  EXPECT_EQ(dib.Pixel(0, 1), (RgbQuad{255, 0, 0, 0}));      // bottom left blue
  EXPECT_EQ(gui::BmpBytes(dib), file);
}

TEST(BmpFiles, RowsArePaddedToFourBytesAndSmallDepthsGetAFullColourTable) {
  TDIBMem dib;
  ASSERT_TRUE(dib.Create(250, 250, 24, 0));
  EXPECT_EQ(dib.Stride(), 752u);
  EXPECT_EQ(dib.BitsSize(), 188000u);
  EXPECT_EQ(dib.ColourCount(), 0);
  ASSERT_TRUE(dib.Create(3, 2, 8, 0));
  EXPECT_EQ(dib.ColourCount(), 256);
  EXPECT_EQ(gui::BmpBytes(dib).size(), 14u + 40u + 1024u + 8u);
}

TEST(BmpFiles, PalettedAndCoreHeaderBitmapsGetTheirColourTables) {
  TDIBMem dib;
  ASSERT_TRUE(dib.Create(3, 1, 8, 0));
  EXPECT_EQ(dib.ColourCount(), 256);
  RgbQuad colours[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
  dib.SetColorTable(255, 2, colours);  // only the last entry fits
  EXPECT_EQ(dib.ColourTable()[255], colours[0]);
  dib.Bits()[0] = 255;
  TDIBMem back;
  ASSERT_TRUE(gui::ReadBmp(gui::BmpBytes(dib), back));
  EXPECT_EQ(back.ColourTable(), dib.ColourTable());
  EXPECT_EQ(back.Pixel(0, 0), colours[0]);
  // A 12-byte core header with 1 bit a pixel: two colour triples, then one row.
  std::vector<std::uint8_t> core = Hex("424d" "24000000" "00000000" "20000000" "0c000000" "0300" "0100" "0100" "0100"
                                       "000000" "ffffff" "a0000000");
  ASSERT_TRUE(gui::ReadBmp(core, back));
  EXPECT_EQ(back.ColourCount(), 2);
  EXPECT_EQ(back.Pixel(0, 0), (RgbQuad{255, 255, 255, 0}));
  EXPECT_EQ(back.Pixel(1, 0), (RgbQuad{0, 0, 0, 0}));
  EXPECT_EQ(back.Pixel(2, 0), (RgbQuad{255, 255, 255, 0}));
}

TEST(BmpFiles, HeadersAreCheckedAgainstTheFileBeforeAnythingIsAllocated) {
  const std::vector<std::uint8_t> good = Hex(kTwoByTwo);
  auto with = [&](std::size_t at, const std::string& hex) {
    std::vector<std::uint8_t> f = good;
    std::vector<std::uint8_t> b = Hex(hex);
    std::copy(b.begin(), b.end(), f.begin() + static_cast<long>(at));
    return f;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  } cases[] = {
      {"not BM", with(0, "4d42")},
      {"empty", {}},
      {"file header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 14)},
      {"header size 20", with(14, "14000000")},
      {"header past the end", with(14, "00010000")},
      {"width 0", with(18, "00000000")},
      {"top-down", with(22, "feffffff")},
      {"huge width", with(18, "ffffff7f")},
      {"claims 30000 x 30000", with(18, "30750000" "30750000")},
      {"two planes", with(26, "0200")},
      {"7 bits", with(28, "0700")},
      {"compressed", with(30, "01000000")},
      {"bits offset past the end", with(10, "ff000000")},
      {"bits offset inside the headers", with(10, "10000000")},
      {"one byte short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"8 bits with 257 colours", with(28, "0800" "00000000" "10000000" "00000000" "00000000" "01010000")},
      {"8 bits, table past the end", with(28, "0800")},
  };
  for (const Case& c : cases) {
    TDIBMem dib;
    dib.Create(1, 1, 24, 0);
    EXPECT_FALSE(gui::ReadBmp(c.file, dib)) << c.what;
    EXPECT_TRUE(dib.Empty()) << c.what;
  }
  TDIBMem dib;
  EXPECT_FALSE(dib.Create(1, 1, 8, 257));
  EXPECT_FALSE(dib.Create(0, 1, 24, 0));
  EXPECT_FALSE(dib.Create(40000, 1, 24, 0));
  EXPECT_FALSE(gui::ReadBmpFile("/nonexistent/x.bmp", dib));
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(Dithering, ByteOneTwentyEightFollowsTheBayerPatternAndOtherDepthsAreLeftAlone) {
  TDIBMem dib;
  ASSERT_TRUE(dib.Create(10, 9, 8, 0));  // rows of 10 bytes padded to 12
  std::fill(dib.Bits(), dib.Bits() + dib.BitsSize(), std::uint8_t{128});
  const std::vector<std::uint8_t> before(dib.Bits(), dib.Bits() + dib.BitsSize());
  DitherDIB(dib, 24);
  DitherDIB(dib, 32);
  EXPECT_EQ(std::vector<std::uint8_t>(dib.Bits(), dib.Bits() + dib.BitsSize()), before);
  DitherDIB(dib, 8);
  // 128 lies 135/256 above level 7 of 15 (119): where the pattern's entry (4 b + 1, b the Bayer
  // index) is below 135 it becomes 136. The first row's entries: 1, 129, 33, 161, 9, 137, 41, 169.
  const std::uint8_t first_row[8] = {136, 136, 136, 119, 136, 119, 136, 119};
  for (int c = 0; c < 10; ++c) EXPECT_EQ(dib.Bits()[c], first_row[c % 8]) << c;
  EXPECT_EQ(dib.Bits()[10], 128);  // padding untouched
  // The second row's entries: 193, 65, 225, 97, 201, 73, 233, 105.
  const std::uint8_t second_row[8] = {119, 136, 119, 136, 119, 136, 119, 136};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(dib.Bits()[dib.Stride() + static_cast<std::size_t>(c)], second_row[c]) << c;
  // Row 8 repeats row 0; about half of all pixels go up.
  for (int c = 0; c < 10; ++c) EXPECT_EQ(dib.Bits()[dib.Stride() * 8 + static_cast<std::size_t>(c)], first_row[c % 8]);
  int up = 0;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) up += dib.Bits()[dib.Stride() * static_cast<std::size_t>(r) + static_cast<std::size_t>(c)] == 136;
  EXPECT_EQ(up, 34);  // entries 4 b + 1 < 135: b from 0 to 33
  // Black and white stay; a 24-bit DIB is not dithered.
  TDIBMem ends;
  ASSERT_TRUE(ends.Create(2, 1, 8, 0));
  ends.Bits()[0] = 0;
  ends.Bits()[1] = 255;
  DitherDIB(ends, 16);
  EXPECT_EQ(ends.Bits()[0], 0);
  EXPECT_EQ(ends.Bits()[1], 255);
  TDIBMem colour;
  ASSERT_TRUE(colour.Create(4, 1, 24, 0));
  std::fill(colour.Bits(), colour.Bits() + colour.BitsSize(), std::uint8_t{128});
  DitherDIB(colour, 8);
  EXPECT_EQ(colour.Bits()[0], 128);
}

TEST(ImageFiles, TheEndingChoosesBmpPngOrJpeg) {
  wxInitializer init;
  ASSERT_TRUE(init.IsOk());
  common::testing::TempFolder dir;
  TDIBMem dib;
  ASSERT_TRUE(dib.Create(40, 30, 24, 0));
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      std::uint8_t* p = dib.Bits() + dib.Stride() * static_cast<std::size_t>(29 - y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(x * 6);  // blue grows to the right
      p[1] = 0;
      p[2] = static_cast<std::uint8_t>(y * 8);  // red grows downwards
    }
  }
  struct Case {
    const char* name;
    std::vector<std::uint8_t> magic;
  } cases[] = {{"a.bmp", {'B', 'M'}},
               {"a.png", {0x89, 'P', 'N', 'G'}},
               {"a.PNG", {0xFF, 0xD8, 0xFF}},
               {"a.jpg", {0xFF, 0xD8, 0xFF}},
               {"a", {0xFF, 0xD8, 0xFF}}};
  for (const Case& c : cases) {
    std::string path = dir / c.name;
    ASSERT_TRUE(gui::SaveImageFile(path, dib)) << c.name;
    std::vector<std::uint8_t> bytes = FileBytes(path);
    ASSERT_GE(bytes.size(), c.magic.size());
    EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), bytes.begin())) << c.name;
  }
  wxImage png(wxString(dir / "a.png"), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(png.IsOk());
  EXPECT_EQ(png.GetWidth(), 40);
  EXPECT_EQ(png.GetRed(0, 29), 29 * 8);
  EXPECT_EQ(png.GetBlue(39, 0), 39 * 6);
  wxImage jpeg(wxString(dir / "a.jpg"), wxBITMAP_TYPE_JPEG);
  ASSERT_TRUE(jpeg.IsOk());
  EXPECT_NEAR(jpeg.GetRed(20, 29), 29 * 8, 12);
  TDIBMem back;
  ASSERT_TRUE(gui::ReadBmpFile(dir / "a.bmp", back));
  EXPECT_EQ(std::vector<std::uint8_t>(back.Bits(), back.Bits() + back.BitsSize()),
            std::vector<std::uint8_t>(dib.Bits(), dib.Bits() + dib.BitsSize()));
  EXPECT_FALSE(gui::SaveImageFile(dir / "missing-folder/a.png", dib));
  EXPECT_FALSE(gui::SaveImageFile(dir / "missing-folder/a.bmp", dib));
  EXPECT_FALSE(gui::SaveImageFile(dir / "empty.png", TDIBMem()));
}

}  // namespace

// A 3 x 2 picture (top row first): each row's red, green and blue planes, padded to an even
// length with a 0, in runs; a lone byte of 0xC0 or more goes as a run of one.
TEST(PcxPictures, RowsGoAsRunLengthPlanesOfEvenLength) {
  TDIBMem dib;
  ASSERT_TRUE(dib.Create(3, 2, 24, 0));
  const auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::uint8_t* p = dib.Bits() + dib.Stride() * static_cast<std::size_t>(1 - y) + 3 * x;
    p[0] = b;
    p[1] = g;
    p[2] = r;
  };
  put(0, 0, 200, 1, 1);
  put(1, 0, 200, 1, 1);
  put(2, 0, 5, 1, 7);
  put(0, 1, 0xC5, 0, 0);
  put(1, 1, 9, 9, 9);
  put(2, 1, 9, 9, 9);
  const std::vector<std::uint8_t> bytes = gui::EncodePcx24(dib);
  ASSERT_GT(bytes.size(), 128u);
  EXPECT_EQ(bytes[0], 0x0A);
  EXPECT_EQ(bytes[65], 3);
  EXPECT_EQ(bytes[8] | bytes[9] << 8, 2);    // x max
  EXPECT_EQ(bytes[10] | bytes[11] << 8, 1);  // y max
  EXPECT_EQ(bytes[66] | bytes[67] << 8, 4);  // bytes a plane's line
  const std::vector<std::uint8_t> planes(bytes.begin() + 128, bytes.end());
  EXPECT_EQ(planes, Hex("c2c80500"
                        "c30100"
                        "c2010700"  // top row: red, green, blue
                        "c1c5c20900"
                        "00c20900"
                        "00c20900"));  // bottom row
}

// A run longer than 63 bytes is split; nothing pads an even width.
TEST(PcxPictures, LongRunsSplitAtSixtyThree) {
  TDIBMem dib;
  ASSERT_TRUE(dib.Create(130, 1, 24, 0));
  std::fill(dib.Bits(), dib.Bits() + dib.BitsSize(), std::uint8_t{7});
  const std::vector<std::uint8_t> bytes = gui::EncodePcx24(dib);
  ASSERT_GT(bytes.size(), 128u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 128, bytes.end()), Hex("ff07ff07c407"
                                                                             "ff07ff07c407"
                                                                             "ff07ff07c407"));
  TDIBMem other;
  ASSERT_TRUE(other.Create(4, 4, 32, 0));
  EXPECT_TRUE(gui::EncodePcx24(other).empty());
}
