/*
 * Measures a stretch of a track, then draws it and answers field queries about it. The range and
 * the measured values live in the segment, while its name, colour, line style and attachments live
 * in data hung on the range's first point, so that display and editing both go through
 * Datos_Tramo. For a land stage, Init must run before anything reads the values, and the
 * constructor sees to that. The list's methods walk the segments in index order, either to total
 * the thermals or to find the segment holding a point or a time.
 */
#include "MotorVarno/graficas/tramo_track.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "ModulosComunes/dibujo/IDC_OpenGL.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/config/ajustes_vista3d.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_pintar.h"
#include "MotorVarno/vista/IDC_coord.h"

TTramoTrack::TTramoTrack(TVolGPS* vol, ETipoTramo tipo)
    : TElementoGPS(TIPO, vol), TipoTramo(tipo), Vol(vol) {}

// Rejects the initial index -1 and a null track as well as indices past the end, so callers can
// index Vol straight after a true result.
bool TTramoTrack::Existe_Punto(int i) const { return Vol && i >= 0 && i < Vol->NumeroPuntos(); }

TTempsUTC TTramoTrack::Hora_Inicio() const {
  if (!Existe_Punto(PuntoIni)) return TTempsUTC();
  return TTempsUTC((*Vol)[PuntoIni].tiempo);
}

TTempsUTC TTramoTrack::Hora_Final() const {
  if (!Existe_Punto(PuntoFin)) return TTempsUTC();
  return TTempsUTC((*Vol)[PuntoFin].tiempo);
}

int TTramoTrack::Temps_Interior(const TTempsUTC& t) const {
  double s = t.Segs1970();
  if (s < Hora_Inicio().Segs1970()) return -1;
  if (s > Hora_Final().Segs1970()) return 1;
  return 0;
}

// The result belongs to the point, not to the segment. Null means either that the first point does
// not exist or that it carries no data, and callers treat both alike.
TDatosTramoTrack* TTramoTrack::Datos_Tramo() const {
  if (!Existe_Punto(PuntoIni)) return nullptr;
  return (*Vol)[PuntoIni].tramo;
}

// Both ends are included. The starting values lie outside the range accepted below, so when ini is
// greater than fin the loop leaves them in place and the last two tests turn them into 0.
void TTramoTrack::Calcula_Extremos_Vario(int ini, int fin) {
  VarioMax = -1000;
  VarioMin = 1000;
  for (int i = ini; i <= fin; i++) {
    double v = Vol->Vario(i);
    if (v > VarioMax) VarioMax = v;
    if (v < VarioMin) VarioMin = v;
  }
  if (VarioMax <= -999) VarioMax = 0;
  if (VarioMin >= 999) VarioMin = 0;
}

