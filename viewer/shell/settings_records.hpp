// The viewer's settings records kept in the profile: the 3D view's ("Settings-ModelView"), the
// section view's ("Settings-SectionView"), the miscellaneous ones ("Settings-Misc": the
// palette in use, the movie export options and the format of the last saved picture) and the
// open texture libraries ("Settings-Textures"). The streamline and report records are the
// document's (document/streamtrace_settings.hpp, document/report_settings.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/appearance/textures_container.hpp"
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
// Flag bits of the compression options: a data rate asked for, a key-frame interval asked for,
// the options valid.
inline constexpr std::uint32_t kCompressionDataRate = 2, kCompressionKeyFrames = 4, kCompressionValid = 8;

struct AviExportOptions {
  std::int32_t display_scale = 1;
  std::int32_t auto_settings = 1;
  std::int32_t time_stamp = 0;
  double frame_rate = 15.0;            // frames a second of streamline movies, 1 to 100
  double time_step_frame_rate = 1.0;   // of time-step movies, 0.01 to 100
  MovieCompression compression;
  void SetDefaults() { *this = AviExportOptions(); }
};

using ColorRef = std::uint32_t;

class CModelViewSettings : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // A stored schema above 7 is refused; smooth drawing is on after every read and write.
  void serialize(common::Archive& ar) override;
  void SetDefaults() { *this = CModelViewSettings(); }

  ColorRef crBackground = 0xFFFFFF, crComponents = 0x9CC09C, crArrowheads = 0x20C4C4, crFrames = 0;
  ColorRef crSections = 0x404040, crSelection = 0x00FF00, crVectors = 0;
  ColorRef crObjManBackground = 0xFFFFFF, crObjManText = 0;
  std::string strSceneVariable;
  std::int32_t bShowAxesTriad = 1, bShowMinMax = 1, bFastRepaint = 1, bDrawEnclosureWireframe = 1;
  std::int32_t bHighlightEdges = 1, bSmoothObjects = 1;
  std::int32_t nSectionOpacity = 128;  // 0 .. 255
  std::int32_t nFogOpacity = 8;        // 0 .. 20
  std::int32_t nProjection = 1;        // 0 orthogonal, 1 perspective
  std::int32_t bReverseMouseWheel = 0;
};

class CSectionViewSettings : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // A stored schema above 4 is refused; a number outside its range (the options page's) takes
  // its default, with a line on the log (standard error).
  void serialize(common::Archive& ar) override;
  void SetDefaults() { *this = CSectionViewSettings(); }

  ColorRef crBackground = 0xC0C000, crLabels = 0, crVectors = 0, crArrowheads = 0x20C4C4, crGrid = 0x808080;
  ColorRef crSelection = 0x00FF00;
  std::int32_t nGridMode = 0;  // 0 hide, 1 equally spaced, 2 from the solver
  std::int32_t nVectorsX = 20, nVectorsY = 20, nVectorsZ = 20;  // 2 .. 200
  std::int32_t bVectorsEqualSize = 0;
  std::int32_t reserved[9] = {};
  double dVectorSize = 1.0;      // 0.1 .. 50
  double dArrowheadSize = 0.5;   // 0 .. 2.5
};

// The XY plot view's colours and switches. Its colour defaults follow the system's colours when
// SetDefaults runs (black on white before).
class CXyPlotViewSettings : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;
  void SetDefaults(ColorRef window = 0xFFFFFF, ColorRef window_text = 0);

  ColorRef crBackground = 0xFFFFFF, crGrid = 0xBFBFBF, crScales = 0x7F7F7F, crLabels = 0;
  std::int32_t bGridLines = 1, bCursorCoordinates = 1;
};
// Per channel a * first + b * second, cut to an integer within 0..255.
ColorRef BlendColours(ColorRef first, double a, ColorRef second, double b);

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

// The texture libraries that were open, each with its read-only flag; the textures container
// reads and writes the list through it.
class CTexturesSettings : public common::Persistent, public common::ITexturesLibsContainerSettingsStorage {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // A stored schema above 1 is refused; counts are checked against what the value still holds.
  void serialize(common::Archive& ar) override;
  void SetDefaults() { libraryPaths.clear(), readOnlyFlags.clear(); }
  void CopyFrom(const CTexturesSettings& other) { libraryPaths = other.libraryPaths, readOnlyFlags = other.readOnlyFlags; }
  // A pair for each path that has a flag.
  std::vector<common::TextureLibraryEntry> LoadLibraryList() override;
  void SaveLibraryList(const std::vector<common::TextureLibraryEntry>& list) override;

  std::vector<std::string> libraryPaths;
  std::vector<std::int32_t> readOnlyFlags;
};

}  // namespace viewer::shell
