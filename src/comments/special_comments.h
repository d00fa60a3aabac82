#pragma once
// The comments of the special relays, as the special-memory command adds them.

#include <array>

#include "model/ladder_program.h"

namespace tavrin {

/// Timer base clock, the toggling relays of 1 to 10000 scans, first scan, always on.
inline const std::array<CommentEntry, 8> kSpecialComments = {{
    {u"S000", u"ﾀｲﾏｷｼﾞｭﾝCLK "},
    {u"S010", u"1ｽｷｬﾝﾊﾝﾃﾝ   "},
    {u"S011", u"10ｽｷｬﾝﾊﾝﾃﾝ  "},
    {u"S012", u"100ｽｷｬﾝﾊﾝﾃﾝ "},
    {u"S013", u"1000ｽｷｬﾝﾊﾝﾃﾝ"},
    {u"S014", u"10E4ｽｷｬﾝﾊﾝﾃﾝ"},
    {u"S01E", u"ｳﾝﾃﾝ1ｽｷｬﾝON "},
    {u"S01F", u"ｼﾞｮｳｼﾞON    "},
}};

}  // namespace tavrin
