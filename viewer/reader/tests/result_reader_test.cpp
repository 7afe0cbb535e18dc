// The reader alone (no document): what it makes of a file, its progress and cancel, its refusals;
// and what the document adds when it adopts the data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/text/user_prompt.hpp"
#include "reader/tests/sample_plots.hpp"
#include "reader/time_steps.hpp"
#include "resultfile/result_reader.hpp"

namespace viewer {
namespace {

using namespace viewer::testing;

struct Progress : ILoadProgress {
  std::vector<std::string> texts;
  std::vector<int> percents;
  int pumps = 0, cancel_at = -1;
  void SetText(const std::string& t) override { texts.push_back(t); }
  void SetLoadProgress(int p) override { percents.push_back(p); }
  bool PumpProgressMessages() override { return ++pumps != cancel_at; }
};

ResultReadOptions Options(ILoadProgress* progress = nullptr) {
  ResultReadOptions o;
  o.progress = progress;
  o.temporary_folder = TempFolder();
  return o;
}

double Quantity(const CPlotComponent& c, std::size_t frame, std::int32_t code) {
  const QuantityValue* q = c.GetFrameData(frame)->Find(code);
  return q ? q->value : -999;
}

TEST(ResultReader, ReadsAFileIntoDataOfItsOwn) {
  const std::string path = SaveSample("alone.plt", Write(SamplePlot(14, 2)));
  Progress progress;
  const ResultRead read = ReadResultFile(path, Options(&progress));
  ASSERT_EQ(read.code, 0);
  EXPECT_TRUE(read.message.empty());
  ASSERT_TRUE(read.data);
  const PlotResultData& d = *read.data;
  EXPECT_EQ(d.path, path);
  EXPECT_EQ(d.frame_count(), 2);
  EXPECT_EQ(d.current_frame, 0);
  EXPECT_FLOAT_EQ(d.frames[1].time, 0.5f);
  // Frame 0's fields, with the magnitude of "V" built beside its components.
  ASSERT_TRUE(d.fields);
  const CSVarDescriptor* magnitude = d.FindVariable("| V |");
  ASSERT_TRUE(magnitude);
  const CScalarField* speed = d.fields->FindField(magnitude);
  ASSERT_TRUE(speed);
  const CScalarField* vx = d.fields->FindField(d.FindVariable("V_x"));
  const CScalarField* vy = d.fields->FindField(d.FindVariable("V_y"));
  const CScalarField* vz = d.fields->FindField(d.FindVariable("V_z"));
  const CScalarFieldBlock& b = *speed->blocks().front();
  for (std::size_t n : {std::size_t{0}, b.values.size() - 1}) {
    const double x = vx->blocks().front()->values[n], y = vy->blocks().front()->values[n], z = vz->blocks().front()->values[n];
    EXPECT_NEAR(b.values[n], std::sqrt(x * x + y * y + z * z), 1e-3 * b.values[n]);
  }
  // The report data in its temporary file; the block's tree is not the reader's.
  EXPECT_TRUE(d.report);
  ASSERT_EQ(d.components.size(), 4u);
  for (const auto& c : d.components) EXPECT_EQ(c->node, nullptr);
  // The fan's flow keeps the sign the file gives.
  EXPECT_DOUBLE_EQ(Quantity(*d.components[1], 0, 14), static_cast<double>(-0.01f));
  // Progress: the loading text, from 0 to near the end, never back.
  ASSERT_EQ(progress.texts, std::vector<std::string>{kLoadingText});
  ASSERT_GE(progress.percents.size(), 3u);
  EXPECT_EQ(progress.percents.front(), 0);
  EXPECT_GE(progress.percents.back(), 90);
  EXPECT_TRUE(std::is_sorted(progress.percents.begin(), progress.percents.end()));
}

TEST(ResultReader, CancelRefusalAndMissingFileGiveNoData) {
  const std::string good = SaveSample("good.plt", Write(SamplePlot(14, 2)));
  auto bad_bytes = Write(SamplePlot(14, 1));
  bad_bytes[0] = 'X';
  const std::string bad = SaveSample("bad.plt", bad_bytes);
  Progress cancel;
  cancel.cancel_at = 3;
  const struct {
    std::string path;
    ILoadProgress* progress;
    int code;
    std::string message;
  } cases[] = {
      {good, &cancel, kPltCancelled, ""},
      {bad, nullptr, kPltHeader, kInvalidFileMessage},
      {TempFolder() + "/none.plt", nullptr, kLoadCannotOpen,
       "cannot open " + TempFolder() + "/none.plt: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const ResultRead read = ReadResultFile(c.path, Options(c.progress));
    EXPECT_EQ(read.code, c.code);
    EXPECT_EQ(read.message, c.message);
    EXPECT_FALSE(read.data);
  }
}

TEST(ResultReader, TheDocumentAdoptsTheDataAndAppliesItsTree) {
  const std::string path = SaveSample("adopt.plt", Write(SamplePlot(14, 2)));
  ResultRead read = ReadResultFile(path, Options());
  ASSERT_EQ(read.code, 0);
  const CGrid* grid = read.data->main_grid.get();
  const CScalarFieldContainer* fields = read.data->fields.get();
  CPlot3DDoc doc;
  ASSERT_EQ(OpenResult(doc, std::move(read)), 0);
  // The same objects, now the document's, with the flat component list over them.
  EXPECT_EQ(doc.main_grid.get(), grid);
  EXPECT_EQ(doc.fields.get(), fields);
  EXPECT_EQ(doc.path, path);
  ASSERT_TRUE(doc.component_root);
  for (const auto& c : doc.components) EXPECT_TRUE(c->node);
  EXPECT_EQ(doc.ready, 1);
  // A fan of the block's unsigned kind reports its flow without a sign, in every frame.
  CPlotComponent& fan = *doc.components[1];
  fan.node->type_code = 59;
  doc.ApplyComponentTree();
  for (std::size_t f = 0; f < 2; ++f) EXPECT_DOUBLE_EQ(Quantity(fan, f, 14), static_cast<double>(0.01f));
  EXPECT_DOUBLE_EQ(Quantity(*doc.components[0], 0, 3), static_cast<double>(310.0f));
}

// A large block is read in pieces side by side: its values are the file's, its extremes the
// first in node order though ties lie in other pieces; a file cut inside it is refused.
TEST(ResultReader, ALargeBlockReadInPiecesIsTheFilesAndItsFirstExtremesWin) {
  TPlot p;
  p.vars = {{"T", 7}};
  std::vector<float> xs(130), ys(64), zs(64);  // 532,480 nodes: four pieces and a part
  for (std::size_t n = 0; n < xs.size(); ++n) xs[n] = static_cast<float>(n);
  for (std::size_t n = 0; n < ys.size(); ++n) ys[n] = zs[n] = static_cast<float>(n);
  p.grids = {{1, 0, {xs, ys, zs}}};
  std::vector<float> t(p.grids[0].nodes());
  for (std::size_t q = 0; q < t.size(); ++q) t[q] = static_cast<float>(q % 977) * 0.001f;
  const std::size_t piece = CScalarField::kReadPiece;
  for (const std::size_t q : {piece - 1, 3 * piece + 5}) t[q] = -5;  // the first is the minimum
  for (const std::size_t q : {2 * piece, piece + 7, t.size() - 1}) t[q] = 9;
  TFrame f;
  f.fields.push_back({1, {{1, t}}});
  p.frames = {f};
  const auto bytes = Write(p);
  const ResultRead read = ReadResultFile(SaveSample("large.plt", bytes), Options());
  ASSERT_EQ(read.code, 0);
  const CScalarField* field = read.data->fields->FindField(read.data->FindVariable("T"));
  ASSERT_TRUE(field);
  const NodeValues& v = field->blocks().front()->values;
  ASSERT_EQ(v.size(), t.size());
  EXPECT_TRUE(std::equal(v.begin(), v.end(), t.begin()));
  EXPECT_EQ(field->min(), -5);
  EXPECT_EQ(field->min_at(), (Point3{static_cast<double>((piece - 1) % 130), static_cast<double>((piece - 1) / 130 % 64),
                                     static_cast<double>((piece - 1) / (130 * 64))}));
  EXPECT_EQ(field->max(), 9);
  EXPECT_EQ(field->max_at(), (Point3{static_cast<double>((piece + 7) % 130), static_cast<double>((piece + 7) / 130 % 64),
                                     static_cast<double>((piece + 7) / (130 * 64))}));
  // Cut in its third piece.
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - static_cast<long>(4 * (t.size() - 2 * piece - 3)));
  EXPECT_EQ(ReadResultFile(SaveSample("large-cut.plt", cut), Options()).code, kPltString);
}

}  // namespace
}  // namespace viewer
