#include "shell/layout_records.hpp"

#include <algorithm>

#include "common/archive/archive.hpp"
#include "common/archive/archive_error.hpp"
#include "common/archive/archive_helpers.hpp"

namespace viewer::shell {

const common::ClassInfo CImageSize::kClass{"CImageSize", nullptr, 1, true,
                                           [] { return static_cast<common::Persistent*>(new CImageSize); }};
const common::ClassInfo CWndPlacement::kClass{"CWndPlacement", nullptr, 1, true,
                                              [] { return static_cast<common::Persistent*>(new CWndPlacement); }};
const common::ClassInfo CFrameLayout::kClass{"CFrameLayout", nullptr, 8, true,
                                             [] { return static_cast<common::Persistent*>(new CFrameLayout); }};
namespace {
const common::ClassRegistration reg_image_size(CImageSize::kClass);
const common::ClassRegistration reg_placement(CWndPlacement::kClass);
const common::ClassRegistration reg_frame_layout(CFrameLayout::kClass);

void WriteInts(common::Archive& ar, const std::int32_t* values, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) ar.writeI32(values[i]);
}
void ReadInts(common::Archive& ar, std::int32_t* values, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) values[i] = ar.readI32();
}
// A count read from a file: refused before anything is sized by it.
std::size_t ReadCount(common::Archive& ar, std::size_t most) {
  const std::int32_t n = ar.readI32();
  if (n < 0 || static_cast<std::size_t>(n) > most) common::ThrowArchiveError(common::ArchiveCause::Generic, {});
  return static_cast<std::size_t>(n);
}
}  // namespace

const common::ClassInfo CXyPlotViewTableLayout::kClass{
    "CXyPlotViewTableLayout", nullptr, 0, true, [] { return static_cast<common::Persistent*>(new CXyPlotViewTableLayout); }};
namespace {
const common::ClassRegistration reg_xy_table_layout(CXyPlotViewTableLayout::kClass);
}  // namespace

void CXyPlotViewTableLayout::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(static_cast<std::int32_t>(widths.size()));
    for (std::int32_t w : widths) ar.writeI32(w);
    return;
  }
  common::CheckObjectSchema(ar, 0);
  widths.clear();
  widths.resize(ReadCount(ar, 256));
  for (std::int32_t& w : widths) w = ar.readI32();
}

void CImageSize::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(width);
    ar.writeI32(height);
    ar.writeI32(keep_aspect);
    ar.writeI32(mode);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, 1);
  width = ar.readI32();
  height = ar.readI32();
  if (schema == 0) {
    // The older form's further items mean nothing now.
    (void)ar.readI32();
    (void)ar.readString();
    std::uint8_t skip[8];
    ar.readBytes(skip, sizeof skip);
    return;
  }
  keep_aspect = ar.readI32();
  mode = ar.readI32();
}

void CWndPlacement::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(state);
    WriteInts(ar, normal.data(), normal.size());
    WriteInts(ar, minimised.data(), minimised.size());
    ar.writeI32(pane_size);
    return;
  }
  const std::uint32_t schema = common::CheckObjectSchema(ar, 1);
  state = ar.readI32();
  ReadInts(ar, normal.data(), normal.size());
  ReadInts(ar, minimised.data(), minimised.size());
  pane_size = schema >= 1 ? ar.readI32() : -1;
}

gui::Placement CWndPlacement::ToPlacement() const {
  gui::Placement p;
  p.state = state;
  p.normal = wxRect(wxPoint(normal[0], normal[1]), wxPoint(normal[2] - 1, normal[3] - 1));
  return p;
}

void CWndPlacement::FromPlacement(const gui::Placement& p) {
  state = p.state;
  normal = {p.normal.GetLeft(), p.normal.GetTop(), p.normal.GetRight() + 1, p.normal.GetBottom() + 1};
}

CWndPlacement* CFrameLayout::NextSectionPlacement() {
  if (sections_in_use_ >= sections_.size()) sections_.push_back(std::make_unique<CWndPlacement>());
  return sections_[sections_in_use_++].get();
}

void CFrameLayout::ReleaseSectionPlacement(CWndPlacement* placement) {
  auto it = std::find_if(sections_.begin(), sections_.begin() + static_cast<long>(sections_in_use_),
                         [&](const auto& p) { return p.get() == placement; });
  if (it == sections_.begin() + static_cast<long>(sections_in_use_)) return;
  std::unique_ptr<CWndPlacement> released = std::move(*it);
  sections_.erase(it);
  --sections_in_use_;
  sections_.insert(sections_.begin() + static_cast<long>(sections_in_use_), std::move(released));
}

void CFrameLayout::serialize(common::Archive& ar) {
  std::unique_ptr<CWndPlacement>* singles_before[] = {&main_, &scene_, &palette_};
  std::unique_ptr<CWndPlacement>* singles_middle[] = {&objects_manager_, &probe_, &xy_plot_, &components_};
  std::unique_ptr<CWndPlacement>* singles_after[] = {&measure_, &section_bar_, &transient_bar_, &visual_bar_, &info_bar_};
  if (ar.isStoring()) {
    for (auto* p : singles_before) ar.writeObject(Get(*p));
    ar.writeI32(static_cast<std::int32_t>(sections_.size()));
    for (auto& p : sections_) ar.writeObject(p.get());
    for (auto* p : singles_middle) ar.writeObject(Get(*p));
    ar.writeI32(static_cast<std::int32_t>(column_widths_.size()));
    for (std::int32_t w : column_widths_) ar.writeI32(w);
    for (auto* p : singles_after) ar.writeObject(Get(*p));
    return;
  }
  // Each item after the sections came with a schema; a newer layout is read as this one.
  const std::uint32_t schema = std::min<std::uint32_t>(ar.objectSchema(), 8);
  auto read = [&](std::unique_ptr<CWndPlacement>& p) {
    bool is_new = false;
    p.reset(ar.readObjectOf<CWndPlacement>(&is_new));
    // The same placement twice in one record would be owned twice.
    if (p && !is_new) {
      (void)p.release();
      common::ThrowArchiveError(common::ArchiveCause::Generic, {});
    }
  };
  for (auto* p : singles_before) read(*p);
  sections_.resize(ReadCount(ar, 64));
  for (auto& p : sections_) {
    read(p);
    if (!p) p = std::make_unique<CWndPlacement>();  // the list holds no gaps
  }
  sections_in_use_ = 0;
  read(objects_manager_);
  if (schema >= 1) read(probe_);
  if (schema >= 2) read(xy_plot_);
  if (schema >= 3) {
    read(components_);
    column_widths_.resize(ReadCount(ar, 256));
    for (std::int32_t& w : column_widths_) w = ar.readI32();
  }
  std::unique_ptr<CWndPlacement>* by_schema[] = {&measure_, &section_bar_, &transient_bar_, &visual_bar_, &info_bar_};
  for (std::uint32_t i = 0; i < 5; ++i)
    if (schema >= 4 + i) read(*by_schema[i]);
}

}  // namespace viewer::shell
