#pragma once
// The colours that give every picture of the game the same look: worn steel and dark blue
// panels, amber for what the player can press, acid green and violet for what is alien.
#include "Color.h"

namespace cgen::palette {

inline const Color kInk = Color::hex(0x14161c);
inline const Color kSteel = Color::hex(0x6f7c8a);
inline const Color kSteelDark = Color::hex(0x3b4450);
inline const Color kPanel = Color::hex(0x1f2d44);
inline const Color kPanelLight = Color::hex(0x35507a);
inline const Color kCyan = Color::hex(0x4fd8ff);
inline const Color kAmber = Color::hex(0xffb42e);
inline const Color kAmberDark = Color::hex(0xc46a12);
inline const Color kGold = Color::hex(0xffd34a);
inline const Color kRed = Color::hex(0xe0392b);
inline const Color kGreen = Color::hex(0x5fd35a);
inline const Color kAcid = Color::hex(0x9cff3c);
inline const Color kWhite = Color::hex(0xffffff);
inline const Color kShadow = Color{0, 0, 0, 0.35};

}  // namespace cgen::palette
