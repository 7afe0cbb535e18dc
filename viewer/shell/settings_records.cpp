#include "shell/settings_records.hpp"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "common/archive/archive.hpp"
#include "common/archive/archive_error.hpp"
#include "common/archive/archive_helpers.hpp"

namespace viewer::shell {

const common::ClassInfo CMiscSettings::kClass{"CMiscSettings", nullptr, 4, true,
                                              [] { return static_cast<common::Persistent*>(new CMiscSettings); }};
const common::ClassInfo CModelViewSettings::kClass{
    "CModelViewSettings", nullptr, 7, true, [] { return static_cast<common::Persistent*>(new CModelViewSettings); }};
const common::ClassInfo CSectionViewSettings::kClass{
    "CSectionViewSettings", nullptr, 4, true, [] { return static_cast<common::Persistent*>(new CSectionViewSettings); }};
const common::ClassInfo CXyPlotViewSettings::kClass{
    "CXyPlotViewSettings", nullptr, 0, true, [] { return static_cast<common::Persistent*>(new CXyPlotViewSettings); }};
const common::ClassInfo CTexturesSettings::kClass{
    "CTexturesSettings", nullptr, 1, true, [] { return static_cast<common::Persistent*>(new CTexturesSettings); }};
namespace {
const common::ClassRegistration reg_textures(CTexturesSettings::kClass);
const common::ClassRegistration reg_misc(CMiscSettings::kClass);
const common::ClassRegistration reg_xy_view(CXyPlotViewSettings::kClass);
const common::ClassRegistration reg_model_view(CModelViewSettings::kClass);
const common::ClassRegistration reg_section_view(CSectionViewSettings::kClass);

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

void CModelViewSettings::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(9);
    for (ColorRef c : {crBackground, crComponents, crArrowheads, crFrames, crSections, crSelection}) ar.writeU32(c);
    ar.writeString(strSceneVariable);
    for (std::int32_t v : {bShowAxesTriad, bShowMinMax, bFastRepaint, bDrawEnclosureWireframe, bHighlightEdges})
      ar.writeI32(v);
    for (std::int32_t v : {20, 20, 20, 0}) ar.writeI32(v);
    ar.writeF64(1.0), ar.writeF64(0.5);
    ar.writeI32(nSectionOpacity), ar.writeI32(nProjection);
    for (ColorRef c : {crVectors, crObjManBackground, crObjManText}) ar.writeU32(c);
    ar.writeI32(bSmoothObjects), ar.writeI32(nFogOpacity), ar.writeI32(bReverseMouseWheel);
    bSmoothObjects = 1;
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  if (schema > 7) ar.fail(common::ArchiveCause::BadSchema, "CModelViewSettings");
  (void)ar.readI32();
  for (ColorRef* c : {&crBackground, &crComponents, &crArrowheads, &crFrames, &crSections, &crSelection})
    *c = ar.readU32();
  if (schema <= 1) (void)ar.readI32();
  strSceneVariable = ar.readString();
  if (schema <= 2) (void)ar.readI32();
  for (std::int32_t* v : {&bShowAxesTriad, &bShowMinMax, &bFastRepaint, &bDrawEnclosureWireframe}) *v = ar.readI32();
  bHighlightEdges = schema >= 1 ? ar.readI32() : 1;
  for (int i = 0; i < 4; ++i) (void)ar.readI32();
  if (schema >= 3) {
    (void)ar.readF64OrNone(), (void)ar.readF64OrNone();  // unused: any bits
    nSectionOpacity = ar.readI32();
    nProjection = ar.readI32();
    crVectors = ar.readU32();
  }
  if (schema >= 4) crObjManBackground = ar.readU32(), crObjManText = ar.readU32();
  if (schema >= 5) (void)ar.readI32();  // smooth drawing is always on
  if (schema >= 6) nFogOpacity = ar.readI32();
  if (schema >= 7) bReverseMouseWheel = ar.readI32();
  bSmoothObjects = 1;
}

namespace {

// The section view's numbers and the ranges its options page allows, one row per field: a
// value outside (a count of 2147483647 or -5, a vector size of 1e300) falls back to the
// default and is logged, the other fields kept.
struct SectionFieldRange {
  const char* field;
  double low, high;  // both included
  double (*get)(const CSectionViewSettings&);
  void (*reset)(CSectionViewSettings&);
};
const SectionFieldRange kSectionFields[] = {
    {"grid mode", 0, 2, [](const CSectionViewSettings& s) { return double(s.nGridMode); },
     [](CSectionViewSettings& s) { s.nGridMode = CSectionViewSettings().nGridMode; }},
    {"vectors along X", 2, 200, [](const CSectionViewSettings& s) { return double(s.nVectorsX); },
     [](CSectionViewSettings& s) { s.nVectorsX = CSectionViewSettings().nVectorsX; }},
    {"vectors along Y", 2, 200, [](const CSectionViewSettings& s) { return double(s.nVectorsY); },
     [](CSectionViewSettings& s) { s.nVectorsY = CSectionViewSettings().nVectorsY; }},
    {"vectors along Z", 2, 200, [](const CSectionViewSettings& s) { return double(s.nVectorsZ); },
     [](CSectionViewSettings& s) { s.nVectorsZ = CSectionViewSettings().nVectorsZ; }},
    {"vector size", 0.1, 50, [](const CSectionViewSettings& s) { return s.dVectorSize; },
     [](CSectionViewSettings& s) { s.dVectorSize = CSectionViewSettings().dVectorSize; }},
    {"arrowhead size", 0, 2.5, [](const CSectionViewSettings& s) { return s.dArrowheadSize; },
     [](CSectionViewSettings& s) { s.dArrowheadSize = CSectionViewSettings().dArrowheadSize; }},
};

void KeepSectionFieldsInRange(CSectionViewSettings& s) {
  for (const SectionFieldRange& range : kSectionFields) {
    const double v = range.get(s);
    if (v >= range.low && v <= range.high) continue;
    range.reset(s);
    char line[200];
    std::snprintf(line, sizeof line, "Section view settings: %s %g outside %g to %g, the default %g is used", range.field,
                  v, range.low, range.high, range.get(s));
    std::clog << line << '\n';
  }
}

}  // namespace

void CSectionViewSettings::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(6);
    for (ColorRef c : {crBackground, crLabels, crVectors, crArrowheads, crGrid, crSelection}) ar.writeU32(c);
    for (std::int32_t v : {nGridMode, nVectorsX, nVectorsY, nVectorsZ, bVectorsEqualSize}) ar.writeI32(v);
    for (std::int32_t v : reserved) ar.writeI32(v);
    ar.writeF64(dVectorSize), ar.writeF64(dArrowheadSize);
    return;
  }
  const std::uint32_t schema = ar.objectSchema();
  if (schema > 4) ar.fail(common::ArchiveCause::BadSchema, "CSectionViewSettings");
  (void)ar.readI32();
  for (ColorRef* c : {&crBackground, &crLabels, &crVectors, &crArrowheads, &crGrid}) *c = ar.readU32();
  if (schema >= 3) crSelection = ar.readU32();
  nGridMode = ar.readI32();
  nVectorsX = ar.readI32();
  nVectorsY = ar.readI32();
  // Older records had no count along Z: it takes the count along Y.
  nVectorsZ = schema >= 4 ? ar.readI32() : nVectorsY;
  bVectorsEqualSize = ar.readI32();
  if (schema == 0) return KeepSectionFieldsInRange(*this);
  for (std::int32_t& v : reserved) v = ar.readI32();
  if (schema >= 2) dVectorSize = ar.readF64(), dArrowheadSize = ar.readF64();
  KeepSectionFieldsInRange(*this);
}

