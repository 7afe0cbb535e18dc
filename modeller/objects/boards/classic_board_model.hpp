// The classic circuit board's plain data: a rectangular outline with rectangular cut-outs, the
// board material with an optional layer stack, and the archive forms of every older schema.
// Lengths in metres in the board's frame (z up from the top face), conductivities W/(m K).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/appearance/visual_props.hpp"
#include "common/archive/record_of.hpp"
#include "common/model-base/geometry.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

// The conductivity new boards, layers and component types start with (the solid block's).
inline constexpr double kBoardDefaultConductivity = 167.473;

struct BoardRect {
  double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
  bool operator==(const BoardRect&) const = default;
};
void SerializeRect(Archive& ar, BoardRect& r);

class CPcbBoardOutline_Rect : public common::Persistent {
 public:
  static const ClassInfo kClass;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override { SerializeRect(ar, rect); }
  void SetSquare(double size) { rect = {0.0, 0.0, size, size}; }
  BoardRect rect;
};

class CPcbBoardCutout_Rect : public common::Persistent {
 public:
  static const ClassInfo kClass;
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  std::string name;
  BoardRect rect;
};

class CPcbBoardGeom : public common::Persistent {
 public:
  static const ClassInfo kClass;
  CPcbBoardGeom() = default;
  CPcbBoardGeom(const CPcbBoardGeom& other);
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  void Clear();
  void SetDefaults(double size);

  double thickness = 0.002;
  std::unique_ptr<CPcbBoardOutline_Rect> outline;
  std::vector<std::unique_ptr<CPcbBoardCutout_Rect>> cutouts;
};

class CPcbBoardLayer : public common::Persistent {
 public:
  static const ClassInfo kClass;
  enum : std::int32_t { kEntered = 0, kFromMetalFraction = 1 };
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  // The mix the layer page stores in mode 1.
  void ComputeFromMetalFraction();

  double thickness = 0.0;
  std::int32_t mode = kEntered;
  double conductivity = 0.0;
  double metalFraction = 0.0;  // 0..1
  double metalConductivity = 0.0;
  double nonMetalConductivity = 0.0;
};

class CPcbBoardProps : public common::RecordOf<CPcbBoardProps, 4> {
 public:
  static const ClassInfo kClass;
  CPcbBoardProps() = default;
  CPcbBoardProps(const CPcbBoardProps& other);
  void serialize(Archive& ar) override;
  void ClearLayers() { layers.clear(); }
  void SetDefaults();
  // Series through the stack, parallel along it; false (outputs untouched) when the stack has
  // no thickness, so that no zero-thickness layer turns into 0/0.
  bool ComputeLayerConductivity(double& through, double& in_plane) const;
  double GetLayersThickness() const;

  std::int32_t mode = 0;  // 0 entered, 1 from the layers
  double throughConductivity = kBoardDefaultConductivity;
  double inPlaneConductivity = kBoardDefaultConductivity;
  std::vector<std::unique_ptr<CPcbBoardLayer>> layers;
  double power = 0.0;
  Ref<common::CVisualProps> visual;
  double emissivity = 0.9;
  std::int32_t emissivityOn = 1;
};

class CPcbBoard : public common::Persistent {
 public:
  static const ClassInfo kClass;
  CPcbBoard() = default;
  CPcbBoard(const CPcbBoard& other);
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  void SetDefaults(double size);

  std::unique_ptr<CPcbBoardGeom> geometry;
  std::unique_ptr<CPcbBoardProps> material;
};

// An owned object of class T: a back reference to an object read before would give it two
// owners, so the archive refuses it.
template <class T>
std::unique_ptr<T> ReadOwned(Archive& ar) {
  bool is_new = false;
  T* object = ar.readObjectOf<T>(&is_new);
  if (object != nullptr && !is_new)
    ar.fail(common::ArchiveCause::Generic, "\"" + T::kClass.name + "\" is stored twice where one owner holds it");
  return std::unique_ptr<T>(object);
}
// A list of owned objects with its count, checked against the bytes left (each at least a
// class reference).
template <class T>
void ReadOwnedList(Archive& ar, std::vector<std::unique_ptr<T>>& out, std::int32_t count) {
  if (count < 0) ar.fail(common::ArchiveCause::Generic, "a negative count of \"" + T::kClass.name + "\"");
  ar.checkCount(static_cast<std::uint64_t>(count), 2);
  out.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    out.push_back(ReadOwned<T>(ar));
    if (!out.back()) ar.fail(common::ArchiveCause::Generic, "an empty entry in a list of \"" + T::kClass.name + "\"");
  }
}

}  // namespace modeller
