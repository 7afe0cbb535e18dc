// The support package's numbered entries and its project rule, without a solver.
#include "modeller/app/support_package.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/testing/temp_folder.hpp"
#include "platform/zip/zip_archive.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

struct SupportFolder : ::testing::Test {
  SupportFolder() {
    fs::create_directory(dir / "run");
    std::ofstream(dir / "run" / "output.dat") << "latest\n";
  }
  common::testing::TempFolder folder{"support-package-test-"};
  fs::path dir{folder.path()};
  CAppContext app;
  CKelviaDoc doc{app};
  SupportPackage package{app, [this] { return &doc; }, app.TempFolder(), nullptr, (dir / "kept").string() + "/"};
};

// Past a thousand earlier outputs the next one still gets a name of its own.
TEST_F(SupportFolder, NumberedOutputsNeverOverwriteAnEarlierOne) {
  doc.SetPathName((dir / "box.hcb").string());
  const std::string zip = package.PackagePath(doc);
  std::ofstream(dir / "old.dat") << "old\n";
  std::vector<platform::zip::NewEntry> earlier{{"output.dat", (dir / "old.dat").string()}};
  for (int n = 2; n <= 1000; ++n) earlier.push_back({"output-" + std::to_string(n) + ".dat", (dir / "old.dat").string()});
  ASSERT_TRUE(platform::zip::UpdateArchive(zip, {}, earlier));

  package.ZipModelForSupport(doc, (dir / "run" / "output.dat").string(), true);
  const auto entries = platform::zip::ListEntries(zip);
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1001u);
  EXPECT_EQ(entries->back(), "output-1001.dat");
  EXPECT_TRUE(fs::exists(dir / "run" / "output-1001.dat"));  // the copy stays beside the file
  ASSERT_TRUE(platform::zip::ExtractEntry(zip, "output-1000.dat", (dir / "back.dat").string()));
  std::ifstream back(dir / "back.dat");
  std::string line;
  std::getline(back, line);
  EXPECT_EQ(line, "old");

  // Without keeping, the entry is replaced.
  package.ZipModelForSupport(doc, (dir / "run" / "output.dat").string(), false);
  EXPECT_EQ(platform::zip::ListEntries(zip)->size(), 1001u);
  ASSERT_TRUE(platform::zip::ExtractEntry(zip, "output.dat", (dir / "back.dat").string()));
  std::ifstream replaced(dir / "back.dat");
  std::getline(replaced, line);
  EXPECT_EQ(line, "latest");
}

TEST_F(SupportFolder, AProjectNeverSavedHasNoPackage) {
  doc.InitNewDocument();
  app.AppendLog("kept for the next package");
  package.PrepareSupportPackage((dir / "run" / "output.dat").string(), false);
  package.AddSupportReport(doc);
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".zip") << e.path();
  EXPECT_EQ(package.PackagePath(doc), "");

  // Saved: the package gets the lines logged before too.
  doc.SetPathName((dir / "saved.hcb").string());
  package.AddSupportReport(doc);
  const std::string zip = package.PackagePath(doc);
  ASSERT_TRUE(platform::zip::ExtractEntry(zip, "saved.log", (dir / "log.txt").string()));
  std::ifstream in(dir / "log.txt");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find("\tkept for the next package\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(fs::path(app.TempFolder()) / "saved.log"));  // put together there, then removed
}

// The package is kept in the profile's folder while runs and closings add to it; only the Support
// command puts it beside the project. A folder that takes no file (here one that is gone) leaves
// the user the kept package.
TEST_F(SupportFolder, ThePackageIsKeptAwayFromTheProjectUntilTheSupportCommandPlacesIt) {
  doc.SetPathName((dir / "box.hcb").string());
  app.AppendLog("a line of this run");
  package.PrepareSupportPackage((dir / "run" / "output.dat").string(), false);
  package.AddSupportReport(doc);
  const std::string kept = package.PackagePath(doc);
  EXPECT_EQ(kept.rfind((dir / "kept").string(), 0), 0u) << kept;
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_FALSE(fs::exists(dir / "box-support.zip"));

  const std::optional<std::string> placed = package.PlaceBesideProject(doc);
  ASSERT_TRUE(placed);
  EXPECT_EQ(*placed, (dir / "box-support.zip").string());
  const auto entries = platform::zip::ListEntries(*placed);
  ASSERT_TRUE(entries);
  EXPECT_NE(std::find(entries->begin(), entries->end(), "output.dat"), entries->end());
  EXPECT_NE(std::find(entries->begin(), entries->end(), "box.log"), entries->end());
  EXPECT_FALSE(fs::exists(dir / "box-support.zip.part"));

  // Another project of the same title elsewhere keeps a package of its own.
  CKelviaDoc other{app};
  other.SetPathName((dir / "gone" / "box.hcb").string());
  EXPECT_NE(package.PackagePath(other), kept);
  const std::optional<std::string> left = package.PlaceBesideProject(other);
  ASSERT_TRUE(left);
  EXPECT_EQ(*left, package.PackagePath(other));
  EXPECT_FALSE(fs::exists(dir / "gone"));

  // After a crash the packages kept for the crashed project's folder go beside their projects.
  fs::create_directory(dir / "crashed");
  CKelviaDoc crashed{app};
  crashed.SetPathName((dir / "crashed" / "hot.hcb").string());
  package.AddSupportReport(crashed);
  EXPECT_FALSE(fs::exists(dir / "crashed" / "hot-support.zip"));
  EXPECT_EQ(package.PlaceAfterCrash((dir / "crashed").string() + "/"),
            std::vector<std::string>{(dir / "crashed" / "hot-support.zip").string()});
  EXPECT_TRUE(platform::zip::ListEntries((dir / "crashed" / "hot-support.zip").string()));
  EXPECT_TRUE(package.PlaceAfterCrash((dir / "elsewhere").string()).empty());
}

}  // namespace
}  // namespace modeller
