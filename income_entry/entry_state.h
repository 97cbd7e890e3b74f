// The element being entered and the section it belongs to: the shared
// variables of the income-data menu, its section screens and the wealth
// line, kept together for one run of ENTRAREN.
//
// Invariants: A_ELEMENTO, A_ELEANTE and A_SUM are indexed from 1 (cell 0 is
// unused) and A_ELEMENTO has n + 1 cells for a section of n values; MTEXTO
// is always 70 characters; MREGIS is 0 exactly when the declarant's section
// has no record. MCLAVE is in display form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/session.h"

namespace income {

struct SectionInfo;

struct EntryState {
  explicit EntryState(ui::Session& session) : s(session) {}

  ui::Session& s;
  const SectionInfo* section = nullptr;

  std::string MAPARTADO = "  ";     // stored section code
  std::string MAMBITO;              // seek key of the declarant's section
  std::uint32_t MREGISELE = 0;      // record being edited, 0 for a new one
  double MELEMENTO = 0;             // element number; prompt answer
  double MNUEVOELE = 0;             // highest element number of the section
  std::string MELIMINA = "-";       // "-" none, "+" just emptied, "." redrawn once
  std::string MGUARDA = "-";        // "+" once something was saved
  std::string MCLAVE = "  ";        // wealth key, display form
  std::string MTEXTO = std::string(70, ' ');
  double MVALOR = 0, MVALORANT = 0;
  std::vector<double> A_ELEMENTO, A_ELEANTE, A_SUM;
  std::vector<std::string> A_TEXTOELE;  // from 1; cell 0 unused
  bool escaped = false;                 // Esc ended a form of this element
  bool saved = false;                   // the last F_FINALELE wrote the file

  // The wealth line: key last edited and its parts (F_PATRI).
  std::string last_wealth_key = "  ";
  std::string wealth_text = std::string(70, ' ');
  double MVALORPATR = 0;
};

}  // namespace income