// The lower corners take the smaller altitude of the two ends. With ends at 1200 m and 900 m, h is
// 900: A2 lies 300 m below A, while B2 coincides with B and that vertical side has no length.
void TTramoTrack::Dibuja_Triangulo(IDCcoord& dc, const TColorIG& linea, const TColorIG& texto, bool hipotenusa) {
  IDCOpenGL* gl = dc.OpenGL();
  if (!Config.vista3d.See_3d_Distances.Get() || !gl || !dc.OpenGLActivado()) return;
  TPuntoCoord a = PosIni, b = PosFin;
  TPuntoCoord a2 = a, b2 = b;
  const float h = std::min(a.altura, b.altura);
  a2.altura = h;
  b2.altura = h;
  // The OpenGL view draws in projected metres with the altitude as height.
  auto en_3d = [&dc](const TPuntoCoord& c, vector3D& v) {
    if (!dc.Coord_a_Proy(c, v)) return false;
    v.z = c.altura;
    return true;
  };
  vector3D A, B, A2, B2;
  // Nothing has been drawn yet, so a corner that cannot be projected drops the whole triangle
  // instead of leaving loose lines.
  if (!en_3d(a, A) || !en_3d(b, B) || !en_3d(a2, A2) || !en_3d(b2, B2)) return;
  gl->SetColor(linea);
  gl->LineWidth(1);
  if (hipotenusa) gl->Line(A, B);
  gl->Line(A, A2);
  gl->Line(B, B2);
  gl->Line(A2, B2);
  if (!gl->pintarTextos) return;

  // The screen positions serve only to measure side lengths in pixels. The texts themselves are
  // placed at the midpoints of the 3D sides.
  vector3D pa, pb, pa2, pb2;
  bool vis;
  gl->cvar_a2D(A, pa, vis, true);
  gl->cvar_a2D(B, pb, vis, true);
  gl->cvar_a2D(A2, pa2, vis, true);
  gl->cvar_a2D(B2, pb2, vis, true);
  auto largo = [](const vector3D& p, const vector3D& q) { return std::hypot(p.x - q.x, p.y - q.y); };
  auto medio = [](const vector3D& p, const vector3D& q) {
    return vector3D((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2);
  };
  auto prepara = [this](TEnumCampo campo, double valor, DString& t) {
    TValCampo v;
    v.numero = valor;
    TParamsRetValCampo p;
    p.con_unidad = true;
    Prepara_String_Campo(campo, v, p);
    t = v.texto;
  };
  DString distancia, altura, planeo;
  prepara(107, DistRecta, distancia);
  // The sign is dropped because the text labels the length of a side, whether the segment climbs
  // or descends.
  prepara(122, std::fabs(DifAltura), altura);
  prepara(209, Planeo, planeo);
  gl->colorTexto = texto;
  if (largo(pa2, pb2) > 100) gl->Pinta_Texto_3D(medio(A2, B2), distancia.c_str(), false);
  // Only the higher end has a vertical side with any length, so the height text goes there. At
  // equal heights B is chosen, its side measures 0 pixels and no text appears.
  const bool lado_a = A.z > B.z;
  if (largo(lado_a ? pa : pb, lado_a ? pa2 : pb2) > 100)
    gl->Pinta_Texto_3D(lado_a ? medio(A, A2) : medio(B, B2), altura.c_str(), true);
  if (hipotenusa && largo(pa, pb) > 100) gl->Pinta_Texto_3D(medio(A, B), planeo.c_str(), true);
}

void TTramoTrack::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib*, TTElementoGPS_Sels* sels) {
  if (!Vol || !sels || sels->flags == 0) return;
  // The track's colour is the fallback when the first point has no segment data. The parameters
  // hold a pointer to this local, so it must stay alive until Vol->Pinta returns.
  TColorIG color = Vol->color_vol;
  if (TDatosTramoTrack* d = Datos_Tramo()) color = d->color;
  TDatosPintarTrack d;
  d.Punto_Desde = PuntoIni;
  d.Punto_Hasta = PuntoFin;
  d.Color = &color;
  d.Guardar_Pant = true;
  d.Estilo = 2;  // the segment's drawing: its range over the track, highlighted
  Vol->Pinta(dc, d);
}

bool TTramoTrack::Incre_Extremos(TRectCoord& r) {
  if (!Vol) return false;
  return Vol->Incre_Extremos_Punts(r, PuntoIni, PuntoFin);
}

void TTramoTrack::Exporta_a_WPT(TBaliza& b) const { b.posicion = PosIni; }

bool TTramoTrack::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  // Set only by the cases that break out to the common formatting at the end. A new case must
  // either assign it or return by itself, otherwise an unset value would be formatted.
  double numero;
  switch (campo) {
    case CAMPOVOL_distancia_recta: numero = DistRecta; break;
    case CAMPOVOL_distancia_total: numero = DistRecorrida; break;
    case CAMPOVOL_desnivel_final:
    case CAMPOVOL_desnivel: numero = DifAltura; break;
    case CAMPOVOL_subida_acumulada: numero = AscensoAcum; break;
    case CAMPOVOL_velocidad_media: numero = Velocidad; break;
    case CAMPOVOL_bajada_acumulada: numero = DescensoAcum; break;
    case CAMPOTRAMO_vario_medio: numero = VelVertical; break;
    // Worked out on request from the two end positions, not stored like its neighbours.
    case CAMPOTRAMO_rumbo: numero = Demora_Coords(PosIni, PosFin, false); break;
    case CAMPOTRAMO_vario_max: numero = VarioMax; break;
    case CAMPOTRAMO_vario_min: numero = VarioMin; break;
    case CAMPOVOL_duracion:
      Duracion.A_str_Hora(v.texto, true, true, true, false);
      return false;
    case CAMPOVOL_descripcion:
    case CAMPOVOL_ancho_linea:
    case CAMPOVOL_color:
    case CAMPOVOL_ancho_metros:
    case CAMPOVOL_estilo_linea: {
      TDatosTramoTrack* d = Datos_Tramo();
      if (!d) {
        // The first stage shows the track's own presentation.
        if (PuntoIni == 0 && Vol) return Vol->Retorna_Val_Campo_Global2(campo, v, p);
        return true;
      }
      if (campo == CAMPOVOL_descripcion) {
        v.texto = d->nombre;
        return true;
      }
      // The colour passes through uint32_t so that a word with its top bit set stays positive:
      // 0xFF000000 is given as 4278190080. Modifica_Campo_Global2 relies on this when it converts
      // the number back.
      if (campo == CAMPOVOL_ancho_linea) numero = d->ancho_pixels;
      else if (campo == CAMPOVOL_color) numero = (double)(uint32_t)d->color.color;
      else if (campo == CAMPOVOL_ancho_metros) numero = d->ancho_metros;
      else numero = d->estilo;
      break;
    }
    case CAMPO_ADJUNTOS_BALIZAS: {
      TDatosTramoTrack* d = Datos_Tramo();
      if (d && d->contenedor) {
        v.texto = d->contenedor->Descripcion();
        // Hands out the stored container itself, not a copy. An editor may therefore return the
        // same pointer, which Modifica_Campo_Global2 checks for.
        v.objeto = static_cast<TElementoGPS*>(d->contenedor);
      }
      return true;
    }
    default:
      v.texto = "";
      return false;
  }
  v.numero = numero;
  Prepara_String_Campo(campo, v, p);
  return true;
}

