#include "platform/gui/pcx_file.hpp"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace gui {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, int v) {
  out[at] = static_cast<std::uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// One plane of one row: runs of up to 63 equal bytes; a single byte of 0xC0 or more also goes
// as a run, as the format reads every such byte as a count. Through plain pointers: the
// unoptimised sanitizer build makes a call of every vector subscript.
void EncodeLine(const std::uint8_t* line, std::size_t size, std::vector<std::uint8_t>& out) {
  for (std::size_t i = 0; i < size;) {
    const std::uint8_t value = line[i];
    std::size_t run = 1;
    while (i + run < size && line[i + run] == value && run < 63) ++run;
    if (run > 1 || value >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
    out.push_back(value);
    i += run;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodePcx24(const TDIBMem& dib) {
  if (dib.Empty() || dib.BitsPerPixel() != 24 || dib.Width() > 0xFFFF || dib.Height() > 0xFFFF) return {};
  const int w = dib.Width(), h = dib.Height();
  const int bytes_per_line = w + (w & 1);  // even, as readers expect
  std::vector<std::uint8_t> out(128, 0);
  out[0] = 0x0A;  // manufacturer
  out[1] = 5;     // version
  out[2] = 1;     // run-length encoding
  out[3] = 8;     // bits a pixel a plane
  PutU16(out, 8, w - 1);
  PutU16(out, 10, h - 1);
  PutU16(out, 12, 96);
  PutU16(out, 14, 96);
  out[65] = 3;  // planes
  PutU16(out, 66, bytes_per_line);
  PutU16(out, 68, 1);  // colour
  // A row's three planes from the DIB's bottom-up blue-green-red bytes, a row at a time (not
  // through the checked pixel accessor: the same bytes); an odd width's pad byte stays 0.
  std::vector<std::uint8_t> planes(3 * static_cast<std::size_t>(bytes_per_line), 0);
  std::uint8_t* const red = planes.data();
  std::uint8_t* const green = red + bytes_per_line;
  std::uint8_t* const blue = green + bytes_per_line;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* pixel = dib.Bits() + dib.Stride() * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x, pixel += 3) {
      blue[x] = pixel[0];
      green[x] = pixel[1];
      red[x] = pixel[2];
    }
    for (const std::uint8_t* plane : {red, green, blue})
      EncodeLine(plane, static_cast<std::size_t>(bytes_per_line), out);
  }
  return out;
}

bool WritePcxFile(const std::filesystem::path& path, const TDIBMem& dib) {
  const std::vector<std::uint8_t> bytes = EncodePcx24(dib);
  if (bytes.empty()) return false;
  std::string temporary = path.string() + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    std::remove(temporary.c_str());
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  std::error_code error;
  if (ok) std::filesystem::rename(temporary, path, error);
  if (!ok || error) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace gui
