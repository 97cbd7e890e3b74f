// The operator's wording of a data file's failure at start (see
// startup_failures.h).
#include "store/startup_failures.h"

#include <string>

namespace store {
namespace {

// What happened to the file ("%" stands for its name) and what to do; an
// index file has advice of its own where the program can build it again.
struct Wording {
  xb::Errc code;
  bool index;
  std::string_view what, todo;
};
constexpr Wording kWordings[] = {
    {xb::Errc::not_found, false, "falta el fichero %",
     "recupérelo de la copia de seguridad o vuelva a instalar los ficheros del programa en esta carpeta"},
    {xb::Errc::io, false, "no se puede leer ni escribir el fichero %",
     "compruebe que la carpeta y el fichero admiten lectura y escritura y que queda espacio en el disco"},
    {xb::Errc::damaged, false, "el fichero % está dañado", "recupérelo de la copia de seguridad"},
    {xb::Errc::damaged, true, "el índice % está dañado",
     "bórrelo y vuelva a entrar en el programa, que lo rehace al arrancar"},
    {xb::Errc::unsupported, false, "el fichero % no es una tabla que el programa sepa leer",
     "recupérelo de la copia de seguridad o avise al servicio técnico"},
    {xb::Errc::locked, false, "el fichero % está abierto en otra estación",
     "salga del programa en las demás estaciones y vuelva a entrar"},
    {xb::Errc::wrong_key, true, "el índice % no corresponde a su tabla",
     "salga del programa en las demás estaciones y vuelva a entrar: se rehará al arrancar"},
};
constexpr std::string_view kOtherWhat = "no se puede usar el fichero %";
constexpr std::string_view kOtherTodo = "recupérelo de la copia de seguridad o avise al servicio técnico";

bool is_index(std::string_view file) {
  return file.size() > 4 && (file.ends_with(".NDX") || file.ends_with(".ndx") || file.ends_with(".NTX"));
}

std::string with_name(std::string_view pattern, std::string_view file) {
  std::string text(pattern);
  const std::size_t at = text.find('%');
  if (at != std::string::npos) text.replace(at, 1, file);
  return text;
}

std::string message(std::string_view what, std::string_view todo, std::string_view detail) {
  std::string text = std::string(what) + ": " + std::string(todo);
  if (!detail.empty()) text += " (" + std::string(detail) + ")";
  return text;
}

const Wording* wording(xb::Errc code, bool index) {
  for (const Wording& w : kWordings) {
    if (w.code == code && w.index == index) return &w;
  }
  return index ? wording(code, false) : nullptr;
}

}  // namespace

xb::Status explained(std::string_view file, const xb::Status& st) {
  if (st) return st;
  const Wording* w = wording(st.code(), is_index(file));
  return {st.code(), message(with_name(w ? w->what : kOtherWhat, file), w ? w->todo : kOtherTodo, st.message())};
}

xb::Status rename_failed(std::string_view from, std::string_view to, std::string_view detail) {
  return {xb::Errc::io,
          message("no se puede renombrar " + std::string(from) + " a " + std::string(to),
                  "compruebe que la carpeta admite escritura y que ninguna otra estación usa el fichero", detail)};
}

}  // namespace store
