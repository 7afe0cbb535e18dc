// The 3D view's symbols of the kinds that are not plain solids, over their objects: the fan's
// figure (lit in its colour; a wireframe fan's outline unlit) with its flow and rotation arrows
// and the failed fan's red cross, a vent's louvres, and the black arrows of flow sources,
// porous volumes and cooling pipes. The fan figure is compiled into display lists of the
// current GL context on its first draw there.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <functional>

#include "common/model-base/transform.hpp"
#include "modeller/ui/views/view_gadgets.hpp"

namespace modeller {
class CPreprocModelData;
class CPreprocObj;
}  // namespace modeller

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

class SymbolDrawer3D {
 public:
  // Under the model's matrices, depth test on; leaves lighting off.
  void Draw(const CPreprocModelData& data, const SymbolPass& pass);
  // The figure's lists (the context current).
  void ReleaseResources() { lists_.Release(); }

 private:
  void DrawFan(const CPreprocObj& o, const SymbolPass& pass);
  void DrawVent(const CPreprocObj& o);
  GlListBlock lists_;  // the solid figure, its outline
};

}  // namespace modeller::ui
