// Board files loaded through the module by the separately built client, every value in metres.
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "test_client.hpp"

namespace {

using namespace client;

constexpr double kTol = 1e-12;

struct Loaded {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  Ref<Board> board;
  HRESULT Load(const std::string& path, ProgressListener* listener = nullptr) {
    com::Bstr name = PathText(path);
    return loader->LoadBoardFile(loader.Get(), name.Get(), listener, board.Put());
  }
};

// One segment as the client sees it: kind and values.
struct Seg {
  char kind;  // 'L' line, 'A' arc, 'C' circle
  double a, b, c, d, e;
};

std::vector<Seg> Segments(Outline* outline) {
  std::vector<Seg> out;
  for (auto& s : Elements<Unknown>(outline, outline->lpVtbl->GetSegments)) {
    Ref<LineSegment> line;
    Ref<ArcSegment> arc;
    Ref<CircleSegment> circle;
    Point2 p{}, q{};
    double v = 0;
    if (Query(s.Get(), kIIdfLineSegment, line) == S_OK) {
      line->GetStart(line.Get(), &p);
      line->GetEnd(line.Get(), &q);
      out.push_back({'L', p.X, p.Y, q.X, q.Y, 0});
    } else if (Query(s.Get(), kIIdfArcSegment, arc) == S_OK) {
      arc->GetStart(arc.Get(), &p);
      arc->GetEnd(arc.Get(), &q);
      arc->GetIncludeAngle(arc.Get(), &v);
      out.push_back({'A', p.X, p.Y, q.X, q.Y, v});
    } else if (Query(s.Get(), kIIdfCircleSegment, circle) == S_OK) {
      circle->GetCenter(circle.Get(), &p);
      circle->GetRadius(circle.Get(), &v);
      out.push_back({'C', p.X, p.Y, v, 0, 0});
    } else {
      out.push_back({'?', 0, 0, 0, 0, 0});
    }
  }
  return out;
}

void ExpectSegments(const std::vector<Seg>& actual, const std::vector<Seg>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].kind, expected[i].kind) << "segment " << i;
    for (auto [x, y] : {std::pair{actual[i].a, expected[i].a}, {actual[i].b, expected[i].b},
                        {actual[i].c, expected[i].c}, {actual[i].d, expected[i].d},
                        {actual[i].e, expected[i].e}}) {
      EXPECT_NEAR(x, y, kTol) << "segment " << i;
    }
  }
}

struct Heights {
  HRESULT topResult;
  double top;
  HRESULT bottomResult;
  double bottom;
};

Heights HeightsOf(Extrusion* e) {
  Heights h{};
  h.topResult = e->lpVtbl->GetTopHeight(e, &h.top);
  h.bottomResult = e->lpVtbl->GetBottomHeight(e, &h.bottom);
  return h;
}

