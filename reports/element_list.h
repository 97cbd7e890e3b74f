// ENTELEME: the list of the income and wealth elements of the current family
// (MNUMERO), written into a print channel from its current line — for each
// declarant in index order a heading, then one line per element: its
// number, the menu key of its income section, the menu key of its wealth
// class and its text. Invoice records are left out. On the printer a new
// page starts when the page is within ten lines of its end, with the date,
// the page number, the family line and the headings again.
#pragma once

#include "print/print_channel.h"
#include "ui/session.h"
#include "xbase/status.h"

namespace reports {

xb::Status ENTELEME(ui::Session& s, print::Channel& channel, int page_length);

}  // namespace reports
