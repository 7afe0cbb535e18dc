#include "modeller/ui/views/self_drawn_gl.hpp"

// GLEW before any other GL header: the unity build joins this file with the canvas's users.
#include <GL/glew.h>

namespace modeller::ui {

namespace {
void Vertex(const common::TPoint3D& p) { glVertex3d(p.x, p.y, p.z); }
}  // namespace

void GLDrawRenderedFaces(const RenderedShapes& shapes) {
  glBegin(GL_TRIANGLES);
  for (const PlacedTriangle& face : shapes.faces) {
    glNormal3d(face.normal.x, face.normal.y, face.normal.z);
    for (const common::TPoint3D& p : face.v) Vertex(p);
  }
  glEnd();
}

void GLDrawUnitMarks(const UnitMarks& marks, double mark_size) {
  glBegin(GL_LINES);
  for (const OpeningMark& opening : marks.openings) {
    // The rectangle is flat along one axis: its outline runs round the other two.
    const common::TBox3D& r = opening.rect;
    int flat = 0;
    for (int a = 1; a < 3; ++a)
      if (r.max(a) - r.min(a) < r.max(flat) - r.min(flat)) flat = a;
    const int u = flat == 0 ? 1 : 0, v = flat == 2 ? 1 : 2;
    common::TPoint3D corners[4];
    for (int k = 0; k < 4; ++k) {
      corners[k][flat] = r.min(flat);
      corners[k][u] = k == 1 || k == 2 ? r.max(u) : r.min(u);
      corners[k][v] = k >= 2 ? r.max(v) : r.min(v);
    }
    for (int k = 0; k < 4; ++k) {
      Vertex(corners[k]);
      Vertex(corners[(k + 1) % 4]);
    }
    const common::TPoint3D outward = opening.incoming
                                         ? common::TPoint3D{-opening.along.x, -opening.along.y, -opening.along.z}
                                         : opening.along;
    for (const auto& line : DirectionMarkLines(opening.at, outward, opening.incoming, mark_size)) {
      Vertex(line[0]);
      Vertex(line[1]);
    }
  }
  glEnd();
  if (marks.lines.empty()) return;
  glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
  glLineWidth(2);
  const std::uint32_t c = marks.colour;
  glColor3ub(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  glBegin(GL_LINES);
  for (const auto& line : marks.lines) {
    Vertex(line[0]);
    Vertex(line[1]);
  }
  glEnd();
  glPopAttrib();
}

void GLDrawRenderedEdges(const RenderedShapes& shapes) {
  glBegin(GL_LINES);
  for (const auto& edge : shapes.edges) {
    Vertex(edge[0]);
    Vertex(edge[1]);
  }
  glEnd();
}

void GLDrawBoardLayers(const std::vector<PlacedLayerShape>& shapes) {
  // Both sides show: the drawing lies on the board's face whichever way the view looks.
  glBegin(GL_TRIANGLES);
  for (const PlacedLayerShape& shape : shapes)
    for (std::uint32_t k : shape.triangles) Vertex(shape.points[k]);
  glEnd();
  glBegin(GL_LINES);
  for (const PlacedLayerShape& shape : shapes)
    if (shape.kind == BoardLayerShape::kLine && shape.points.size() == 2) {
      Vertex(shape.points[0]);
      Vertex(shape.points[1]);
    }
  glEnd();
}

}  // namespace modeller::ui
