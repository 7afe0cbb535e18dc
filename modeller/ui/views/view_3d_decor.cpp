// What the 3D view draws beside the objects, also in the run's picture: the objects' labels
// (their nameplates) on their top faces, the current object's axes at its origin, the room's
// floor and ceiling tile grid, the sun marker and the lines through the reference point.
#include <GL/glew.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "modeller/app/app_obj.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/ref_points.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/ui/look/app_fonts.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/decor_3d.hpp"
#include "modeller/views/draw_list_2d.hpp"
#include "platform/gui/gl_text.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {

// Named apart: the area's files are compiled together.
namespace decor3d {

constexpr int kNameplateFont = 4, kNameplateColour = 2, kRefLinesColour = 14;
constexpr std::uint32_t kSunColour = 0x45'9F'FA;  // (250, 159, 69)

void Lines(const std::vector<Segment3D>& lines) {
  glBegin(GL_LINES);
  for (const Segment3D& s : lines) {
    glVertex3d(s.from.x, s.from.y, s.from.z);
    glVertex3d(s.to.x, s.to.y, s.to.z);
  }
  glEnd();
}

// A sphere of `slices` longitudes and `stacks` latitudes about the origin, its normals outwards.
void DrawSphere(double radius, int slices, int stacks) {
  for (int j = 0; j < stacks; ++j) {
    const double a0 = std::numbers::pi * j / stacks, a1 = std::numbers::pi * (j + 1) / stacks;
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= slices; ++i) {
      const double b = 2 * std::numbers::pi * i / slices;
      for (double a : {a0, a1}) {
        const double n[3] = {std::sin(a) * std::cos(b), std::sin(a) * std::sin(b), std::cos(a)};
        glNormal3dv(n);
        glVertex3d(radius * n[0], radius * n[1], radius * n[2]);
      }
    }
    glEnd();
  }
}

void MultiplyPlacement(const common::CTransform& placement) {
  double m[16];
  placement.GetMatrix4(m, false);
  glMultMatrixd(m);
}

}  // namespace decor3d

// The label font's measures (pixels) and the labels shown, each a picture made once and kept
// as a texture of the view's context.
class C3DView::LabelTexts {
 public:
  struct Text {
    gui::TextPicture picture;
    GLuint texture = 0;
  };
  LabelTexts() = default;
  LabelTexts(const LabelTexts&) = delete;
  LabelTexts& operator=(const LabelTexts&) = delete;
  // Needs the context of the textures current.
  void Release() {
    for (auto& [key, text] : texts_)
      if (text.texture != 0) glDeleteTextures(1, &text.texture);
    texts_.clear();
  }
  void Use(const wxFont& font) {
    if (font.IsOk() && font_.IsOk() && font == font_) return;
    font_ = font;
    Release();
    advance_ = line_ = descent_ = 0;
    if (!font.IsOk()) return;
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    // The widest of the first 128 letters; the line from the lowest descent to the highest top.
    for (int c = 32; c < 128; ++c) advance_ = std::max(advance_, double(dc.GetTextExtent(wxString(wxUniChar(c))).x));
    wxCoord w = 0, h = 0, descent = 0;
    dc.GetTextExtent("Ag", &w, &h, &descent);
    line_ = h;
    descent_ = descent;
  }
  double Advance() const { return advance_; }
  double Line() const { return line_; }
  double Descent() const { return descent_; }
  const Text& Get(const std::string& label, std::uint32_t colour) {
    // A model full of distinct labels keeps no more than this many.
    if (texts_.size() > 4096) Release();
    auto [it, added] = texts_.try_emplace({label, colour});
    if (added && font_.IsOk()) {
      const wxString wide = gui::ToWx(label);
      const wxSize extent = gui::TextExtent(wide, font_);
      const unsigned char rgb[3] = {static_cast<unsigned char>(colour & 0xFF),
                                    static_cast<unsigned char>((colour >> 8) & 0xFF),
                                    static_cast<unsigned char>((colour >> 16) & 0xFF)};
      it->second.picture = gui::RenderTextPicture(wide, font_, extent.x, extent.y, rgb);
      it->second.texture = gui::UploadTextPicture(it->second.picture);
    }
    return it->second;
  }

 private:
  wxFont font_;
  double advance_ = 0, line_ = 0, descent_ = 0;
  std::map<std::tuple<std::string, std::uint32_t>, Text> texts_;
};

void C3DView::ReleaseLabelTextures() {
  if (label_texts_) label_texts_->Release();
}

void C3DView::DrawDecorations(const CPreprocModelData& data, bool objects_drawn) {
  glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT |
               GL_TEXTURE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_POLYGON_OFFSET_FILL);
  if (objects_drawn) {
    DrawLabels(data);
    DrawRoomGrid(data);
    DrawGroupAxes(data);
    DrawSunMarker(data);
  }
  DrawReferenceLines(data);
  glPopAttrib();
}