// Appends to the list it is given, and the result counts what was already there too. The loop
// limits cut the range to existing points, so the unset range -1..-1 adds none.
int TTramoTrack::ObtenHijos_Adv(VectorP<TElementoGPS>& hijos, TObtenHijosParams*) {
  if (!Vol) return hijos.Numero();
  for (int i = std::max(PuntoIni, 0); i <= PuntoFin && i < Vol->NumeroPuntos(); i++)
    if ((*Vol)[i].contenedor) hijos.Anyade((*Vol)[i]);
  TDatosTramoTrack* d = Datos_Tramo();
  if (d && d->contenedor) d->contenedor->Anyade_Hijos(hijos, false);
  return hijos.Numero();
}

bool TTramoTrack::TieneHijos() const {
  // With both ends known to exist, so does each index between them, and the loop needs no bounds
  // test.
  if (!Existe_Punto(PuntoIni) || !Existe_Punto(PuntoFin)) return false;
  for (int i = PuntoIni; i <= PuntoFin; i++)
    if ((*Vol)[i].contenedor) return true;
  TDatosTramoTrack* d = Datos_Tramo();
  return d && d->contenedor;
}

TTramoTrackLand::TTramoTrackLand(TVolGPS& vol, int ini, int fin, int num)
    : TTramoTrack(&vol, TRAMO_ETAPA) {
  Init(ini, fin, num);
}

// Both ini and fin must be valid points, as they are used unchecked. If distancia goes from 1000
// to 4000, the altitude from 500 to 800 and 600 s pass, the stage gets 3000 m, 300 m, 5 m/s and
// 0.5 m/s vertical.
void TTramoTrackLand::Init(int ini, int fin, int num) {
  PuntoIni = ini;
  PuntoFin = fin;
  NumTramo = num;
  TPuntVol& a = (*Vol)[ini];
  TPuntVol& b = (*Vol)[fin];
  Duracion = b.tiempo.segs - a.tiempo.segs;
  DistRecorrida = (float)(b.distancia - a.distancia);
  DifAltura = (float)b.Altura() - (float)a.Altura();
  Velocidad = 0;
  DistRecta = Distancia(a.coord, b.coord, DIST_CIRCULO_MAXIMO);
  if (Duracion.segs > 0.1) {
    Velocidad = DistRecorrida / Duracion.segs;
    VelVertical = DifAltura / Duracion.segs;
  }
  // Needs DistRecta and DifAltura from above. The ratio is positive for climbs too: 2400 m
  // straight over 300 m of height gives 8. A nearly level stage gets 0, which avoids dividing by
  // almost nothing.
  Planeo = std::fabs(DifAltura) > 0.01 ? std::fabs(DistRecta / DifAltura) : 0;
  Calcula_Extremos_Vario(ini, fin);
  AscensoAcum = Vol->Calcula_Ascension_Acumulada(ini, fin, true);
  DescensoAcum = Vol->Calcula_Ascension_Acumulada(ini, fin, false);
  PosIni = a.coord;
  PosFin = b.coord;
}

void TTramoTrackLand::Nom__Elemento(DString& texto) {
  texto = "";
  if (PtrIdiomaDef && PtrIdiomaDef->Vuelos.Existe(302)) texto << PtrIdiomaDef->Vuelos[302].c_str();
  texto << " " << NumTramo;
  TDatosTramoTrack* d = Datos_Tramo();
  if (!d || d->nombre.strlen() == 0) return;
  // Works on a copy, so the stored name keeps its full text. Only its first line is used, from at
  // most 50 characters: "Collado\r\nnorte" adds just "Collado" after the number.
  std::string n(d->nombre.c_str());
  if (n.size() > 50) n.resize(50);
  size_t corte = n.find('\r');
  if (corte != std::string::npos) n.resize(corte);
  corte = n.find('\n');
  if (corte != std::string::npos) n.resize(corte);
  texto << "  " << n.c_str();
}

