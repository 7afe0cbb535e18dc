#include "modeller/ui/views/view_3d_arrays.hpp"

#include <cstddef>

namespace modeller::ui {

namespace {

// An offset into the bound buffer, or the address in memory without one.
const void* At(bool buffered, const void* base, std::size_t offset) {
  return buffered ? reinterpret_cast<const void*>(offset) : static_cast<const std::uint8_t*>(base) + offset;
}

}  // namespace

void ModelArrays::Clear() {
  faces.clear();
  triangles.clear();
  edges.clear();
  apart_faces.clear();
  apart_edges.clear();
  uploaded = false;
  face_count = triangle_count = edge_count = 0;
}

bool ModelArrays::Upload() {
  if (buffers[0] == 0) glGenBuffers(2, buffers);
  if (buffers[0] == 0 || buffers[1] == 0) return false;
  // The quads, then the triangles, in one buffer.
  const auto quads = static_cast<GLsizeiptr>(faces.size() * sizeof(FaceVertex));
  const auto tris = static_cast<GLsizeiptr>(triangles.size() * sizeof(FaceVertex));
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, quads + tris, nullptr, GL_STATIC_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, quads, faces.data());
  glBufferSubData(GL_ARRAY_BUFFER, quads, tris, triangles.data());
  glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(edges.size() * sizeof(EdgeVertex)), edges.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  uploaded = true;
  face_count = faces.size(), triangle_count = triangles.size(), edge_count = edges.size();
  vertices_uploaded += face_count + triangle_count + edge_count;
  std::vector<FaceVertex>().swap(faces);
  std::vector<FaceVertex>().swap(triangles);
  std::vector<EdgeVertex>().swap(edges);
  return true;
}

void ModelArrays::Overwrite(const ModelArrays& part, std::size_t face_at, std::size_t triangle_at,
                            std::size_t edge_at) {
  constexpr std::size_t face = sizeof(FaceVertex), edge = sizeof(EdgeVertex);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  if (!part.faces.empty())
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(face_at * face),
                    static_cast<GLsizeiptr>(part.faces.size() * face), part.faces.data());
  if (!part.triangles.empty())
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>((face_count + triangle_at) * face),
                    static_cast<GLsizeiptr>(part.triangles.size() * face), part.triangles.data());
  glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
  if (!part.edges.empty())
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(edge_at * edge),
                    static_cast<GLsizeiptr>(part.edges.size() * edge), part.edges.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  vertices_uploaded += part.faces.size() + part.triangles.size() + part.edges.size();
}

void ModelArrays::DrawFaces() const {
  const std::size_t quads = uploaded ? face_count : faces.size(), tris = uploaded ? triangle_count : triangles.size();
  if (quads == 0 && tris == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, uploaded ? buffers[0] : 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  constexpr GLsizei stride = sizeof(FaceVertex);
  const auto draw = [&](GLenum mode, const std::vector<FaceVertex>& v, std::size_t count, std::size_t start) {
    if (count == 0) return;
    glVertexPointer(3, GL_FLOAT, stride, At(uploaded, v.data(), start + offsetof(FaceVertex, p)));
    glNormalPointer(GL_FLOAT, stride, At(uploaded, v.data(), start + offsetof(FaceVertex, n)));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, At(uploaded, v.data(), start + offsetof(FaceVertex, c)));
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
  };
  draw(GL_QUADS, faces, quads, 0);
  // In the buffer the triangles follow the quads; in memory they are an array of their own.
  draw(GL_TRIANGLES, triangles, tris, uploaded ? quads * sizeof(FaceVertex) : 0);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ModelArrays::DrawEdges() const {
  const std::size_t count = uploaded ? edge_count : edges.size();
  if (count == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, uploaded ? buffers[1] : 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  constexpr GLsizei stride = sizeof(EdgeVertex);
  glVertexPointer(3, GL_FLOAT, stride, At(uploaded, edges.data(), offsetof(EdgeVertex, p)));
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, At(uploaded, edges.data(), offsetof(EdgeVertex, c)));
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(count));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ModelArrays::Release() {
  if (buffers[0] != 0 || buffers[1] != 0) glDeleteBuffers(2, buffers);
  buffers[0] = buffers[1] = 0;
  uploaded = false;
}

}  // namespace modeller::ui
