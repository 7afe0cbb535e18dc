// The palettes the views can use: the built-in ones, then one for each row of "palettes.dib"
// in the program's folder.
#pragma once

#include <filesystem>
#include <vector>

#include "views/palette/palette.hpp"

namespace viewer::shell {

inline constexpr char kPaletteFileName[] = "palettes.dib";

class CPaletteTable {
 public:
  CPaletteTable();
  // The built-in palettes, then the file's rows in the order they lie in the bitmap (the
  // bottom row first), when the file is a 24-bit bitmap 256 pixels wide with a row at least;
  // any other file adds none.
  void Load(const std::filesystem::path& folder);
  int Count() const { return static_cast<int>(palettes_.size()); }
  // Out of range: palette 0.
  const CPalette& At(int index) const;

 private:
  std::vector<CPalette> palettes_;
};

}  // namespace viewer::shell
