#include "convert/faceted_step_reader.hpp"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Trsf.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Writer.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "convert/facet_shell.hpp"
#include "shapes/planar_faces.hpp"
#include "convert/faceted_step_writer.hpp"
#include "convert/step_to_stl.hpp"
#include "core/stl_output.hpp"
#include "testing/shape_measure.hpp"
#include "testing/step_readback.hpp"
#include "testing/stl_file.hpp"
#include "testing/temp_folder.hpp"

namespace faceted_step_reader_test {

using meshford::StlFacet;
using Corner = std::array<double, 3>;
using Records = std::map<int, std::string>;

const char* const kMillimetre = "(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))";

std::string real(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17E", v);
  return buffer;
}

// A pyramid on the square [0,2]^2 of height 3 (volume 4 in the file's unit): a base of four
// points in one loop, four sides of three, every loop ordered outwards and every face on its
// plane, with the product records the library needs to find it.
Records pyramid(const std::string& unit = kMillimetre, bool planes_inwards = false) {
  const Corner p[5] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 3}};
  const std::vector<std::vector<int>> loops = {{0, 3, 2, 1}, {0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}};
  Records r;
  for (int i = 0; i < 5; ++i)
    r[1 + i] = "CARTESIAN_POINT('',(" + real(p[i][0]) + "," + real(p[i][1]) + "," + real(p[i][2]) + "))";
  std::string faces;
  for (int f = 0; f < 5; ++f) {
    const auto& l = loops[f];
    std::string points;
    for (const int i : l) points += (points.empty() ? "#" : ",#") + std::to_string(1 + i);
    const Corner &a = p[l[0]], &b = p[l[1]], &c = p[l[2]];
    const Corner u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    Corner n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    double length = std::hypot(n[0], n[1], n[2]);
    r[10 + f] = "POLY_LOOP('',(" + points + "))";
    r[20 + f] = "FACE_OUTER_BOUND('',#" + std::to_string(10 + f) + ",.T.)";
    r[30 + f] = "FACE_SURFACE('',(#" + std::to_string(20 + f) + "),#" + std::to_string(40 + f) + (planes_inwards ? ",.F.)" : ",.T.)");
    if (planes_inwards) length = -length;
    r[40 + f] = "PLANE('',#" + std::to_string(50 + f) + ")";
    r[50 + f] = "AXIS2_PLACEMENT_3D('',#" + std::to_string(1 + l[0]) + ",#" + std::to_string(60 + f) + ",$)";
    r[60 + f] = "DIRECTION('',(" + real(n[0] / length) + "," + real(n[1] / length) + "," + real(n[2] / length) + "))";
    faces += (faces.empty() ? "#" : ",#") + std::to_string(30 + f);
  }
  r[70] = "CLOSED_SHELL('',(" + faces + "))";
  r[71] = "FACETED_BREP('',#70)";
  r[72] = "FACETED_BREP_SHAPE_REPRESENTATION('',(#71),#73)";
  r[73] = "(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#75))"
          "GLOBAL_UNIT_ASSIGNED_CONTEXT((#74))REPRESENTATION_CONTEXT('',''))";
  r[74] = unit;
  r[75] = "UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-07),#74,'distance_accuracy_value','')";
  r[80] = "APPLICATION_CONTEXT('automotive design')";
  r[81] = "PRODUCT_CONTEXT('',#80,'mechanical')";
  r[82] = "PRODUCT('p','p','',(#81))";
  r[83] = "PRODUCT_DEFINITION_FORMATION('','',#82)";
  r[84] = "PRODUCT_DEFINITION_CONTEXT('part definition',#80,'design')";
  r[85] = "PRODUCT_DEFINITION('design','',#83,#84)";
  r[86] = "PRODUCT_DEFINITION_SHAPE('','',#85)";
  r[87] = "SHAPE_DEFINITION_REPRESENTATION(#86,#72)";
  return r;
}

std::string text_of(const Records& records) {
  std::string text =
      "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('a pyramid; with ''quotes'''),'2;1');\n"
      "FILE_NAME('p','',(''),(''),'','','');\nFILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\nENDSEC;\nDATA;\n/* a comment ); */\n";
  for (const auto& [id, body] : records) text += "#" + std::to_string(id) + " = " + body + ";\n";
  return text + "ENDSEC;\nEND-ISO-10303-21;\n";
}

