#include <gtest/gtest.h>

#include <map>
#include <string>

#include "codes/code_word.hpp"
#include "marking/marking_data.hpp"
#include "marking/tests/marking_case.hpp"
#include "numkit/fortran_format.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

using namespace testing_grid;

std::string padded(const std::string& name) { return textio::fixed_width(name, 180); }

TEST(BuildArea, WallsOnAllSidesMarkGhostsFacesAndSeal) {
  reset_task();
  MarkingCase c;
  c.closed_box().vol({kVolSolid, {2, 3, 2, 2, 1, 4}});
  const MarkResult r = c.Run();
  EXPECT_EQ(r.status, -1) << r.text;
  EXPECT_EQ(r.text, "Enclosure is sealed.\n");
  const FieldView<std::int32_t> cells = IntField(IntArray::idCell, 1), fx = IntField(IntArray::idFaceX, 1);
  EXPECT_EQ(cells(0, 2, 2), kGhostCellWord);
  EXPECT_EQ(cells(5, 5, 5), kGhostCellWord);
  EXPECT_EQ(cells(1, 1, 1), 0);
  EXPECT_EQ(cells(2, 2, 4), Make_Code(kCellSolid, 1));
  EXPECT_EQ(fx(0, 1, 1), Make_Code(kFaceWall, 1));
  EXPECT_EQ(fx(4, 4, 4), Make_Code(kFaceWall, 2));
  EXPECT_EQ(fx(0, 0, 0), 0);  // ghost rows of the face arrays stay free
  EXPECT_EQ(fx(2, 1, 1), 0);
  // The reference cell: lowest k, then lowest j, the highest i that lets air through.
  EXPECT_EQ(marking().RefCell, (std::array<std::int32_t, 3>{4, 1, 1}));
}

TEST(BuildArea, LaterSolidWinsAndOpeningCutsIntoWall) {
  reset_task();
  MarkingCase c;
  c.closed_box()
      .vol({kVolSolid, {1, 4, 1, 4, 1, 2}, "big"})
      .vol({kVolSolid, {2, 2, 2, 2, 1, 1}, "small"})
      .face({kFaceOpen, 3, 4, 2, 3, 2, 3, "vent hole"});
  const MarkResult r = c.Run();
  EXPECT_EQ(r.status, -1) << r.text;
  const FieldView<std::int32_t> cells = IntField(IntArray::idCell, 1), fz = IntField(IntArray::idFaceZ, 1);
  EXPECT_EQ(cells(2, 2, 1), Make_Code(kCellSolid, 2));
  EXPECT_EQ(cells(3, 3, 1), Make_Code(kCellSolid, 1));
  EXPECT_EQ(fz(2, 3, 4), Make_Code(kFaceOpen, 1));
  EXPECT_EQ(fz(1, 1, 4), Make_Code(kFaceWall, 6));
  EXPECT_EQ(r.text, "Enclosure is permeable.\n");
}

