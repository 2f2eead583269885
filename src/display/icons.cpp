// The icon pictures, one character a pixel, and the painter that sets them.
// K dark grey, S light grey, B light blue, b blue, M light magenta,
// m magenta, G light green, g green; '.' is not set.
#include "display/icons.h"

#include <array>

namespace quorblet {

namespace {

using Picture = std::array<const char*, 12>;

// Each picture needs twelve strings of twelve characters, since Paint reads that many without
// checking. In all seven, the M pixels at columns 8 and 9 of rows 2 and 3 are the ones the
// strength spot later covers.
constexpr Picture kMaleYoung{"............", "........KK..", ".......KMMK.", ".......KMMK.",
                             "...BB...KK..", "..BB.b...K..", "..BBBb...K..", "...bb....K..",
                             ".........K..", ".........K..", ".........K..", "............"};
constexpr Picture kMaleAdult{"............", "........KK..", ".......KMMK.", "...bBB.KMMK.",
                             "..BBBBb.KK..", ".bBBB.Bb.K..", ".BBB.BBb.K..", ".bBBBBbb.K..",
                             "..bBBbb..K..", "...bbb...K..", ".........K..", "............"};
// The adult male's outline, with greys for most of its blues. The B pixels that remain are all
// that sets it apart from the old female, which has M in their place.
constexpr Picture kMaleOld{"............", "........KK..", ".......KMMK.", "...KSS.KMMK.",
                           "..SSBSK.KK..", ".KSBS.SK.K..", ".SBS.SBK.K..", ".KSBSBKK.K..",
                           "..KSBKK..K..", "...KKK...K..", ".........K..", "............"};
// The young male's picture with B turned to M and b to m; a change to one shape has to be repeated
// in the other.
constexpr Picture kFemaleYoung{"............", "........KK..", ".......KMMK.", ".......KMMK.",
                               "...MM...KK..", "..MM.m...K..", "..MMMm...K..", "...mm....K..",
                               ".........K..", ".........K..", ".........K..", "............"};
constexpr Picture kFemaleAdult{"............", "........KK..", ".......KMMK.", "...mMM.KMMK.",
                               "..MMMMm.KK..", ".mMMM.Mm.K..", ".MMM.MMm.K..", ".mMMMMmm.K..",
                               "..mMMmm..K..", "...mmm...K..", ".........K..", "............"};
constexpr Picture kFemaleOld{"............", "........KK..", ".......KMMK.", "...KSS.KMMK.",
                             "..SSMSK.KK..", ".KSMS.SK.K..", ".SMS.SMK.K..", ".KSMSMKK.K..",
                             "..KSMKK..K..", "...KKK...K..", ".........K..", "............"};
// Rows 0 to 6 are the adult female's; the greens start in row 7 and reach down to row 10, one row
// below her body.
constexpr Picture kPregnant{"............", "........KK..", ".......KMMK.", "...mMM.KMMK.",
                            "..MMMMm.KK..", ".mMMM.Mm.K..", ".MMM.MMm.K..", ".mMMMMGG.K..",
                            "..mMMGG.gK..", "...mmGGGgK..", "......gg.K..", "............"};

// Letter case matters: B gives 9 and b gives 1. Unset is -1 rather than 0, because 0 is itself a
// colour that putpixel can draw.
constexpr int ColourOf(char c) {
  switch (c) {
    case 'K':
      return 8;
    case 'S':
      return 7;
    case 'B':
      return 9;
    case 'b':
      return 1;
    case 'M':
      return 13;
    case 'm':
      return 5;
    case 'G':
      return 10;
    case 'g':
      return 2;
    default:
      return -1;
  }
}

// One putpixel per set pixel, in reading order; nothing else is touched.
void Paint(Graphics& g, const Picture& picture, int x, int y) {
  for (int row = 0; row < 12; ++row) {
    for (int column = 0; column < 12; ++column) {
      // The row picks the string and the column the character in it. Unset pixels keep what was on
      // the screen, which is why GraphicsInit wipes the square white before each icon.
      const int colour = ColourOf(picture[row][column]);
      if (colour >= 0) g.putpixel(x + column, y + row, colour);
    }
  }
}

}  // namespace

// These seven share one signature so that GraphicsInit can hold them in a table of function
// pointers.
void _MaleYoung(Graphics& g, int x, int y) { Paint(g, kMaleYoung, x, y); }
void _MaleAdult(Graphics& g, int x, int y) { Paint(g, kMaleAdult, x, y); }
void _MaleOld(Graphics& g, int x, int y) { Paint(g, kMaleOld, x, y); }
void _FemaleYoung(Graphics& g, int x, int y) { Paint(g, kFemaleYoung, x, y); }
void _FemaleAdult(Graphics& g, int x, int y) { Paint(g, kFemaleAdult, x, y); }
void _FemaleOld(Graphics& g, int x, int y) { Paint(g, kFemaleOld, x, y); }
void _Pregnant(Graphics& g, int x, int y) { Paint(g, kPregnant, x, y); }

}  // namespace quorblet
