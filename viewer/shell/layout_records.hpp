// The window layout and the export size as the profile keeps them: archived records with
// their class and schema before each body.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/archive/class_registry.hpp"
#include "platform/gui/frames.hpp"

namespace viewer::shell {

// The size of exported images (schema 1). Valid when both sides lie in 150..100000.
class CImageSize : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;
  void SetDefaults() { *this = CImageSize(); }
  bool IsValid() const { return width >= 150 && width <= 100000 && height >= 150 && height <= 100000; }

  std::int32_t mode = 0;  // 0 screen, 1 print, 2 custom resolution
  std::int32_t width = 1024;
  std::int32_t height = 1280;
  std::int32_t keep_aspect = 1;
};

// Where one window stood (schema 1); the topmost flag is never stored.
class CWndPlacement : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;
  void Reset() { *this = CWndPlacement(); }

  std::int32_t state = -1;  // -1 nothing stored, 0 normal, 1 maximised, 2 minimised
  std::array<std::int32_t, 4> normal{-1, -1, -1, -1};  // left, top, right, bottom
  std::array<std::int32_t, 2> minimised{-1, -1};
  std::int32_t pane_size = -1;
  std::int32_t topmost = 0;

  // The window code's form of the same, both ways.
  gui::Placement ToPlacement() const;
  void FromPlacement(const gui::Placement& p);
};

// The column widths of the XY table in twips (schema 0; empty: the table's own), kept as
// "Layout-View-XyTable".
class CXyPlotViewTableLayout : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;
  std::vector<std::int32_t> widths;
};

// The placements of every window of the viewer (schema 8), each made on first request. Older
// schemas hold fewer of them; a placement stored as absent stays absent until it is asked for.
class CFrameLayout : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;

  CWndPlacement* GetMainFramePlacement() { return Get(main_); }
  CWndPlacement* GetScenePlacement() { return Get(scene_); }
  CWndPlacement* GetPalettePlacement() { return Get(palette_); }
  // The placement at the in-use count (appended when missing); the count grows by one.
  CWndPlacement* NextSectionPlacement();
  // Back into the list at the new in-use count, so that the next section frame gets it.
  void ReleaseSectionPlacement(CWndPlacement* placement);
  std::size_t SectionsInUse() const { return sections_in_use_; }
  CWndPlacement* GetObjectsManagerPlacement() { return Get(objects_manager_); }
  CWndPlacement* GetXyPlotPlacement() { return Get(xy_plot_); }
  CWndPlacement* GetMeasurePlacement() { return Get(measure_); }
  CWndPlacement* GetSectionBarPlacement() { return Get(section_bar_); }
  CWndPlacement* GetTransientBarPlacement() { return Get(transient_bar_); }
  CWndPlacement* GetVisualBarPlacement() { return Get(visual_bar_); }
  CWndPlacement* GetInfoBarPlacement() { return Get(info_bar_); }
  const std::vector<std::int32_t>& ColumnWidths() const { return column_widths_; }

  // The probe window's, and the component tables' place and column widths (both tables share them).
  CWndPlacement* GetProbePlacement() { return Get(probe_); }
  CWndPlacement* GetComponentsPlacement() { return Get(components_); }
  std::vector<std::int32_t>& ComponentsColumnWidths() { return column_widths_; }

 private:
  static CWndPlacement* Get(std::unique_ptr<CWndPlacement>& p) {
    if (!p) p = std::make_unique<CWndPlacement>();
    return p.get();
  }
  std::unique_ptr<CWndPlacement> main_, scene_, palette_;
  std::vector<std::unique_ptr<CWndPlacement>> sections_;
  std::size_t sections_in_use_ = 0;
  std::unique_ptr<CWndPlacement> objects_manager_, probe_, xy_plot_, components_;
  std::vector<std::int32_t> column_widths_;
  std::unique_ptr<CWndPlacement> measure_, section_bar_, transient_bar_, visual_bar_, info_bar_;
};

}  // namespace viewer::shell
