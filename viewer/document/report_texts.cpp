#include "document/report_texts.hpp"

#include <cstdio>

#include "common/text/text_helpers.hpp"
#include "common/units/units_table.hpp"
#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"

namespace viewer {
namespace {

constexpr int kTimeCategory = 23;
constexpr const char* kTimeHeading =
    "<h3>Time (<span class=\"unit\">%s</span>) : <span class=\"value\">%g</span></h3><div class=\"indent\">\n%s</div>\n";

const common::CUnitsTable& Units(const CPlot3DDoc& doc) {
  static const common::CUnitsTable defaults = [] {
    common::CUnitsTable t;
    t.SetDefaults();
    return t;
  }();
  return doc.units && doc.units->CategoryCount() > kTimeCategory ? *doc.units : defaults;
}

class FrameTexts {
 public:
  FrameTexts(CPlot3DDoc& doc, bool with_time, ReportTexts& texts) : doc_(doc), with_time_(with_time), texts_(texts) {
    const common::CUnitsTable& units = Units(doc);
    time_unit_ = units.Category(kTimeCategory).CurrentUnit().name;
    const FrameRecord* f = doc.GetFrame(doc.current_frame);
    time_ = units.FromSICurrent(kTimeCategory, f ? f->time : 0.0, false);
  }

  void Run() {
    texts_.statistics += Headed(doc_.FormatModelParameters(false));
    if (doc_.component_root) {
      QuantityValueList list;
      Walk(*doc_.component_root, list);
    }
  }

 private:
  std::string Headed(const std::string& body) const {
    if (!with_time_) return body;
    const int n = std::snprintf(nullptr, 0, kTimeHeading, time_unit_.c_str(), time_, body.c_str());
    std::string out(static_cast<std::size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, kTimeHeading, time_unit_.c_str(), time_, body.c_str());
    return out;
  }

  // Fills the node's list and appends its text under its escaped path.
  void Walk(const CObjManNode& node, QuantityValueList& list) {
    list.Clear();
    const std::size_t frame = static_cast<std::size_t>(std::max(doc_.current_frame, 0));
    if (node.IsGroup()) {
      // A board's components table, under the board's path, with no time heading.
      if (const auto* g = dynamic_cast<const CObjManGroupComp*>(&node); g && g->circuit_board) {
        BoardComponents board;
        CollectBoardComponents(node, doc_, board);
        texts_.components[common::EscapeSpecialChars(GetModelPathName(node))] += FormatBoardComponentsHtml(board, doc_);
      }
      bool first = true;
      for (const auto& child : node.children) {
        QuantityValueList child_list;
        Walk(*child, child_list);
        if (first) {
          list.volume = child_list.volume;
          list.measure = child_list.measure;
          list.CopyFrom(child_list);
          first = false;
        } else {
          list.Accumulate(child_list, true);
        }
      }
      CollectTableValues(node, doc_.current_frame, list, doc_);
    } else if (const auto* comp = dynamic_cast<const CObjManComp*>(&node)) {
      const bool several = comp->components.size() > 1;
      const QuantityValueList* heat_power = nullptr;
      bool first = true;
      for (const CPlotComponent* c : comp->components) {
        const QuantityValueList* q = c->GetFrameData(frame);
        if (!q) continue;
        if (several && c->kind() == kHeatSource) {
          if (q->Find(24)) heat_power = q;
          continue;
        }
        if (first) {
          list.volume = q->volume;
          list.measure = q->measure;
          list.CopyFrom(*q);
          first = false;
        } else {
          list.Accumulate(*q, false);
        }
      }
      // A heat source's power is the component's, whatever its other parts merged to.
      if (heat_power) list.SetByCode(doc_.quantities, 24, heat_power->Find(24)->value, true);
    }
    if (list.entries().empty()) return;
    texts_.components[common::EscapeSpecialChars(GetModelPathName(node))] +=
        Headed(list.Format(doc_.quantities, &Units(doc_), false));
  }

  CPlot3DDoc& doc_;
  bool with_time_;
  ReportTexts& texts_;
  std::string time_unit_;
  double time_ = 0;
};

}  // namespace

void AppendFrameReportTexts(CPlot3DDoc& doc, bool with_time, ReportTexts& texts) {
  FrameTexts(doc, with_time, texts).Run();
}

}  // namespace viewer
