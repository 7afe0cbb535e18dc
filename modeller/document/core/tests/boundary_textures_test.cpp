#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/appearance/texture_images.hpp"
#include "common/appearance/textures.hpp"
#include "common/appearance/textures_lib.hpp"
#include "common/appearance/visual_props.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/boundary_data.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;

// A 1 m cube model.
struct CubeDoc : ::testing::Test {
  CubeDoc() {
    f.app.Preferences().defaultModelSize = {1.0, 1.0, 1.0};
    f.app.SetPrompt(&prompt);
    f.doc.InitNewDocument();
  }
  CGroupObj* Interior() { return f.doc.GetRoot()->GetInterior(); }
  // A flat (rectangle) component of the kind, lying in its own x-y plane at the corner given.
  CCompObj* AddFlat(std::int32_t kind, double sx, double sy, const std::array<double, 3>& at, const char* name) {
    Ref<CCompObj> c(CreateCompObj(kind, kGeomRect));
    c->Release();
    c->GetGeometry()->SetSize({sx, sy, 0.0});
    c->Transform().Trans = at;
    c->SetName(name);
    Interior()->AddChild(c.get());
    return c.get();
  }
  common::ScriptedPrompt prompt;
  DocFixture f;
};

// Records the shifts the document hands its grid pipeline.
struct ShiftRecorder : IDocGridPipeline {
  std::vector<std::array<double, 3>> shifts;
  void ShiftGrid(const double offset[3]) override { shifts.push_back({offset[0], offset[1], offset[2]}); }
};

// The boundary box: x 0.125..0.625, y 0.25..0.75, z 0..0.5 (floats hold these exactly).
Ref<CSmBoundaryData> Boundary() {
  Ref<CSmBoundaryData> data(new CSmBoundaryData);
  data->coords[0] = {0.125f, 0.375f, 0.625f};
  data->coords[1] = {0.25f, 0.75f};
  data->coords[2] = {0.0f, 0.25f, 0.5f};
  return data;
}

TEST_F(CubeDoc, PlatesOnTheBoundaryBecomeWallPatchesAndTheOtherFlatOnesLeave) {
  // On the high z face, reaching beyond the box on x: the patch covers the part inside.
  AddFlat(kPropsPLT, 0.25, 0.125, {0.0, 0.375, 0.5}, "Lid");
  CCompObj* inside = AddFlat(kPropsPLT, 0.25, 0.125, {0.25, 0.375, 0.499}, "Shelf");  // 1e-3 below: stays
  CCompObj* off = AddFlat(kPropsPLT, 0.25, 0.125, {0.25, 0.375, 0.5}, "Off");
  off->SetFlags(node_flags::kDisabled, 0);  // disabled: passed over
  CCompObj* fan = AddFlat(kPropsFAN, 0.1, 0.1, {0.25, 0.375, 0.0}, "Fan");  // on the low z face: leaves
  CCompObj* marker = AddFlat(kPropsSMO, 0.1, 0.1, {0.3, 0.3, 0.3}, "Marker");
  ASSERT_TRUE(f.doc.SetCurrentObject(inside, false, false, true));
  const Ref<CCompObj> held_fan(fan), held_marker(marker);
  ShiftRecorder grid;
  f.doc.SetGridPipeline(&grid);

  f.doc.ApplySubmodelBoundary(Boundary().get());

  // The model now starts at the boundary's low corner, and so does a hand-made grid.
  ASSERT_EQ(grid.shifts.size(), 1u);
  EXPECT_EQ(grid.shifts[0], (std::array<double, 3>{-0.125, -0.25, 0.0}));

  EXPECT_EQ(fan->GetParent(), nullptr);
  EXPECT_EQ(marker->GetParent(), nullptr);
  EXPECT_EQ(f.doc.GetCurrentObject(), nullptr);
  EXPECT_FALSE(inside->HasFlags(node_flags::kCurrent));
  EXPECT_NE(inside->GetParent(), nullptr);
  EXPECT_NE(off->GetParent(), nullptr);
  CESideObj* top = f.doc.GetRoot()->GetEnclosure()->GetSideOf(2, 1);
  ASSERT_EQ(top->GetChildCount(), 2);  // the side's own component, then the patch
  CCompObj* patch = top->GetChildAt(1)->AsCompObj();
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->GetProps()->GetKind(), kPropsEWP);
  EXPECT_EQ(patch->GetName(), "Lid");
  // In the cut model: x 0..0.125 (the part inside), y 0.125..0.25, on the top at z = 0.5.
  TBox3D box;
  patch->GetBounds(box, top->GetTransform());
  EXPECT_NEAR(box.xmin, 0.0, 1e-12);
  EXPECT_NEAR(box.xmax, 0.125, 1e-12);
  EXPECT_NEAR(box.ymin, 0.125, 1e-12);
  EXPECT_NEAR(box.ymax, 0.25, 1e-12);
  EXPECT_NEAR(box.zmin, 0.5, 1e-12);
  EXPECT_NEAR(box.zmax, 0.5, 1e-12);
  double size[3];
  f.doc.GetRoot()->GetSize(size);
  EXPECT_NEAR(size[0], 0.5, 1e-12);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.doc.GetRoot()->GetEnclosure()->GetSide(i)->GetChildCount(), 1) << i;
  // Null drops the boundary again.
  f.doc.ApplySubmodelBoundary(nullptr);
  EXPECT_EQ(f.doc.GetRoot()->GetBoundaryData(), nullptr);
  EXPECT_EQ(grid.shifts.size(), 1u);
  f.doc.SetGridPipeline(nullptr);
}

