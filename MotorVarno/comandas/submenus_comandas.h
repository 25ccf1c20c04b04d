#pragma once
// Menus made when they are shown: a tool bar's right-click menu, a button's drop-down, the
// recent-file lists and the choices of the variable colour of tracks. They only append.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/comandas/comandas.h"

class TConfigRecent;

// kind 21 is a button of the favourites bar: comanda and parametro are the clicked button's.
void CreaMenuContextualToolBar(ETipoComandasVarnoxis tipo, TVectorComandas& menu, TComandasVarnoxis comanda,
                               const char* parametro);
// Leaves menu empty when the button has no drop-down.
void ObtenSubMenu_Boton(TComandasVarnoxis comanda, const char* parametro, TVectorComandas& menu);
void CreaMenuRecent(TVectorComandas& menu, TConfigRecent* lista);
void CreaMenuColorVariable(TVectorComandas& menu);

// A data field that can colour a track.
struct TCampoColorear {
  int campo = 0;
  DString nombre;
  int icono = 0;
};
// The fields live above the commands: the program binds who lists them (unbound, none).
void Enlaza_Campos_Colorear(void (*f)(Vector<TCampoColorear>& campos));
