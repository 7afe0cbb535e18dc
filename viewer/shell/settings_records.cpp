#include "shell/settings_records.hpp"

#include <algorithm>

#include "common/archive/archive.hpp"
#include "common/archive/archive_helpers.hpp"

namespace viewer::shell {

const common::ClassInfo CMiscSettings::kClass{"CMiscSettings", nullptr, 4, true,
                                              [] { return static_cast<common::Persistent*>(new CMiscSettings); }};
namespace {
const common::ClassRegistration reg_misc(CMiscSettings::kClass);

void WriteCompression(common::Archive& ar, const MovieCompression& c) {
  for (std::uint32_t v : {c.stream_type, c.handler, c.key_frame_every, c.quality, c.bytes_per_second, c.flags}) ar.writeU32(v);
  ar.writeU32(0), ar.writeU32(0);  // the format pointer
  ar.writeU32(c.format_size), ar.writeU32(0);
  ar.writeU32(0), ar.writeU32(0);  // the parameters pointer
  ar.writeU32(c.parameters_size);
  ar.writeU32(c.interleave_every);
}

MovieCompression ReadCompression(common::Archive& ar) {
  MovieCompression c;
  for (std::uint32_t* v : {&c.stream_type, &c.handler, &c.key_frame_every, &c.quality, &c.bytes_per_second, &c.flags})
    *v = ar.readU32();
  std::uint8_t rest[32];
  ar.readBytes(rest, sizeof rest);
  // What the pointers pointed at is gone: no format or parameters come back.
  c.stream_type = 0x73646976;
  c.flags |= kCompressionValid;
  c.format_size = 0, c.parameters_size = 0;
  c.interleave_every = static_cast<std::uint32_t>(rest[28] | rest[29] << 8 | rest[30] << 16) |
                       static_cast<std::uint32_t>(rest[31]) << 24;
  return c;
}
}  // namespace

void CMiscSettings::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeF64(reserved);
    ar.writeF64(1.0);
    ar.writeI32(palette_index);
    ar.writeI32(avi.auto_settings);
    if (avi.auto_settings == 0) {
      ar.writeF64(avi.frame_rate);
      ar.writeF64(avi.time_step_frame_rate);
      WriteCompression(ar, avi.compression);
    }
    ar.writeI32(avi.display_scale);
    ar.writeI32(avi.time_stamp);
    ar.writeString(image_format);
    return;
  }
  // A newer schema is read as this one.
  const std::uint32_t schema = std::min<std::uint32_t>(ar.objectSchema(), 4);
  reserved = ar.readF64();
  (void)ar.readF64();
  palette_index = ar.readI32();
  if (schema == 0) {
    avi.SetDefaults();
    return;
  }
  avi.auto_settings = ar.readI32();
  if (avi.auto_settings != 0) {
    avi.frame_rate = 15.0;
    avi.time_step_frame_rate = 1.0;
    avi.compression = MovieCompression();
  } else {
    avi.frame_rate = ar.readF64();
    avi.time_step_frame_rate = ar.readF64();
    avi.compression = ReadCompression(ar);
    // NaN falls to the lower bound.
    avi.frame_rate = avi.frame_rate >= 1 ? std::min(avi.frame_rate, 100.0) : 1.0;
    avi.time_step_frame_rate = avi.time_step_frame_rate >= 0.01 ? std::min(avi.time_step_frame_rate, 100.0) : 0.01;
  }
  if (schema >= 2) avi.display_scale = ar.readI32();
  if (schema >= 3) avi.time_stamp = ar.readI32();
  if (schema >= 4) image_format = ar.readString();
}

}  // namespace viewer::shell
