// Fusing the shapes of a part or a parametric group into one body.
#pragma once

#include <TopoDS_Shape.hxx>

#include <vector>

namespace meshford {

// The union of `shapes` as a left fold, ((s1 + s2) + s3) ..., one Boolean fuse per shape; the
// first shape itself when there is one. Throws ShapeError when the list is empty or a fuse fails.
TopoDS_Shape FuseSequence(const std::vector<TopoDS_Shape>& shapes);

}  // namespace meshford
