// The system report: byte sizes, the keystream, the text's sections, the file systems listed,
// and the network tool that does not end in time.
#include "modeller/app/system_report.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/testing/temp_folder.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace {

TEST(SystemReport, ByteSizes) {
  struct Case {
    std::int64_t bytes;
    int decimals;
    const char* text;
  };
  const Case cases[] = {{1000, 2, "1000.00 bytes"}, {1001, 2, "0.98 KB"},         {17179869184LL, 0, "16 GB"},
                        {0, 2, "0.00 bytes"},       {1LL << 50, 2, "1.00"},         {5LL << 40, 1, "5.0 TB"}};
  for (const Case& c : cases) EXPECT_EQ(FormatByteSize(c.bytes, c.decimals), c.text) << c.bytes;
}

TEST(SystemReport, TheKeystreamUndoesItself) {
  for (const std::string& plain : {std::string("VEDOZE21\n\nodd"), std::string("even"), std::string(), std::string("x")}) {
    std::string s = plain;
    ScrambleReportText(s);
    if (!plain.empty()) {
      EXPECT_NE(s, plain);
    }
    ScrambleReportText(s);
    EXPECT_EQ(s, plain);
  }
  // An odd last byte takes the low byte of the next key: the first key's word, then the next.
  std::string three("\0\0\0", 3);
  ScrambleReportText(three);
  std::uint16_t k = kReportSeed;
  k = static_cast<std::uint16_t>(kReportAdd - k * kReportMultiply);
  EXPECT_EQ(static_cast<unsigned char>(three[0]), k & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(three[1]), k >> 8);
  k = static_cast<std::uint16_t>(kReportAdd - k * kReportMultiply);
  EXPECT_EQ(static_cast<unsigned char>(three[2]), k & 0xFF);
}

TEST(SystemReport, SectionsInTheirOrder) {
  SysInfo s;
  s.processorCount = "4";
  s.cpuDescription = "\nCPU String:Test";
  s.hostName = "box";
  const std::string none = BuildReportText(21, "", s, "Pre-processor version:\t21.36.0001\r\n", "Total number of commands: 0\n\n");
  EXPECT_EQ(none.rfind("VEDOZE21\n\n---------------------\nIPCONFIG INFORMATION\n---------------------\n"
                       "---------------------\nPROCESSOR INFORMATION\n",
                       0),
            0u)
      << none;
  // No drive: the section holds its rules and the closing empty line only.
  EXPECT_NE(none.find("----------------------\nHARD DRIVE INFORMATION\n----------------------\n\n------"), std::string::npos);
  EXPECT_NE(none.find("Domain Name:   box\n"), std::string::npos);
  EXPECT_NE(none.find(" VERSION INFORMATION  \n----------------------\nPre-processor version:\t21.36.0001\r\n\n\n"),
            std::string::npos);
  s.drives.push_back({"Fixed drive", "/", "1.00 GB", "0.50 GB"});
  const std::string one = BuildReportText(21, "1: lo\r\n", s, "", "");
  EXPECT_NE(one.find("IPCONFIG INFORMATION\n---------------------\n1: lo\r\n-----"), std::string::npos);
  EXPECT_NE(one.find("Name: / Type: Fixed drive Total: 1.00 GB Free: 0.50 GB\n\n"), std::string::npos);
}

TEST(SystemReport, LocalAndNetworkFileSystemsOnly) {
  const std::string mounts =
      "proc /proc proc rw 0 0\n"
      "/dev/sda1 / ext4 rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "server:/x /mnt/with\\040blank nfs4 rw 0 0\n"
      "/dev/sda1 / ext4 rw 0 0\n";  // mounted twice: listed once
  const auto drives = DrivesOfMountTable(mounts);
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_EQ(drives[0].name, "/");
  EXPECT_EQ(drives[0].typeName, "Fixed drive");
  EXPECT_NE(drives[0].totalSpace, "0");
  EXPECT_EQ(drives[1].name, "/mnt/with blank");
  EXPECT_EQ(drives[1].typeName, "Network drive");
  EXPECT_EQ(drives[1].totalSpace, "0");  // not there: no sizes
}

// A tool that does not end is killed at its limit; its capture beside the report is read and
// removed, also in a folder whose name holds ".csi".
TEST(SystemReport, TheNetworkToolIsAwaitedOnlyUpToItsLimit) {
  const common::testing::TempFolder folder("system-report-test-");
  const fs::path dir = fs::path(folder.path()) / "a.csi.d";
  fs::create_directories(dir);
  const std::string report = (dir / "support.csi").string();
  NetworkTool slow{{"sh", "-c", "echo net-line; exec sleep 30"}, std::chrono::milliseconds(300)};
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(WriteSystemReport(report, 21, "", "", slow));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  std::ifstream in(report, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  ScrambleReportText(text);
  EXPECT_EQ(text.rfind("VEDOZE21\n\n", 0), 0u);
  EXPECT_NE(text.find("---------------------\nnet-line\n---------------------\nPROCESSOR"), std::string::npos) << text;
  EXPECT_NE(text.find("CPU String:"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "support.out"));

  NetworkTool missing{{"no-such-tool-anywhere"}, std::chrono::milliseconds(300)};
  ASSERT_TRUE(WriteSystemReport(report, 21, "", "", missing));
}

}  // namespace
}  // namespace modeller
