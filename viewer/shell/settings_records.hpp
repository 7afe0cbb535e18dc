// The viewer's miscellaneous settings kept in the profile ("Settings-Misc"): the palette in
// use, the movie export options and the format of the last saved picture.
#pragma once

#include <cstdint>
#include <string>

#include "common/archive/class_registry.hpp"

namespace viewer::shell {

// The movie compressor's options as the profile keeps them (56 bytes; the two pointers of the
// stored form are always written and read back as 0).
struct MovieCompression {
  std::uint32_t stream_type = 0x73646976;  // "vids"
  std::uint32_t handler = 0x4356534D;      // "MSVC"
  std::uint32_t key_frame_every = 10;
  std::uint32_t quality = 7500;
  std::uint32_t bytes_per_second = 0;
  std::uint32_t flags = 12;  // key frames, valid
  std::uint32_t format_size = 0;
  std::uint32_t parameters_size = 0;
  std::uint32_t interleave_every = 0;
  bool operator==(const MovieCompression&) const = default;
};
inline constexpr std::uint32_t kCompressionValid = 8;

struct AviExportOptions {
  std::int32_t display_scale = 1;
  std::int32_t auto_settings = 1;
  std::int32_t time_stamp = 0;
  double frame_rate = 15.0;            // frames a second of streamline movies, 1 to 100
  double time_step_frame_rate = 1.0;   // of time-step movies, 0.01 to 100
  MovieCompression compression;
  void SetDefaults() { *this = AviExportOptions(); }
};

class CMiscSettings : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;
  void SetDefaults() { *this = CMiscSettings(); }

  double reserved = 1.5;
  std::int32_t palette_index = 0;
  AviExportOptions avi;
  std::string image_format = "jpg";
};

}  // namespace viewer::shell
