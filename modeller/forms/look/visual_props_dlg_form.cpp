#include "modeller/forms/look/visual_props_dlg_form.hpp"

#include <algorithm>
#include <cmath>

#include "modeller/profile/recent_paintings.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/views/face_painting.hpp"

namespace modeller {

namespace {

namespace lc = look_controls;

// The faces as the look shows them when the dialog opens.
std::array<LookFace, 6> FacesOf(common::CVisualPropsSolid& look, common::CVisualPropsFaced* faced) {
  std::array<LookFace, 6> faces;
  for (int n = 0; n < 6; ++n) {
    LookFace& f = faces[static_cast<std::size_t>(n)];
    if (faced != nullptr && faced->IsPerFace()) {
      const common::CVisualPropsFaced::Face& own = faced->GetFace(n / 2, n % 2);
      f.textured = own.textured != 0 && own.texture;
      f.colour = own.colour;
      if (f.textured) {
        f.texture = own.texture;
        f.rotation = own.rotation;
      }
    } else if (look.IsTextured() && look.GetTexture() != nullptr) {
      f.textured = true;
      f.colour = look.GetColor();
      f.texture.reset(look.GetTexture());
      f.rotation = look.GetTextureRotation();
    } else {
      f.colour = look.GetColor();
    }
  }
  return faces;
}

}  // namespace

LookPlacement PlacementOf(CKelviaDoc& doc, CCompObj* comp) {
  LookPlacement where;
  if (comp != nullptr) {
    where.placement = doc.GetObjectTransform(comp);
    // The box in the active container: the parent's frame there, the object's own box in it.
    const common::CTransform frame = comp->GetParent() != nullptr ? doc.GetObjectTransform(comp->GetParent()) : common::CTransform{};
    comp->GetBounds(where.box, frame);
  }
  if (where.box.IsEmpty()) where.box = common::TBox3D{0, 0, 0, 1, 1, 1};
  if (doc.GetRoot() != nullptr) {
    common::TBox3D model;
    doc.GetRoot()->GetBounds(model, common::CTransform{});
    if (!model.IsEmpty()) {
      const common::TPoint3D size = model.GetSize();
      const double largest = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
      if (largest > 0) where.extent = largest;
    }
  }
  return where;
}

bool SameFace(const LookFace& first, const LookFace& other) {
  if (first.textured)
    return other.textured && other.texture.get() == first.texture.get() && other.rotation == first.rotation;
  return !other.textured && other.colour == first.colour;
}

CVisualPropsDlgForm::CVisualPropsDlgForm(FormHost host, common::CVisualPropsSolid& look, CMruPainting& paintings,
                                         LookPlacement where, CKelviaDoc* doc, CCompObj* comp,
                                         std::vector<CCompObj*> others)
    : CPropDlgBaseForm(std::move(host)),
      look_(look),
      faced_(dynamic_cast<common::CVisualPropsFaced*>(&look)),
      paintings_(paintings),
      where_(where),
      doc_(doc),
      comp_(comp),
      others_(std::move(others)),
      faces_(FacesOf(look, faced_)),
      per_face_(faced_ != nullptr) {
  SetCaption("Visual Properties");
  AddChoice(lc::kPaintBox, &clicked_, {"X min", "X max", "Y min", "Y max", "Z min", "Z max", "Whole object"});
  for (int id : {cmd::kPanRotateTool, cmd::kPaintApply, cmd::kPaintRotate, cmd::kPaintPickUp}) AddButton(id);
  AddButton(cmd::kPaintFace);
  AddButton(cmd::kPaintObject);
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
}

void CVisualPropsDlgForm::AfterLoad() {
  Enable(cmd::kPaintFace, IsFaced());
  Enable(cmd::kPaintObject, IsFaced());
}

int CVisualPropsDlgForm::LocalFace(int world) const {
  int axis = world / 2, side = world % 2;
  MapFaceToLocal(where_.placement, axis, side);
  return axis * 2 + side;
}

bool CVisualPropsDlgForm::ClickFace(int world) {
  if (world < -1 || world > 5) return false;
  // Without per-face mode every tool acts on the whole object.
  int first = 0, last = 5;
  if (world >= 0 && per_face_) first = last = LocalFace(world);
  switch (tool_) {
    case kPaint: {
      if (paintings_.Count() == 0) return false;
      const bool texture = paintings_.IsTexture(0);
      for (int n = first; n <= last; ++n) {
        LookFace& f = faces_[static_cast<std::size_t>(n)];
        f.textured = texture;
        if (texture)
          f.texture.reset(paintings_.GetTexture(0));
        else
          f.colour = paintings_.GetColor(0);
      }
      return true;
    }
    case kRotate: {
      bool turned = false;
      for (int n = first; n <= last; ++n) {
        LookFace& f = faces_[static_cast<std::size_t>(n)];
        if (!f.textured) continue;
        f.rotation = (f.rotation + 1) % 4;
        turned = true;
      }
      return turned;
    }
    case kPick: {
      const LookFace& f = faces_[static_cast<std::size_t>(first)];
      if (f.textured)
        paintings_.AddTexture(f.texture.get());
      else
        paintings_.AddColor(f.colour);
      SetTool(kPaint);
      return false;
    }
    default:
      return false;  // the box turns instead of reporting clicks
  }
}

bool CVisualPropsDlgForm::OnKey(Key key) {
  switch (key) {
    case Key::kP: SetTool(kPaint); break;
    case Key::kR: SetTool(kPanRotate); break;
    case Key::kSpaceDown:
      saved_tool_ = tool_;
      SetTool(kPanRotate);
      break;
    case Key::kSpaceRepeat: break;
    case Key::kSpaceUp:
      // A release whose press went elsewhere still ends on the paint tool.
      SetTool(saved_tool_);
      saved_tool_ = kPaint;
      break;
  }
  return true;
}

bool CVisualPropsDlgForm::IsChecked(int command) const {
  switch (command) {
    case cmd::kPanRotateTool: return tool_ == kPanRotate;
    case cmd::kPaintApply: return tool_ == kPaint;
    case cmd::kPaintRotate: return tool_ == kRotate;
    case cmd::kPaintPickUp: return tool_ == kPick;
    case cmd::kPaintFace: return per_face_;
    case cmd::kPaintObject: return !per_face_;
    default: return false;
  }
}

bool CVisualPropsDlgForm::IsEnabled(int command) const {
  if (command == cmd::kPaintFace || command == cmd::kPaintObject) return IsFaced();
  return true;
}

int CVisualPropsDlgForm::CursorId(bool pressed) const {
  static constexpr int kCursors[] = {141, 307, 305, 306};
  if (tool_ == kPanRotate && pressed) return 142;
  return kCursors[static_cast<std::size_t>(std::clamp(tool_, 0, 3))];
}

PressOutcome CVisualPropsDlgForm::OnControl(const ControlEvent& event) {
  switch (event.id) {
    case cmd::kPanRotateTool: SetTool(kPanRotate); break;
    case cmd::kPaintApply: SetTool(kPaint); break;
    case cmd::kPaintRotate: SetTool(kRotate); break;
    case cmd::kPaintPickUp: SetTool(kPick); break;
    case cmd::kPaintFace: per_face_ = true; break;
    case cmd::kPaintObject: per_face_ = false; break;
    case lc::kPaintBox: {
      const int face = static_cast<int>(Control(lc::kPaintBox)->value);
      ClickFace(face == lc::kWholeObject ? -1 : face);
      return std::nullopt;
    }
    default: return PressOutcome::Unknown();
  }
  return PressOutcome::Done(false);
}

void CVisualPropsDlgForm::StoreProperties() {
  const LookFace& first = faces_[0];
  const bool all_equal =
      std::all_of(faces_.begin(), faces_.end(), [&first](const LookFace& f) { return SameFace(first, f); });
  if (all_equal || faced_ == nullptr) {
    if (first.textured) {
      const common::Ref<common::CTexture> texture = first.texture;  // the look may hold the last reference
      look_.SetTexture(texture.get(), first.rotation);
    } else {
      look_.SetColor(first.colour);
    }
  } else {
    for (int axis = 0; axis < 3; ++axis)
      for (int side = 0; side < 2; ++side) {
        const LookFace& f = faces_[static_cast<std::size_t>(axis * 2 + side)];
        if (f.textured)
          faced_->SetFaceTexture(axis, side, f.texture.get(), f.rotation);
        else
          faced_->SetFaceColor(axis, side, f.colour);
      }
  }
  if (doc_ == nullptr || comp_ == nullptr) return;
  doc_->ShowCustomColors(comp_);
  std::vector<CNodeObj*> others(others_.begin(), others_.end());
  doc_->CopyVisualPropsToSelection(comp_, others);
}

}  // namespace modeller
