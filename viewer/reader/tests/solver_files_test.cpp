// Every file the solver's result tests write opens in the viewer with no code and agrees item
// for item with the independent walker of the result tests: variables, grids, components,
// and per frame the parameters, every field value bit for bit, records, pairs and probes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdlib.h>
#include <filesystem>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "reader/plot_reader.hpp"
#include "sections/plot_section.hpp"
#include "reader/component_block.hpp"
#include "block-library/testing/test_paths.hpp"
#include "reader/tests/test_paths.hpp"
#include "reader/time_steps.hpp"
#include "results/tests/plot_walker.hpp"

namespace viewer {
namespace {

namespace fs = std::filesystem;

std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

bool SameFloat(double viewer_value, float file_value) {
  return std::isnan(file_value) ? std::isnan(viewer_value) : viewer_value == static_cast<double>(file_value);
}

class SolverFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A folder of this process's own: CTest runs the tests of this program side by side.
    folder_ = new common::testing::TempFolder;
    const std::string command = std::string("\"") + RESULTS_TEST_WRITER + "\" \"" + folder_->path() + "\" >/dev/null";
    written_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static std::vector<fs::path> Files() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder_->path()))
      if (e.path().extension() == ".plt") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
  static common::testing::TempFolder* folder_;
  static bool written_;
};

common::testing::TempFolder* SolverFiles::folder_ = nullptr;
bool SolverFiles::written_ = false;

void CompareStructure(const CPlot3DDoc& d, const walker::PlotFile& w) {
  const PlotHeader& h = *d.header;
  std::size_t scalar = 0, vector = 0;
  for (const walker::Variable& v : w.variables) {
    if (!v.vector) {
      ASSERT_LT(scalar, h.scalars.size());
      EXPECT_EQ(h.scalars[scalar]->name(), TextFromFile(v.name));
      EXPECT_EQ(h.scalars[scalar]->kind(), v.kind);
      ++scalar;
    } else {
      ASSERT_LT(vector, d.vectors.size());
      for (int a = 0; a < 3; ++a)
        EXPECT_EQ(d.vectors[vector]->components[static_cast<std::size_t>(a)],
                  h.scalars[static_cast<std::size_t>(v.comps[static_cast<std::size_t>(a)] - 1)]);
      ++vector;
    }
  }
  EXPECT_EQ(scalar, h.scalars.size());
  EXPECT_EQ(vector, d.vectors.size());
  ASSERT_EQ(h.blocks.size(), w.grids.size());
  for (std::size_t n = 0; n < w.grids.size(); ++n) {
    const walker::Grid& g = w.grids[n];
    const CGrid* grid = h.blocks.at(g.id);
    EXPECT_EQ(grid->GetParent(), n == 0 ? nullptr : h.blocks.at(g.parent));
    for (int a = 0; a < 3; ++a) {
      const auto& axis = g.axes[static_cast<std::size_t>(a)];
      ASSERT_EQ(grid->GetNodeCount(a), static_cast<int>(axis.size()));
      // A child's end nodes lie on its parent's nodes (moved there when it was attached).
      for (std::size_t q = 1; q + 1 < axis.size(); ++q) EXPECT_EQ(grid->Node(a, static_cast<int>(q)), axis[q]) << g.id;
      const CGrid* parent = grid->GetParent();
      const auto& r = grid->GetRangeInParent();
      EXPECT_EQ(grid->Node(a, 0), parent ? parent->Node(a, r[static_cast<std::size_t>(a)]) : axis.front());
      EXPECT_EQ(grid->Node(a, grid->GetNodeCount(a) - 1),
                parent ? parent->Node(a, r[static_cast<std::size_t>(a + 3)]) : axis.back());
    }
  }
  ASSERT_EQ(d.components.size(), w.components.size());
  for (std::size_t n = 0; n < w.components.size(); ++n) {
    const walker::Component& wc = w.components[n];
    const CPlotComponent& c = *d.components[n];
    SCOPED_TRACE(wc.name);
    EXPECT_EQ(c.name(), TextFromFile(wc.name));
    EXPECT_EQ(c.kind(), KindOfFileType(wc.type));
    EXPECT_EQ(c.block(), h.blocks.at(wc.grid));
    EXPECT_EQ(c.range(), (std::array<int, 6>{wc.box[0], wc.box[1], wc.box[2], wc.box[3], wc.box[4], wc.box[5]}));
    EXPECT_EQ(c.ValueCount(), wc.value_count);
    EXPECT_EQ(h.quantity_counts[n], wc.pairs);
    EXPECT_EQ(h.value_set_counts[n], wc.records);
    EXPECT_EQ(c.GetFacets() ? c.GetFacets()->facets.size() : 0u, wc.facets);
    EXPECT_EQ(c.GetFacets() ? c.GetFacets()->edges.size() : 0u, wc.edges);
    EXPECT_TRUE(c.node);
  }
}