TEST(BoardTree, Idf30InMillimetres) {
  Loaded l;
  ASSERT_EQ(l.Load(Fixture("board30_mm.emn")), S_OK);
  Board* board = l.board.Get();
  EXPECT_EQ(Text(board, board->lpVtbl->GetName), "demo_board");
  Ref<Information> info;
  ASSERT_EQ(Query(board, kIIdfInformation, info), S_OK);
  EXPECT_EQ(Text(info.Get(), info->GetSourceAppName), "Test CAD 1.0");
  SystemTime when{};
  ASSERT_EQ(info->GetCreationDateTime(info.Get(), &when), S_OK);
  EXPECT_EQ((std::vector<int>{when.wYear, when.wDay, when.wMonth, when.wHour, when.wMinute, when.wSecond}),
            (std::vector<int>{2024, 14, 5, 10, 32, 7}));  // the second number is the day

  // Extrusions: the board (1.6 mm, with a circular cut-out), then the other outlines in order.
  auto extrusions = Elements<Extrusion>(board, board->lpVtbl->GetExtrusions);
  ASSERT_EQ(extrusions.size(), 3u);
  const struct {
    std::optional<std::string> id;
    double top, bottom;
  } expected[] = {{std::nullopt, 0.0016, 0.0}, {"heatsink_top", 0.0016, 0.0066}, {"shield_bottom", -0.005, 0.0}};
  for (std::size_t i = 0; i < 3; ++i) {
    Extrusion* e = extrusions[i].Get();
    EXPECT_EQ(Text(e, e->lpVtbl->GetId), expected[i].id) << i;
    const Heights h = HeightsOf(e);
    ASSERT_EQ(h.topResult, S_OK);
    ASSERT_EQ(h.bottomResult, S_OK);
    EXPECT_NEAR(h.top, expected[i].top, kTol) << i;
    EXPECT_NEAR(h.bottom, expected[i].bottom, kTol) << i;
    double k = 0;
    EXPECT_EQ(e->lpVtbl->GetThermCond(e, &k), E_NOTIMPL);
  }
  Extrusion* boardExtrusion = extrusions[0].Get();
  Ref<Outline> outline;
  ASSERT_EQ(boardExtrusion->lpVtbl->GetOutline(boardExtrusion, outline.Put()), S_OK);
  ASSERT_NO_FATAL_FAILURE(ExpectSegments(Segments(outline.Get()), {{'L', 0, 0, 0.09, 0, 0},
                                                                   {'A', 0.09, 0, 0.1, 0.01, 90.0},
                                                                   {'L', 0.1, 0.01, 0.1, 0.05, 0},
                                                                   {'L', 0.1, 0.05, 0, 0.05, 0},
                                                                   {'L', 0, 0.05, 0, 0, 0}}));
  auto cutouts = Elements<Outline>(boardExtrusion, boardExtrusion->lpVtbl->GetCutouts);
  ASSERT_EQ(cutouts.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(ExpectSegments(Segments(cutouts[0].Get()), {{'C', 0.03, 0.025, 0.005, 0, 0}}));
  Ref<Enumerator<Outline>> none;
  EXPECT_EQ(extrusions[1]->GetCutouts(extrusions[1].Get(), none.PutVoid()), E_NOTIMPL);

  // Holes of every type and plating, in file order.
  auto holes = Elements<DrilledHole>(board, board->lpVtbl->GetDrilledHoles);
  ASSERT_EQ(holes.size(), 5u);
  const struct {
    double x, y, d;
    Enum32 type, plating;
    const char* part;
  } holeTable[] = {{0.005, 0.005, 0.0032, 3, 0, "BOARD"}, {0.04, 0.03, 0.001, 1, 1, "U1"},
                   {0.045, 0.03, 0.0003, 2, 1, "BOARD"}, {0.095, 0.045, 0.002, 4, 0, "BOARD"},
                   {0.05, 0.04, 0.0008, 0, 1, "J1"}};
  for (std::size_t i = 0; i < 5; ++i) {
    DrilledHole* h = holes[i].Get();
    Point2 c{};
    double d = 0;
    Enum32 type = -1, plating = -1;
    ASSERT_EQ(h->lpVtbl->GetCenter(h, &c), S_OK);
    ASSERT_EQ(h->lpVtbl->GetDiameter(h, &d), S_OK);
    ASSERT_EQ(h->lpVtbl->GetHoleType(h, &type), S_OK);
    ASSERT_EQ(h->lpVtbl->GetPlatingStyle(h, &plating), S_OK);
    EXPECT_NEAR(c.X, holeTable[i].x, kTol);
    EXPECT_NEAR(c.Y, holeTable[i].y, kTol);
    EXPECT_NEAR(d, holeTable[i].d, kTol);
    EXPECT_EQ(type, holeTable[i].type) << i;
    EXPECT_EQ(plating, holeTable[i].plating) << i;
    EXPECT_EQ(Text(h, h->lpVtbl->GetAssocPartName), holeTable[i].part);
  }
}

TEST(BoardTree, PlacementsOnBothSidesWithRotation) {
  Loaded l;
  ASSERT_EQ(l.Load(Fixture("board30_mm.emn")), S_OK);
  auto instances = Elements<CompRef>(l.board.Get(), l.board->GetInstances);
  ASSERT_EQ(instances.size(), 3u);  // the fourth has its side in lower case and is skipped
  const struct {
    const char *package, *part, *ref;
    Enum32 side;
    Long placed;
    double angle, offset;
    double m[3][3];
    double d[3];
  } table[] = {
      {"QFP44", "PN-100", "U1", 0, 1, 90.0, 0.0, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}, {0.01, 0.02, 0}},
      {"SOT23", "PN-200", "Q1", 1, 1, 180.0, 0.0005, {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {0.03, 0.04, 0.0021}},
      {"RES0805", "PN-300", "R9", 0, 0, 0.0, 0.0, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0.06, 0.03, 0}},
  };
  for (std::size_t i = 0; i < 3; ++i) {
    CompRef* ref = instances[i].Get();
    EXPECT_EQ(Text(ref, ref->lpVtbl->GetPackageName), table[i].package);
    EXPECT_EQ(Text(ref, ref->lpVtbl->GetPartNumber), table[i].part);
    EXPECT_EQ(Text(ref, ref->lpVtbl->GetRefDesignator), table[i].ref);
    Ref<Placement> p;
    ASSERT_EQ(Query(ref, kIIdfPlacement, p), S_OK);
    Enum32 side = -1;
    Long placed = -1;
    double angle = -1, offset = -1, m[3][3] = {}, d[3] = {};
    EXPECT_EQ(p->GetBoardSide(p.Get(), &side), S_OK);
    EXPECT_EQ(p->IsPlaced(p.Get(), &placed), S_OK);
    EXPECT_EQ(p->GetRotationAngle(p.Get(), &angle), S_OK);
    EXPECT_EQ(p->GetMountOffset(p.Get(), &offset), S_OK);
    ASSERT_EQ(p->GetTransform(p.Get(), m, d), S_OK);
    EXPECT_EQ(side, table[i].side);
    EXPECT_EQ(placed, table[i].placed);
    EXPECT_EQ(angle, table[i].angle);
    EXPECT_NEAR(offset, table[i].offset, kTol);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(m[r][c], table[i].m[r][c], 1e-15) << i << r << c;
      EXPECT_NEAR(d[r], table[i].d[r], kTol) << i << r;
    }
  }
}