// --- texture libraries ----------------------------------------------------------------------

struct TexturedDoc : CubeDoc {
  TexturedDoc() {
    common::CTexturesLibsContainer& textures = f.app.Textures();
    used = textures.CreateLibrary();
    unused = textures.CreateLibrary();
    const std::string picture = f.app.TempFolder() + "wood.bmp";
    {
      const auto bytes = common::EncodeBmp(common::RgbImage{2, 2, std::vector<std::uint8_t>(12, 0x40)});
      std::ofstream(picture, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    common::CTexture* wood = textures.AddTextureFromFile(*used, picture);
    textures.AddTextureFromFile(*unused, picture);
    std::filesystem::remove(picture);
    // Painted on one face only.
    CCompObj* block = AddFlat(kPropsSBL, 0.1, 0.1, {0, 0, 0}, "Block");
    auto* faced = new common::CVisualPropsFaced;
    faced->SplitIntoFaces();
    faced->SetFaceTexture(2, 1, wood, 0);
    block->SetVisualProps(faced);
    path = f.app.TempFolder() + "used.txl";
    EXPECT_TRUE(textures.SaveLibraryAs(used, path));
  }
  common::CTexturesLib* used = nullptr;
  common::CTexturesLib* unused = nullptr;
  std::string path;
};

TEST_F(TexturedDoc, OnlyChangedLibrariesInUseAreOffered) {
  ASSERT_FALSE(used->modified());
  ASSERT_TRUE(unused->modified());  // changed, but no texture of it is used
  EXPECT_TRUE(f.doc.SaveModifiedTextureLibraries());
  EXPECT_TRUE(prompt.shown().empty());

  used->setModified(true);
  prompt.Then(common::PromptAnswer::Cancel);
  EXPECT_FALSE(f.doc.SaveModifiedTextureLibraries());
  EXPECT_EQ(prompt.last(), "Texture Libraries were modified.\nDo you want to save changes?");
  prompt.Then(common::PromptAnswer::No);
  EXPECT_TRUE(f.doc.SaveModifiedTextureLibraries());
  EXPECT_TRUE(used->modified());
  std::filesystem::remove(path);
  prompt.Then(common::PromptAnswer::Yes);
  EXPECT_TRUE(f.doc.SaveModifiedTextureLibraries());
  EXPECT_FALSE(used->modified());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(TexturedDoc, ALibraryWithoutAFileThatIsNotSavedStopsTheClose) {
  // The second library, never saved, now in use too; no file name is given for it.
  CCompObj* other = AddFlat(kPropsSBL, 0.1, 0.1, {0.5, 0, 0}, "Other");
  auto* solid = new common::CVisualPropsSolid;
  solid->SetTexture(unused->textures().empty() ? nullptr : unused->textures().front(), 0);
  other->SetVisualProps(solid);
  ASSERT_NE(solid->GetTexture(), nullptr);
  used->setModified(true);
  prompt.Then(common::PromptAnswer::Yes);
  EXPECT_FALSE(f.doc.SaveModifiedTextureLibraries());
  EXPECT_TRUE(unused->modified());
}

}  // namespace
}  // namespace modeller
