// The two points of the measuring tool: a base point and a second point that may be attached to
// a vertex of a model object, in the coordinates of the document's active container.
#pragma once

#include <array>
#include <cstdint>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "common/model-base/transform.hpp"

namespace modeller {

class CNodeObj;
class CGroupObj;
using Point3 = std::array<double, 3>;

// What the reference points ask of the document.
class IRefPointsHost {
 public:
  virtual ~IRefPointsHost() = default;
  // The node's transform relative to the active container.
  virtual common::CTransform GetObjectTransform(CNodeObj* node) = 0;
  // The position of a vertex of the node's geometry in the node's own frame; false when the
  // node has no such geometry or vertex.
  virtual bool GetLocalVertex(CNodeObj* node, std::int32_t index, Point3& out) = 0;
  // Makes the node current and gives it the transform relative to the active container (one
  // undo step, notified).
  virtual void MoveObjectTo(CNodeObj* node, const common::CTransform& transform) = 0;
};

class CRefPoints : public common::RecordOf<CRefPoints, 0> {
 public:
  static const common::ClassInfo kClass;

  explicit CRefPoints(IRefPointsHost* host = nullptr) : host_(host) {}
  void serialize(common::Archive& ar) override;  // the project-file form: the stored point
  void WriteHistoryState(common::Archive& ar);
  void ReadHistoryState(common::Archive& ar);
  void SetHost(IRefPointsHost* host) { host_ = host; }

  void SetFirstPoint(const Point3& p) { base = p; }
  double GetDistance(Point3& out) const;
  void Reset();
  void AttachToObject(CNodeObj* object, std::int32_t index, const Point3& p);
  void AttachToVertex(CNodeObj* object, std::int32_t index);
  void ApplyOffset(const Point3& d);

  Point3 stored{0, 0, 0};
  Point3 base{0, 0, 0};
  Point3 second{0, 0, 0};
  std::int32_t lockBase = 1;
  CNodeObj* attached = nullptr;
  std::int32_t attachedIndex = -1;

 private:
  IRefPointsHost* host_;
};

}  // namespace modeller