TEST(BuildArea, MarkingErrorsWithTheirTextsAndCodes) {
  struct Case {
    const char* what;
    void (*build)(MarkingCase&);
    bool second;
    std::string text;
    int code;
  };
  const Case cases[] = {
      {"no elements", [](MarkingCase&) {}, false,
       " ERR 0003 (Sbr Build_Area):\n Undefined Enclosure Face (  0,  1,  1)\n", 3},
      {"undefined y face", [](MarkingCase& c) {
         c.face({kFaceWall, 1, 0, 1, 4, 1, 4}).face({kFaceWall, 1, 4, 1, 4, 1, 4}).face({kFaceWall, 2, 0, 1, 4, 1, 3});
       }, false, " ERR 0003 (Sbr Build_Area):\n Undefined Enclosure Face (  4,  0,  1)\n", 3},
      {"wall inside", [](MarkingCase& c) { c.face({kFaceWall, 3, 2, 1, 4, 1, 4, "mid"}); }, false,
       " ERR 0003 (Sbr add_WALL):\nIs not on ENCLOS: WALL 001 " + padded("mid") + "\n", 13},
      {"thin solid, second order", [](MarkingCase& c) { c.closed_box().vol({kVolSolid, {1, 4, 2, 2, 1, 4}}); }, true,
       " ERR 0003 (Sbr add_SOLID):\n SOLID #001is too small (second=true)\n", 4},
      {"porous over solid", [](MarkingCase& c) {
         c.closed_box().vol({kVolSolid, {1, 2, 1, 2, 1, 2}}).vol({kVolPorous, {2, 3, 2, 3, 2, 3}});
       }, false, " ERR 0003 (Sbr add_POROUS):\n POROUS #001 on the occupied place\n", 7},
      {"open over symmetry", [](MarkingCase& c) {
         c.face({kFaceSymm, 1, 0, 1, 4, 1, 4}).face({kFaceOpen, 1, 0, 2, 2, 2, 2, "inlet"});
       }, false, " ERR 0003 (Sbr add_OPEN):\nOn the occupied place: OPEN 001 " + padded("inlet") + "\n", 16},
      {"vent not on enclosure", [](MarkingCase& c) { c.closed_box().face({kFaceVent, 2, 1, 1, 1, 1, 1, "v"}); },
       false, " ERR 0003 (Sbr add_VENT):\nIs not on ENCLOS: VENT 001 " + padded("v") + "\n", 17},
      {"fan inside porous", [](MarkingCase& c) {
         c.closed_box().vol({kVolPorous, {1, 4, 1, 4, 1, 4}}).face({kFaceFan, 1, 2, 1, 1, 1, 1, "fan"});
       }, false, " ERR 0003 (Sbr add_FAN):\nOn the occupied place: FAN 001 " + padded("fan") + "\n", 19},
      {"tricell over porous", [](MarkingCase& c) {
         c.closed_box().vol({kVolPorous, {1, 1, 1, 1, 1, 1}}).vol({kVolTricell, {1, 2, 1, 1, 1, 1}});
       }, false, " ERR 0003 (Sbr add_TRICELL):\n TriCell #001 on the occupied place\n", 8},
  };
  for (const Case& c : cases) {
    reset_task();
    task().second = c.second;
    MarkingCase m;
    c.build(m);
    const MarkResult r = m.Run();
    EXPECT_EQ(r.status, c.code) << c.what;
    std::string expected = c.text + " >>>>> Internal solver error #" + textio::I(c.code, 4) + "\n";
    EXPECT_EQ(r.text, expected) << c.what;
  }
}

TEST(BuildArea, EnclosureVerdicts) {
  struct Case {
    const char* what;
    void (*build)(MarkingCase&);
    void (*adjust)();
    const char* verdict;
  } cases[] = {
      {"walls on all sides", [](MarkingCase& c) { c.closed_box(); }, [] {}, "Enclosure is sealed.\n"},
      {"an opening patch", [](MarkingCase& c) { c.closed_box().face({kFaceOpen, 1, 0, 2, 3, 2, 3}); }, [] {},
       "Enclosure is permeable.\n"},
      {"an opening in front of a solid",
       [](MarkingCase& c) { c.closed_box().face({kFaceOpen, 1, 0, 2, 3, 2, 3}).vol({kVolSolid, {1, 2, 1, 4, 1, 4}}); },
       [] {}, "Enclosure is sealed.\n"},
      {"a working fan", [](MarkingCase& c) { c.closed_box(kXHigh).face({kFaceFan, 1, 4, 1, 4, 1, 4}); },
       [] { fans().isEncl_FAN(1, 1) = true; }, "Enclosure is sealed.\n"},
      {"a failed fan", [](MarkingCase& c) { c.closed_box(kXHigh).face({kFaceFan, 1, 4, 1, 4, 1, 4}); },
       [] {
         fans().isEncl_FAN(1, 1) = true;
         fans().failed_FAN(1, 1) = true;
       },
       "Enclosure is permeable.\n"},
  };
  for (const Case& c : cases) {
    reset_task();
    MarkingCase m;
    c.build(m);
    m.Setup();
    c.adjust();
    const MarkResult r = m.Run();
    EXPECT_EQ(r.status, -1) << c.what << r.text;
    EXPECT_EQ(r.text, c.verdict) << c.what;
    if (std::string(c.what) == "an opening in front of a solid") {
      EXPECT_EQ(marking().RefCell[0], 4);
    }
  }
}

