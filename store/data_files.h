// Names of the files of the working directory, the work areas the tables
// are opened in and the key expressions of their indexes.
//
// Invariant: these are the only spellings of these names in the program;
// every other unit takes them from here.
#pragma once

#include <array>
#include <string_view>

namespace store {

// Work areas.
inline constexpr int kAreaTexto = 2;     // RENTEXTO, alias TEXTO
inline constexpr int kAreaRenta = 3;     // RENTA18 with three indexes
inline constexpr int kAreaTabla = 4;     // RENTABLA (RENCIRCU while printing circulars)
inline constexpr int kAreaLista = 5;     // LISTA18
inline constexpr int kAreaWork = 6;      // RENALFAB, previous year's tables
inline constexpr int kAreaImport = 7;    // import tables
inline constexpr int kAreaRegister = 10; // INTERREN, INTERPAT, RENCIRCU

// Tables and their templates.
inline constexpr std::string_view kLista = "LISTA18.DBF";
inline constexpr std::string_view kRenta = "RENTA18.DBF";
inline constexpr std::string_view kTexto = "RENTEXTO.DBF";
inline constexpr std::string_view kTabla = "RENTABLA.DBF";
inline constexpr std::string_view kListaTemplate = "LISTA18.RES";
inline constexpr std::string_view kRentaTemplate = "RENTA18.RES";
inline constexpr std::string_view kSettings = "RENMEMOR.MEM";
inline constexpr std::string_view kSettingsTemplate = "RENMEMOR.RES";

// Earlier generations and set-aside data.
inline constexpr std::string_view kListaReplaceMarker = "LISTA18.PAI";
inline constexpr std::array<std::string_view, 3> kListaGenerations = {"LISTA18.DB1", "LISTA18.DB2", "LISTA18.DB3"};
inline constexpr std::string_view kListaSetAside = "LISTA18.PDF";
inline constexpr std::string_view kRentaSetAside = "RENTA18.PDF";

// Marker files.
inline constexpr std::string_view kCorrectionPending = "RENRESID.NEG";
inline constexpr std::string_view kCorrectionDone = "RENRESID.POS";

// Indexes and their keys.
struct IndexFile {
  std::string_view file;
  std::string_view key;
};
inline constexpr IndexFile kTextoIndex = {"RENTEXTO.NDX", "CLAVE"};
inline constexpr IndexFile kListaIndex = {"LISTA18.NDX", "RENTANUM"};
// In this order; the first controls.
inline constexpr std::array<IndexFile, 3> kRentaIndexes = {{
    {"RENTA18.NDX", "str(RENTANUM,3)+str(DECLANUM,1)+APARTADO"},
    {"IMPRE18.NDX", "str(RENTANUM,3)+APARTADO+str(DECLANUM,1)"},
    {"PATRI18.NDX", "str(RENTANUM,3)+str(DECLANUM,1)+CLAVE"},
}};

// Import tables, in the order of the activity sections D1, D2, D4, D5; each
// is loaded from the text file of the same name with extension .TXT.
inline constexpr std::array<std::string_view, 4> kImportTables = {"EMPDN18", "EMPDS18", "EMPEM18", "AGREM18"};

inline constexpr std::string_view kIncomeRegister = "INTERREN.DBF";
inline constexpr std::string_view kWealthRegister = "INTERPAT.DBF";
inline constexpr std::string_view kSortTable = "RENALFAB.DBF";
inline constexpr std::string_view kCircularTable = "RENCIRCU.DBF";

}  // namespace store
