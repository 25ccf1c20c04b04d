// Pictures of the commands in the skin's command strip, and what a command does to the
// button or menu it sits in.
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"

namespace {

struct TIconoDoble {
  int comanda;
  int apagado;
  int encendido;
};

// Two-state commands show whether they are on.
const TIconoDoble IconosDobles[] = {
    {201, 14, 29},  {221, 65, 23},  {242, 186, 187}, {252, 182, 181}, {706, 10, 31},
    {1312, 10, 31}, {1314, 10, 31}, {707, 11, 33},   {1313, 11, 33},  {708, 9, 32},
    {1311, 9, 32},
};

bool En_Rangos(int c, const int (*rangos)[2], int n) {
  for (int i = 0; i < n; i++)
    if (c >= rangos[i][0] && c <= rangos[i][1]) return true;
  return false;
}

}  // namespace

int IDiconComanda(TComandasVarnoxis comanda, bool checked, bool menu) {
  for (const TIconoDoble& d : IconosDobles)
    if (d.comanda == comanda) return checked ? d.encendido : d.apagado;
  if (comanda == Command_Cabeza_Menu || comanda == Command_MovingMap_270 || comanda == Command_Archivo_576 ||
      comanda == Command_Fotos_2305)
    return -1;
  const TFilaComanda* fila = Fila_Comanda(comanda);
  if (fila && fila->icono >= 0) return fila->icono;
  return menu ? -1 : 136;
}

bool ComandaRepetitiva(TComandasVarnoxis comanda) {
  static const int rangos[][2] = {{101, 102},   {132, 135},   {145, 146},   {158, 161},
                                  {1324, 1327}, {1336, 1337}, {1344, 1347}, {1357, 1358}};
  return En_Rangos(comanda, rangos, sizeof(rangos) / sizeof(rangos[0]));
}

bool ComandaCierraMenu(TComandasVarnoxis comanda) {
  static const int abiertos[][2] = {
      {129, 129},   {147, 147},   {202, 202},   {206, 206},   {221, 221},   {230, 230},
      {269, 270},   {276, 276},   {312, 313},   {350, 350},   {402, 403},   {451, 452},
      {501, 501},   {561, 561},   {563, 563},   {566, 566},   {595, 595},   {701, 701},
      {709, 709},   {750, 750},   {801, 801},   {852, 852},   {1504, 1504}, {2472, 2472},
      {2501, 2507}, {2509, 2511}, {2529, 2529}, {2536, 2536}, {2538, 2542}};
  return !En_Rangos(comanda, abiertos, sizeof(abiertos) / sizeof(abiertos[0]));
}

bool isCommandRecentFiles(TComandasVarnoxis comanda) {
  return comanda == Command_Archivo_509 || (comanda >= Command_Archivo_585 && comanda <= Command_Archivo_589);
}
