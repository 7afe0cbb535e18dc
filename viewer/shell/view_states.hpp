// The 3D and section views' states as the bytes the document keeps in its undo history and in
// the settings file; the views join the document's undo through these.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "document/plot_document.hpp"
#include "shell/settings_records.hpp"
#include "views/scene/scene_view.hpp"
#include "views/section/section_view.hpp"

namespace viewer::shell {

std::vector<std::uint8_t> SceneStateBytes(const CSceneViewState& state);
std::vector<std::uint8_t> SectionStateBytes(const CSectionViewState& state);
// False for bytes that are not a whole valid state (`state` then stays as it was).
bool SceneStateFromBytes(std::span<const std::uint8_t> bytes, CSceneViewState& state);
bool SectionStateFromBytes(std::span<const std::uint8_t> bytes, CSectionViewState& state);

// A view's settings copy as the bytes of its archived record object (class, schema, body), and
// back through a typed object read: false, `settings` unchanged, for bytes that are not one
// whole record of that class (a newer schema included).
std::vector<std::uint8_t> SettingsObjectBytes(const CModelViewSettings& settings);
std::vector<std::uint8_t> SettingsObjectBytes(const CSectionViewSettings& settings);
bool SettingsObjectFromBytes(std::span<const std::uint8_t> bytes, CModelViewSettings& settings);
bool SettingsObjectFromBytes(std::span<const std::uint8_t> bytes, CSectionViewSettings& settings);

// The 3D view's part of the history: its camera (19 doubles, as before) as its state; its
// settings copy is the program's 3D-view record, given by `settings` (none without it). A
// restored copy replaces that record and `settings_restored` runs when set.
class CSceneUndoView : public IUndoableView {
 public:
  explicit CSceneUndoView(CPlot3DViewScene& view) : view_(view) {}
  std::vector<std::uint8_t> SaveViewState() const override { return SceneStateBytes(view_.CaptureViewState()); }
  void RestoreViewState(std::span<const std::uint8_t> bytes) override;
  std::vector<std::uint8_t> SaveViewSettings() const override;
  void RestoreViewSettings(std::span<const std::uint8_t> bytes) override;
  std::function<CModelViewSettings*()> settings;
  std::function<void()> settings_restored;

 private:
  CPlot3DViewScene& view_;
};

class CSectionUndoView : public IUndoableView {
 public:
  explicit CSectionUndoView(CPlot3DViewSection& view) : view_(view) {}
  std::vector<std::uint8_t> SaveViewState() const override { return SectionStateBytes(view_.CaptureViewState()); }
  void RestoreViewState(std::span<const std::uint8_t> bytes) override;
  // The same for the program's section-view record.
  std::vector<std::uint8_t> SaveViewSettings() const override;
  void RestoreViewSettings(std::span<const std::uint8_t> bytes) override;
  std::function<CSectionViewSettings*()> settings;
  std::function<void()> settings_restored;

 private:
  CPlot3DViewSection& view_;
};

}  // namespace viewer::shell
