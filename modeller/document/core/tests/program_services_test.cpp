// The hooks the program's layers give the document live in each program's own context: two
// contexts filled differently each keep their own, and an empty one runs none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/document/app/model_services.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/room_settings.hpp"

namespace modeller::program_services_test {
namespace {

// A program's context with hooks that note their own name in `calls` when they run.
struct Program {
  doc_testing::DocFixture f;
  Program(const std::string& name, std::vector<std::string>& calls) {
    f.app.quietMessages = true;
    if (name.empty()) return;
    ModelServices& services = f.app.Services();
    services.roomBuilder = [name, &calls](CKelviaDoc&, const double*, double) { calls.push_back(name + " room"); };
    // Claims no file, so the archive is read after it.
    services.oldProjectReader = [name, &calls](CKelviaDoc&, std::FILE*, const std::string&) {
      calls.push_back(name + " old reader");
      return false;
    };
  }
  // Opens a saved new project and resizes the model with a room in use.
  void Use(const std::string& saved) {
    ASSERT_TRUE(f.doc.OpenProject(saved));
    f.doc.GetRoomSettings()->raisedFloor = 1;
    const double size[3] = {2, 1, 3};
    ASSERT_TRUE(f.doc.ResizeModel(size, nullptr, false));
  }
};

TEST(ProgramServices, TwoContextsEachRunTheirOwnHooksAndAnEmptyOneNone) {
  std::vector<std::string> calls;
  Program first("first", calls), second("second", calls), empty("", calls);
  const std::string saved = first.f.app.TempFolder() + "new.hcb";
  first.f.doc.InitNewDocument();
  ASSERT_TRUE(first.f.doc.SaveProject(saved));

  second.Use(saved);
  EXPECT_EQ(calls, (std::vector<std::string>{"second old reader", "second room"}));
  calls.clear();
  first.Use(saved);
  EXPECT_EQ(calls, (std::vector<std::string>{"first old reader", "first room"}));
  calls.clear();
  empty.Use(saved);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace modeller::program_services_test