void C3DView::DrawLabels(const CPreprocModelData& data) {
  if (!label_texts_) label_texts_ = std::make_shared<LabelTexts>();
  LabelTexts& texts = *label_texts_;
  bool measured = false;
  const std::uint32_t colour = ViewColour(decor3d::kNameplateColour);
  glDisable(GL_LIGHTING);
  // The letters' clear pixels leave the depth as it was: a label hides nothing behind it.
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.1f);
  double size[3];
  for (const auto& o : data.Objects()) {
    CCompObj* node = o->GetNode();
    if (node == nullptr || node->GetLabel().empty()) continue;
    const std::uint32_t flags = node->GetFlags();
    const std::int32_t kind = o->GetPropsKind();
    // Wireframe objects have no faces to carry it; fans and vents draw theirs in their own way.
    const bool own_wireframe = kind == kPropsFAN || kind == kPropsEFN || kind == kPropsPPR || kind == kPropsEVT;
    if ((flags & kNotDrawnFlags) != 0 || ((flags & kWireframeNodeFlag) != 0 && !own_wireframe) ||
        !DrawsLabel3D(kind, o->GetGeomKind()))
      continue;
    if (!measured) texts.Use(AppFont(decor3d::kNameplateFont)), measured = true;
    const std::string& label = node->GetLabel();
    node->GetSize(size);
    const auto place = PlaceLabel3D(size, label.size(), texts.Advance(), texts.Line());
    if (!place) continue;
    const LabelTexts::Text& text = texts.Get(label, colour);
    if (text.texture == 0) continue;
    glPushMatrix();
    decor3d::MultiplyPlacement(Shifted(o->GetTransform(), flags));
    glTranslated(place->baseline.x, place->baseline.y, place->baseline.z);
    glScaled(place->scale, place->scale, place->scale);
    // The picture's rows below the baseline hold the descenders.
    const double d = texts.Descent();
    gui::DrawTextTexture(text.texture, 0, -d, text.picture.width, text.picture.height - d);
    glPopMatrix();
  }
  glDisable(GL_ALPHA_TEST);
}

void C3DView::DrawGroupAxes(const CPreprocModelData& data) {
  CKelviaDoc* doc = Document();
  CNodeObj* current = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  if (current == nullptr) return;
  common::CTransform placement;
  if (current != data.GetRoot() && !GetRelativeTransform(placement, current, data.GetRoot())) return;
  // Objects of the project's own objects or of a library object are measured by their
  // outermost group there; the model's by its enclosure.
  double reference = 0;
  const ContainerKind container = doc->GetContainerKind(current);
  if (container == ContainerKind::ProjectObjects || container == ContainerKind::LibraryObject) {
    const CNodeObj* top = current;
    while (top->GetParent() != nullptr && top->GetParent() != doc->GetActiveContainer()) top = top->GetParent();
    common::TBox3D bounds;
    top->GetBounds(bounds, common::CTransform{});
    reference = std::max({std::fabs(bounds.xmax), std::fabs(bounds.ymax), std::fabs(bounds.zmax)});
  }
  const auto axes = SizeGroupAxes(camera_.zoom_factor, reference, doc->GetLargestEnclosureSize(),
                                  camera_.Viewport().height);
  if (!axes) return;
  glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT);  // their lights and shine stay theirs
  glEnable(GL_LIGHTING);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  // Light 0 from the viewer and light 4 from the upper right front, in eye space.
  glPushMatrix();
  glLoadIdentity();
  const GLfloat from_viewer[4] = {0, 0, 1, 0}, from_corner[4] = {1, 1, 1, 0};
  const GLfloat diffuse[4] = {0.3f, 0.3f, 0.3f, 1}, specular[4] = {0.6f, 0.6f, 0.6f, 0};
  const GLfloat material_specular[4] = {0.25f, 0.25f, 0.25f, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, from_viewer);
  glLightfv(GL_LIGHT4, GL_POSITION, from_corner);
  glLightfv(GL_LIGHT4, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT4, GL_SPECULAR, specular);
  glPopMatrix();
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT4);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material_specular);
  glPushMatrix();
  decor3d::MultiplyPlacement(Shifted(placement, current->GetFlags()));
  // A baffle's axes lie in its slanted plane.
  if (auto* comp = dynamic_cast<CCompObj*>(current); comp != nullptr && comp->GetGeometry() != nullptr && comp->GetGeometry()->GetGeomKind() == kGeomBaffle) {
    double size[3];
    comp->GetSize(size);
    glRotated(std::atan2(size[2], size[1]) * 180 / std::numbers::pi, 1, 0, 0);
  }
  static constexpr std::uint32_t kAxisColours[3] = {0x19'19'80, 0x19'80'19, 0x80'19'19};  // 0x00BBGGRR
  for (int axis = 0; axis < 3; ++axis) {
    GlColour(kAxisColours[axis]);
    double lo[3] = {-axes->shaft, -axes->shaft, -axes->shaft}, hi[3] = {axes->shaft, axes->shaft, axes->shaft};
    lo[axis] = 0, hi[axis] = 0.75 * axes->length;
    GLDrawAxisCylinder(lo, hi, axis, 0);
    for (int d = 0; d < 3; ++d)
      if (d != axis) lo[d] = -axes->head, hi[d] = axes->head;
    lo[axis] = 0.75 * axes->length, hi[axis] = axes->length;
    GLDrawAxisCylinder(lo, hi, axis, 1);
  }
  glPopMatrix();
  glPopAttrib();
}

