#include "modeller/solver-run/monitor/monitor_file.hpp"

#include <cmath>
#include <cstring>
#include <fstream>

namespace modeller {
namespace {

class Words {
 public:
  explicit Words(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t Left() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  bool Int(std::int32_t& v) { return Take(&v); }
  bool Float(float& v) { return Take(&v); }

 private:
  template <class T>
  bool Take(T* v) {
    if (Left() < 4) {
      pos_ = bytes_.size();
      return false;
    }
    std::uint32_t u = static_cast<std::uint32_t>(bytes_[pos_]) | static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8 |
                      static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16 |
                      static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24;
    std::memcpy(v, &u, 4);
    pos_ += 4;
    return true;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

constexpr std::size_t kEntryBytes = 16;

}  // namespace

MonitorFileContent ParseMonitorRecords(std::span<const std::uint8_t> bytes) {
  MonitorFileContent out;
  Words in(bytes);
  while (!in.AtEnd()) {
    MonitorRecord r;
    if (!in.Int(r.iteration)) break;
    if (!in.Int(r.heatFlag)) break;
    out.heatOn = r.heatFlag != 0;
    bool whole = true;
    for (float& v : r.values) whole = whole && in.Float(v);
    std::int32_t n = 0;
    if (!whole || !in.Int(n)) break;
    // A count the bytes cannot hold is a record being written (or damage): nothing is taken.
    if (n < 0 || static_cast<std::uint64_t>(n) * kEntryBytes > in.Left()) break;
    r.probeValues.resize(static_cast<std::size_t>(n) * 3);
    for (std::int32_t e = 0; e < n; ++e) {
      std::int32_t unused = 0;
      in.Int(unused);
      for (int k = 0; k < 3; ++k) in.Float(r.probeValues[static_cast<std::size_t>(e) * 3 + k]);
    }
    for (float& v : r.values)
      if (!std::isfinite(v)) v = 0;
    out.records.push_back(std::move(r));
  }
  return out;
}

MonitorFileContent ReadMonitorFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size <= 0 || static_cast<std::uint64_t>(size) > kMaxMonitorFileBytes) return {};
  in.seekg(0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  // The solver may cut the file between our two looks: take what was read.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return ParseMonitorRecords(bytes);
}

}  // namespace modeller
