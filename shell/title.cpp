// The title screen REDTITUL and the main frame every menu is drawn on.
//
// The title: a double frame on rows 2 to 24 shaded with "░", the product
// name and the year in block letters on rows 7 to 13, the version line on
// row 15 and the message band at the bottom. Letters are drawn cell by
// cell so that the shading shows between their strokes.
#include <array>
#include <string>
#include <string_view>

#include "common/cp850.h"
#include "shell/program.h"
#include "ui/windows.h"

namespace shell {

using namespace ui;  // the screen framework this code is written in

namespace {

constexpr int kLetterRows = 7;
constexpr int kLetterWidth = 6;
constexpr int kFirstLetterRow = 7;
constexpr int kVersionRow = 15;
constexpr std::string_view kVersionLine = " Vs. 1.6w64 Ficheros PDF ";

struct Glyph {
  char letter;
  std::array<std::string_view, kLetterRows> rows;  // UTF-8, six cells each
};

// Block letters of our own design.
constexpr Glyph kGlyphs[] = {
    {'V', {"█    █", "█    █", "█    █", "█    █", "▀▄  ▄▀", " ▀▄▄▀ ", "  ▀▀  "}},
    {'E', {"██████", "█     ", "█     ", "█████ ", "█     ", "█     ", "██████"}},
    {'L', {"█     ", "█     ", "█     ", "█     ", "█     ", "█     ", "██████"}},
    {'D', {"████▄ ", "█   ▀█", "█    █", "█    █", "█    █", "█   ▄█", "████▀ "}},
    {'R', {"█████▄", "█    █", "█    █", "█████▀", "█  ▀▄ ", "█   ▀▄", "█    █"}},
    {'A', {" ▄██▄ ", "█▀  ▀█", "█    █", "██████", "█    █", "█    █", "█    █"}},
    {'N', {"█▄   █", "██▄  █", "█ ▀▄ █", "█  ▀▄█", "█   ▀█", "█    █", "█    █"}},
    {'O', {" ▄██▄ ", "█▀  ▀█", "█    █", "█    █", "█    █", "█▄  ▄█", " ▀██▀ "}},
    {'1', {"  ▄█  ", " ▀▀█  ", "   █  ", "   █  ", "   █  ", "   █  ", " ▄▄█▄▄"}},
    {'8', {" ▄██▄ ", "█▀  ▀█", "█▄  ▄█", " ▄██▄ ", "█▀  ▀█", "█▄  ▄█", " ▀██▀ "}},
};

const Glyph* glyph_of(char letter) {
  for (const Glyph& g : kGlyphs) {
    if (g.letter == letter) return &g;
  }
  return nullptr;
}

// Columns a text takes in block letters: six per letter, one between
// letters, three for a blank.
int banner_width(std::string_view text) {
  int width = 0;
  for (char c : text) width += c == ' ' ? 3 : kLetterWidth + 1;
  return width - 1;
}

void draw_glyph(Session& s, const Glyph& g, int col, con::Attr attr) {
  for (int r = 0; r < kLetterRows; ++r) {
    const std::string& row = rt::cp850(g.rows[r]);
    for (int c = 0; c < kLetterWidth && c < static_cast<int>(row.size()); ++c) {
      if (row[c] != ' ') s.console.say(kFirstLetterRow + r, col + c, row.substr(c, 1), attr);
    }
  }
}

void draw_banner(Session& s, std::string_view text, con::Attr attr) {
  int col = (80 - banner_width(text)) / 2;
  for (char c : text) {
    if (const Glyph* g = glyph_of(c)) {
      draw_glyph(s, *g, col, attr);
      col += kLetterWidth + 1;
    } else {
      col += 3;
    }
  }
}

con::Rect rows(int top, int bottom) { return con::Rect{top, 0, bottom, 79}; }

}  // namespace

void REDTITUL(Session& s) {
  use_frame_colours(s);
  con::Attr frame = s.console.colours().standard;
  s.console.clear_screen();
  con::Screen& screen = s.console.screen();
  screen.box(rows(2, 24), s.MMARCO + rt::cp850("░"), frame);
  draw_banner(s, s.MVERSION + " 18", frame);
  F_CENTRA(s, kVersionRow, 1, 78, kVersionLine);
  use_frame_colours(s);
  screen.box(rows(22, 24), s.MMARCO + " ", frame);
  screen.box(rows(2, 24), s.MMARCO, frame);
  use_standard_colours(s);
}

}  // namespace shell
