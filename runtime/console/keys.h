// Key codes of the console.
//
// A key is an int: printable characters are their code page 850 byte
// (32..255), control and movement keys use the classic INKEY numbers. Several
// keys share a code (Home = Ctrl+A, Ctrl+End = Ctrl+W …) exactly as on the
// consoles the operators are used to; a program cannot tell them apart.
// kNone (0) means "no key" (a wait that timed out).
#pragma once

namespace con {

using Key = int;

namespace key {
inline constexpr Key kNone = 0;
inline constexpr Key kHome = 1, kCtrlA = 1;
inline constexpr Key kCtrlRight = 2, kCtrlB = 2;
inline constexpr Key kPgDn = 3, kCtrlC = 3;
inline constexpr Key kRight = 4, kCtrlD = 4;
inline constexpr Key kUp = 5, kCtrlE = 5;
inline constexpr Key kEnd = 6, kCtrlF = 6;
inline constexpr Key kDel = 7, kCtrlG = 7;
inline constexpr Key kBackspace = 8, kCtrlH = 8;
inline constexpr Key kTab = 9, kCtrlI = 9;
inline constexpr Key kCtrlJ = 10, kCtrlK = 11, kCtrlL = 12;
inline constexpr Key kEnter = 13, kCtrlM = 13;
inline constexpr Key kCtrlN = 14, kCtrlO = 15, kCtrlP = 16, kCtrlQ = 17;
inline constexpr Key kPgUp = 18, kCtrlR = 18;
inline constexpr Key kLeft = 19, kCtrlS = 19;
inline constexpr Key kCtrlT = 20, kCtrlU = 21;
inline constexpr Key kIns = 22, kCtrlV = 22;
inline constexpr Key kCtrlW = 23, kCtrlEnd = 23;
inline constexpr Key kDown = 24, kCtrlX = 24;
inline constexpr Key kCtrlY = 25;
inline constexpr Key kCtrlLeft = 26, kCtrlZ = 26;
inline constexpr Key kEsc = 27;
inline constexpr Key kF1 = 28;
inline constexpr Key kCtrlHome = 29;
inline constexpr Key kCtrlPgDn = 30;
inline constexpr Key kCtrlPgUp = 31;
inline constexpr Key kSpace = 32;
inline constexpr Key kShiftTab = 271;
inline constexpr Key kAltX = 301;
inline constexpr Key kAltC = 302;
inline constexpr Key kCtrlUp = 397, kCtrlDown = 401, kCtrlDel = 403;
// F2..F10 are -1..-9.
constexpr Key f(int n) { return n == 1 ? kF1 : 1 - n; }
// Ctrl+letter, 'A'..'Z' -> 1..26.
constexpr Key ctrl(char letter) { return (letter & 0x1f); }
}  // namespace key

// True for a key that stands for a printable code page 850 byte.
constexpr bool is_char_key(Key k) { return k >= 32 && k <= 255 && k != 127; }

}  // namespace con
