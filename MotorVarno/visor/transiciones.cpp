/*
 * Builds a glide segment from two points of a track and answers for its fields, menu and 3D
 * drawing. The constructor computes every figure once, and the field code later formats the two
 * glide ratios from those stored values, leaving the remaining fields to the base segment. The
 * track code gets these objects through the maker registered by Enlaza_Transiciones_Visor, which
 * therefore has to run before a track is analysed for glides to be of this type.
 */
#include "MotorVarno/visor/transiciones.h"

#include <cmath>

#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_tramos.h"
#include "MotorVarno/vista/IDC_coord.h"

// Both indices must be valid points of the track, since they are used without a check.
TTransicion::TTransicion(TVolGPS& vol, int ini, int fin) : TTramoTrack(&vol, TRAMO_PLANEO) {
  PuntoIni = ini;
  PuntoFin = fin;
  TPuntVol& a = vol[ini];
  TPuntVol& b = vol[fin];
  PosIni = a.coord;
  // The height comes from Altura() and replaces the one copied with the coordinate; DifAltura
  // below relies on it.
  PosIni.altura = a.Altura();
  PosFin = b.coord;
  PosFin.altura = b.Altura();
  Duracion = b.tiempo.segs - a.tiempo.segs;
  DistRecorrida = b.distancia - a.distancia;
  DifAltura = (double)PosFin.altura - (double)PosIni.altura;
  // Points that share one time give no speeds.
  if (Duracion.segs > 0.1) {
    Velocidad = DistRecorrida / Duracion.segs;
    VelVertical = DifAltura / Duracion.segs;
  }
  // The straight distance must be known before Planeo_Distancia, which divides it by DifAltura. A
  // glide of 6000 along the track and 5400 straight, losing 300 in 600 s, has ratios of 20 by
  // speeds and 18 by distance.
  DistRecta = Distancia(PosIni, PosFin, DIST_CIRCULO_MAXIMO);
  Planeo = Planeo_Distancia();
  Calcula_Extremos_Vario(ini, fin);
}

double TTransicion::Planeo_Velocidades() const {
  // The limit avoids dividing by almost nothing in level flight. The sign is dropped, so a
  // climbing run gives a positive ratio too.
  return std::fabs(VelVertical) > 0.01 ? std::fabs(Velocidad / VelVertical) : 0;
}

double TTransicion::Planeo_Distancia() const {
  return std::fabs(DifAltura) > 0.01 ? std::fabs(DistRecta / DifAltura) : 0;
}

void TTransicion::Nom__Elemento(DString& texto) { texto = Texto_Idioma("Vuelos", 184); }

bool TTransicion::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  switch (campo) {
    case CAMPOTRAMO_fineza:
    case CAMPOTRAMO_fineza_recta:
      v.numero = campo == CAMPOTRAMO_fineza ? Planeo_Velocidades() : Planeo_Distancia();
      Prepara_String_Campo(campo, v, p);
      return true;
    case CAMPOTRAMO_tipo:
    case CAMPOTRAMO_icono: {
      DString nombre;
      Nom__Elemento(nombre);
      v.texto = nombre;
      if (campo == CAMPOTRAMO_icono) {
        // A picture field: number formatting would put "0" in place of the name.
        TStringNomFitx f = TCacheBMP::Carpeta_Simbolos();
        // The picture is loaded through the shared cache, and v.texto keeps the name beside it.
        f << "/internal/transition.bmp";
        v.icono = CacheBMP.Carga_DIB_nomfitx(f, false);
        return true;
      }
      Prepara_String_Campo(campo, v, p);
      return true;
    }
    default:
      return TTramoTrack::Retorna_Val_Campo_Global2(campo, v, p);
  }
}

bool TTransicion::GetIcon(int& icono, TStringNomFitx&) {
  // Gives just an icon number; the file name parameter is left untouched.
  icono = 17;
  return false;
}

void TTransicion::Obten_Campos_Props(TCampos& campos) {
  for (TEnumCampo c : {210, 200, 209, 108, 112, 127, 123, 212, 215, 216}) campos.Anyade(c);
}

bool TTransicion::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  // The base class's menu is not called, so these two commands are all that this method adds.
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  menu.Anyade_Comanda(Command_Vistas_Zoom_To_it);
  return true;
}

void TTransicion::Pinta(IDCcoord& dc) {
  // Mode 2 is the terrain view; in the plain 3D view (1) nothing is drawn.
  if (!Config.vista3d.See_3d_Distances.Get() || dc.modo3D != 2 || !dc.OpenGL() || !dc.OpenGLActivado()) return;
  Dibuja_Triangulo(dc, TColoresIG::LtBlue, TColoresIG::Black, true);
}

void Enlaza_Transiciones_Visor() {
  // Each call makes a new object and keeps no pointer to it here.
  Enlaza_Crea_Transicion(
      [](TVolGPS& vol, int ini, int fin) -> TTramoTrack* { return new TTransicion(vol, ini, fin); });
}
