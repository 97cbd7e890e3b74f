// Windows, titles, colours and the message line of every screen.
//
// Windows open over the screen and close in last-in, first-out order: each
// F_ABRECUAD pushes the covered rectangle onto A_VENTANA and its corners onto
// A_MARCO, each F_CIERCUAD pops both. Drawing in frame colours always ends
// back in the standard colours. In monochrome (MMEMCOLOR "-") the console's
// own colours are used for everything.
#pragma once

#include <string_view>

#include "ui/session.h"

namespace ui {

// Screen layout shared by every screen.
inline constexpr int kMessageRow = 23;     // message line, columns 1 to 78
inline constexpr int kPromptCol = 4;       // every prompt starts here
inline constexpr int kAnswerCol = 19;      // the one-key answer
inline constexpr int kMenuCol = 18;        // menu lines "[k] text"
inline constexpr std::string_view kStandardColours = "N/W,GR+/B+,,,W/B";
inline constexpr std::string_view kFrameColours = "B/W,GR+/B+,,,W/B";

// Puts the console in colour or monochrome as MMEMCOLOR says (forced to
// "-" when the terminal has no colour) and selects the standard colours.
void apply_colour_setting(Session& s);
// Selects the standard colours (when MMEMCOLOR is "+").
void use_standard_colours(Session& s);
// Selects the frame colours (when MMEMCOLOR is "+").
void use_frame_colours(Session& s);
// Writes MMEMAVISO: the bell when it holds the bell character.
void write_aviso(Session& s);
// Blanks the message line (row 23, columns 1 to 78).
void clear_message_line(Session& s);
// Clears the message line and writes text at row 23, column 4.
void show_message(Session& s, std::string_view text);

// Draws the title band (rows 2 to 4), the message band
// (rows 22 to 24) and the outer frame (rows 2 to 24) every menu stands in.
void draw_main_frame(Session& s);
// Restores MPANTAMENU (the main frame as start-up left it) and centres a
// title on row 3.
void show_menu_screen(Session& s, std::string_view title);

bool F_ABRECUAD(Session& s, int top, int left, int bottom, int right, std::string_view title);
bool F_CIERCUAD(Session& s);
bool F_CENTRA(Session& s, int row, int left, int right, std::string_view text);

}  // namespace ui
