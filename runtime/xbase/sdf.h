// Fixed-width text files ("system data format"): one record per line, the
// fields side by side in their widths, no separators. C fields as stored,
// numbers right-aligned in their width, dates YYYYMMDD (blanks when empty),
// logicals T or F. Lines end with CR LF when written; reading accepts LF or
// CR LF, a final 0x1A, and lines shorter than a record (the rest is blank).
#pragma once

#include <string>

#include "xbase/table.h"

namespace xb {

// Writes every visible record of the table, in its current order.
Status export_sdf(Table& table, const std::string& path);

// Appends one record per line of the file. A field whose text is not a value
// of its type (a number, a YYYYMMDD date) stops the import with an error
// naming the line; records appended before it stay.
Status import_sdf(Table& table, const std::string& path);

}  // namespace xb