bool TTramoTrackLand::GetIcon(int& icono, TStringNomFitx&) {
  icono = 20;
  return false;
}

bool TTramoTrackLand::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  for (int c : {Command_Popup_Vistas_Ver_Propiedades, Command_Popup_Tramos_Guardar, Command_Vistas_Zoom_To_it,
                Command_Popup_Tramos_Eliminar, Command_Popup_Tramos_Unir_Anterior, Command_Popup_Tramos_Unir_Siguiente})
    menu.Anyade_Comanda(c);
  return false;
}

void TTramoTrackLand::Obten_Campos_Props(TCampos& campos) {
  for (TEnumCampo c : {108, 112, 127, 124, 186, 123, 212, 215, 216, 200, 169}) campos.Anyade(c);
  if (Modo_Desarrollador())
    for (TEnumCampo c : {175, 160, 172}) campos.Anyade(c);
  campos.Anyade(CAMPOVOL_descripcion);
  campos.Anyade(CAMPO_ADJUNTOS_BALIZAS);
}

// These are the same fields that Modifica_Campo_Global2 handles, and the two lists must change
// together.
bool TTramoTrackLand::Campo_Global_Editable(TEnumCampo campo) const {
  switch (campo) {
    case CAMPOVOL_descripcion: case CAMPOVOL_ancho_linea: case CAMPOVOL_color:
    case CAMPOVOL_ancho_metros: case CAMPOVOL_estilo_linea: case CAMPO_ADJUNTOS_BALIZAS:
      return true;
    default: return false;
  }
}

bool TTramoTrackLand::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  TDatosTramoTrack* d = Datos_Tramo();
  if (!d) {
    // Mirrors the reading side: a first stage without data shows the track's presentation, so an
    // edit goes there as well. Later stages without data refuse the change.
    if (PuntoIni == 0 && Vol) return Vol->Modifica_Campo_Global2(campo, v, error);
    return false;
  }
  switch (campo) {
    case CAMPOVOL_descripcion: d->nombre = v.texto; break;
    case CAMPOVOL_ancho_linea: d->ancho_pixels = (int16_t)(int)v.numero; break;
    case CAMPOVOL_estilo_linea: d->estilo = (int16_t)(int)v.numero; break;
    // Values such as 4278190080 do not fit an int, hence the detour through int64_t. Smaller ones
    // go through int, which also maps -1 to 0xFFFFFFFF.
    case CAMPOVOL_color:
      // A colour word from 2^31 up goes through unsigned arithmetic.
      d->color = TColorIG(v.numero >= 2147483648.0 ? (uint32_t)(int64_t)v.numero : (uint32_t)(int)v.numero);
      break;
    case CAMPOVOL_ancho_metros: d->ancho_metros = (float)v.numero; break;
    case CAMPO_ADJUNTOS_BALIZAS: {
      // The editor keeps its own container: the segment data takes a copy.
      auto* otro = static_cast<TElementoGPS*>(v.objeto);
      // The field query gives out this very pointer, so an untouched container can come back here.
      // It must not be copied onto itself.
      if (otro == d->contenedor) break;
      if (otro && otro->Tipo() == TIPO_OBJ_ADJUNTOS) {
        *(*Vol)[PuntoIni].CreateContenedorTramo() = *static_cast<TContenedor*>(otro);
      } else {
        // No object, or one of another type, removes the attachments. The pointer is cleared
        // because other methods test it before use.
        delete d->contenedor;
        d->contenedor = nullptr;
      }
      break;
    }
    default: return false;
  }
  TeModifique();
  return true;
}

// The new track is built without a parent, and no reference to it is kept here. Its file name
// joins the track's name without extension and the stage's name.
TElementoGPS* TTramoTrackLand::CreaElementoToCopy(const char*) {
  if (!Vol) return nullptr;
  auto* t = new TVolGPS(nullptr);
  t->Asigna_Vuelo(*Vol, PuntoIni, PuntoFin);
  t->nombre = Vol->nombre;
  t->LeeHdrTramo0();
  DString base(Vol->nombre.nom_fitx_sinext().c_str()), nom;
  Nom__Elemento(nom);
  base << " " << nom;
  t->nombre.Set_nom_fitx_sinext(base.c_str());
  t->flags |= FLAG_ELEM_GUARDAR_COMO;
  return t;
}

