#pragma once
// The named constants of the commands and the lookup of their catalogue rows
// (comandas_catalogo.h holds the rows).
#include "ModulosComunes/texto/DGstring.h"

namespace Disponible {
// When the command editor offers a command in a vector kind's list.
enum ECondicion {
  SIEMPRE,
  DESKTOP,          // desktop vectors only
  HANDHELD,         // handheld and device vectors only
  PROTO,            // developer mode
  DESKTOP_PROTO,    // desktop vectors in developer mode
  DESKTOP_O_PROTO,  // desktop vectors, or any in developer mode
  AIRE,             // air mode of use
  TIERRA_O_PROTO,   // land mode of use, or developer mode
  LISTAS,           // recent-file lists asked for
};
}  // namespace Disponible

enum EComandaVarnoxis : int {
#define VARNO_COMANDA(n, nombre, ...) Command_##nombre = n,
#define VARNO_COMANDA_LIT(n, nombre, ...) Command_##nombre = n,
#include "MotorVarno/comandas/comandas_catalogo.h"
#undef VARNO_COMANDA
#undef VARNO_COMANDA_LIT
};

struct TFilaComanda {
  int comanda;
  const char* nombre;  // the name after Command_
  Disponible::ECondicion condicion;
  const char* seccion;  // language section of the text, nullptr none
  int texto;
  const char* literal;  // fixed text (UTF-8), nullptr none
  int icono;            // -1 none
  const char* efecto;   // what it visibly does, letters of comandas_catalogo.h; "" not declared
  const char* tema;     // its picture's name in the desktop's icon theme, "" none
};

// The row of a command, nullptr for a number the catalogue does not hold.
const TFilaComanda* Fila_Comanda(int comanda);
// All rows, sorted by number.
const TFilaComanda* Filas_Comandas(int& numero);
// A command's menu text as a window title: the language's text, or defecto where it has none,
// without the menu's accelerator mark.
DString Titulo_Comanda(int comanda, const char* defecto);
