// Loads that fail, the listener's stop, and files as a Windows text-mode reader sees them.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "test_client.hpp"

namespace {

using namespace client;

// A progress listener implemented by the client: its own table, its own object.
struct Listener {
  const ProgressListenerVtbl* lpVtbl;
  HRESULT terminatedAnswer;
  int progressCalls = 0;
  float last = -1;
  bool increasing = true;
};

HRESULT ListenerQuery(ProgressListener* self, const GUID* iid, void** ppv) {
  if (*iid == kIUnknown || *iid == kIProgressListener) {
    *ppv = self;
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}
ULong ListenerAddRef(ProgressListener*) { return 2; }  // lives on the test's stack
ULong ListenerRelease(ProgressListener*) { return 1; }
HRESULT ListenerSetProgress(ProgressListener* self, float completed) {
  auto* l = reinterpret_cast<Listener*>(self);
  if (completed < l->last || completed < 0 || completed > 1) l->increasing = false;
  l->last = completed;
  ++l->progressCalls;
  return S_OK;
}
HRESULT ListenerIsTerminated(ProgressListener* self) {
  return reinterpret_cast<Listener*>(self)->terminatedAnswer;
}
const ProgressListenerVtbl kListenerTable = {ListenerQuery, ListenerAddRef, ListenerRelease,
                                             ListenerSetProgress, ListenerIsTerminated};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kHeader30 = ".HEADER\nBOARD_FILE 3.0 \"CAD\" 2024/01/01.00:00:00 1\nb MM\n.END_HEADER\n";
const std::string kOutline = ".BOARD_OUTLINE\n1.6\n0 0 0 0\n0 10 0 0\n0 10 10 0\n0 0 0 0\n.END_BOARD_OUTLINE\n";

TEST(FailingLoads, BoardFilesGiveTheirResultAndNoBoard) {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  const com::testing::TempFolder& folder = session.Registry().folder();
  const struct {
    const char* name;
    std::optional<std::string> text;  // nothing: the file does not exist
    HRESULT expected;
  } cases[] = {
      {"missing file", std::nullopt, E_FAIL},
      {"empty file", "", E_FAIL},
      {"header not first", kOutline + kHeader30, E_FAIL},
      {"wrong file type", ".HEADER\nLIBRARY_FILE 3.0 \"CAD\" 2024/01/01.00:00:00 1\n.END_HEADER\n" + kOutline, E_FAIL},
      {"version 1.0", ".HEADER\nBOARD_FILE 1.0 \"CAD\" 2024/01/01.00:00:00 1\nb MM\n.END_HEADER\n" + kOutline, E_FAIL},
      {"version 4.0", ".HEADER\nBOARD_FILE 4.0 \"CAD\" 2024/01/01.00:00:00 1\nb MM\n.END_HEADER\n" + kOutline, E_FAIL},
      {"units in lower case", ".HEADER\nBOARD_FILE 3.0 \"CAD\" 2024/01/01.00:00:00 1\nb mm\n.END_HEADER\n" + kOutline, E_UNEXPECTED},
      {"no board outline", kHeader30 + ".DRILLED_HOLES\n1 2 3 PTH BOARD PIN ECAD\n.END_DRILLED_HOLES\n", E_UNEXPECTED},
      {"other outline on no side", kHeader30 + kOutline + ".OTHER_OUTLINE\nx 5 INNER\n0 0 0 0\n0 1 1 0\n.END_OTHER_OUTLINE\n", E_UNEXPECTED},
  };
  for (const auto& c : cases) {
    const std::string path = c.text ? folder.write("case.emn", *c.text) : folder.file("absent.emn");
    com::Bstr name = PathText(path);
    Board* board = reinterpret_cast<Board*>(&session);  // must be overwritten with null
    EXPECT_EQ(loader->LoadBoardFile(loader.Get(), name.Get(), nullptr, &board), c.expected) << c.name;
    EXPECT_EQ(board, nullptr) << c.name;
  }
  // The same loader still loads a good file afterwards.
  com::Bstr good = PathText(folder.write("good.emn", kHeader30 + kOutline));
  Ref<Board> board;
  EXPECT_EQ(loader->LoadBoardFile(loader.Get(), good.Get(), nullptr, board.Put()), S_OK);
}

TEST(FailingLoads, LibraryFilesGiveTheirResultAndNoLibrary) {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  const com::testing::TempFolder& folder = session.Registry().folder();
  const struct {
    const char* name;
    std::optional<std::string> text;
    HRESULT expected;
  } cases[] = {
      {"missing file", std::nullopt, E_FAIL},
      {"board file", kHeader30 + kOutline, E_FAIL},
      {"version 1.0", ".HEADER\nLIBRARY_FILE 1.0 \"CAD\" 2024/01/01.00:00:00 1\n.END_HEADER\n", E_FAIL},
  };
  for (const auto& c : cases) {
    const std::string path = c.text ? folder.write("case.emp", *c.text) : folder.file("absent.emp");
    com::Bstr name = PathText(path);
    Library* library = reinterpret_cast<Library*>(&session);
    EXPECT_EQ(loader->LoadLibraryFile(loader.Get(), name.Get(), nullptr, &library), c.expected) << c.name;
    EXPECT_EQ(library, nullptr) << c.name;
  }
  // A library without components loads, and has no component enumerator.
  com::Bstr empty = PathText(folder.write("empty.emp", ".HEADER\nlibrary_file 3.0 \"CAD\" 2024/01/01.00:00:00 1\n.END_HEADER\n"));
  Ref<Library> library;
  ASSERT_EQ(loader->LoadLibraryFile(loader.Get(), empty.Get(), nullptr, library.Put()), S_OK);
  void* untouched = &session;
  EXPECT_EQ(library->GetComponents(library.Get(), &untouched), E_NOTIMPL);
  EXPECT_EQ(untouched, &session);
}

TEST(FailingLoads, NullResultPointerTouchesNothing) {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  Listener listener{&kListenerTable, S_FALSE};
  com::Bstr name = PathText(Fixture("board30_mm.emn"));
  auto* asListener = reinterpret_cast<ProgressListener*>(&listener);
  EXPECT_EQ(loader->LoadBoardFile(loader.Get(), name.Get(), asListener, nullptr), E_POINTER);
  EXPECT_EQ(loader->LoadLibraryFile(loader.Get(), name.Get(), asListener, nullptr), E_POINTER);
  EXPECT_EQ(listener.progressCalls, 0);  // the file was not read
}

TEST(FailingLoads, ListenerStopsTheLoadOnlyWithSOk) {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  com::Bstr board = PathText(Fixture("board30_mm.emn"));
  com::Bstr library = PathText(Fixture("lib30_mm.emp"));
  for (const HRESULT answer : {S_OK, S_FALSE, E_FAIL}) {
    Listener forBoard{&kListenerTable, answer}, forLibrary{&kListenerTable, answer};
    Ref<Board> b;
    Ref<Library> l;
    const HRESULT expected = answer == S_OK ? E_ABORT : S_OK;
    EXPECT_EQ(loader->LoadBoardFile(loader.Get(), board.Get(),
                                    reinterpret_cast<ProgressListener*>(&forBoard), b.Put()),
              expected);
    EXPECT_EQ(static_cast<bool>(b), expected == S_OK);
    EXPECT_EQ(loader->LoadLibraryFile(loader.Get(), library.Get(),
                                      reinterpret_cast<ProgressListener*>(&forLibrary), l.Put()),
              expected);
    EXPECT_EQ(static_cast<bool>(l), expected == S_OK);
    for (const Listener* listener : {&forBoard, &forLibrary}) {
      EXPECT_TRUE(listener->increasing);
      if (answer == S_OK) {
        EXPECT_EQ(listener->progressCalls, 1);  // stopped at the first dotted line
      } else {
        EXPECT_EQ(listener->last, 1.0f);  // a full read ends at 1.0
      }
    }
  }
}

// The client's own flat view of a board: enough to tell two trees apart.
std::string Describe(Board* board) {
  std::ostringstream out;
  out.precision(17);
  for (auto& e : Elements<Extrusion>(board, board->lpVtbl->GetExtrusions)) {
    double top = 0, bottom = 0;
    e->GetTopHeight(e.Get(), &top);
    e->GetBottomHeight(e.Get(), &bottom);
    out << "E " << Text(e.Get(), e->GetId).value_or("-") << ' ' << top << ' ' << bottom << '\n';
    Ref<Outline> outline;
    if (e->GetOutline(e.Get(), outline.Put()) == S_OK) {
      out << "  segments " << Elements<Unknown>(outline.Get(), outline->GetSegments).size() << '\n';
    }
  }
  for (auto& h : Elements<DrilledHole>(board, board->lpVtbl->GetDrilledHoles)) {
    Point2 c{};
    h->GetCenter(h.Get(), &c);
    out << "H " << c.X << ' ' << c.Y << '\n';
  }
  for (auto& i : Elements<CompRef>(board, board->lpVtbl->GetInstances)) {
    out << "I " << Text(i.Get(), i->GetRefDesignator).value_or("-") << '\n';
  }
  return out.str();
}

TEST(FailingLoads, CrLfCopyEndingInCtrlZLoadsTheSame) {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  const std::string original = ReadFile(Fixture("board30_mm.emn"));
  std::string windows;
  for (const char c : original) {
    if (c == '\n') windows += '\r';
    windows += c;
  }
  // What follows Ctrl-Z is not data: a placement there would change the board.
  windows += "\x1A.PLACEMENT\r\nX Y Z9\r\n1 2 0 0 TOP PLACED\r\n.END_PLACEMENT\r\n";
  com::Bstr plain = PathText(Fixture("board30_mm.emn"));
  com::Bstr copy = PathText(session.Registry().folder().write("windows.emn", windows));
  Ref<Board> a, b;
  ASSERT_EQ(loader->LoadBoardFile(loader.Get(), plain.Get(), nullptr, a.Put()), S_OK);
  ASSERT_EQ(loader->LoadBoardFile(loader.Get(), copy.Get(), nullptr, b.Put()), S_OK);
  EXPECT_EQ(Describe(b.Get()), Describe(a.Get()));
  EXPECT_NE(Describe(a.Get()).find("I U1"), std::string::npos);
}

TEST(FailingLoads, MendedFaultsKeepTheBoard) {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  const com::testing::TempFolder& folder = session.Registry().folder();
  // The board thickness does not parse: the bottom-side placement stays, without transform,
  // and the top-side other outline gets a missing height instead of a zero-height extrusion.
  const std::string text = kHeader30 + ".BOARD_OUTLINE\nthick\n0 0 0 0\n0 10 0 0\n0 10 10 0\n0 0 0 0\n.END_BOARD_OUTLINE\n" +
                           ".OTHER_OUTLINE\nlid 5 TOP\n0 0 0 0\n0 1 0 0\n0 1 1 0\n0 0 0 0\n.END_OTHER_OUTLINE\n" +
                           ".PLACEMENT\nDIP8 PN-7 U7\n5 5 0.5 0 BOTTOM PLACED\n.END_PLACEMENT\n";
  com::Bstr name = PathText(folder.write("mended.emn", text));
  Ref<Board> board;
  ASSERT_EQ(loader->LoadBoardFile(loader.Get(), name.Get(), nullptr, board.Put()), S_OK);
  auto instances = Elements<CompRef>(board.Get(), board->GetInstances);
  ASSERT_EQ(instances.size(), 1u);
  Ref<Placement> p;
  ASSERT_EQ(Query(instances[0].Get(), kIIdfPlacement, p), S_OK);
  double m[3][3], d[3];
  Enum32 side = -1;
  EXPECT_EQ(p->GetTransform(p.Get(), m, d), E_NOTIMPL);
  EXPECT_EQ(p->GetBoardSide(p.Get(), &side), S_OK);
  EXPECT_EQ(side, 1);
  auto extrusions = Elements<Extrusion>(board.Get(), board->GetExtrusions);
  ASSERT_EQ(extrusions.size(), 2u);
  double top = 0, bottom = 0;
  EXPECT_EQ(extrusions[1]->GetTopHeight(extrusions[1].Get(), &top), E_NOTIMPL);
  EXPECT_EQ(extrusions[1]->GetBottomHeight(extrusions[1].Get(), &bottom), E_NOTIMPL);
}

// A rotation that reads but whose radians overflow keeps the placement without a transform, as
// a missing rotation does, never a matrix of NaNs handed out as a success.
TEST(FailingLoads, RotationWithoutFiniteAngleGivesNoTransform) {
  Session session;
  Ref<ModelLoader> loader = session.NewLoader();
  const std::string text = kHeader30 + kOutline + ".PLACEMENT\npkg part U1\n1 2 0 1e308 TOP PLACED\n.END_PLACEMENT\n";
  com::Bstr name = PathText(session.Registry().folder().write("nan.emn", text));
  Ref<Board> board;
  ASSERT_EQ(loader->LoadBoardFile(loader.Get(), name.Get(), nullptr, board.Put()), S_OK);
  auto instances = Elements<CompRef>(board.Get(), board->GetInstances);
  ASSERT_EQ(instances.size(), 1u);
  Ref<Placement> p;
  ASSERT_EQ(Query(instances[0].Get(), kIIdfPlacement, p), S_OK);
  double m[3][3], d[3];
  EXPECT_EQ(p->GetTransform(p.Get(), m, d), E_NOTIMPL);
}

}  // namespace