TEST(BuildArea, FanAreaAndFlowTableBecomeVelocities) {
  reset_task();
  task().Demp_Fan = 1.0;
  MarkingCase m;
  // A fan over 2 x 2 faces of 0.25 x 0.25 in a side without wall; a plate keeps one of its faces.
  m.closed_box(kXHigh)
      .face({kFaceFan, 1, 4, 1, 2, 1, 2, "fan"})
      .face({kFaceWall, 1, 4, 1, 4, 3, 4, "upper wall"})
      .face({kFaceWall, 1, 4, 3, 4, 1, 2, "side wall"});
  m.Setup();
  FanStore& f = fans();
  f.isEncl_FAN(1, 1) = true;
  f.iProject_FAN(1, 1) = 1.0;
  f.type_FAN(1, 1) = 2;
  f.flowrate_FAN(1, 1) = 0.125;
  const MarkResult r = m.Run();
  ASSERT_EQ(r.status, -1) << r.text;
  EXPECT_DOUBLE_EQ(f.area_FAN(1, 1), 0.25);
  EXPECT_EQ(f.type_FAN(1, 1), 1);
  EXPECT_DOUBLE_EQ(f.velocity_FAN(1, 1), 0.5);
  EXPECT_DOUBLE_EQ(f.velNorm_FAN(1, 1), 0.5);
}

TEST(BuildArea, FanGaugeNamesAHoleByListEntry) {
  reset_task();
  MarkingCase m;
  m.closed_box().face({kFaceHole, 1, 4, 1, 1, 1, 1, "probe hole"}).face({kFaceFan, 1, 0, 2, 2, 2, 2, "fan"});
  m.Setup();
  fans().isEncl_FAN(1, 1) = true;
  fans().NGauges_FAN(1, 1) = 1;
  fans().gauges_FAN(1, 1, 1) = "probe hole";
  MarkResult r = m.Run();
  ASSERT_EQ(r.status, -1) << r.text;
  EXPECT_EQ(fans().iGauge_FAN(1, 1, 1), 7);  // list entry, not the HOLE's number 1
  MarkingCase bad;
  bad.closed_box().face({kFaceFan, 1, 0, 2, 2, 2, 2, "fan"});
  bad.Setup();
  fans().isEncl_FAN(1, 1) = true;
  fans().NGauges_FAN(1, 1) = 1;
  fans().gauges_FAN(1, 1, 1) = "missing";
  r = bad.Run();
  EXPECT_EQ(r.status, 38);
  EXPECT_EQ(r.text, "Enclosure is sealed.\n >>>>> Internal solver error #  38\n");
}

TEST(BuildArea, ReferenceCellOfBlockOneSurvivesLaterBlocks) {
  reset_task();
  MarkingCase m;
  m.closed_box().vol({kVolSolid, {1, 4, 1, 4, 1, 1}});
  ASSERT_EQ(m.Run().status, -1);
  EXPECT_EQ(marking().RefCell, (std::array<std::int32_t, 3>{4, 1, 2}));
}

}  // namespace
}  // namespace solver

