// The dump written from recorded values: only changes after the first step, the
// elapsed value as a binary register, and the end time stamped after the last change.

#include "sim/vcd_writer.h"

#include <gtest/gtest.h>

#include "model/app_info.h"
#include "model/text.h"
#include "support/temp_dir.h"

namespace tavrin::testing {
namespace {

TEST(VcdWriter, SignalsOfDevicesAddElapsedValuesOfTimersAndCounters) {
  EXPECT_EQ(VcdSignalsOf({u"M000", u"T001", u"C07F", u"S010"}),
            (std::vector<VcdSignal>{{u"M000", false},
                                    {u"T001", false},
                                    {u"T001", true},
                                    {u"C07F", false},
                                    {u"C07F", true},
                                    {u"S010", false}}));
}

TEST(VcdWriter, WritesChangesOnlyAndStampsTheEnd) {
  TempDir dir;
  const std::u16string path = dir.file("run.vcd");
  VcdWriter vcd;
  ASSERT_TRUE(vcd.Open(path, VcdSignalsOf({u"M000", u"T001"})));
  vcd.Sample(0, std::vector<int>{0, 0, 0});
  vcd.Sample(1, std::vector<int>{1, 0, 0});
  vcd.Sample(2, std::vector<int>{1, 0, 0});
  vcd.Sample(3, std::vector<int>{1, 1, 5});
  ASSERT_TRUE(vcd.Finish(6));
  EXPECT_EQ(ReadBytes(dir.file("run.vcd")), "$version " + ToUtf8(kAppTitle) + " " +
                                                ToUtf8(VersionText()) +
                                                " $end\n"
                                                "$comment one time step per scan $end\n"
                                                "$timescale 100 ms $end\n"
                                                "$scope module tavrin $end\n"
                                                "$var wire 1 ! M000 $end\n"
                                                "$var wire 1 \" T001 $end\n"
                                                "$var reg 16 # T001_elapsed $end\n"
                                                "$upscope $end\n$enddefinitions $end\n"
                                                "#0\n$dumpvars\n0!\n0\"\nb0 #\n$end\n"
                                                "#1\n1!\n"
                                                "#3\n1\"\nb101 #\n"
                                                "#6\n");
}

TEST(VcdWriter, UnwritableFolderFailsAtOpen) {
  VcdWriter vcd;
  EXPECT_FALSE(vcd.Open(u"/nonexistent-folder/run.vcd", VcdSignalsOf({u"M000"})));
}

}  // namespace
}  // namespace tavrin::testing
