#include "example_programs.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "support/ladder_drawing.h"

namespace tavrin {
namespace {

class ProgramBuilder {
 public:
  void Add(const std::vector<std::vector<std::u16string>>& rows,
           const std::vector<std::pair<int, int>>& links = {}) {
    testing::DrawCircuit(program_, rows, links);
  }

  void Comment(std::u16string key, std::u16string text) {
    text.resize(12, u' ');
    program_.Comments[program_.CommentCount++] = CommentEntry{std::move(key), std::move(text)};
  }

  LadderProgram Take(std::u16string programComment) {
    std::sort(program_.Comments.begin(), program_.Comments.begin() + program_.CommentCount,
              [](const CommentEntry& a, const CommentEntry& b) { return a.Key < b.Key; });
    program_.ProgramComment = std::move(programComment);
    return std::move(program_);
  }

 private:
  LadderProgram program_;
};

const std::vector<std::u16string> kEndRow = {u"-", u"-", u"-", u"-", u"-", u"-", u"[END]"};

std::vector<std::u16string> Row(std::u16string a, std::u16string b, std::u16string coil) {
  return {std::move(a), b.empty() ? u"-" : std::move(b), u"-", u"-", u"-", u"-", std::move(coil)};
}

// Timers advance only when S000 changes, and nothing but the program drives it:
// the first circuit of every example with a timer copies the divider S010, which
// toggles at the end of every scan, so a timer counts one per scan.
void AddTimerClock(ProgramBuilder& b) {
  b.Add({Row(u"A S010", u"", u"S000")});
  b.Comment(u"S000", u"ｸﾛｯｸ");
}

LadderProgram Motor() {
  ProgramBuilder b;
  // Start, stop (normally closed), and the motor's own contact holding it on.
  b.Add({Row(u"A M000", u"B M001", u"M010"), {u"A M010", u"", u"", u"", u"", u"", u""}}, {{1, 1}});
  b.Add({Row(u"A M010", u"", u"M020")});  // running lamp
  b.Add({Row(u"B M010", u"", u"M021")});  // stopped lamp
  b.Add({kEndRow});
  b.Comment(u"M000", u"ｽﾀｰﾄ");
  b.Comment(u"M001", u"ｽﾄｯﾌﾟ");
  b.Comment(u"M010", u"ﾓｰﾀ");
  b.Comment(u"M020", u"ｳﾝﾃﾝﾗﾝﾌﾟ");
  b.Comment(u"M021", u"ﾃｲｼﾗﾝﾌﾟ");
  return b.Take(u"モータの始動と停止（自己保持回路）");
}

LadderProgram TrafficLight() {
  ProgramBuilder b;
  // Three timers in a ring: green runs T000, yellow T001, red T002; the end of
  // red restarts the ring.
  AddTimerClock(b);
  b.Add({Row(u"A M000", u"B T002", u"T000 30")});
  b.Add({Row(u"A T000", u"", u"T001 5")});
  b.Add({Row(u"A T001", u"", u"T002 30")});
  b.Add({Row(u"A M000", u"B T000", u"M020")});
  b.Add({Row(u"A T000", u"B T001", u"M021")});
  b.Add({Row(u"A T001", u"", u"M022")});
  b.Add({kEndRow});
  b.Comment(u"M000", u"ｳﾝﾃﾝ");
  b.Comment(u"M020", u"ｱｵ");
  b.Comment(u"M021", u"ｷ");
  b.Comment(u"M022", u"ｱｶ");
  b.Comment(u"T000", u"ｱｵｼﾞｶﾝ");
  b.Comment(u"T001", u"ｷｼﾞｶﾝ");
  b.Comment(u"T002", u"ｱｶｼﾞｶﾝ");
  return b.Take(u"信号機（タイマによる青・黄・赤の繰り返し）");
}

LadderProgram CountingStation() {
  ProgramBuilder b;
  // Work pieces counted while the conveyor runs; cleared by the reset button
  // and in the first scan.
  b.Add({Row(u"A M000", u"A M001", u"C000 10")});
  b.Add({Row(u"A M002", u"", u"[CLR] C000"), {u"A S01E", u"", u"", u"", u"", u"", u""}}, {{1, 1}});
  b.Add({Row(u"A C000", u"", u"[SET] M020")});  // batch complete, latched
  b.Add({Row(u"A M003", u"", u"[RES] M020")});  // acknowledged
  // Lamp and buzzer on one condition: two coils joined in column 6.
  b.Add({Row(u"A M020", u"", u"M021"), {u"", u"", u"", u"", u"", u"", u"M022"}}, {{1, 6}});
  b.Add({kEndRow});
  b.Comment(u"C000", u"ｶｳﾝﾄ");
  b.Comment(u"M000", u"ﾜｰｸｾﾝｻ");
  b.Comment(u"M001", u"ｺﾝﾍﾞｱ");
  b.Comment(u"M002", u"ﾘｾｯﾄ");
  b.Comment(u"M003", u"ｶｸﾆﾝ");
  b.Comment(u"M020", u"ｶﾝﾘｮｳ");
  b.Comment(u"M021", u"ｶﾝﾘｮｳﾗﾝﾌﾟ");
  b.Comment(u"M022", u"ﾌﾞｻﾞｰ");
  return b.Take(u"計数ステーション（１０個で完了、［ＣＬＲ］でリセット）");
}

LadderProgram MasterControl() {
  ProgramBuilder b;
  // Everything between [MCS] and [MCR] works only while the area is enabled; the
  // clock stays outside, so it runs whatever the area does.
  AddTimerClock(b);
  b.Add({Row(u"A M000", u"B M001", u"[MCS]")});
  b.Add({Row(u"A M002", u"", u"M020")});
  b.Add({Row(u"A M003", u"A M004", u"M021"), {u"A M005", u"A M006", u"", u"", u"", u"", u""}},
        {{1, 2}});
  b.Add({Row(u"A M007", u"", u"T000 100")});
  b.Add({{u"-", u"-", u"-", u"-", u"-", u"-", u"[MCR]"}});
  b.Add({Row(u"A S011", u"", u"M022")});  // blinks outside the block
  b.Add({kEndRow});
  b.Comment(u"M000", u"ｴﾘｱON");
  b.Comment(u"M001", u"ﾋｼﾞｮｳﾃｲｼ");
  b.Comment(u"M002", u"ﾎﾟﾝﾌﾟSW");
  b.Comment(u"M003", u"ﾊﾞﾙﾌﾞA");
  b.Comment(u"M004", u"ﾊﾞﾙﾌﾞB");
  b.Comment(u"M005", u"ﾃﾄﾞｳA");
  b.Comment(u"M006", u"ﾃﾄﾞｳB");
  b.Comment(u"M007", u"ﾀｲﾏｷﾄﾞｳ");
  b.Comment(u"M020", u"ﾎﾟﾝﾌﾟ");
  b.Comment(u"M021", u"ﾊﾞﾙﾌﾞ");
  b.Comment(u"M022", u"ﾄﾞｳｻﾁｭｳ");
  b.Comment(u"T000", u"ｴﾝﾁｮｳ");
  return b.Take(u"マスタコントロール（［ＭＣＳ］～［ＭＣＲ］の区間）");
}

LadderProgram AlarmPanel() {
  ProgramBuilder b;
  // The warning lamp M020 is meant to latch when the oven overheats, but the coil
  // of the first circuit writes it in every scan as well, so the latch never
  // holds: the ladder check accepts it, the cross-reference marks M020 as a
  // double coil. The buttons and sensors show as devices that are only read.
  AddTimerClock(b);
  b.Add({Row(u"A M000", u"", u"M020")});        // door open
  b.Add({Row(u"A M001", u"", u"[SET] M020")});  // overheated
  b.Add({Row(u"A M002", u"", u"[RES] M020")});  // acknowledged
  b.Add({Row(u"A M001", u"", u"T000 50")});     // overheated for a while
  b.Add({Row(u"A T000", u"B M002", u"M021")});  // buzzer
  b.Add({Row(u"A M021", u"", u"C000 3")});      // alarms counted
  b.Add({Row(u"A M003", u"", u"[CLR] C000"), {u"A S01E", u"", u"", u"", u"", u"", u""}}, {{1, 1}});
  b.Add({Row(u"A C000", u"A S011", u"M022")});  // service lamp blinks after three alarms
  b.Add({kEndRow});
  b.Comment(u"C000", u"ｹｲﾎｳｶｲｽｳ");
  b.Comment(u"M000", u"ﾄﾞｱ");
  b.Comment(u"M001", u"ｶﾈﾂ");
  b.Comment(u"M002", u"ｶｸﾆﾝ");
  b.Comment(u"M003", u"ﾘｾｯﾄ");
  b.Comment(u"M020", u"ｹｲﾎｳﾗﾝﾌﾟ");
  b.Comment(u"M021", u"ﾌﾞｻﾞｰ");
  b.Comment(u"M022", u"ﾃﾝｹﾝﾗﾝﾌﾟ");
  b.Comment(u"T000", u"ｶﾈﾂｼﾞｶﾝ");
  return b.Take(
      u"警報盤（警報ランプM020にコイルと［ＳＥＴ］：クロスリファレンスで見つける二重コイル）");
}

// The motor circuit without its [END]: the ladder check refuses it with error 205,
// the example of a refused program that the README and the manual show.
LadderProgram NoEnd() {
  ProgramBuilder b;
  b.Add({Row(u"A M000", u"B M001", u"M010"), {u"A M010", u"", u"", u"", u"", u"", u""}}, {{1, 1}});
  b.Comment(u"M000", u"ｽﾀｰﾄ");
  b.Comment(u"M001", u"ｽﾄｯﾌﾟ");
  b.Comment(u"M010", u"ﾓｰﾀ");
  return b.Take(u"［ＥＮＤ］のないプログラム（ラダー図チェックのエラー２０５）");
}

}  // namespace

std::vector<ExampleProgram> ExamplePrograms() {
  std::vector<ExampleProgram> all;
  all.push_back({"motor_start_stop.lad", Motor()});
  all.push_back({"traffic_light.lad", TrafficLight()});
  all.push_back({"counting_station.lad", CountingStation()});
  all.push_back({"master_control.lad", MasterControl()});
  all.push_back({"alarm_panel.lad", AlarmPanel()});
  all.push_back({"no_end.lad", NoEnd()});
  return all;
}

}  // namespace tavrin
