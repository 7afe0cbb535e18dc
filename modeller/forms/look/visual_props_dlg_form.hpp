// "Visual Properties": a component's look painted on a box of its six faces. The form keeps a
// working copy of the faces, numbered in the object's own axes (2 x axis + side) so that a face
// stays on its side whatever the placement; clicks come in the active container's axes and are
// turned through the placement. Paint comes from the recent paintings (the first entry is the
// current paint). OK and Apply write the faces into the look (six equal faces: one look for the
// whole object, leaving per-face mode) and give the other listed components a copy of it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/appearance/visual_props.hpp"
#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CCompObj;
class CKelviaDoc;
class CMruPainting;

namespace look_controls {
inline constexpr int kDialog = 298;
inline constexpr int kPaintBox = 10808;  // a script's choice: the face clicked, 0..5, kWholeObject
inline constexpr int kWholeObject = 6;
inline constexpr int kFrame = 10914, kPlaceholder = 10890;
}  // namespace look_controls

struct LookFace {
  bool textured = false;
  std::uint32_t colour = 0;
  common::Ref<common::CTexture> texture;
  std::int32_t rotation = 0;  // quarter turns
};

// Where the object lies: its placement and box in the active container, and the model's largest
// extent (against which tiled textures are measured).
struct LookPlacement {
  common::CTransform placement;
  common::TBox3D box{0, 0, 0, 1, 1, 1};
  double extent = 1;
};
// The component's placement; none: a unit box without a turn.
LookPlacement PlacementOf(CKelviaDoc& doc, CCompObj* comp);

// Six equal faces (the rule the store follows): a texture face equals another of the same
// texture and rotation; a colour face one of the same colour, whatever its rotation.
bool SameFace(const LookFace& first, const LookFace& other);

class CVisualPropsDlgForm : public CPropDlgBaseForm {
 public:
  enum Tool : std::int32_t { kPanRotate = 0, kPaint = 1, kRotate = 2, kPick = 3 };
  enum class Key : std::uint8_t { kP, kR, kSpaceDown, kSpaceRepeat, kSpaceUp };

  // `comp` may be null (no object: the look alone, no document told); `others` get a copy of the
  // look at every store (the components of the painting command beside `comp`).
  CVisualPropsDlgForm(FormHost host, common::CVisualPropsSolid& look, CMruPainting& paintings, LookPlacement where,
                      CKelviaDoc* doc = nullptr, CCompObj* comp = nullptr, std::vector<CCompObj*> others = {});

  std::int32_t GetTool() const { return tool_; }
  bool PerFace() const { return per_face_; }
  bool IsFaced() const { return faced_ != nullptr; }
  const LookFace& Face(int local) const { return faces_[static_cast<std::size_t>(local)]; }
  const LookPlacement& Where() const { return where_; }
  // The object's own face of a face in the container's axes.
  int LocalFace(int world) const;
  // A click on face `world` (-1: the whole object) with the current tool; true when the box
  // shows something new.
  bool ClickFace(int world);
  // The keys the dialog takes before its controls: true when eaten.
  bool OnKey(Key key);
  // The painting bar's buttons as the dialog answers them.
  bool IsChecked(int command) const;
  bool IsEnabled(int command) const;
  // The cursor of the current tool over the box.
  int CursorId(bool pressed) const;

 protected:
  void AfterLoad() override;
  // Cancel after Apply gives every painted look back too: the painting's caller puts back the
  // looks it kept, so the form only says so.
  bool RevertChanges() override { return true; }
  PressOutcome OnControl(const ControlEvent& event) override;
  void StoreProperties() override;

 private:
  void SetTool(std::int32_t tool) { tool_ = tool; }

  common::CVisualPropsSolid& look_;
  common::CVisualPropsFaced* faced_;
  CMruPainting& paintings_;
  LookPlacement where_;
  CKelviaDoc* doc_;
  CCompObj* comp_;
  std::vector<CCompObj*> others_;
  std::array<LookFace, 6> faces_;
  std::int32_t tool_ = kPanRotate;
  std::int32_t saved_tool_ = kPanRotate;
  bool per_face_;
  std::int32_t clicked_ = 0;  // the script's choice of face
};

}  // namespace modeller
