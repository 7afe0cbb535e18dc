#include "session/fuse.hpp"

#include <BRepAlgoAPI_Fuse.hxx>

#include "shapes/object_shape.hpp"

namespace meshford {

TopoDS_Shape FuseSequence(const std::vector<TopoDS_Shape>& shapes) {
  if (shapes.empty()) throw ShapeError("nothing to fuse");
  TopoDS_Shape body = shapes.front();
  for (std::size_t i = 1; i < shapes.size(); ++i) {
    BRepAlgoAPI_Fuse fuse(body, shapes[i]);
    if (!fuse.IsDone() || fuse.HasErrors() || fuse.Shape().IsNull()) throw ShapeError("fuse failed");
    body = fuse.Shape();
  }
  return body;
}

}  // namespace meshford
