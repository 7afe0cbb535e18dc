// The 3D view's symbols of the kinds that are not plain solids, over their objects: the fan's
// figure (lit in its colour; a wireframe fan's outline unlit) with its flow and rotation arrows
// and the failed fan's red cross, a vent's louvres (with the objects' faces), a flow source's
// sides in custom colours, and the black arrows of flow sources, porous volumes and cooling pipes. The fan figure is compiled into display lists of the
// current GL context on its first draw there.
#pragma once

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/model-base/transform.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/ui/views/view_gadgets.hpp"
#include "modeller/views/symbol_geometry_3d.hpp"

namespace modeller::ui {

struct SymbolPass {
  double model_size = 1;  // the model's largest extent: the arrows' size
  bool room = false;      // a data-centre room: smaller arrows, its floor and ceiling no vents
  // The object's placement as drawn (moved while a drag carries it).
  std::function<common::CTransform(const CPreprocObj&)> placement;
};

// Whether the symbol stands in for the object's faces (the view draws no box faces for it): a
// fan or a vent, unless its custom look is no plain colour (then its box shows that look).
bool SymbolTakesTheFaces(const CPreprocObj& o, bool room);

// Whether a vent shows its louvres (not in wireframe, not in a look of its own); they are drawn
// with the objects' faces, into the same batches.
bool ShowsLouvres(const CPreprocObj& o, bool room);

// The rectangles in the vent's own frame (x0, y0, x1, y1) that its louvres show on: the pieces
// cut-outs leave of it, each grown by 1e-6 (one, the whole face, where nothing cut it).
std::vector<std::array<double, 4>> LouvreWindows(const CPreprocObj& o);

// The louvres' triangles in the container's frame into a sink (Normal, Vertex): laid out over
// the whole face, shown where its pieces are.
template <class Sink>
void EmitLouvres(const CPreprocObj& o, const common::CTransform& placement, Sink& sink) {
  double s[3];
  o.GetNode()->GetSize(s);
  const SymbolMesh slats = VentLouvres({0, 0, 0, s[0], s[1], s[2]});
  for (const std::array<double, 4>& w : LouvreWindows(o)) {
    const bool whole = w[0] <= 0 && w[1] <= 0 && w[2] >= s[0] && w[3] >= s[1];
    const SymbolMesh shown = whole ? SymbolMesh{} : ClipTrianglesToRect(slats, w[0], w[1], w[2], w[3]);
    for (const SymbolVertex& v : (whole ? slats : shown).triangles) {
      const double n[3] = {v.n.x, v.n.y, v.n.z}, p[3] = {v.p.x, v.p.y, v.p.z};
      double out[3];
      common::ApplyAxisRotation(n, placement.Rot, out);
      sink.Normal(out);
      placement.Apply(p, out);
      sink.Vertex(out);
    }
  }
}

// How far a flow source's face is drawn off its plane towards its local +z, in the container's
// axes: a thousandth of a quarter of its shorter half side, so that it shows over a face it lies
// on instead of fighting it for the pixels. None for other objects.
common::TPoint3D FlowSourceFaceLift(const CPreprocObj& o);

class SymbolDrawer3D {
 public:
  // Under the model's matrices, depth test on; leaves lighting off.
  void Draw(const CPreprocModelData& data, const SymbolPass& pass);
  // The figure's lists (the context current).
  void ReleaseResources() { lists_.Release(); }

 private:
  void DrawFan(const CPreprocObj& o, const SymbolPass& pass);
  GlListBlock lists_;  // the solid figure, its outline
};

}  // namespace modeller::ui