void CompareFrame(const CPlot3DDoc& d, const walker::PlotFile& w, std::size_t f) {
  const PlotHeader& h = *d.header;
  const walker::Frame& wf = w.frames[f];
  EXPECT_EQ(Bits(d.frames[f].time), Bits(wf.time));
  // Parameters: those with a unit category (or none) are kept, in file order.
  std::size_t p = 0;
  for (const walker::Parameter& wp : wf.parameters) {
    if (UnitCategoryIndex(TextFromFile(wp.quantity)) == -2) continue;
    ASSERT_LT(p, d.file_parameter_count);
    const CModelParam& vp = *d.parameters[p++];
    EXPECT_EQ(vp.name(), TextFromFile(wp.name));
    switch (wp.kind) {
      case 0: EXPECT_TRUE(SameFloat(dynamic_cast<const CScalarModelParam&>(vp).value, wp.reals[0])); break;
      case 1: EXPECT_EQ(dynamic_cast<const CIntModelParam&>(vp).value, wp.integer); break;
      case 2:
        for (int a = 0; a < 3; ++a)
          EXPECT_TRUE(SameFloat(dynamic_cast<const CVectorModelParam&>(vp).value[static_cast<std::size_t>(a)],
                                wp.reals[static_cast<std::size_t>(a)]));
        break;
      default: EXPECT_EQ(dynamic_cast<const CStringModelParam&>(vp).value, TextFromFile(wp.text));
    }
  }
  EXPECT_EQ(p, d.file_parameter_count);
  // Fields, bit for bit.
  for (const auto& [var, grids] : wf.fields) {
    const CScalarField* field = d.fields->FindField(h.scalars[static_cast<std::size_t>(var - 1)]);
    ASSERT_TRUE(field);
    for (const auto& [id, values] : grids) {
      const CScalarFieldBlock* b = field->FindBlock(h.blocks.at(id));
      ASSERT_TRUE(b);
      ASSERT_EQ(b->values.size(), values.size());
      for (std::size_t q = 0; q < values.size(); ++q) ASSERT_EQ(Bits(b->values[q]), Bits(values[q])) << var << " " << id << " " << q;
    }
  }
  // Records and pairs.
  for (std::size_t n = 0; n < d.components.size(); ++n) {
    const CPlotComponent& c = *d.components[n];
    SCOPED_TRACE(c.name());
    for (const auto& [var, values] : wf.values[n]) {
      const CSVarDescriptor* v = h.scalars[static_cast<std::size_t>(var - 1)];
      const ComponentValueSet* set = c.FindFieldValues(v);
      ASSERT_TRUE(set);
      ASSERT_EQ(set->values.size(), values.size());
      for (std::size_t q = 0; q < values.size(); ++q) ASSERT_TRUE(SameFloat(set->values[q], values[q])) << q;
      // A field variable's records are the field at the record's node, but on plates (a disk is
      // a flat cylinder), perforated plates, fans (their two sides) and surfaces (facet corners).
      const CScalarField* field = d.fields->FindField(v);
      const int k = c.kind();
      if (!field || k == kPlate || k == kPlanarPorous || k == kFan || k == kSurface || (k == kCylinder && c.planar()))
        continue;
      const CScalarFieldBlock* b = field->FindBlock(c.block());
      for (std::size_t q = 0; q < values.size(); ++q) {
        const auto node = c.IteratorNode(q);
        ASSERT_EQ(Bits(b->values[b->Index(node[0], node[1], node[2])]), Bits(values[q]))
            << v->name() << " at " << node[0] << "," << node[1] << "," << node[2];
      }
    }
    const QuantityValueList* list = c.GetFrameData(f);
    ASSERT_TRUE(list);
    std::map<std::int32_t, float> last;
    for (const auto& [code, value] : wf.pairs[n]) last[code] = value;
    for (const auto& [code, value] : last) {
      if (!d.quantities.FindByCode(code)) continue;
      // The extremes of temperature and pressure are the document's own, from the records.
      if (code == 1 || code == 2 || code == 8 || code == 9) continue;
      const QuantityValue* q = list->Find(code);
      ASSERT_TRUE(q) << code;
      EXPECT_TRUE(SameFloat(q->value, value)) << code;
    }
  }
  // Monitor histories hold every frame.
  ASSERT_EQ(d.monitors.size(), wf.probe_values.size());
  for (std::size_t m = 0; m < d.monitors.size(); ++m) {
    ASSERT_EQ(d.monitors[m].samples.size(), w.frames.size());
    for (int a = 0; a < 3; ++a)
      EXPECT_EQ(Bits(d.monitors[m].samples[f].values[static_cast<std::size_t>(a)]), Bits(wf.probe_values[m][static_cast<std::size_t>(3 + a)]));
  }
}