namespace solver {
namespace {

using namespace testing_grid;

TEST(BuildArea, MassSourceMarksOnlyFacesWithoutSolidInFront) {
  struct {
    int side;
    double area;
  } cases[] = {{+1, 0.0}, {-1, 4 * 0.0625}};
  for (const auto& c : cases) {
    reset_task();
    MarkingCase m;
    // A mass source at plane 2 normal x; SOLID cells on its high side (i = 3).
    m.closed_box().vol({kVolSolid, {3, 3, 1, 4, 1, 4}}).face({kFaceMsrc, 1, 2, 1, 2, 1, 2, "supply"});
    m.Setup();
    mass_sources().Side_MSRC(1, 1) = c.side;
    mass_sources().Mass_Rate_MSRC(1, 1) = -0.5;
    const MarkResult r = m.Run();
    ASSERT_EQ(r.status, -1) << r.text;
    const FieldView<std::int32_t> fx = IntField(IntArray::idFaceX, 1);
    EXPECT_EQ(Code_Kind(fx(2, 1, 1)), c.side == 1 ? 0 : kFaceMsrc);
    EXPECT_DOUBLE_EQ(mass_sources().Area_MSRC(1, 1), c.area);
    EXPECT_DOUBLE_EQ(mass_sources().MassFlux_MSRC(1, 1), c.area > 0 ? 0.5 / c.area : 0.0);
    // The solid behind a source blowing toward -x is flagged.
    EXPECT_EQ(static_cast<bool>(solids().hasMsrc_SOLID(1, 1)), c.side == -1);
  }
}

// A supply's inlets name other mass sources: one found is linked by its number and block; a
// name borne by another kind of element, or by nothing (the empty line of an object that is
// gone), stops the run with a report naming the supply and the inlet.
TEST(BuildArea, MassSourceInletsNameMassSources) {
  struct Case {
    const char* inlet;
    int status;
  };
  for (const Case& c : {Case{"intake", -1}, Case{"fan", 38}, Case{"", 38}}) {
    SCOPED_TRACE(c.inlet);
    reset_task();
    MarkingCase m;
    m.closed_box()
        .face({kFaceMsrc, 1, 1, 1, 2, 1, 2, "intake"})
        .face({kFaceMsrc, 1, 3, 1, 2, 1, 2, "supply"})
        .face({kFaceFan, 1, 2, 3, 4, 3, 4, "fan"});
    m.Setup();
    MassSourceStore& ms = mass_sources();
    ms.Mass_Rate_MSRC(1, 1) = -0.5;
    ms.Mass_Rate_MSRC(2, 1) = 0.5;
    ms.Side_MSRC(1, 1) = ms.Side_MSRC(2, 1) = 1;
    ms.NInlet_MSRC(2, 1) = 1;
    ms.InletName_MSRC(2, 1, 1) = c.inlet;
    const MarkResult r = m.Run();
    ASSERT_EQ(r.status, c.status) << r.text;
    if (c.status == -1) {
      EXPECT_EQ(ms.InletRef_MSRC(2, 1, 1, 1), 1);
      EXPECT_EQ(ms.InletRef_MSRC(2, 2, 1, 1), 1);
    } else {
      EXPECT_NE(r.text.find(" MSRC \"supply\": its inlet \"" + std::string(c.inlet) +
                            "\" is not a mass source (MSRC) of the model\n >>>>> Internal solver error #  38\n"),
                std::string::npos)
          << r.text;
      EXPECT_NE(r.text.find(" ERR 0001 (Sbr Link_MsrcInlets):"), std::string::npos) << r.text;
    }
  }
}

TEST(BuildArea, PerforatedPlateCoversOnlyEarlierListedElements) {
  for (bool perfFirst : {false, true}) {
    reset_task();
    MarkingCase m;
    if (perfFirst) m.face({kFacePerf, 1, 0, 1, 2, 1, 2, "grille"});
    m.closed_box();
    if (!perfFirst) m.face({kFacePerf, 1, 0, 1, 2, 1, 2, "grille"});
    const MarkResult r = m.Run();
    ASSERT_EQ(r.status, -1) << r.text;
    const std::int32_t kind = Code_Kind(IntField(IntArray::idFaceX, 1)(0, 1, 1));
    EXPECT_EQ(kind, perfFirst ? kFaceWall : kFacePerf) << perfFirst;
  }
}

TEST(BuildArea, PlateOnTheBoundaryMarksNothingAndIsGrouped) {
  reset_task();
  MarkingCase m;
  m.closed_box(kYLow).face({kFacePlate, 3, 0, 1, 4, 1, 4, "lid"}).face({kFaceCyclic, 2, 0, 1, 4, 1, 4, "c"});
  const MarkResult r = m.Run();
  ASSERT_EQ(r.status, -1) << r.text;
  EXPECT_EQ(Code_Kind(IntField(IntArray::idFaceZ, 1)(1, 1, 0)), kFaceWall);
  EXPECT_TRUE(plates().onBlockBnd_PLATE(1, 1));
  EXPECT_EQ(grid().NInComposite[1], 1);
  // The cyclic plane makes the block periodic in y.
  EXPECT_EQ(Code_Kind(IntField(IntArray::idFaceY, 1)(1, 0, 1)), kFaceCyclic);
  EXPECT_TRUE(cyclics().periodicY);
  EXPECT_TRUE(cyclics().CyclicCoefY.exists());
  // A wall can never replace a cyclic face.
  MarkingCase clash;
  clash.closed_box().face({kFaceCyclic, 2, 0, 1, 4, 1, 4, "c"});
  const MarkResult stop = clash.Run();
  EXPECT_EQ(stop.status, 14);
  EXPECT_NE(stop.text.find("On the occupied place: WALL 003 wall"), std::string::npos);
}

TEST(BuildArea, ProbeOnAPlateFaceBetweenFluidCells) {
  reset_task();
  MarkingCase m;
  m.probes(2).closed_box().face({kFacePlate, 1, 2, 1, 4, 1, 4, "baffle"});
  m.Setup();
  ProbeTable& p = probes();
  p.block(1) = 1;
  p.index(1) = 1;
  p.x(1) = 0.5;
  p.y(1) = 0.375;
  p.z(1) = 0.375;
  p.block(2) = 2;  // another block's probe is left alone
  const MarkResult r = m.Run();
  ASSERT_EQ(r.status, -1) << r.text;
  EXPECT_EQ(p.iCell(1), 2);
  EXPECT_EQ(p.iFace(1), 2);
  EXPECT_EQ(p.jCell(1), 2);
  EXPECT_EQ(p.faceFlags(1), 0xC00000 | 1);
  EXPECT_EQ(p.faceFlags(2), 0);
  // A probe outside the block stops with code 23.
  MarkingCase out;
  out.probes(1).closed_box();
  out.Setup();
  probes().block(1) = 1;
  probes().index(1) = 7;
  probes().x(1) = 0.5;
  probes().y(1) = 1.5;
  probes().z(1) = 0.5;
  const MarkResult bad = out.Run();
  EXPECT_EQ(bad.status, 23);
  EXPECT_EQ(bad.text, "Enclosure is sealed.\nNot found j-index for probe #7\n >>>>> Internal solver error #  23\n");
}

TEST(BuildArea, TriCellBetweenTwoSolidsIsBlocked) {
  reset_task();
  MarkingCase m;
  m.closed_box()
      .vol({kVolSolid, {3, 3, 2, 2, 2, 2}})
      .vol({kVolSolid, {2, 2, 3, 3, 2, 2}})
      .vol({kVolTricell, {2, 2, 2, 2, 2, 2}})
      .vol({kVolTricell, {2, 2, 2, 2, 3, 3}});
  m.Setup();
  tricells().orient_TRICELL(1, 1) = 9;  // cut edge between (i+1, j, k) and (i, j+1, k)
  tricells().orient_TRICELL(2, 1) = 9;
  const MarkResult r = m.Run();
  ASSERT_EQ(r.status, -1) << r.text;
  const FieldView<std::int32_t> tri = IntField(IntArray::idTri, 1);
  EXPECT_EQ(tri(2, 2, 2), 53);
  EXPECT_EQ(tri(2, 2, 3), 9);  // its neighbours are fluid
}

}  // namespace
}  // namespace solver
