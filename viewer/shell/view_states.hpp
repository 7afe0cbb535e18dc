// The 3D and section views' states as the bytes the document keeps in its undo history and in
// the settings file; the views join the document's undo through these.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "document/plot_document.hpp"
#include "views/scene/scene_view.hpp"
#include "views/section/section_view.hpp"

namespace viewer::shell {

std::vector<std::uint8_t> SceneStateBytes(const CSceneViewState& state);
std::vector<std::uint8_t> SectionStateBytes(const CSectionViewState& state);
// False for bytes that are not a whole valid state (`state` then stays as it was).
bool SceneStateFromBytes(std::span<const std::uint8_t> bytes, CSceneViewState& state);
bool SectionStateFromBytes(std::span<const std::uint8_t> bytes, CSectionViewState& state);

class CSceneUndoView : public IUndoableView {
 public:
  explicit CSceneUndoView(CPlot3DViewScene& view) : view_(view) {}
  std::vector<std::uint8_t> SaveViewState() const override { return SceneStateBytes(view_.CaptureViewState()); }
  void RestoreViewState(std::span<const std::uint8_t> bytes) override;

 private:
  CPlot3DViewScene& view_;
};

class CSectionUndoView : public IUndoableView {
 public:
  explicit CSectionUndoView(CPlot3DViewSection& view) : view_(view) {}
  std::vector<std::uint8_t> SaveViewState() const override { return SectionStateBytes(view_.CaptureViewState()); }
  void RestoreViewState(std::span<const std::uint8_t> bytes) override;

 private:
  CPlot3DViewSection& view_;
};

}  // namespace viewer::shell