ColorRef BlendColours(ColorRef first, double a, ColorRef second, double b) {
  ColorRef out = 0;
  for (int shift : {0, 8, 16}) {
    const double v = a * ((first >> shift) & 0xFF) + b * ((second >> shift) & 0xFF);
    out |= static_cast<ColorRef>(std::clamp(static_cast<int>(v), 0, 255)) << shift;
  }
  return out;
}

void CXyPlotViewSettings::SetDefaults(ColorRef window, ColorRef window_text) {
  crBackground = window;
  crGrid = BlendColours(window, 0.75, window_text, 0.25);
  crScales = BlendColours(window, 0.5, window_text, 0.5);
  crLabels = window_text;
  bGridLines = bCursorCoordinates = 1;
}

void CXyPlotViewSettings::serialize(common::Archive& ar) {
  // The same body whatever the stored schema.
  if (ar.isStoring()) {
    for (ColorRef c : {crBackground, crGrid, crScales, crLabels}) ar.writeU32(c);
    ar.writeI32(bGridLines), ar.writeI32(bCursorCoordinates);
    return;
  }
  for (ColorRef* c : {&crBackground, &crGrid, &crScales, &crLabels}) *c = ar.readU32();
  bGridLines = ar.readI32();
  bCursorCoordinates = ar.readI32();
}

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
  (void)ar.readF64OrNone();  // unused: any bits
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
    // Any bits: kept within the bounds below, NaN falling to the lower one.
    avi.frame_rate = ar.readF64OrNone();
    avi.time_step_frame_rate = ar.readF64OrNone();
    avi.compression = ReadCompression(ar);
    avi.frame_rate = avi.frame_rate >= 1 ? std::min(avi.frame_rate, 100.0) : 1.0;
    avi.time_step_frame_rate = avi.time_step_frame_rate >= 0.01 ? std::min(avi.time_step_frame_rate, 100.0) : 0.01;
  }
  if (schema >= 2) avi.display_scale = ar.readI32();
  if (schema >= 3) avi.time_stamp = ar.readI32();
  if (schema >= 4) image_format = ar.readString();
}

void CTexturesSettings::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeU32(static_cast<std::uint32_t>(libraryPaths.size()));
    for (const std::string& path : libraryPaths) ar.writeString(path);
    ar.writeU32(static_cast<std::uint32_t>(readOnlyFlags.size()));
    for (std::int32_t flag : readOnlyFlags) ar.writeI32(flag);
    return;
  }
  if (ar.objectSchema() > 1) ar.fail(common::ArchiveCause::Generic, "CTexturesSettings");
  const std::uint32_t paths = ar.readU32();
  ar.checkCount(paths, 1);  // each path at least its length byte
  for (std::uint32_t i = 0; i < paths; ++i) libraryPaths.push_back(ar.readString());
  const std::uint32_t flags = ar.readU32();
  ar.checkCount(flags, 4);
  readOnlyFlags.clear();
  for (std::uint32_t i = 0; i < flags; ++i) readOnlyFlags.push_back(ar.readI32());
}

std::vector<common::TextureLibraryEntry> CTexturesSettings::LoadLibraryList() {
  std::vector<common::TextureLibraryEntry> list(std::min(libraryPaths.size(), readOnlyFlags.size()));
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = {libraryPaths[i], readOnlyFlags[i]};
  return list;
}

void CTexturesSettings::SaveLibraryList(const std::vector<common::TextureLibraryEntry>& list) {
  libraryPaths.resize(list.size());
  readOnlyFlags.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) libraryPaths[i] = list[i].path, readOnlyFlags[i] = list[i].read_only;
}

}  // namespace viewer::shell
