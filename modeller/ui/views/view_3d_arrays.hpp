// The 3D view's objects as vertex arrays: every plain box's faces (position, normal, colour)
// and every object's edges, built once per model data and node marks and kept in two GL
// buffers of the view's context, so that turning or zooming redraws them in two calls. Boxes
// whose look differs face by face or shows a texture, and what draws itself, are listed.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"

namespace modeller {
class CPreprocObj;
}

namespace modeller::ui {

struct FaceVertex {
  float p[3], n[3];
  std::uint8_t c[4];
};
struct EdgeVertex {
  float p[3];
  std::uint8_t c[4];
};

struct ModelArrays {
  std::vector<FaceVertex> faces;      // quads
  std::vector<FaceVertex> triangles;  // the shapes that are not boxes
  std::vector<EdgeVertex> edges;  // lines
  // Drawn apart at every paint: boxes in their own look and bodies drawing themselves (faces),
  // and those bodies' and boards' layers (edges).
  std::vector<std::pair<const CPreprocObj*, common::TBox3D>> apart_faces, apart_edges;
  std::uint64_t key = 0;
  GLuint buffers[2] = {0, 0};
  bool uploaded = false;
  // The vertices in the buffers: once uploaded, the arrays in memory are let go (on a board of
  // 50,000 blocks they are some 100 MB).
  std::size_t face_count = 0, triangle_count = 0, edge_count = 0;
  std::uint64_t vertices_uploaded = 0;  // by Upload and Overwrite, over the arrays' life

  void Clear();
  // Into the buffers (made on the first call); false, and the arrays drawn from memory, when GL
  // gives none.
  bool Upload();
  // One object's vertices written over its place in the buffers: `part` holds as many of each
  // kind as were there.
  void Overwrite(const ModelArrays& part, std::size_t face_at, std::size_t triangle_at, std::size_t edge_at);
  void DrawFaces() const;
  void DrawEdges() const;
  // Deletes the buffers (the context current).
  void Release();
};

// One object's part of the arrays (never uploaded itself) and what it was emitted from: its
// placement, box, cut pieces and marks.
struct ObjectArrays {
  ModelArrays part;
  common::CTransform transform;
  common::TBox3D box;
  std::uint64_t shape = 0;  // a hash of the cut pieces and the outline
  std::uint64_t look = 0;   // of the node's size and colour
  std::uint32_t flags = 0;
  std::int32_t kinds = 0;
  std::size_t face_at = 0, triangle_at = 0, edge_at = 0;  // where its vertices start in the whole
};

}  // namespace modeller::ui
