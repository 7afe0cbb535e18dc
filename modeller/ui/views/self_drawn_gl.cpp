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
