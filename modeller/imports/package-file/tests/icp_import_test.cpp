#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <limits>

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/imports/package-file/icp_import.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {
namespace {

struct IcpWriter {
  std::vector<std::uint8_t> out;
  void I32(std::int32_t v) { Raw(&v, 4); }
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  void Record(const std::string& name, std::initializer_list<double> values) {
    Record(name, std::vector<double>(values));
  }
  void Record(const std::string& name, const std::vector<double>& values) {
    I32(static_cast<std::int32_t>(name.size()));
    Raw(name.data(), name.size());
    for (double v : values) Raw(&v, 8);
  }
};

// Two blocks (the smaller first in the file), a flat and a box source, a flat and a box plate.
std::vector<std::uint8_t> SamplePackage() {
  IcpWriter w;
  w.I32(2);
  w.Record("  \"small\" ", {0, 1, 0, 1, 0, 1, 1, 2, 3, 2700, 900});
  w.Record("big", {0, 2, 0, 2, 0, 2, 10, 10, 10, 8900, 385});
  w.I32(2);
  w.Record("die", {0.5, 0.5, 0, 2, 0, 3, 1.5});
  w.Record("cube", {0, 1, 0, 1, 0, 1, 2.0});
  w.I32(2);
  w.Record("pad", {0, 1, 0.25, 0.25, 0, 1, 0.001, 0.3});
  w.Record("thick", {0, 1, 0, 1, 0, 1, 0.001, 0.3});
  return w.out;
}

struct IcpFixture {
  CAppContext app;
  common::ScriptedPrompt prompt;
  CKelviaDoc doc{app};
  IcpFixture() {
    app.SetPrompt(&prompt);
    doc.InitNewDocument();
  }
  std::string Write(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    const std::string path = app.TempFolder() + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  CGroupObj* LastGroup() {
    CContainerObj* objects = doc.GetProjectObjects();
    return objects->GetChildCount() == 0 ? nullptr : objects->GetChildAt(objects->GetChildCount() - 1)->AsGroupObj();
  }
};

TEST(IcpImport, BuildsTheGroupInItsOrder) {
  IcpFixture f;
  ASSERT_TRUE(ImportIcpFile(f.doc, f.Write(SamplePackage(), "pkg.icp")));
  CGroupObj* group = f.LastGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetName(), "pkg");
  EXPECT_EQ(f.doc.GetCurrentObject(), group);
  EXPECT_TRUE(f.doc.IsModified());
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < group->GetChildCount(); ++i) names.push_back(group->GetChildAt(i)->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"big", "small", "die", "cube", "pad"}));
  auto* big = dynamic_cast<CProps_SBL*>(group->GetChildAt(0)->AsCompObj()->GetProps());
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->density.GetIndependentValue(), 8900);
  auto* small = dynamic_cast<CProps_SBL*>(group->GetChildAt(1)->AsCompObj()->GetProps());
  EXPECT_EQ(small->conductivity[2], 3);
  // The flat source with x1 = x2: a 2D source of size (dz, dy, 0), its normal along x.
  CNodeObj* die = group->GetChildAt(2);
  EXPECT_EQ(die->AsCompObj()->GetProps()->GetKind(), kPropsHS2);
  double size[3];
  die->GetSize(size);
  EXPECT_EQ(size[0], 3);
  EXPECT_EQ(size[1], 2);
  EXPECT_EQ(size[2], 0);
  common::CTransform turned;
  turned.RotateQuarterTurns(1, 3);
  EXPECT_EQ(die->GetTransform().Rot, turned.Rot);
  EXPECT_EQ(die->GetTransform().Trans[0], 0.5);
  EXPECT_EQ(group->GetChildAt(3)->AsCompObj()->GetProps()->GetKind(), kPropsHS3);
  auto* pad = dynamic_cast<CProps_PLT*>(group->GetChildAt(4)->AsCompObj()->GetProps());
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->thickness, 0.001);
  EXPECT_EQ(pad->conductivity[0], 0.3);
  // One undo step takes the import back.
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0);
}

TEST(IcpImport, EmptyFileGroupsAndTheirNames) {
  IcpFixture f;
  IcpWriter empty;
  for (int i = 0; i < 3; ++i) empty.I32(0);
  const std::string path = f.Write(empty.out, "empty.icp");
  ASSERT_TRUE(ImportIcpFile(f.doc, path));
  ASSERT_TRUE(ImportIcpFile(f.doc, path));
  ASSERT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 2);
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildAt(0)->GetName(), "empty");
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildAt(1)->GetName(), "empty-1");
  EXPECT_EQ(f.LastGroup()->GetChildCount(), 0);
  // Taken names are found whatever their letter case.
  ASSERT_TRUE(ImportIcpFile(f.doc, f.Write(empty.out, "EMPTY-1.icp")));
  EXPECT_EQ(f.LastGroup()->GetName(), "EMPTY-2");
  // Names of four characters or fewer stay whole instead of running before their start.
  EXPECT_EQ(IcpGroupName("C:\\pk\\abc"), "abc");
  EXPECT_EQ(IcpGroupName("/tmp/a.ic"), "a.ic");
  EXPECT_EQ(IcpGroupName("C:\\pk\\board.icp"), "board");
}

TEST(IcpImport, MalformedFilesAddNothing) {
  const std::vector<std::uint8_t> good = SamplePackage();
  auto patched = [&](std::size_t at, std::int32_t v) {
    std::vector<std::uint8_t> b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  std::vector<std::uint8_t> huge(50, 0);
  const std::int32_t big = 0x7FFFFFFF;
  std::memcpy(huge.data(), &big, 4);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"name count 256", patched(4, 256)},
      {"name count -1", patched(4, -1)},
      {"negative block count", patched(0, -2)},
      {"block count past the data", patched(0, 1000)},
      {"count 0x7FFFFFFF in 50 bytes", huge},
      {"ends before the plates", std::vector<std::uint8_t>(good.begin(), good.end() - 20)},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IcpFixture f;
    EXPECT_FALSE(ImportIcpFile(f.doc, f.Write(c.bytes, "bad.icp")));
    EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0);
    ASSERT_EQ(f.prompt.shown().size(), 1u);
    EXPECT_EQ(f.prompt.last(), "Incorrect format of the file.");
    EXPECT_FALSE(f.doc.IsModified());
  }
  // A box corner or a property that is not a number or infinite refuses the file (a NaN corner
  // built a group with NaN sizes).
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    for (std::size_t at : {std::size_t{1}, std::size_t{10}}) {
      IcpWriter w;
      w.I32(2);
      std::vector<double> values{0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1};
      w.Record("a", values);
      values[at] = bad;
      w.Record("b", values);
      w.I32(0);
      w.I32(0);
      EXPECT_FALSE(ReadIcpPackage(w.out).has_value()) << bad << " at " << at;
    }
  }
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(ReadIcpPackage(std::span(good.data(), n)).has_value()) << n;
  IcpFixture f;
  EXPECT_FALSE(ImportIcpFile(f.doc, f.app.TempFolder() + "missing.icp"));
  EXPECT_EQ(f.prompt.last(), "Incorrect format of the file.");
}

}  // namespace
}  // namespace modeller