void C3DView::DrawRoomGrid(const CPreprocModelData& data) {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || !doc->HasRoomSettings()) return;
  const auto* package = dynamic_cast<const CPackageObj*>(data.GetRoot());
  const CGroupObj* interior = package != nullptr ? package->GetInterior() : nullptr;
  if (interior == nullptr) return;
  const CRoomSettings& room = *doc->GetRoomSettings();
  // The floor is the interior's first child, the ceiling the next one.
  const auto shown = [interior](std::int32_t index, const GUID& id) {
    const CNodeObj* child = index < interior->GetChildCount() ? interior->GetChildAt(index) : nullptr;
    return child != nullptr && child->GetId() == id && !child->HasFlags(node_flags::kHidden);
  };
  RoomLevelsInput levels;
  levels.raised_floor = room.raisedFloor != 0;
  levels.floor_shown = shown(0, kRoomFloorId);
  levels.floor_height = room.floorHeight;
  levels.drop_ceiling = room.dropCeiling != 0;
  levels.ceiling_shown = shown(levels.raised_floor ? 1 : 0, kRoomCeilingId);
  levels.ceiling_height = room.ceilingHeight;
  const std::vector<Segment3D> lines = RoomGridLines(data.GetModelBox(), RoomGridLevels(levels), room.tileSize);
  if (lines.empty()) return;
  glDisable(GL_LIGHTING);
  GlColour(ViewColour(view_colour::kOutline));
  glLineWidth(1);
  decor3d::Lines(lines);
}

std::optional<SunMarker3D> C3DView::SunMarker(const CPreprocModelData& data) const {
  const CKelviaDoc* doc = Document();
  const CGlobalSettings* settings = doc != nullptr ? doc->GetGlobalSettings() : nullptr;
  // Only over the whole model being built, with heat transfer and the sun switched on.
  if (settings == nullptr || doc->GetEditMode() != 0 || data.GetRoot() != doc->GetRoot() ||
      settings->bEnableHeatTransfer == 0 || settings->bSolarEnabled == 0)
    return std::nullopt;
  double size[3];
  doc->GetRoot()->GetSize(size);
  return PlaceSunMarker(settings->GetSolarDirection(), size, camera_.zoom_factor);
}

void C3DView::DrawSunMarker(const CPreprocModelData& data) {
  const auto sun = SunMarker(data);
  if (!sun) return;
  glEnable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
  GlColour(decor3d::kSunColour);
  glPushMatrix();
  glTranslated(sun->centre.x, sun->centre.y, sun->centre.z);
  decor3d::DrawSphere(sun->radius, 24, 24);
  glPopMatrix();
}

bool C3DView::OnSunMarker(const wxPoint& at) {
  CPreprocModelData* const data = ModelData();
  if (data == nullptr) return false;
  LayOutCamera(data);
  const auto sun = SunMarker(*data);
  PickRay ray;
  if (!sun || !camera_.PickRayAt(at.x, at.y, ray)) return false;
  const auto t = RayHitsSphere(ray.origin, ray.direction, sun->centre, sun->radius);
  if (!t) return false;
  // An object nearer the eye wins.
  common::TPoint3D hit;
  if (PickAt(at.x, at.y, nullptr, &hit) == nullptr) return true;
  const double dx = hit.x - ray.origin.x, dy = hit.y - ray.origin.y, dz = hit.z - ray.origin.z;
  return *t < std::sqrt(dx * dx + dy * dy + dz * dz);
}

void C3DView::DrawReferenceLines(const CPreprocModelData& data) {
  CKelviaDoc* doc = Document();
  const CRefPoints* points = doc != nullptr ? doc->GetRefPoints() : nullptr;
  if (points == nullptr || app_.Profile().MiscInt(misc::kShowReferencePoint) == 0) return;
  const auto lines = ReferencePointLines({points->stored[0], points->stored[1], points->stored[2]}, data.GetModelBox());
  glDisable(GL_LIGHTING);
  GlColour(ViewColour(decor3d::kRefLinesColour));
  glLineWidth(1);
  decor3d::Lines({lines.begin(), lines.end()});
}

}  // namespace modeller::ui
