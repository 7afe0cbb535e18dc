// The objects-manager nodes of the plotting state: sections, streamlines, probes, mark-up labels
// and results tables with their groups, each cloned for undo and stored in the settings file
// with the plot object it owns, and the saved node state of the components tree.
#pragma once

#include <memory>
#include <string>

#include "document/objman_nodes.hpp"
#include "sections/plot_section.hpp"
#include "sections/probe.hpp"
#include "tracing/streamtrace.hpp"

namespace viewer {

class CPlot3DDoc;

#define VIEWER_NODE_CLASS(Name)                                                        \
 public:                                                                               \
  static const common::ClassInfo kClass;                                              \
  const common::ClassInfo& runtimeClass() const override { return kClass; }           \
  std::unique_ptr<CObjManNode> Clone() const override;

class CObjManGroupSection : public CObjManGroup {
  VIEWER_NODE_CLASS(CObjManGroupSection)
  CObjManGroupSection() { flags = kNodeRenamable; image_index = 31; }
  void serialize(common::Archive& ar) override;
};

class CObjManGroupStreamtrace : public CObjManGroup {
  VIEWER_NODE_CLASS(CObjManGroupStreamtrace)
  CObjManGroupStreamtrace() { flags = 0x50004; image_index = 32; }
  void serialize(common::Archive& ar) override;
};

class CObjManGroupProbe : public CObjManGroup {
  VIEWER_NODE_CLASS(CObjManGroupProbe)
  CObjManGroupProbe() { flags = kNodeRenamable; image_index = 63; }
  void serialize(common::Archive& ar) override;
};

class CObjManGroupLabel : public CObjManGroup {
  VIEWER_NODE_CLASS(CObjManGroupLabel)
  CObjManGroupLabel() { flags = kNodeRenamable; image_index = 65; }
  void serialize(common::Archive& ar) override;
};

class CObjManGroupTable : public CObjManGroup {
  VIEWER_NODE_CLASS(CObjManGroupTable)
  CObjManGroupTable() { flags = kNodeRenamable; image_index = 72; }
  void serialize(common::Archive& ar) override;
  std::int32_t expanded_mask = -1;
};

class CObjManSection : public CObjManNode {
  VIEWER_NODE_CLASS(CObjManSection)
  CObjManSection();
  void serialize(common::Archive& ar) override;
  void Adopt(std::unique_ptr<CPlotSection> s);
  std::unique_ptr<CPlotSection> section;
};

class CObjManStreamtrace : public CObjManNode {
  VIEWER_NODE_CLASS(CObjManStreamtrace)
  CObjManStreamtrace();
  void serialize(common::Archive& ar) override;
  void Adopt(std::unique_ptr<CPlotStreamtrace> s);
  std::unique_ptr<CPlotStreamtrace> streamtrace;
};

class CObjManProbe : public CObjManNode {
  VIEWER_NODE_CLASS(CObjManProbe)
  explicit CObjManProbe(const Point3& at = {});
  void serialize(common::Archive& ar) override;
  std::unique_ptr<CProbe> probe;
};

// A mark-up over the 3D view; points as fractions of the view's client area.
struct LabelFont {
  std::int32_t height = -19, width = 0, escapement = 0, orientation = 0, weight = 0;
  std::array<std::uint8_t, 8> bytes{};  // italic .. pitch and family
  std::string face = "Arial";
  bool operator==(const LabelFont&) const = default;
};

class CObjManLabel : public CObjManNode {
  VIEWER_NODE_CLASS(CObjManLabel)
  explicit CObjManLabel(int kind = 0);
  void serialize(common::Archive& ar) override;
  int GetImageIndex() const override { return kind == 1 ? 68 : kind == 2 ? 69 : 66; }
  double x1 = 0.4, y1 = 0.4, x2 = 0.6, y2 = 0.6;
  std::string text;
  std::uint32_t colour = 0;
  LabelFont font;
  std::int32_t kind = 0;
  std::int32_t line_width = 1;
};

class CObjManTable : public CObjManNode {
  VIEWER_NODE_CLASS(CObjManTable)
  CObjManTable() { flags = kNodeRenamable; image_index = 73; }
  void serialize(common::Archive& ar) override;
  // A name already there is not added twice.
  void AddColumn(const std::string& object);
  int GetColumnCount() const { return static_cast<int>(objects.size()); }
  std::string GetColumnName(int index) const;  // "" outside
  int GetRowCount() const { return static_cast<int>(codes.size()); }
  std::int32_t GetRowCode(int index) const;  // 0 outside
  void SetColumns(std::vector<std::string> names) { objects = std::move(names); }
  void SetRows(std::vector<std::int32_t> quantity_codes) { codes = std::move(quantity_codes); }
  std::vector<std::string> objects;
  std::vector<std::int32_t> codes;
  std::int32_t grouping = 0;  // 0 by object, 1 by parameter
};

// One saved node state as an archive object (the components tree is stored only as these).
class CObjManNodeStateObject : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;
  CObjManNodeState state;
};

#undef VIEWER_NODE_CLASS

}  // namespace viewer
