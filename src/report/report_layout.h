// The report pictures' page, shared by the ensemble's report and the
// experiment's: the palette's colours by name, and where the panels and
// the strip of counts lie on the 640-column page.
#pragma once

namespace quorblet::report {

// The screen's sixteen colours.
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6, kLightGrey = 7,
                     kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12,
                     kLightMagenta = 13, kYellow = 14, kWhite = 15;

inline constexpr int kPage = kLightGrey;  // behind the panels
inline constexpr int kTitleY = 5;         // the title's row, centred on the page
inline constexpr int kInk = kBlack;       // captions, labels and counts
inline constexpr int kRaised = 1;         // Ridge's type of a raised frame (its colour first)

// Panels: frames of the program's charts (a raised white and dark grey
// ridge), two a row, each row kRowPitch below the one before.
inline constexpr int kPanelW = 310, kPanelH = 196;
inline constexpr int kLeftX = 6, kRightX = 323, kTopY = 18, kLowY = 222;
inline constexpr int kRowPitch = kLowY - kTopY;
inline constexpr int kCaptionX = 8, kCaptionY = 6;  // a panel's caption, from its corner
// A chart within a panel: left of it the y labels, above it the caption
// row, below it the tick labels.
inline constexpr int kPlotLeft = 48, kPlotRight = 10, kPlotTop = 20, kPlotBelow = 26;
inline constexpr int kTickCaptionBelow = 14;  // the tick axis's caption, under the chart

// The strip of counts along the bottom of a page of kScreenHeight rows
// (moved down by the measures' rows), and its lines' rows.
inline constexpr int kStripY = 424, kStripH = 50;
inline constexpr int kStripLine1 = 430, kStripLine3 = 452;

}  // namespace quorblet::report
