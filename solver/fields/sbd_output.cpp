#include "fields/sbd_output.hpp"

#include "elements/element_store.hpp"
#include "fields/sbd_file.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {

void outputSBD() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  SbdoutStore& s = sbdouts();
  std::vector<SbdBox> boxes;
  for (std::int32_t n = 1; n <= g.N_SBDOUT[ib] && s.iMin.exists(); ++n)
    boxes.push_back({{s.iMin(n, ib), s.jMin(n, ib), s.kMin(n, ib)},
                     {s.iMax(n, ib), s.jMax(n, ib), s.kMax(n, ib)},
                     s.FileName_SBDOUT(n, ib).str()});
  if (boxes.empty()) return;
  SbdBlockView view;
  view.n = {g.Ni[ib], g.Nj[ib], g.Nk[ib]};
  view.faces = {&g.metrics[ib].x, &g.metrics[ib].y, &g.metrics[ib].z};
  view.idCell = IntField(IntArray::idCell, ib);
  view.idFace = {IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib), IntField(IntArray::idFaceZ, ib)};
  view.vel = {Field(DoubleArray::u, ib), Field(DoubleArray::v, ib), Field(DoubleArray::w, ib)};
  view.p = Field(DoubleArray::p, ib);
  view.th = Field(DoubleArray::th, ib);
  view.tu = Field(DoubleArray::tu, ib);
  view.wall_temperature = [](int i, int j, int k, int face) { return Get_Tw(i, j, k, face); };
  view.P_levelCur = task().P_gas;
  view.T_levelCur = task().T_ref;
  view.TurbModel = task().TurbModel;
  view.stub_name = files().name(kStubFile);
  Write_SbdFiles(boxes, view);
}

}  // namespace solver
