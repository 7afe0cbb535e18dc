#include "shell/palette_table.hpp"

#include "platform/gui/dib_image.hpp"

namespace viewer::shell {

CPaletteTable::CPaletteTable() {
  for (int i = 0; i < CPalette::kBuiltInCount; ++i) palettes_.push_back(CPalette::BuiltIn(i));
}

void CPaletteTable::Load(const std::filesystem::path& folder) {
  palettes_.resize(static_cast<std::size_t>(CPalette::kBuiltInCount), CPalette::BuiltIn(0));
  gui::TDIBMem dib;
  std::error_code error;
  const std::filesystem::path file = folder / kPaletteFileName;
  if (!std::filesystem::is_regular_file(file, error) || !gui::ReadBmpFile(file, dib)) return;
  if (dib.BitsPerPixel() != 24 || dib.Width() != CPalette::kSize || dib.Height() < 1) return;
  for (int row = 0; row < dib.Height(); ++row) {
    const std::uint8_t* bits = dib.Bits() + dib.Stride() * static_cast<std::size_t>(row);
    std::array<PaletteColour, CPalette::kSize> colours;
    for (int i = 0; i < CPalette::kSize; ++i)
      colours[static_cast<std::size_t>(i)] = {bits[3 * i + 2], bits[3 * i + 1], bits[3 * i]};
    palettes_.emplace_back(colours);
  }
}

const CPalette& CPaletteTable::At(int index) const {
  return index >= 0 && index < Count() ? palettes_[static_cast<std::size_t>(index)] : palettes_.front();
}

}  // namespace viewer::shell
