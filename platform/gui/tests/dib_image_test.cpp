#include "platform/gui/dib_image.hpp"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include <fstream>
#include <sstream>

#include "common/testing/temp_folder.hpp"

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