// Ends count as inside, so a point shared by two segments belongs to the earlier one: with ranges
// 0..10 and 10..25, point 10 gives index 0.
int TListaTtramosVol::TramoPuntoTrack(int punto) const {
  for (int i = 0; i < Numero(); i++) {
    const TTramoTrack& t = (*this)[i];
    if (punto >= t.PuntoIni && punto <= t.PuntoFin) return i;
  }
  return -1;
}

void TListaTtramosVol::Pinta(IDCcoord& dc) {
  for (int i = 0; i < Numero(); i++) (*this)[i].Pinta(dc);
}

int TListaTtramosVol::NumeroTermicas() const {
  int n = 0;
  for (int i = 0; i < Numero(); i++)
    if ((*this)[i].TipoTramo == TRAMO_TERMICA) n++;
  return n;
}

double TListaTtramosVol::TiempoTotal_Termica() const {
  double s = 0;
  for (int i = 0; i < Numero(); i++)
    if ((*this)[i].TipoTramo == TRAMO_TERMICA) s += (*this)[i].Duracion.segs;
  return s;
}

// Splits each thermal's time by its share of right turning: 120 s with a fraction of 0.75 adds 90
// s.
double TListaTtramosVol::TiempoTotal_Termica_Derecha() const {
  double s = 0;
  for (int i = 0; i < Numero(); i++) {
    const TTramoTrack& t = (*this)[i];
    if (t.TipoTramo == TRAMO_TERMICA) s += t.Duracion.segs * t.FraccionDerecha;
  }
  return s;
}

double TListaTtramosVol::TiempoTotal_Termica_Izquierda() const {
  double s = 0;
  for (int i = 0; i < Numero(); i++) {
    const TTramoTrack& t = (*this)[i];
    if (t.TipoTramo == TRAMO_TERMICA) s += t.Duracion.segs * t.FraccionIzquierda;
  }
  return s;
}

// The base class has no radius member, so the value is asked for as field 204. That query is not
// const, hence the cast. Thermals of 100 s at 40 m and 300 s at 60 m give 22000 / 400 = 55 m.
double TListaTtramosVol::RadioMedio_Termicas() const {
  double T = 0, S = 0;
  for (int i = 0; i < Numero(); i++) {
    TTramoTrack& t = const_cast<TTramoTrack&>((*this)[i]);
    if (t.TipoTramo != TRAMO_TERMICA) continue;
    TValCampo v;
    t.Retorna_Val_Campo_Global1(204, v, true, false);
    T += t.Duracion.segs;
    S += v.numero * t.Duracion.segs;
  }
  return T < 1 ? 0 : S / T;
}

void TListaTtramosVol::Calcula_Balizas_Termicas(TBalizasBase& balizas) const {
  int c = 1;
  for (int i = 0; i < Numero(); i++) {
    const TTramoTrack& t = (*this)[i];
    if (t.TipoTramo != TRAMO_TERMICA) continue;
    TBaliza* w = new TBaliza(&balizas);
    DString nombre;
    // Each candidate is looked up in the base before use, so names from an earlier run are passed
    // over and not duplicated.
    do {
      nombre = "th";
      nombre << c;
      c++;
    } while (balizas.Busca(nombre.c_str()) >= 0);
    w->SetSubString(0, nombre.c_str());
    w->posicion = t.PosIni;
    balizas.Anyade(*w, -1, true);
    c++;
  }
}

// The first match wins, so a time shared by two segments goes to the earlier. A time in a gap
// between segments fails and leaves pos and otro untouched.
bool TListaTtramosVol::Busca_Tramo_Temps(const TTempsUTC& t, int& pos, int& otro) const {
  for (int i = 0; i < Numero(); i++)
    if ((*this)[i].Temps_Interior(t) == 0) {
      pos = i;
      otro = -1;
      return true;
    }
  return false;
}

// Leaves t unchanged when it returns false, which happens outside the segments and in the last
// one.
bool TListaTtramosVol::FF_Next(TTempsUTC& t) const {
  int pos, otro;
  if (!Busca_Tramo_Temps(t, pos, otro) || pos + 1 >= Numero()) return false;
  t = (*this)[pos + 1].Hora_Inicio();
  return true;
}

// Goes to the start of the preceding segment, not of the current one: from a time inside index 2
// it moves to the start of index 1. In the first segment it fails and t stays as it was.
bool TListaTtramosVol::Rew_Previus(TTempsUTC& t) const {
  int pos, otro;
  if (!Busca_Tramo_Temps(t, pos, otro) || pos < 1) return false;
  t = (*this)[pos - 1].Hora_Inicio();
  return true;
}