TEST(BoardTree, Idf20InThou) {
  Loaded l;
  ASSERT_EQ(l.Load(Fixture("board20_thou.emn")), S_OK);
  auto extrusions = Elements<Extrusion>(l.board.Get(), l.board->GetExtrusions);
  ASSERT_EQ(extrusions.size(), 2u);
  const Heights board = HeightsOf(extrusions[0].Get());
  EXPECT_NEAR(board.top, 62 * 2.54e-5, kTol);
  const Heights other = HeightsOf(extrusions[1].Get());
  EXPECT_NEAR(other.top, 0.00254, kTol);  // IDF 2.0 other outlines: top = thickness, bottom 0
  EXPECT_EQ(other.bottom, 0.0);
  Ref<Outline> outline;
  ASSERT_EQ(extrusions[0]->GetOutline(extrusions[0].Get(), outline.Put()), S_OK);
  const auto segments = Segments(outline.Get());
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_NEAR(segments[0].c, 0.0254, kTol);  // X = 1000 thou

  auto holes = Elements<DrilledHole>(l.board.Get(), l.board->GetDrilledHoles);
  ASSERT_EQ(holes.size(), 1u);
  Enum32 type = -1;
  EXPECT_EQ(holes[0]->GetHoleType(holes[0].Get(), &type), E_NOTIMPL);  // IDF 2.0 has none
  EXPECT_EQ(type, -1);

  auto instances = Elements<CompRef>(l.board.Get(), l.board->GetInstances);
  ASSERT_EQ(instances.size(), 1u);
  Ref<Placement> p;
  ASSERT_EQ(Query(instances[0].Get(), kIIdfPlacement, p), S_OK);
  double m[3][3], d[3];
  ASSERT_EQ(p->GetTransform(p.Get(), m, d), S_OK);
  // Bottom side at 270 degrees: rows (0, 1, 0), (1, 0, 0), (0, 0, -1); lifted by the board.
  const double rows[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(m[r][c], rows[r][c], 1e-15);
  }
  EXPECT_NEAR(d[2], 62 * 2.54e-5, kTol);
}

}  // namespace
