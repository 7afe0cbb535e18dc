// What the board-detail split and the board-cell preparation use of a layered circuit board,
// which lives in a layer above: its detail and via modes, size, base material, vias and layer
// stack. The upper layer registers how the board enclosing a component is found.
#pragma once

#include <cstdint>
#include <functional>

namespace modeller {

class CNodeObj;
class CProps_THV;

struct BoardLayer {
  double position = 0.0;   // local z of its lower face (m)
  double thickness = 0.0;  // m
  double metal_conductivity = 0.0;
  double area = 0.0;   // m2
  double power = 0.0;  // W
};

class ILayeredBoard {
 public:
  // 0 none, 1 a block per cell layer, 2 a block per cell.
  virtual std::int32_t GetDetailMode() const = 0;
  // Brings the layer stack up to date (before a split into single cells).
  virtual void UpdateLayers() = 0;
  // 0 vias listed, 1 vias spread evenly, 2 no vias, 3 no board preparation.
  virtual std::int32_t GetViaMode() const = 0;
  virtual void GetSize(double size[3]) const = 0;
  virtual double GetBaseConductivity() const = 0;
  // The board's via set (count, diameter, plating, fill), or null.
  virtual const CProps_THV* GetViaProps() const = 0;
  virtual std::int32_t GetViaCount() const = 0;
  virtual void GetVia(std::int32_t index, double& x, double& y, double& diameter) const = 0;
  // False when the board has no layer stack.
  virtual bool HasLayerStack() const = 0;
  virtual std::int32_t GetLayerCount() const = 0;
  virtual void GetLayer(std::int32_t index, BoardLayer& out) const = 0;
  // The metal coverage of a layer over a rectangle of the board's plane, in percent.
  virtual double GetMetalCoverage(std::int32_t layer, double x0, double y0, double x1, double y1) const = 0;

 protected:
  ~ILayeredBoard() = default;
};

using LayeredBoardLookup = std::function<ILayeredBoard*(const CNodeObj* component)>;
// Registers how the nearest enclosing board group of a component is found (an empty function:
// no component lies on a board).
void SetLayeredBoardLookup(LayeredBoardLookup lookup);
ILayeredBoard* FindLayeredBoard(const CNodeObj* component);

}  // namespace modeller
