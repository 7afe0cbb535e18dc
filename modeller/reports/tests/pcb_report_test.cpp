#include <gtest/gtest.h>

#include <string>

#include "common/text/rich_text.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/objects/boards/board_layer.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/project-io/report/report_writer_rtf.hpp"
#include "modeller/reports/pcb_report.hpp"

namespace modeller {
namespace pcb_report_test {

std::string Page(CNewPcbObj& board, IModelDocument* doc) {
  CProjReportElementsInfo vocabulary;
  common::CUnitsTable units;
  units.SetDefaults();
  CReportWriterRtf w(vocabulary, &units, false);
  w.Open();
  WritePcbReport(board, w, doc);
  w.Close();
  return common::RichTextToPlain(w.Text());
}

TEST(PcbReport, LayersByTheirMaterialAndTheBoardsSolidDataByTheRun) {
  Ref<CNewPcbObj> board(new CNewPcbObj);
  ASSERT_GE(board->GetLayerCount(), 2);
  board->GetLayer(0)->metalConductivity = 398.085;
  board->GetLayer(1)->metalConductivity = 398.08;
  testing::FakeDocument steady;
  const std::string page = Page(*board, &steady);
  const std::string first = "Layer - \"" + board->GetLayer(0)->name + "\"";
  const std::size_t at = page.find(first);
  ASSERT_NE(at, std::string::npos) << page;
  EXPECT_NE(page.find("Copper (Pure)", at), std::string::npos);
  const std::size_t second = page.find("Layer - \"" + board->GetLayer(1)->name + "\"");
  ASSERT_NE(second, std::string::npos);
  const std::string layer = page.substr(second, page.find("Layer - ", second + 1) - second);
  EXPECT_EQ(layer.find("Copper (Pure)"), std::string::npos) << layer;
  EXPECT_NE(layer.find("Custom"), std::string::npos) << layer;
  // A steady run leaves out the board's density and heat capacity, never its emissivity.
  EXPECT_EQ(page.find("Density"), std::string::npos) << page;
  EXPECT_NE(page.find("Emissivity"), std::string::npos);
  testing::FakeDocument transient;
  transient.transient = true;
  EXPECT_NE(Page(*board, &transient).find("Density"), std::string::npos);
  EXPECT_EQ(std::string(LayerMaterialText(83.0)), "Copper (Aluminized)");
}

}  // namespace pcb_report_test
}  // namespace modeller