std::string saved(const meshford::testing::TempFolder& folder, const std::string& text) {
  const std::string path = folder.file("in.step");
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

double signed_volume(const std::vector<StlFacet>& triangles) {
  double six = 0.0;
  for (const auto& t : triangles)
    six += t[0][0] * (t[1][1] * t[2][2] - t[1][2] * t[2][1]) - t[0][1] * (t[1][0] * t[2][2] - t[1][2] * t[2][0]) +
           t[0][2] * (t[1][0] * t[2][1] - t[1][1] * t[2][0]);
  return six / 6.0;
}

std::vector<Corner> corner_set(const std::vector<meshford::testing::StlTriangle>& mesh) {
  std::vector<Corner> corners;
  for (const auto& t : mesh) corners.insert(corners.end(), t.corners.begin(), t.corners.end());
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  return corners;
}

// The shape as the module wrote STL files through the library before: edges on lines, no curves
// on the faces' surfaces.
void write_through_the_library(const TopoDS_Shape& shape, const std::string& path) {
  STEPControl_Writer writer;  // made first: it sets up the library's settings
  const int saved = Interface_Static::IVal("write.surfacecurve.mode");
  Interface_Static::SetIVal("write.surfacecurve.mode", 0);
  const bool written = writer.Transfer(shape, STEPControl_AsIs, true) == IFSelect_RetDone &&
                       writer.Write(path.c_str()) == IFSelect_RetDone;
  Interface_Static::SetIVal("write.surfacecurve.mode", saved);
  if (!written) throw std::runtime_error("the library did not write " + path);
}

// Each triangle with its corners turned to start at the least one (its side kept), sorted.
using Oriented = std::array<std::array<float, 3>, 3>;
std::vector<Oriented> oriented_triangles(const std::vector<meshford::testing::StlTriangle>& mesh) {
  std::vector<Oriented> out;
  for (const auto& t : mesh) {
    Oriented o{};
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) o[i][k] = static_cast<float>(t.corners[i][k]);
    std::rotate(o.begin(), std::min_element(o.begin(), o.end()), o.end());
    out.push_back(o);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Separate triangular faces in one compound, each at its place or moved by `shift`.
TopoDS_Compound separate_faces(const std::vector<StlFacet>& triangles, double shift) {
  TopoDS_Compound faces;
  BRep_Builder builder;
  builder.MakeCompound(faces);
  gp_Trsf move;
  move.SetTranslation(gp_Vec(shift, 0, 0));
  for (const auto& t : triangles) {
    TopoDS_Shape face = meshford::PolygonFace({gp_Pnt(t[0][0], t[0][1], t[0][2]), gp_Pnt(t[1][0], t[1][1], t[1][2]),
                                                gp_Pnt(t[2][0], t[2][1], t[2][2])});
    if (shift != 0) face.Move(TopLoc_Location(move));
    builder.Add(faces, face);
  }
  return faces;
}

struct Caller {
  std::string stl;
  std::vector<std::vector<meshford::testing::StlTriangle>> parts;
};

void on_part(void* context) {
  auto& caller = *static_cast<Caller*>(context);
  caller.parts.push_back(meshford::testing::read_binary_stl(caller.stl));
}

}  // namespace faceted_step_reader_test

namespace meshford {
namespace {

using namespace faceted_step_reader_test;

TEST(FacetedStepReader, ReadsTheWritersFilesBackToTheSameTrianglesInTheirOrder) {
  std::vector<StlFacet> cube;
  for (const auto& t : testing::cube_triangles(1.0)) {
    StlFacet f{};
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) f[i][k] = t[i][k] / 3.0 - 1e-3 * k;
    cube.push_back(f);
  }
  auto open = cube;
  open.resize(7);
  for (const auto& facets : {cube, open}) {
    const FacetedStep step = FacetedStepText(facets, "part");
    const auto parts = ReadFacetedStep(step.text);
    ASSERT_TRUE(parts.has_value());
    ASSERT_EQ(parts->shells.size(), 1u);
    EXPECT_EQ(parts->shells[0], facets);
  }
}

TEST(FacetedStepReader, ConvexLoopsAreCutIntoTrianglesAndLengthsComeInMillimetresAsTheLibraryGivesThem) {
  const struct {
    const char* unit;
    double millimetres;
  } cases[] = {
      {kMillimetre, 1.0},
      {"(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT($,.METRE.))", 1000.0},
      {"(NAMED_UNIT(*)SI_UNIT(.CENTI.,.METRE.)LENGTH_UNIT())", 10.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const std::string text = text_of(pyramid(c.unit));
    const auto parts = ReadFacetedStep(text);
    ASSERT_TRUE(parts.has_value());
    ASSERT_EQ(parts->shells.size(), 1u);
    EXPECT_EQ(parts->shells[0].size(), 6u);
    const double expected = 4.0 * std::pow(c.millimetres, 3);
    EXPECT_NEAR(signed_volume(parts->shells[0]), expected, 1e-12 * expected);
    const testing::TempFolder folder;
    EXPECT_NEAR(testing::volume_of(testing::read_step_shape(saved(folder, text))), expected, 1e-9 * expected);
  }
}

TEST(FacetedStepReader, ATriangleOnOneLineIsLeftOut) {
  Records r = pyramid();
  r[6] = "CARTESIAN_POINT('',(1.,0.,0.))";  // halfway along the base's first side
  r[15] = "POLY_LOOP('',(#1,#6,#2))";
  r[25] = "FACE_OUTER_BOUND('',#15,.T.)";
  r[35] = "FACE_SURFACE('',(#25),#41,.T.)";
  r[70] = "CLOSED_SHELL('',(#30,#31,#32,#33,#34,#35))";
  const auto parts = ReadFacetedStep(text_of(r));
  ASSERT_TRUE(parts.has_value());
  ASSERT_EQ(parts->shells.size(), 1u);
  EXPECT_EQ(parts->shells[0].size(), 6u);
  EXPECT_NEAR(signed_volume(parts->shells[0]), 4.0, 1e-12);
}

TEST(FacetedStepReader, ThroughTheConversionAPartIsTheTrianglesTheLibraryMeshesFromTheSameFile) {
  const testing::TempFolder folder;
  const std::string path = saved(folder, text_of(pyramid()));
  Caller caller{folder.file("part.stl"), {}};
  std::int32_t count = 0;
  ASSERT_EQ(ConvertStepToStl(path, caller.stl, on_part, nullptr, &caller, &count), kStepPartsWritten);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(caller.parts.size(), 1u);
  ASSERT_TRUE(MeshAndWriteStl(testing::read_step_shape(path), folder.file("library.stl")));
  const auto library = testing::read_binary_stl(folder.file("library.stl"));
  const auto& ours = caller.parts[0];
  EXPECT_EQ(ours.size(), library.size());
  EXPECT_EQ(corner_set(ours), corner_set(library));
  EXPECT_NEAR(testing::enclosed_volume(ours), testing::enclosed_volume(library), 1e-6);
  EXPECT_NEAR(testing::enclosed_volume(ours), 4.0, 1e-6);
  EXPECT_EQ(testing::edges_not_in_two_triangles(ours), 0u);
  EXPECT_EQ(testing::normals_against_corner_order(ours), 0u);
}

// Each file through the conversion and, beside it, through the library's reader and mesher: the
// same corners, the same number of triangles, all facing out.
TEST(FacetedStepReader, ThroughTheConversionFacetedFilesOfEveryFormGiveTheLibrarysTriangles) {
  const testing::TempFolder folder;
  std::vector<StlFacet> sphere;
  for (int i = 0; i < 20; ++i) {  // an octahedron-like ring of 40 triangles closed by two apexes
    const double a = 2 * M_PI * i / 20, b = 2 * M_PI * ((i + 1) % 20) / 20;
    const Corner p{10 * std::cos(a), 10 * std::sin(a), 0}, q{10 * std::cos(b), 10 * std::sin(b), 0};
    sphere.push_back({p, q, Corner{0, 0, 7}});
    sphere.push_back({q, p, Corner{0, 0, -7}});
  }
  const std::string module_before = folder.file("module-before.step");
  write_through_the_library(BuildFacetShell(sphere).shell, module_before);
  const std::string box = folder.file("box.step");
  write_through_the_library(BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), 4, 5, 6).Shape(), box);
  Records reversed_base = pyramid();
  reversed_base[10] = "POLY_LOOP('',(#2,#3,#4,#1))";
  reversed_base[20] = "FACE_OUTER_BOUND('',#10,.F.)";
  const struct {
    const char* label;
    std::string path;
    double volume;
  } cases[] = {
      {"loops of points", saved(folder, text_of(pyramid())), 4.0},
      {"planes facing into the solid", saved(folder, text_of(pyramid(kMillimetre, true))), 4.0},
      {"a bound used against its loop", saved(folder, text_of(reversed_base)), 4.0},
      {"loops of edges, as the module wrote STL files through the library", module_before, 0.0},
      {"a box of the library's, bounds against their loops among them", box, 120.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(ReadFacetedStep(testing::read_text(c.path)).has_value());
    Caller caller{folder.file("part.stl"), {}};
    std::int32_t count = 0;
    ASSERT_EQ(ConvertStepToStl(c.path, caller.stl, on_part, nullptr, &caller, &count), kStepPartsWritten);
    ASSERT_EQ(caller.parts.size(), 1u);
    ASSERT_TRUE(MeshAndWriteStl(testing::read_step_shape(c.path), folder.file("library.stl")));
    const auto library = testing::read_binary_stl(folder.file("library.stl"));
    const auto& ours = caller.parts[0];
    EXPECT_EQ(ours.size(), library.size());
    EXPECT_EQ(corner_set(ours), corner_set(library));
    const double volume = testing::enclosed_volume(library);
    EXPECT_GT(volume, 0.0);
    if (c.volume > 0) EXPECT_NEAR(volume, c.volume, 1e-6 * c.volume);
    EXPECT_NEAR(testing::enclosed_volume(ours), volume, 1e-6 * volume);
    EXPECT_EQ(testing::edges_not_in_two_triangles(ours), 0u);
    EXPECT_EQ(testing::normals_against_corner_order(ours), 0u);
  }
}

// The geometry library writes a compound of separate faces as an assembly of one component a face,
// each placed where it was drawn: each face is a part, as the library reads them.
TEST(FacetedStepReader, AnAssemblyOfFacesWhereTheyWereDrawnGivesAPartAFace) {
  const std::vector<StlFacet> triangles = {{Corner{0, 0, 0}, Corner{1, 0, 0}, Corner{0, 1, 0}},
                                           {Corner{0, 0, 1}, Corner{0, 2, 1}, Corner{3, 0, 1}},
                                           {Corner{5, 5, 5}, Corner{6, 5, 5}, Corner{5, 5, 7}}};
  const testing::TempFolder folder;
  const std::string path = folder.file("faces.step");
  write_through_the_library(separate_faces(triangles, 0.0), path);
  const auto parts = ReadFacetedStep(testing::read_text(path));
  ASSERT_TRUE(parts.has_value());
  EXPECT_EQ(parts->shells.size(), 3u);
  Caller caller{folder.file("part.stl"), {}};
  std::int32_t count = 0;
  ASSERT_EQ(ConvertStepToStl(path, caller.stl, on_part, nullptr, &caller, &count), kStepPartsWritten);
  EXPECT_EQ(count, 3);
  std::vector<testing::StlTriangle> ours;
  for (const auto& part : caller.parts) {
    EXPECT_EQ(part.size(), 1u);
    ours.insert(ours.end(), part.begin(), part.end());
  }
  ASSERT_TRUE(MeshAndWriteStl(testing::read_step_shape(path), folder.file("library.stl")));
  EXPECT_EQ(oriented_triangles(ours), oriented_triangles(testing::read_binary_stl(folder.file("library.stl"))));

  // Moved components need their placements: the library reads them.
  write_through_the_library(separate_faces(triangles, 2.5), path);
  EXPECT_FALSE(ReadFacetedStep(testing::read_text(path)).has_value());
}

TEST(FacetedStepReader, FilesOfOtherFormsAreLeftToTheLibrary) {
  const auto with = [](std::initializer_list<std::pair<const int, std::string>> changes) {
    Records r = pyramid();
    for (const auto& [id, body] : changes) {
      if (body.empty()) r.erase(id);
      else r[id] = body;
    }
    return text_of(r);
  };
  const testing::TempFolder folder;
  testing::write_step_roots(folder.file("box.step"), {BRepPrimAPI_MakeBox(1, 2, 3).Shape()});
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"edges and curves, as the library writes a box", testing::read_text(folder.file("box.step"))},
      {"a loop that is not convex", with({{10, "POLY_LOOP('',(#1,#3,#4,#2))"}})},
      {"a face with a hole", with({{30, "FACE_SURFACE('',(#20,#21),#40,.T.)"}})},
      {"lengths in inches", with({{74, "(CONVERSION_BASED_UNIT('INCH',#76)LENGTH_UNIT()NAMED_UNIT(#77))"},
                                  {76, "LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#78)"},
                                  {77, "DIMENSIONAL_EXPONENTS(1.,0.,0.,0.,0.,0.,0.)"},
                                  {78, kMillimetre}})},
      {"a placed copy", with({{90, "MAPPED_ITEM('',#91,#50)"}})},
      {"no shape representation", with({{72, ""}, {87, ""}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(ReadFacetedStep(c.text).has_value());
  }
}

TEST(FacetedStepReader, BrokenFilesFailSayingWhatAndWhere) {
  const auto with = [](int id, const std::string& body) {
    Records r = pyramid();
    r[id] = body;
    return text_of(r);
  };
  const std::string deep = std::string(40, '(') + std::string(40, ')');
  std::string twice = text_of(pyramid());
  twice.insert(twice.find("#2 ="), "#3 = CARTESIAN_POINT('',(0.,0.,0.));\n");
  const struct {
    const char* label;
    std::string text;
    const char* message;
  } cases[] = {
      {"a reference to no record", with(11, "POLY_LOOP('',(#1,#2,#99))"), "line 15: #11 POLY_LOOP: #99 is no record of the file"},
      {"a reference of the wrong kind", with(11, "POLY_LOOP('',(#1,#2,#60))"), "#11 POLY_LOOP: #60 is no point"},
      {"a shell of loops", with(70, "CLOSED_SHELL('',(#10))"), "#70 CLOSED_SHELL: #10 is no face"},
      {"a point of two coordinates", with(2, "CARTESIAN_POINT('',(2.,0.))"), "#2 CARTESIAN_POINT: three coordinates expected"},
      {"a coordinate out of range", with(2, "CARTESIAN_POINT('',(2.E400,0.,0.))"), "no finite number"},
      {"a coordinate that is text", with(2, "CARTESIAN_POINT('',('2',0.,0.))"), "a coordinate that is no number"},
      {"a loop of two points", with(11, "POLY_LOOP('',(#1,#2))"), "#11 POLY_LOOP: a loop of fewer than three points"},
      {"a parameter missing", with(20, "FACE_OUTER_BOUND('',#10)"), "#20 FACE_OUTER_BOUND: 3 parameters expected, 2 given"},
      {"a flag that is none", with(20, "FACE_OUTER_BOUND('',#10,.X.)"), "a flag .T. or .F. expected"},
      {"a string without its end", with(82, "PRODUCT('p,'p','',(#81))"), "a string without its closing apostrophe"},
      {"a record without its end", with(82, "PRODUCT('p','p','',(#81)"), "a record without its closing parenthesis"},
      {"parentheses nested too deep", with(82, "PRODUCT" + deep), "nested too deep"},
      {"an id given twice", twice, "line 12: the entity id #3 given twice"},
      {"no exchange file", "solid cube\nendsolid\n", "not a STEP exchange file"},
      {"an id too large", with(11, "POLY_LOOP('',(#1,#2,#99999999999999999999))"), "an entity id too large"},
      {"a raw byte shown as printable", with(11, "POLY_LOOP('',(#1,#2,\xFF\x01))"), "a parameter expected at \"?\?))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      ReadFacetedStep(c.text);
      ADD_FAILURE() << "read without an error";
    } catch (const StepError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
      EXPECT_EQ(message.rfind("line ", 0), 0u) << message;
      EXPECT_TRUE(std::all_of(message.begin(), message.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; })) << message;
    }
  }
}

TEST(FacetedStepReader, ABrokenFacetedFileIsUnreadableForTheConversion) {
  Records r = pyramid();
  r[11] = "POLY_LOOP('',(#1,#2,#99))";
  const testing::TempFolder folder;
  Caller caller{folder.file("part.stl"), {}};
  std::int32_t count = -1;
  EXPECT_EQ(ConvertStepToStl(saved(folder, text_of(r)), caller.stl, on_part, nullptr, &caller, &count), 3);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(caller.parts.empty());
}

}  // namespace
}  // namespace meshford
