// The data-centre tables of the current frame: cooling units, racks and floor tiles found in the
// component tree by their node images, each row the unit's position and derived values (air
// flows, temperatures, heat loads), with totals and an HTML form for the report.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/objman_nodes.hpp"

namespace common {
class CUnitsTable;
}

namespace viewer {

class CPlotComponent;
class CPlot3DDoc;
class QuantityValueList;
class QuantityTable;

// The objects-manager image of a component-block node kind (0 when the kind has none).
int IconOfJexKind(int kind);

// Unit values of a group whose image names the unit: items 0 and 1 the group box's minimum x and
// minimum z, then the unit's values from its leaves' merged results (GetResults); false for a
// group of another image.
bool ComputeCoolingUnitValues(const CObjManNode& group, const CPlot3DDoc& doc, int frame, std::vector<double>& values);
bool ComputeRackValues(const CObjManNode& group, const CPlot3DDoc& doc, int frame, std::vector<double>& values);
bool ComputeTileValues(const CObjManNode& group, const CPlot3DDoc& doc, int frame, std::vector<double>& values);

class CTableData {
 public:
  struct Row {
    const CObjManNode* node = nullptr;
    std::vector<double> values;
  };
  virtual ~CTableData() = default;
  virtual std::string GetTitle() const = 0;
  virtual int GetColumnCount() const = 0;
  virtual int GetColumnUnit(int column) const = 0;
  virtual std::string GetColumnCaption(int column) const = 0;
  // False for a row or column out of range; else the text and a colour (0, or 255 for red).
  virtual bool GetCell(int row, int column, std::string& text, std::uint32_t& colour) const = 0;
  int GetRowCount() const { return static_cast<int>(rows.size()); }
  const CObjManNode* GetRowNode(int row) const {
    return row >= 0 && row < GetRowCount() ? rows[static_cast<std::size_t>(row)].node : nullptr;
  }
  std::string WriteHtml() const;

  std::vector<Row> rows;
  const common::CUnitsTable* units = nullptr;

 protected:
  std::string Value(int row, std::size_t item, int unit, bool dash_below_one_si, bool dash_below_one_shown) const;
};

class CCRACData : public CTableData {
 public:
  CCRACData(const CPlot3DDoc& doc, int frame);
  std::string GetTitle() const override { return "CRAC(s) Information"; }
  int GetColumnCount() const override { return 8; }
  int GetColumnUnit(int column) const override;
  std::string GetColumnCaption(int column) const override;
  bool GetCell(int row, int column, std::string& text, std::uint32_t& colour) const override;
  double total_flow = 0, total_capacity = 0;
};

class CRackData : public CTableData {
 public:
  CRackData(const CPlot3DDoc& doc, int frame);
  std::string GetTitle() const override { return "Rack(s) Information"; }
  int GetColumnCount() const override { return 9; }
  int GetColumnUnit(int column) const override;
  std::string GetColumnCaption(int column) const override;
  bool GetCell(int row, int column, std::string& text, std::uint32_t& colour) const override;
  double total_flow = 0, total_heat = 0, total_cutout_flow = 0;
};

class CTileData : public CTableData {
 public:
  CTileData(const CPlot3DDoc& doc, int frame);
  std::string GetTitle() const override { return "Tile(s) Information"; }
  int GetColumnCount() const override { return 6; }
  int GetColumnUnit(int column) const override;
  std::string GetColumnCaption(int column) const override;
  bool GetCell(int row, int column, std::string& text, std::uint32_t& colour) const override;
  double total_flow = 0, average_flow = 0, min_flow = 0, max_flow = 0;
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  double floor_leakage = 0, ceiling_leakage = 0;
  const CPlotComponent* floor = nullptr;
  const CPlotComponent* ceiling = nullptr;
};

}  // namespace viewer
