// The library as its callers use it: loaded at run time, every export bound by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <cstdio>
#include <string>
#include <vector>

#include "meshford.h"
#include "testing/shape_measure.hpp"
#include "testing/stl_file.hpp"
#include "testing/step_readback.hpp"
#include "testing/temp_folder.hpp"
#include "step-export/library/tests/test_paths.hpp"

namespace {

using namespace meshford::testing;

class LoadedLibrary {
 public:
  LoadedLibrary() : handle_(dlopen(MESHFORD_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  bool loaded() const { return handle_ != nullptr; }
  template <typename Function>
  Function bind(const char* name) const {
    return reinterpret_cast<Function>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

struct Exports {
  explicit Exports(const LoadedLibrary& library)
      : begin(library.bind<ExportMeshfordBeginFn>("ExportMeshfordBegin")),
        param_begin(library.bind<ExportMeshfordParamBeginFn>("ExportMeshfordParamBegin")),
        part_begin(library.bind<ExportMeshfordPartBeginFn>("ExportMeshfordPartBegin")),
        process_object(library.bind<ExportMeshfordProcessObjectFn>("ExportMeshfordProcessObject")),
        part_end(library.bind<ExportMeshfordPartEndFn>("ExportMeshfordPartEnd")),
        param_end(library.bind<ExportMeshfordParamEndFn>("ExportMeshfordParamEnd")),
        end(library.bind<ExportMeshfordEndFn>("ExportMeshfordEnd")),
        convert_board(library.bind<ConvertBoardFn>("ConvertBoard")),
        meshford(library.bind<MeshfordFn>("Meshford")),
        stl_to_meshford(library.bind<StlToMeshfordFn>("StlToMeshford")) {}

  bool all_found() const {
    return begin && param_begin && part_begin && process_object && part_end && param_end && end && convert_board &&
           meshford && stl_to_meshford;
  }
  // A box object (kind 0 unless given) from P1 to P2.
  int box(uint32_t part, int32_t group, const char* name, uint32_t colour, double x1, double y1, double z1,
          double x2, double y2, double z2, uint32_t kind = 0) const {
    return process_object(part, group, kind, name, colour, x1, y1, z1, x2, y2, z2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2);
  }

  ExportMeshfordBeginFn begin;
  ExportMeshfordParamBeginFn param_begin;
  ExportMeshfordPartBeginFn part_begin;
  ExportMeshfordProcessObjectFn process_object;
  ExportMeshfordPartEndFn part_end;
  ExportMeshfordParamEndFn param_end;
  ExportMeshfordEndFn end;
  ConvertBoardFn convert_board;
  MeshfordFn meshford;
  StlToMeshfordFn stl_to_meshford;
};

class MeshfordExports : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library.loaded()) << dlerror();
    ASSERT_TRUE(exports.all_found());
  }
  std::string captured() {
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
  }
  LoadedLibrary library;
  Exports exports{library};
  TempFolder folder;
};

TEST_F(MeshfordExports, AllThirteenExportsAreFoundByName) {
  for (const char* name :
       {"ExportMeshfordBegin", "ExportMeshfordParamBegin", "ExportMeshfordPartBegin", "ExportMeshfordProcessObject",
        "ExportMeshfordProcessMesh", "ExportMeshfordPartEnd", "ExportMeshfordParamEnd", "ExportMeshfordEnd",
        "ConvertBoard", "Meshford", "StlToMeshford", "MeshfordLastFailure", "MeshfordPartName"}) {
    EXPECT_NE(library.bind<void*>(name), nullptr) << name;
  }
  // Nothing of the library's insides is exported with them.
  EXPECT_EQ(library.bind<void*>("_ZN8meshford13ExportSession5BeginENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"),
            nullptr);
}

// A whole session through the exports: the library is silent on standard output (the geometry
// library's transfer report is switched off at load), bad objects fail without a crash and
// without shifting names.
TEST_F(MeshfordExports, ASessionWritesTheNamedBodiesAndNothingOnStandardOutput) {
  const auto path = folder.file("model.step");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(exports.begin("Model"), 0);
  EXPECT_EQ(exports.box(0, 0, "Box", 0x0000FF, 0, 0, 0, 1, 2, 3), 0);
  EXPECT_NE(exports.box(0, 0, "Zero extent", 0, 0, 0, 0, 0, 2, 3), 0);
  EXPECT_EQ(exports.box(0, 0, "Nine", 0, 0, 0, 0, 1, 1, 1, 9), 0);
  EXPECT_EQ(exports.param_begin(), 0);
  EXPECT_EQ(exports.part_begin(), 0);
  EXPECT_EQ(exports.box(1, 0, "", 0, 5, 0, 0, 6, 1, 1), 0);
  EXPECT_EQ(exports.box(1, 0, "", 0, 6, 0, 0, 7, 1, 1), 0);
  EXPECT_EQ(exports.part_end(1, "ignored", 0), 0);
  EXPECT_EQ(exports.box(0, 1, "", 0, 5, 5, 5, 6, 6, 6), 0);
  EXPECT_EQ(exports.param_end("Group", 0x00FF00), 0);
  EXPECT_EQ(exports.end(path.c_str(), "A", "O", "Board"), 0);
  EXPECT_EQ(exports.end(path.c_str(), "A", "O", "Board"), 1);  // nothing left to write
  EXPECT_EQ(captured(), "Object export failed: box has a zero extent\n");

  const auto model = read_step_assembly(path);
  EXPECT_EQ(model.root_name, "Model");
  EXPECT_EQ(model.description, "Kelvia Exported Shape Model (Board)");
  ASSERT_EQ(model.bodies.size(), 2u);
  EXPECT_EQ(model.bodies[0].name, "Box");
  EXPECT_NEAR(volume_of(model.bodies[0].shape), 6.0, 6e-9);
  EXPECT_EQ(model.bodies[1].name, "Group");
  EXPECT_NEAR(volume_of(model.bodies[1].shape), 3.0, 3e-9);
}

// An imported body's triangles: a closed surface is written as a solid of its volume under its
// name, an open one as its faces; triangles of no area, or none, add nothing.
TEST_F(MeshfordExports, ImportedBodiesTravelAsTheirTriangles) {
  const auto process_mesh = library.bind<ExportMeshfordProcessMeshFn>("ExportMeshfordProcessMesh");
  ASSERT_NE(process_mesh, nullptr);
  std::vector<double> cube;
  for (const auto& t : cube_triangles(3.0))
    for (const auto& corner : t)
      for (double v : corner) cube.push_back(v);
  const std::vector<double> open(cube.begin(), cube.begin() + 9 * 10);  // two faces short
  const std::vector<double> flat = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  const auto path = folder.file("mesh.step");
  ASSERT_EQ(exports.begin("Model"), 0);
  EXPECT_EQ(process_mesh(0, 0, "Cube", 0x00FF00, cube.data(), static_cast<int32_t>(cube.size() / 9)), 0);
  EXPECT_EQ(process_mesh(0, 0, "Open", 0, open.data(), static_cast<int32_t>(open.size() / 9)), 0);
  EXPECT_EQ(process_mesh(0, 0, "Flat", 0, flat.data(), 1), 0);
  EXPECT_EQ(process_mesh(0, 0, "None", 0, nullptr, 0), 0);
  EXPECT_NE(process_mesh(0, 0, "Missing", 0, nullptr, 4), 0);
  ASSERT_EQ(exports.end(path.c_str(), "", "", ""), 0);
  const auto model = read_step_assembly(path);
  ASSERT_EQ(model.bodies.size(), 2u);
  EXPECT_EQ(model.bodies[0].name, "Cube");
  EXPECT_NEAR(volume_of(model.bodies[0].shape), 27.0, 27e-9);
  EXPECT_EQ(model.bodies[1].name, "Open");
  EXPECT_EQ(count_of(model.bodies[1].shape, TopAbs_FACE), 10);
}

TEST_F(MeshfordExports, NullTextsAreRefusedOrTakenAsEmpty) {
  EXPECT_EQ(exports.begin(nullptr), 0);
  EXPECT_EQ(exports.box(0, 0, nullptr, 0, 0, 0, 0, 1, 1, 1), 0);
  EXPECT_NE(exports.end(nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(exports.convert_board(nullptr, nullptr, nullptr), -1);
  int32_t count = 7;
  EXPECT_NE(exports.meshford(nullptr, nullptr, nullptr, nullptr, nullptr, &count), 1);
  EXPECT_EQ(count, 0);
  EXPECT_NE(exports.stl_to_meshford(nullptr, nullptr), 0);
}

int progress_calls = 0;
int count_progress(double) { return ++progress_calls, 0; }

TEST_F(MeshfordExports, ConvertBoardWritesItsThreeLinesAndTheStl) {
  const auto description = folder.file("board.dat");
  const auto stl = folder.file("stltemp.stl");
  write_text(description, "0.001\t1.6\n0\t5\n0\t0\t0\n100\t0\t0\n100\t80\t0\n0\t80\t0\n0\t0\t0\n");
  progress_calls = 0;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(exports.convert_board(description.c_str(), stl.c_str(), count_progress), 0);
  EXPECT_EQ(captured(), "Outline size: 100, 80\nType: 0. Wire done.\nHoles: 0\n");
  EXPECT_EQ(progress_calls, 1);
  EXPECT_NEAR(enclosed_volume(read_binary_stl(stl)), 12800.0, 12800.0 * 1e-6);
  EXPECT_EQ(exports.convert_board(folder.file("none.dat").c_str(), stl.c_str(), nullptr), -1);
}

struct PartCalls {
  std::string stl;
  int32_t count = 0;
  std::vector<double> volumes;
};
void on_part(void* context) {
  auto& calls = *static_cast<PartCalls*>(context);
  calls.volumes.push_back(enclosed_volume(read_binary_stl(calls.stl)));
}
bool never_cancel(void*) { return false; }

TEST_F(MeshfordExports, StepAndStlConvertBothWays) {
  write_binary_stl(folder.file("cube.stl"), cube_triangles(3.0));
  EXPECT_EQ(exports.stl_to_meshford(folder.file("cube.stl").c_str(), folder.file("cube.step").c_str()), 0);
  EXPECT_EQ(count_of(read_step_shape(folder.file("cube.step")), TopAbs_FACE), 12);

  PartCalls calls;
  calls.stl = folder.file("part.stl");
  // A file the session wrote comes back as its one solid's shell.
  ASSERT_EQ(exports.begin("Model"), 0);
  ASSERT_EQ(exports.box(0, 0, "Box", 0, 0, 0, 0, 1, 2, 3), 0);
  ASSERT_EQ(exports.end(folder.file("model.step").c_str(), "", "", ""), 0);
  EXPECT_EQ(exports.meshford(folder.file("model.step").c_str(), calls.stl.c_str(), on_part, never_cancel, &calls,
                             &calls.count),
            1);
  EXPECT_EQ(calls.count, 1);
  ASSERT_EQ(calls.volumes.size(), 1u);
  EXPECT_NEAR(calls.volumes[0], 6.0, 6e-6);
}

std::vector<std::string> part_names;
MeshfordTextFn part_name = nullptr;
void on_named_part(void*) {
  char name[64];
  const int32_t length = part_name(name, sizeof name);
  part_names.push_back(std::string(name) + "/" + std::to_string(length));
}

// The parts of a file the session wrote come back under the names of their products.
TEST_F(MeshfordExports, PartsKeepTheirProductNames) {
  part_name = library.bind<MeshfordTextFn>("MeshfordPartName");
  ASSERT_NE(part_name, nullptr);
  const auto path = folder.file("named.step");
  ASSERT_EQ(exports.begin("Model"), 0);
  ASSERT_EQ(exports.box(0, 0, "Heat sink", 0, 0, 0, 0, 1, 2, 3), 0);
  ASSERT_EQ(exports.box(0, 0, "Board 1", 0, 5, 0, 0, 6, 1, 1), 0);
  ASSERT_EQ(exports.end(path.c_str(), "", "", ""), 0);
  part_names.clear();
  int32_t count = 0;
  EXPECT_EQ(
      exports.meshford(path.c_str(), folder.file("part.stl").c_str(), on_named_part, never_cancel, nullptr, &count), 1);
  EXPECT_EQ(part_names, (std::vector<std::string>{"Heat sink/9", "Board 1/7"}));
  char cut[4];
  EXPECT_EQ(part_name(cut, sizeof cut), 0);  // outside a part
}

// A file that cannot be read says why; a file read whole leaves no reason behind.
TEST_F(MeshfordExports, AnUnreadableFileSaysWhy) {
  const auto last_failure = library.bind<MeshfordTextFn>("MeshfordLastFailure");
  ASSERT_NE(last_failure, nullptr);
  write_binary_stl(folder.file("cube.stl"), cube_triangles(3.0));
  ASSERT_EQ(exports.stl_to_meshford(folder.file("cube.stl").c_str(), folder.file("cube.step").c_str()), 0);
  std::string faceted;
  {
    std::ifstream in(folder.file("cube.step"));
    faceted.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t loop = faceted.find("POLY_LOOP('',(#");
  ASSERT_NE(loop, std::string::npos);
  std::string broken = faceted;
  broken.insert(loop + 15, "99999999,#");
  const struct {
    const char* name;
    std::string text;
    const char* reason;  // a part of what is told; "" for a file read
  } cases[] = {
      {"cube.step", faceted, ""},
      {"broken.step", broken, "#99999999"},
      {"text.step", "solid cube\nendsolid\n", "line 1: not a STEP exchange file"},
      {"empty.step", "", "line 1: a keyword expected"},
      {"no-shape.step",
       "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
       "FILE_SCHEMA(('CONFIG_CONTROL_DESIGN'));\nENDSEC;\nDATA;\n#1=CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\n"
       "END-ISO-10303-21;\n",
       "no shape"},
  };
  for (const auto& c : cases) {
    const auto path = folder.file(c.name);
    write_text(path, c.text);
    PartCalls calls;
    calls.stl = folder.file("part.stl");
    const int result = exports.meshford(path.c_str(), calls.stl.c_str(), on_part, never_cancel, &calls, &calls.count);
    char reason[512];
    const int32_t length = last_failure(reason, sizeof reason);
    if (std::string(c.reason).empty()) {
      EXPECT_EQ(result, 1) << c.name;
      EXPECT_EQ(length, 0) << c.name << ": " << reason;
      continue;
    }
    EXPECT_NE(result, 1) << c.name;
    EXPECT_TRUE(calls.volumes.empty()) << c.name;
    EXPECT_NE(std::string(reason).find(c.reason), std::string::npos) << c.name << ": " << reason;
  }
}

}  // namespace
