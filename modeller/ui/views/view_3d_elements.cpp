// The 3D view in grid mode with the solver-grid cells shown: the solver elements in place of
// the model's objects, faces lit in their kind's colour (a sunlit element's in the highlight
// colour), then every element's edges in the colour table's first colour; compiled into a list
// while they stay the same.
#include <GL/glew.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/editor/grid_ui.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/element_draw.hpp"

namespace modeller::ui {

namespace {
constexpr std::int32_t kElementEdgeColour = 1;

void SetGlColour(std::uint32_t c) {
  glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF), static_cast<GLubyte>((c >> 16) & 0xFF));
}

void FaceNormal(const std::vector<common::TPoint3D>& loop) {
  // Newell's normal: right for any planar loop, whatever its corner count.
  double n[3] = {0, 0, 0};
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const common::TPoint3D& a = loop[i];
    const common::TPoint3D& b = loop[(i + 1) % loop.size()];
    n[0] += (a.y - b.y) * (a.z + b.z), n[1] += (a.z - b.z) * (a.x + b.x), n[2] += (a.x - b.x) * (a.y + b.y);
  }
  glNormal3dv(n);
}

// What the element pass's list holds: every record's fields with its colour, and the edges'
// colour; a change of any compiles it again.
std::uint64_t ElementsKey(const std::vector<CSolvElem3DDraw>& records) {
  std::uint64_t key = 1469598103934665603ull;
  const auto mix = [&key](const void* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) key = (key ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
  };
  for (const CSolvElem3DDraw& r : records) {
    const std::int32_t fields[5] = {r.shape, r.thin, r.axis, r.orientation, r.props_kind};
    const std::uint32_t look[3] = {r.wireframe ? 1u : 0u, r.sunlit ? 1u : 0u, KindColour(r.props_kind)};
    mix(fields, sizeof fields), mix(look, sizeof look), mix(r.box, sizeof r.box);
  }
  const std::uint32_t edges = ViewColour(kElementEdgeColour);
  mix(&edges, sizeof edges);
  return key;
}
}  // namespace

bool C3DView::ShowsSolverElements() const {
  const CKelviaDoc* doc = Document();
  const CGridUi* editor = grid_editor_ ? grid_editor_() : nullptr;
  return doc != nullptr && doc->GetEditMode() == 2 && editor != nullptr && editor->show_cells;
}

void C3DView::DrawSolverElements() {
  CSolvElem3DDrawContainer elements;
  elements.Fill(app_.Session().Grid().Pipeline().GetElements(true), true);
  // Compiled into a list when they change, called at each redraw: about a sixth less a redraw
  // than face by face at 11,000 records, the compile costing one such redraw.
  if (!vertex_arrays_) return DrawElementRecords(elements.Records());
  const std::uint64_t key = ElementsKey(elements.Records());
  if (element_list_ == 0 || key != element_list_key_) {
    if (element_list_ == 0) element_list_ = glGenLists(1);
    if (element_list_ == 0) return DrawElementRecords(elements.Records());
    glNewList(element_list_, GL_COMPILE);
    DrawElementRecords(elements.Records());
    glEndList();
    element_list_key_ = key;
  }
  glCallList(element_list_);
}

void C3DView::DrawElementRecords(const std::vector<CSolvElem3DDraw>& records) {
  glEnable(GL_LIGHTING);
  for (const CSolvElem3DDraw& r : records) {
    if (r.wireframe) continue;  // edges only
    SetGlColour(r.sunlit ? kHighlightedElement : KindColour(r.props_kind));
    for (const auto& face : ShapeFaces(r)) {
      FaceNormal(face);
      glBegin(GL_POLYGON);
      for (const common::TPoint3D& p : face) glVertex3d(p.x, p.y, p.z);
      glEnd();
    }
  }
  glDisable(GL_LIGHTING);
  glDisable(GL_POLYGON_OFFSET_FILL);
  SetGlColour(ViewColour(kElementEdgeColour));
  for (const CSolvElem3DDraw& r : records)
    for (const auto& face : ShapeFaces(r)) {
      glBegin(GL_LINE_LOOP);
      for (const common::TPoint3D& p : face) glVertex3d(p.x, p.y, p.z);
      glEnd();
    }
}

}  // namespace modeller::ui
