// The table of command rows, generated from the catalogue.
#include <algorithm>

#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

const TFilaComanda Catalogo[] = {
#define VARNO_COMANDA(n, nombre, cond, seccion, texto, icono, efecto, tema) \
  {n, #nombre, Disponible::cond, seccion, texto, nullptr, icono, efecto, tema},
#define VARNO_COMANDA_LIT(n, nombre, cond, literal, icono, efecto, tema) \
  {n, #nombre, Disponible::cond, nullptr, -1, literal, icono, efecto, tema},
#include "MotorVarno/comandas/comandas_catalogo.h"
#undef VARNO_COMANDA
#undef VARNO_COMANDA_LIT
};

const int NumCatalogo = sizeof(Catalogo) / sizeof(Catalogo[0]);

}  // namespace

const TFilaComanda* Fila_Comanda(int comanda) {
  const TFilaComanda* fin = Catalogo + NumCatalogo;
  const TFilaComanda* i =
      std::lower_bound(Catalogo, fin, comanda, [](const TFilaComanda& a, int c) { return a.comanda < c; });
  return i != fin && i->comanda == comanda ? i : nullptr;
}

const TFilaComanda* Filas_Comandas(int& numero) {
  numero = NumCatalogo;
  return Catalogo;
}

DString Titulo_Comanda(int comanda, const char* defecto) {
  DString t;
  if (const TFilaComanda* f = Fila_Comanda(comanda)) {
    if (f->seccion) t = Texto_Idioma(f->seccion, f->texto);
    else if (f->literal) t = f->literal;
  }
  if (Es_Texto_Lengua_Ausente(t.c_str())) t = defecto;
  t.Elimina_Caracter_Todos('&');
  return t;
}
