/*
 * Names the window's colours as compile-time constants, so that painting code, the question box
 * for one, picks a shade by its role and a change made here reaches each use of that name. Being
 * inline, they can be included by many sources and still have one definition.
 */
#pragma once
// The window's colours, in one place.

#include "app/window/canvas.h"

namespace window::palette {

inline constexpr Colour kBackground{22, 28, 38};
// The fourth number is the opacity: 245 of 255 lets a trace of what lies behind show through.
inline constexpr Colour kPanel{36, 47, 68, 245};
inline constexpr Colour kPanelOverRace{28, 36, 54};
inline constexpr Colour kPanelEdge{78, 98, 134};
inline constexpr Colour kText{236, 240, 246};
inline constexpr Colour kDimText{160, 172, 192};
inline constexpr Colour kOffText{120, 128, 142};
inline constexpr Colour kButton{44, 108, 214};
inline constexpr Colour kButtonHover{74, 140, 238};
inline constexpr Colour kButtonPressed{28, 74, 156};
inline constexpr Colour kButtonOff{58, 64, 78};
// Darker than kButtonPressed too, so it can still be told from a face held down.
inline constexpr Colour kButtonLip{24, 64, 138};  // a button's lower edge, as if it stood out
inline constexpr Colour kButtonOffLip{40, 44, 54};
inline constexpr Colour kHeader{30, 38, 54};
inline constexpr Colour kHeaderEdge{255, 206, 64, 200};
inline constexpr Colour kShadow{0, 0, 0, 110};
inline constexpr Colour kCard{34, 44, 64};
// The same gold as kHeaderEdge, which has 200 of 255 opacity; changing one leaves the other as it
// was.
inline constexpr Colour kFocus{255, 206, 64};
inline constexpr Colour kSliderTrack{58, 66, 80};
inline constexpr Colour kSliderFill{64, 190, 124};
inline constexpr Colour kImage{48, 62, 90};
inline constexpr Colour kModel{40, 54, 62};
inline constexpr Colour kPlaceholderLine{70, 88, 118};
inline constexpr Colour kInput{244, 246, 250};
// Dark because kInput is light: kText would hardly show on it.
inline constexpr Colour kInputText{24, 30, 42};
inline constexpr Colour kPlaceholderText{138, 146, 162};
inline constexpr Colour kListBack{30, 40, 58};
inline constexpr Colour kNotice{40, 44, 56};
inline constexpr Colour kWarning{255, 120, 90};
inline constexpr Colour kStoreNotice{150, 52, 36};
inline constexpr Colour kVeil{8, 10, 16, 170};  // over what a question or a popup holds still

// The race.
inline constexpr Colour kGrass{46, 96, 58};
inline constexpr Colour kMapBack{16, 22, 32};
inline constexpr Colour kTrackSurface{78, 80, 88};
inline constexpr Colour kTrackEdge{236, 236, 236};
inline constexpr Colour kStartLine{250, 250, 250};
inline constexpr Colour kCheckpoint{255, 214, 64};
inline constexpr Colour kPlayer{255, 64, 160};
inline constexpr Colour kHudBack{16, 22, 32};

}  // namespace window::palette
