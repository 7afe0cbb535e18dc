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
  edges.clear();
  looked.clear();
  uploaded = false;
}

bool ModelArrays::Upload() {
  if (buffers[0] == 0) glGenBuffers(2, buffers);
  if (buffers[0] == 0 || buffers[1] == 0) return false;
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(faces.size() * sizeof(FaceVertex)), faces.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(edges.size() * sizeof(EdgeVertex)), edges.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  uploaded = true;
  return true;
}

void ModelArrays::DrawFaces() const {
  if (faces.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, uploaded ? buffers[0] : 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  constexpr GLsizei stride = sizeof(FaceVertex);
  glVertexPointer(3, GL_FLOAT, stride, At(uploaded, faces.data(), offsetof(FaceVertex, p)));
  glNormalPointer(GL_FLOAT, stride, At(uploaded, faces.data(), offsetof(FaceVertex, n)));
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, At(uploaded, faces.data(), offsetof(FaceVertex, c)));
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(faces.size()));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ModelArrays::DrawEdges() const {
  if (edges.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, uploaded ? buffers[1] : 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  constexpr GLsizei stride = sizeof(EdgeVertex);
  glVertexPointer(3, GL_FLOAT, stride, At(uploaded, edges.data(), offsetof(EdgeVertex, p)));
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, At(uploaded, edges.data(), offsetof(EdgeVertex, c)));
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(edges.size()));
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
