// The HVAC import through the built `boardwise`, scripted: three tables become a package that is
// saved, read back and solved; a failing table or a No to the erase question keeps the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"

namespace modeller {
namespace hvac_import_e2e_test {
namespace fs = std::filesystem;

struct HvacImport : e2e::ProgramSession {
  HvacImport() : ProgramSession("hvac-import-e2e-") {
    std::ofstream(work / "block.csv") << "name,x,y,z,sx,sy,sz,rho,cp,k,P,e,R,T\n"
                                         "Rack,0.5,0,0.5,0.4,0.8,0.4,1000,900,10,200,0.9,0.5,18\n"
                                         "\"Shelf, top\",1.2,0.5,1.2,0.2,0.2,0.2,1000,900,10,20,0.9,0,18\n";
    std::ofstream(work / "floor.csv") << "h\nRack,0.5,0,0.5,0.4,0.8,0.4,1000,900,10,200,0.9,0,18\n";
    std::ofstream(work / "supply.csv") << "h\nWall,0,0.8,1,0,0.3,0.3,1,0,0,15,0\n";
    std::ofstream(work / "exhaust.csv") << "h\nE1,1.0,0.9,0.5,0.1,0,0.1,0,1,0,20,0\n"
                                           "E2,1.1,0.9,0.6,0.1,0,0.1,0,1,0,20,0\n";
    std::ofstream(work / "short.csv") << "h\nX,1,2\n";
  }
  CNodeObj* Named(CGroupObj* group, const char* name) { return group ? group->FindChildByName(name) : nullptr; }
};

TEST_F(HvacImport, TheTablesBecomeAPackageThatIsSavedAndSolved) {
  fs::create_directory(work / "out");
  const auto run = Script("new\nanswer yes\nimport hvac block.csv supply.csv exhaust.csv 0.5\n"
                          "save q.hcb\ngrid\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << Log();

  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "q.hcb"));
  CPackageObj* package = doc.GetRoot();
  CNodeObj* blocks = Named(package->GetInterior(), "Blocks");
  ASSERT_TRUE(blocks && blocks->AsGroupObj()) << Log();
  EXPECT_EQ(blocks->AsGroupObj()->GetChildCount(), 2);
  EXPECT_NE(Named(blocks->AsGroupObj(), "Shelf, top"), nullptr);
  CNodeObj* floor = Named(package->GetEnclosure()->GetSide(2), "Floor Patches");
  ASSERT_TRUE(floor && floor->AsGroupObj());
  EXPECT_EQ(floor->AsGroupObj()->GetChildCount(), 1);  // only the rack stands on the floor
  EXPECT_NE(Named(package->GetEnclosure()->GetSide(0), "Wall"), nullptr);
  CNodeObj* exhausts = Named(package->GetInterior(), "Exhausts");
  ASSERT_TRUE(exhausts && exhausts->AsGroupObj());
  EXPECT_EQ(exhausts->AsGroupObj()->GetChildCount(), 1);
  EXPECT_NE(Named(exhausts->AsGroupObj(), "Merged-Inlet-1"), nullptr);  // both, closer than the threshold

  const auto solved = e2e::SolveOnePass(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
}

TEST_F(HvacImport, AFailingTableOrANoKeepsTheModel) {
  const struct {
    const char* lines;
    int status;
    const char* logged;
  } cases[] = {
      {"answer yes\nimport hvac floor.csv supply.csv exhaust.csv 0.5\n", 1,
       "Floor resistance not above 0: Rack - file refused."},
      {"answer yes\nimport hvac floor.csv supply.csv exhaust.csv 0.5\n", 1, "Unable to import HVAC blocks file."},
      {"answer yes\nimport hvac block.csv none.csv exhaust.csv 0.5\n", 1, "Unable to import HVAC inlets file."},
      {"answer yes\nimport hvac block.csv supply.csv short.csv 0.5\n", 1, "Unable to import HVAC exhausts file."},
      {"answer yes\nimport hvac block.csv supply.csv exhaust.csv half\n", 1, nullptr},
      {"answer no\nimport hvac block.csv supply.csv exhaust.csv 0.5\n", 0, nullptr},
  };
  for (const auto& c : cases) {
    fs::remove(work / "q.hcb");
    const auto run = Script(std::string("new\n") + c.lines + "save q.hcb\n");
    EXPECT_EQ(run.status, c.status) << c.lines << Log();
    if (c.logged) EXPECT_NE(Log().find(c.logged), std::string::npos) << c.lines << Log();
    if (c.status != 0) continue;
    CAppContext app;
    CKelviaDoc doc(app);
    ASSERT_TRUE(doc.OpenProject((work / "q.hcb").string())) << c.lines;
    EXPECT_EQ(Named(doc.GetRoot()->GetInterior(), "Blocks"), nullptr) << c.lines;
  }
}

}  // namespace hvac_import_e2e_test
}  // namespace modeller
