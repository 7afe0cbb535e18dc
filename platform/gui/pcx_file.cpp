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
// as a run, as the format reads every such byte as a count.
void EncodeLine(const std::vector<std::uint8_t>& line, std::vector<std::uint8_t>& out) {
  for (std::size_t i = 0; i < line.size();) {
    std::size_t run = 1;
    while (i + run < line.size() && line[i + run] == line[i] && run < 63) ++run;
    if (run > 1 || line[i] >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
    out.push_back(line[i]);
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
  std::vector<std::uint8_t> line(static_cast<std::size_t>(bytes_per_line));
  for (int y = 0; y < h; ++y)
    for (int plane = 0; plane < 3; ++plane) {
      for (int x = 0; x < w; ++x) {
        const RgbQuad c = dib.Pixel(x, y);
        line[static_cast<std::size_t>(x)] = plane == 0 ? c.red : plane == 1 ? c.green : c.blue;
      }
      EncodeLine(line, out);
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
