// The wealth classes an element can be linked to (shared by the income and
// the wealth entry): display and stored keys, titles, and the layout of the wealth text for each stored key (where each
// part sits in TEXTO and where it is typed on row 11).
//
// Invariant: the parts of a layout are in TEXTO position order and never
// overlap; a part with an input column of 0 is kept but not edited.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace store {

// Wealth keys: display form ("E", "F1") to stored form ("D ", "E1") and
// back; an unknown key is returned unchanged.
std::string F_ADAPPA(std::string_view display);
std::string F_DEVUPA(std::string_view stored);
// "1" the title of the wealth section, "2" the heading of its description
// column, "3" its code in the wealth form; unknown keys give "". Any other
// `what` gives "T" (true).
std::string F_TITULPAT(std::string_view stored, std::string_view what);


struct WealthPart {
  int position, width;    // 1-based place in TEXTO
  int column;             // input column on row 11, 0: not edited
  std::string_view picture;
  std::string_view help;
  std::string_view keys;  // accepted values ("" any)
  bool amount = false;    // written with two decimals, picture "99,999,999.99"
  bool percent = false;   // written with two decimals, picture "999.99"
};

// Parts of the layout of a stored key; the first part erases all when emptied.
std::span<const WealthPart> wealth_layout(std::string_view stored);
// Valuation-basis part at position 60 (when the layout has one).
// Keys typed on the wealth line (display form, two characters each).
inline constexpr std::string_view kWealthKeys = "  . + A B C1C2D E F1F2G1G2G3G4H1H2I J K L M N O P Q DE";
// RENTEXTO key of the six help lines of the wealth window.
std::string wealth_help_key(std::string_view stored);

}  // namespace store