TEST_F(SolverFiles, EveryFileOpensAndAgreesWithTheWalker) {
  ASSERT_TRUE(written_) << "the result test writer failed";
  const auto files = Files();
  ASSERT_GE(files.size(), 18u);
  EXPECT_TRUE(fs::exists(*folder_ / "minimal.plt"));
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.filename().string());
    walker::PlotFile w;
    try {
      w = walker::Walk_File(path.string());
    } catch (const walker::WalkError& e) {
      FAIL() << e.what();
    }
    CPlot3DDoc doc;
    doc.temporary_folder = folder_->path();
    ASSERT_EQ(LoadPlotFile(doc, path.string()), 0);
    ASSERT_NO_FATAL_FAILURE(CompareStructure(doc, w));
    ASSERT_EQ(static_cast<std::size_t>(doc.frame_count()), w.frames.size());
    for (std::size_t f = 0; f < w.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      if (f > 0) {
        ASSERT_TRUE(LoadTimeStep(doc, static_cast<int>(f)));
      }
      ASSERT_NO_FATAL_FAILURE(CompareFrame(doc, w, f));
    }
  }
  // The embedded blocks of 5, 6 and 0 bytes: the 6 bytes are no component block, with the
  // library or without it, so the flat list stands; a report of no bytes is none.
  for (const bool library : {false, true}) {
    CPlot3DDoc doc;
    doc.temporary_folder = folder_->path();
    if (library) doc.block_library = std::string(BLOCKBASE_LIBRARY);
    ASSERT_EQ(LoadPlotFile(doc, *folder_ / "embedded.plt"), 0);
    ASSERT_EQ(doc.component_block.size(), 8u);
    EXPECT_EQ(doc.component_root->name, "Components list");
    EXPECT_FALSE(doc.report);
  }
}

// Sections through the solver's own fields: on a node plane of the main grid, at its nodes and
// half-way between them, a section gives what the field gives at that point (every block the
// plane cuts, nested ones first), and where the field has no value the section has none either.
TEST_F(SolverFiles, SectionsSampleTheFieldsTheSolverWrote) {
  ASSERT_TRUE(written_) << "the result test writer failed";
  int compared = 0, nested_files = 0;
  for (const fs::path& path : Files()) {
    SCOPED_TRACE(path.filename().string());
    CPlot3DDoc doc;
    doc.temporary_folder = folder_->path();
    ASSERT_EQ(LoadPlotFile(doc, path.string()), 0);
    if (!doc.fields || !doc.main_grid) continue;
    if (!doc.main_grid->GetChildren().empty()) ++nested_files;
    const CGrid& g = *doc.main_grid;
    for (const auto& var : doc.scalars) {
      const CScalarField* field = doc.fields->FindField(var.get());
      if (!field || !field->has_valid()) continue;
      CPlotSection* section = doc.AddSection("", false, var.get(), nullptr);
      ASSERT_TRUE(section);
      for (int normal = 0; normal < 3; ++normal) {
        const int n = NormalAxis(normal);
        const auto [ua, va] = PlaneAxes(normal);
        const double position = g.Node(n, g.GetNodeCount(n) / 2);
        section->SetNormal(normal, false);
        section->SetPosition(position, true);
        int mismatches = 0;
        for (int i = 0; i < 2 * g.GetNodeCount(ua) - 1; ++i)
          for (int j = 0; j < 2 * g.GetNodeCount(va) - 1; ++j) {
            const auto at = [&](int axis, int k) {
              return k % 2 == 0 ? g.Node(axis, k / 2) : 0.5 * (g.Node(axis, k / 2) + g.Node(axis, k / 2 + 1));
            };
            Point3 p;
            p[n] = position;
            p[ua] = at(ua, i);
            p[va] = at(va, j);
            double u = 0, v = 0, sampled = 0, expected = 0;
            Point3 vec;
            ASSERT_TRUE(section->PointOnPlane(p, u, v));
            const bool has = field->ValueAt(g, p, expected);
            const bool got = section->ProbeValue(u, v, sampled, vec) != nullptr;
            const bool same = has == got && (!has || std::fabs(sampled - expected) <= 1e-6 * std::max(1.0, std::fabs(expected)));
            if (!same && ++mismatches <= 3)
              ADD_FAILURE() << var->name() << " normal " << normal << " at (" << p.x << ", " << p.y << ", " << p.z
                            << "): field " << (has ? std::to_string(expected) : "none") << ", section "
                            << (got ? std::to_string(sampled) : "none");
            compared += has;
          }
      }
    }
  }
  EXPECT_GT(compared, 10000);
  EXPECT_GT(nested_files, 0);
}

}  // namespace
}  // namespace viewer
