#pragma once
// The program file (.lad) and the clipboard file (temp.clp).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ladder_program.h"

namespace tavrin {

class UserPort;

constexpr char16_t kMsgDamagedFile[] =
    u"ファイルが壊れているか、プログラムファイルではありません。";
constexpr char16_t kMsgTooManyRows[] = u"回路行数が規定の範囲を超えているため読み込みできません。";
constexpr char16_t kMsgProgramWriteFailed[] = u"プログラム保存中に異常が発生しました。";
constexpr char16_t kMsgClipWriteFailed[] = u"クリップボード保存中に異常が発生しました。";

/// The largest program file read. The cells and comment entries of a valid file
/// take well under 1 MiB; the free program comment gets the rest.
constexpr size_t kMaxProgramFileBytes = size_t{32} << 20;
/// The largest clipboard file read: 511 rows of cells, with a wide margin.
constexpr size_t kMaxClipFileBytes = size_t{4} << 20;

/// The rows taken by cut or copy (512 rows of 7 cells) and the number in use.
struct ClipBuffer {
  ClipBuffer() : Cells(MaxRowIndex + 1) {}
  std::vector<LadderRow> Cells;
  int16_t ClipRows = 0;
};

/// The lines of the program file for |program|, the program comment included.
std::vector<std::u16string> ProgramFileLines(const LadderProgram& program);

/// Writes |program| to its FilePath. The old file is replaced only by a complete
/// write; on failure the message is shown, the old file and Modified stay as they were.
bool WriteProgramFile(LadderProgram& program, UserPort& port);

/// Reads |path| into |program|. On success Modified is cleared and the
/// ProgramReplaced notice given; every failure shows its message (when it has one)
/// and ends in NewProgram. Returns whether the file was read.
bool ReadProgramFile(LadderProgram& program, const std::u16string& path, UserPort& port);

/// The clipboard file in the system's directory.
std::u16string ClipFilePath();

/// Writes |clip| to |path|; on failure shows the clipboard message and returns false.
bool WriteClipFile(const ClipBuffer& clip, const std::u16string& path, UserPort& port);

/// Reads |path| into |clip|; shows nothing. ClipRows may hold the count read even on failure.
bool ReadClipFile(ClipBuffer& clip, const std::u16string& path);

/// Empties the clipboard file, leaving a file of length 0.
bool EmptyClipFile(const std::u16string& path);

}  // namespace tavrin
