// The viewer's layout and settings records come from a profile anyone may have edited: any bytes load as the
// record or are refused, and a record that loads stores and loads back to the same bytes.
#include "fuzz_harness.hpp"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/archive_helpers.hpp"
#include "common/archive/byte_stream.hpp"
#include "document/report_settings.hpp"
#include "document/streamtrace_settings.hpp"
#include "shell/layout_records.hpp"
#include "shell/legacy_settings.hpp"
#include "shell/settings_records.hpp"

namespace fuzz::viewer_layout {

namespace {

void RoundTrip(std::span<const std::uint8_t> bytes, const common::ClassInfo& kind) {
  std::unique_ptr<common::Persistent> first;
  try {
    first = common::LoadObjectFromBlob(bytes, kind);
  } catch (...) {
    return;
  }
  if (!first) return;
  const std::vector<std::uint8_t> stored = common::SaveObjectToBlob(*first);
  auto second = common::LoadObjectFromBlob(stored, kind);
  if (!second || common::SaveObjectToBlob(*second) != stored) {
    std::fprintf(stderr, "viewer layout: a record does not load back as stored\n");
    std::abort();
  }
}

}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const common::ClassInfo* kind :
       {&viewer::shell::CFrameLayout::kClass, &viewer::shell::CImageSize::kClass, &viewer::shell::CWndPlacement::kClass,
        &viewer::shell::CMiscSettings::kClass, &viewer::shell::CModelViewSettings::kClass,
        &viewer::shell::CSectionViewSettings::kClass, &viewer::shell::CXyPlotViewSettings::kClass,
        &viewer::shell::CTexturesSettings::kClass, &viewer::CStreamtraceSettings::kClass, &viewer::CReportSettings::kClass,
         &viewer::shell::CXyPlotViewTableLayout::kClass})
    RoundTrip(bytes, *kind);
  // The older states' inline 3D-view block, at each of its forms.
  for (int schema = 0; schema <= 5; ++schema) {
    common::MemorySource source(bytes);
    common::Archive ar(source);
    viewer::shell::CModelViewSettings settings;
    try {
      viewer::shell::ReadLegacyModelViewSettings(settings, ar, schema);
    } catch (const common::ArchiveError&) {
    }
  }
  return 0;
}

}  // namespace fuzz::viewer_layout
