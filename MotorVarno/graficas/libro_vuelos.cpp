/*
 * Keeps a flight logbook in memory as a list of flight headers, fills those headers from tracks,
 * and writes and reads them as a table that sits behind the track blocks of the book's file.
 * Vuelos owns the headers, while years and months are a tree over the same objects that Actu_Meses
 * refills whenever the children of the book are asked for. Field queries on a flight are answered
 * from its header; those on a month, a year or the whole book go through Valor_Periodo, which
 * scans Vuelos between two dates. Headers must stay in the order of their blocks in the file,
 * since the end of the last one tells where the next block or the table goes.
 */
#include "MotorVarno/graficas/libro_vuelos.h"

#include <cstring>
#include <strings.h>
#include <string>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_logbook.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/graficas/datos_olc.h"
#include "MotorVarno/coordenadas/punto_utm.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

TLibro_de_Vuelos Libro_de_Vuelos;
// Prefix of the names that Compon_Nombre_Trailhub builds; it ends in a slash because the rest is
// appended directly.
DString Carpeta_Base_Trailhub{"trailhub/"};

namespace {
const int kInicioBloques = 48;  // the first track block; bytes 0 to 47 hold the table's position
// Guarda_Lista writes this after the record count. Leer_Datos stops early for versions below 2 and
// scales two distances for version 2, so a change in the record layout needs a new number and a
// branch there.
const int kVersionTabla = 3;

// Times are compared and added to durations as plain seconds in a double.
double Segs(const TTemps& t) { return t.Segs1970(); }

// Serves both as the inclusive start of a period and as the exclusive end of the one before it.
TTempsLocal Primer_Instante_Mes(int anyo, int mes) { return TTempsLocal(anyo, mes, 1); }

// December rolls over into the next year: 2023-12 gives 2024-01, and 2024-01 gives 2024-02.
TTempsLocal Mes_Siguiente(const TTempsLocal& t) {
  return t.mes >= 12 ? Primer_Instante_Mes(t.anyo + 1, 1) : Primer_Instante_Mes(t.anyo, t.mes + 1);
}

// A field the track cannot give, or one that is NaN or infinite, counts as 0, so the header
// numbers taken from a track are finite and can be summed.
double Valor_Crudo(TVolGPS& vol, TEnumCampo f) {
  TValCampo v;
  if (!vol.Retorna_Val_Campo_Global1(f, v, true, false)) return 0;
  return std::isfinite(v.numero) ? v.numero : 0;
}

// Text counterpart of Valor_Crudo: a field the track cannot give becomes an empty string.
DString Texto_Campo(TVolGPS& vol, TEnumCampo f) {
  TValCampo v;
  if (!vol.Retorna_Val_Campo_Global1(f, v, true, false)) return DString("");
  return v.texto;
}

// Converting a double outside the range of the integer is undefined in C++, so such values become
// 0. The test is written as a negation so that NaN, which fails both comparisons, also ends in 0.
// In range the fraction is dropped: 3.9 gives 3 and -3.9 gives -3.
int32_t Entero(double x) {
  if (!(x > -2147483648.0 && x < 2147483648.0)) return 0;
  return (int32_t)x;  // toward zero
}

// The property fields shared by months, years and the whole book, in the order in which they are
// added to the list.
const int kCamposEstadistica[] = {CAMPOLIBRO_vuelos,           CAMPOLIBRO_altura_maxima,   CAMPOLIBRO_vario_max,
                                  CAMPOLIBRO_vario_min,        CAMPOLIBRO_tiempo_total,    CAMPOLIBRO_tiempo_medio,
                                  CAMPOLIBRO_velocidad_maxima, CAMPOLIBRO_velocidad_media, CAMPOLIBRO_distancia,
                                  CAMPOLIBRO_subida_acumulada};
}  // namespace

// Keeps ClaveOrden only if it equals one whole item of the comma-separated list. "Id" does not
// match "IdVuelo", case counts, and blanks around an item are not trimmed. An empty key matches
// nothing and is replaced too.
void TBasedatosLogbook::Verifica_Str_Ordenar(const DString& columnas) {
  const std::string texto = columnas.c_str();
  const std::string clave = ClaveOrden.c_str();
  size_t inicio = 0;
  // With <= an empty piece after a final comma is still visited; the loop then ends because inicio
  // becomes size + 1.
  while (inicio <= texto.size()) {
    size_t fin = texto.find(',', inicio);
    if (fin == std::string::npos) fin = texto.size();
    if (texto.compare(inicio, fin - inicio, clave) == 0 && !clave.empty()) return;
    inicio = fin + 1;
  }
  // The fallback is set without looking for it in columnas.
  ClaveOrden = "IdVuelo";
}

// Puntos starts with ten entries, but NumPuntos tells how many are in use, so the size of the
// vector is not the number of points.
TCabeceraVol::TCabeceraVol(TLibro_de_Vuelos* libro) : TElementoGPS(TIPO_OBJ_LIBRO_VUELO, libro) {
  Puntos.resize(10);
}

// Takes a summary of the track into the header. A negative id, a null movil and a missing
// departure leave the present values in place, so a header can be refilled without losing its
// identity.
void TCabeceraVol::Rellenate(TVolGPS& vol, int id, const char* movil, const TTempsLocal* salida) {
  if (id >= 0) IdVuelo = id;
  const bool con_puntos = vol.NumeroPuntos() > 0;
  // A given departure wins over the track's own. This is how a header made from a track without
  // points gets its date.
  if (salida) Salida = *salida;
  else if (con_puntos) Salida = vol.Hora__Salida_Local();
  Duracion = vol.Duracion();
  Despegue = Texto_Campo(vol, CAMPOVOL_despegue);
  Comentarios = Texto_Campo(vol, CAMPOVOL_descripcion);
  TPuntoCoord p;
  // Without a valid point the previous position stays.
  if (con_puntos && vol.Primer_Punto_ValidoXY(p)) PosDespegue = p;
  DistRecta = Valor_Crudo(vol, CAMPOVOL_distancia_recta);
  DistRecorrida = Valor_Crudo(vol, CAMPOVOL_distancia_total);
  AscensoAcum = Entero(Valor_Crudo(vol, CAMPOVOL_subida_acumulada));
  // AlturaMax and AlturaMin carry the extremes of the vario; the altitudes go to ValorCampo119 and
  // ValorCampo121. Retorna_Val_Campo_Global2 and Modifica_Campo_Global2 use the same pairing, so
  // all three must change together.
  AlturaMax = Valor_Crudo(vol, CAMPOVOL_vario_max);
  AlturaMin = Valor_Crudo(vol, CAMPOVOL_vario_min);
  VelocidadMax = Valor_Crudo(vol, CAMPOVOL_velocidad_maxima);
  Velocidad = Valor_Crudo(vol, CAMPOVOL_velocidad_media);
  ValorCampo119 = Entero(Valor_Crudo(vol, CAMPOVOL_altura_maxima));
  ValorCampo121 = Entero(Valor_Crudo(vol, CAMPOVOL_altura_minima));
  ValorCampo122 = Entero(Valor_Crudo(vol, CAMPOVOL_desnivel_final));
  ValorCampo123 = Entero(Valor_Crudo(vol, CAMPOVOL_desnivel));
  ValorCampo125 = Entero(Valor_Crudo(vol, CAMPOVOL_ganancia_altura));
  SegundoPiloto = Texto_Campo(vol, CAMPOVOL_copiloto);
  NombreVuelo = Texto_Campo(vol, CAMPOVOL_nombre_corto);
  ValorCampo182 = Valor_Crudo(vol, CAMPOVOL_pulso_medio);
  ValorCampo180 = Valor_Crudo(vol, CAMPOVOL_cadencia_media);
  ValorCampo219 = Valor_Crudo(vol, CAMPOTRAMO_reserva_calculo1);
  // Reset before the calculation, so a track with fewer than two points ends with no route points
  // even if Puntos still has entries from an earlier fill.
  NumPuntos = 0;
  if (vol.NumeroPuntos() >= 2) {
    TRuta ruta(nullptr);
    TDatosOLC olc;
    olc.Init(vol, ruta);
    TMonitorProc monitor;
    // The calculation leaves its result in the local route, whose positions are copied below
    // before it goes out of scope.
    olc.Calcula_Ruta(OLC_LIBRE_5, 0, monitor);
    DistOLC = olc.DistPuntuable;
    PuntosOLC = olc.Puntuacion;
    const int n = ruta.Numero();
    // The vector grows but does not shrink here; entries from NumPuntos on are leftovers.
    if ((int)Puntos.size() < n) Puntos.resize(n);
    for (int j = 0; j < n; j++) {
      // The entry is replaced by a fresh one first, so that only the coordinate is set and nothing
      // of an earlier point remains.
      Puntos[j] = TPuntVol();
      Puntos[j].coord = ruta[j].posicion;
    }
    NumPuntos = n;
  }
  Piloto = Texto_Campo(vol, CAMPOVOL_piloto);
  TipoPlaneador = Texto_Campo(vol, CAMPOVOL_tipo_planeador);
  IdPlaneador = Texto_Campo(vol, CAMPOVOL_id_planeador);
  if (movil) Movil = movil;
}

// Turns the name of the track into a reference to the book, such as "FBK:club.fbk|12" for flight
// 12. Busca_Id_Nom reads the number back from behind the bar, so the format of both must agree.
void TCabeceraVol::Modifica_Nombre_Vuelo(TVolGPS& vol, const TStringNomFitx& libro) {
  // Must come before nombre is overwritten: the file name is kept as the short name, unless the
  // track already has one.
  if (!vol.nombre_corto.strlen()) vol.nombre_corto = vol.nombre.nom_fitx_sinext();
  DString n("FBK:");
  n << libro.c_str() << "|" << (int)IdVuelo;
  vol.nombre = TStringNomFitx(n);
  vol.num_vuelo_libro = IdVuelo;
}

// Tells whether the track and the flight overlap in time; the place is not compared. The ends
// count as part of both intervals, so 10:00 to 11:00 matches 11:00 to 12:00. A track without
// points has no interval and does not match.
bool TCabeceraVol::Pertenece_Vuelo(TVolGPS& vol) {
  if (vol.NumeroPuntos() == 0) return false;
  const double a = Segs(vol.Hora__Salida_Local()), b = a + vol.Duracion();
  const double c = Segs(Salida), d = c + Duracion.segs;
  return a <= d && c <= b;
}

// Answers from the stored header, without needing the track. The first switch turns the statistic
// fields of the book into the matching fields of a single flight, so that one column can show
// both; total and mean time both become the duration.
bool TCabeceraVol::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  switch (f) {
    case CAMPOLIBRO_altura_maxima: f = CAMPOVOL_altura_maxima; break;
    case CAMPOLIBRO_vario_max: f = CAMPOVOL_vario_max; break;
    case CAMPOLIBRO_vario_min: f = CAMPOVOL_vario_min; break;
    case CAMPOLIBRO_tiempo_total: case CAMPOLIBRO_tiempo_medio: f = CAMPOVOL_duracion; break;
    case CAMPOLIBRO_velocidad_maxima: f = CAMPOVOL_velocidad_maxima; break;
    case CAMPOLIBRO_distancia: f = CAMPOVOL_distancia_total; break;
    case CAMPOLIBRO_velocidad_media: f = CAMPOVOL_velocidad_media; break;
    case CAMPOLIBRO_subida_acumulada: f = CAMPOVOL_subida_acumulada; break;
  }
  v = TValCampo();
  switch (f) {
    case CAMPOVOL_nombre:
    case CAMPOVOL_hora_local:
    case CAMPOVOL_modelo_gps:
    case CAMPOVOL_serie_gps:
    case CAMPOVOL_numero_puntos:
    case CAMPOVOL_intervalo_grabacion:
    case CAMPOVOL_track_3d:
    case CAMPOVOL_nombre_fichero:
    case CAMPOVOL_espaciado_medio:
    // Details that the header does not store show as dashes, and the field still counts as
    // answered.
    case CAMPOVOL_sensor_presion: v.texto = "--"; break;
    case CAMPOVOL_piloto: v.texto = Piloto; break;
    // Returning here skips Prepara_String_Campo, so the stored text goes out as it is.
    case CAMPOVOL_despegue: v.texto = Despegue; return true;
    case CAMPOVOL_copiloto: v.texto = SegundoPiloto; return true;
    case CAMPOVOL_vario_max: v.numero = AlturaMax; break;
    case CAMPOVOL_vario_min: v.numero = AlturaMin; break;
    case CAMPOVOL_distancia_recta: v.numero = DistRecta; break;
    case CAMPOVOL_distancia_total: v.numero = DistRecorrida; break;
    case CAMPOVOL_velocidad_maxima: v.numero = VelocidadMax; break;
    case CAMPOVOL_velocidad_media: v.numero = Velocidad; break;
    case CAMPOVOL_distancia_tarea: v.numero = DistOLC; break;
    case CAMPOVOL_cadencia_media: v.numero = ValorCampo180; break;
    case CAMPOVOL_pulso_medio: v.numero = ValorCampo182; break;
    case CAMPOTRAMO_reserva_calculo1: v.numero = ValorCampo219; break;
    // Number and text are both set: the seconds serve for calculation, the text for display.
    case CAMPOVOL_duracion: v.numero = Duracion.segs; Duracion.A_str_Hora(v.texto, true, true, true, false); break;
    case CAMPOVOL_fecha: v.numero = Segs(Salida); Salida.A_str_dd_mm_aaaa(v.texto); break;
    case CAMPOVOL_hora_salida: Salida.A_str_Hora(v.texto, true, true, true, false); break;
    // Arrival is not stored but worked out as departure plus duration. Going through seconds
    // carries over midnight: 23:30 plus 3600 s gives 00:30. Only the text is set, not the number.
    case CAMPOVOL_hora_llegada: {
      TTempsLocal fin = Salida;
      fin.SetSegs1970(Segs(Salida) + Duracion.segs);
      fin.A_str_Hora(v.texto, true, true, true, false);
      break;
    }
    case CAMPOVOL_descripcion: v.texto = Comentarios; break;
    case CAMPOVOL_altura_maxima: v.numero = ValorCampo119; break;
    case CAMPOVOL_altura_minima: v.numero = ValorCampo121; break;
    case CAMPOVOL_desnivel_final: v.numero = ValorCampo122; break;
    case CAMPOVOL_desnivel: v.numero = ValorCampo123; break;
    case CAMPOVOL_subida_acumulada: v.numero = AscensoAcum; break;
    case CAMPOVOL_ganancia_altura: v.numero = ValorCampo125; break;
    case CAMPOVOL_tipo_planeador: v.texto = TipoPlaneador; break;
    case CAMPOVOL_id_planeador: v.texto = IdPlaneador; break;
    case CAMPOVOL_numero_en_libro: v.numero = ValorCampo130; v.texto << (int)ValorCampo130; break;
    case CAMPOVOL_aparato:
      ValorCampo131.A_str_Hora(v.texto, true, true, true, false);
      v.numero = ValorCampo131.segs;
      return true;
    case CAMPOVOL_fecha_alta: FechaAlta.A_str_dd_mm_aaaa(v.texto); break;
    case CAMPOVOL_puntos_olc: v.numero = PuntosOLC; v.texto << PuntosOLC; break;
    case CAMPOVOL_nombre_corto: v.texto = NombreVuelo; break;
    case CAMPOVOL_categoria: v.texto << (int)ValorCampo185; break;
    case CAMPOFLOTA_id: v.texto = Movil; break;
    default: return false;
  }
  // Receives the translated field, so a statistic field is prepared like the flight field it
  // stands for.
  Prepara_String_Campo(f, v, p);
  return true;
}

void TCabeceraVol::Obten_Campos_Props(TCampos& campos) {
  for (int f :
       {CAMPOVOL_numero_en_libro, CAMPOVOL_despegue,         CAMPOVOL_fecha,           CAMPOVOL_hora_salida,
        CAMPOVOL_hora_llegada,    CAMPOVOL_duracion,         CAMPOVOL_aparato,         CAMPOVOL_descripcion,
        CAMPOVOL_piloto,          CAMPOVOL_copiloto,         CAMPOVOL_distancia_total, CAMPOVOL_distancia_recta,
        CAMPOVOL_distancia_tarea, CAMPOVOL_altura_maxima,    CAMPOVOL_altura_minima,   CAMPOVOL_desnivel_final,
        CAMPOVOL_desnivel,        CAMPOVOL_subida_acumulada, CAMPOVOL_ganancia_altura, CAMPOVOL_velocidad_maxima,
        CAMPOVOL_velocidad_media, CAMPOVOL_vario_max,        CAMPOVOL_vario_min,       CAMPOVOL_tipo_planeador,
        CAMPOVOL_fecha_alta})
    campos.Anyade(f);
  // Further fields that are listed in developer mode only.
  if (Modo_Desarrollador())
    for (int f : {CAMPOVOL_distancia_total_3d, CAMPOVOL_puntos_olc, CAMPOVOL_tiempo_parado, CAMPOVOL_nombre_corto,
                  CAMPOVOL_categoria})
      campos.Anyade(f);
}

// A header that has a track takes its values from it, so its fields are locked; only one with
// SinTrack set can be edited by hand. The fields listed first stay locked in both cases.
bool TCabeceraVol::Campo_Global_Editable(TEnumCampo f) const {
  switch (f) {
    case CAMPOVOL_hora_llegada:
    case CAMPOVOL_desnivel_final:
    case CAMPOVOL_desnivel:
    case CAMPOVOL_ganancia_altura:
    case CAMPOVOL_numero_en_libro:
    case CAMPOVOL_aparato:
    case CAMPOVOL_fecha_alta: return false;
    default: return SinTrack;
  }
}

// Stores an edited value in memory. False comes back for a field that cannot be changed, and also
// when the parent book works on a database, although the header has then been changed already.
bool TCabeceraVol::Modifica_Campo_Global2(TEnumCampo f, TValCampo& v, DString& error) {
  switch (f) {
    case CAMPOVOL_piloto: Piloto = v.texto; break;
    case CAMPOVOL_despegue: Despegue = v.texto; break;
    case CAMPOVOL_copiloto: SegundoPiloto = v.texto; break;
    case CAMPOVOL_descripcion: Comentarios = v.texto; break;
    case CAMPOVOL_tipo_planeador: TipoPlaneador = v.texto; break;
    case CAMPOVOL_id_planeador: IdPlaneador = v.texto; break;
    case CAMPOVOL_nombre_corto: NombreVuelo = v.texto; break;
    case CAMPOVOL_vario_max: AlturaMax = v.numero; break;
    case CAMPOVOL_vario_min: AlturaMin = v.numero; break;
    case CAMPOVOL_distancia_recta: DistRecta = v.numero; break;
    case CAMPOVOL_distancia_total: DistRecorrida = v.numero; break;
    case CAMPOVOL_velocidad_maxima: VelocidadMax = v.numero; break;
    case CAMPOVOL_velocidad_media: Velocidad = v.numero; break;
    case CAMPOVOL_distancia_tarea: DistOLC = v.numero; break;
    case CAMPOVOL_puntos_olc: PuntosOLC = v.numero; break;
    // Whole-number fields go through Entero, so 1234.9 is stored as 1234 and an unusable number as
    // 0.
    case CAMPOVOL_altura_maxima: ValorCampo119 = Entero(v.numero); break;
    case CAMPOVOL_altura_minima: ValorCampo121 = Entero(v.numero); break;
    case CAMPOVOL_subida_acumulada: AscensoAcum = Entero(v.numero); break;
    case CAMPOVOL_duracion: {
      TDifTemps d;
      // Text that cannot be read as a time leaves the old duration in place.
      if (d.Lee_Hora(v.texto.c_str())) Duracion = d;
      break;
    }
    case CAMPOVOL_fecha:
      // The number is taken as seconds since 1970. Only day, month and year are copied, so the
      // time of departure survives a change of date; negative and non-finite values are ignored.
      if (v.numero >= 0 && std::isfinite(v.numero)) {
        TTemps dia;
        dia.SetSegs1970(v.numero);
        Salida.dia = dia.dia;
        Salida.mes = dia.mes;
        Salida.anyo = dia.anyo;
      }
      break;
    case CAMPOVOL_hora_salida: {
      // Parsed in a copy, so that unreadable text cannot spoil Salida, and only the time is copied
      // back, which keeps the date.
      TTemps hora = Salida;
      if (hora.Lee_Hora(v.texto.c_str())) {
        Salida.hora = hora.hora;
        Salida.minuto = hora.minuto;
        Salida.segundos = hora.segundos;
      }
      break;
    }
    // Accepted without effect, because the arrival follows from Salida and Duracion.
    case CAMPOVOL_hora_llegada: break;
    default: return false;
  }
  TeModifique();
  // The cast gives null when there is no parent or it is not a logbook; the header then counts as
  // not tied to a database.
  const TLibro_de_Vuelos* libro = dynamic_cast<const TLibro_de_Vuelos*>(Padre());
  return !(libro && libro->BaseDatos);
}

// Enlarges the rectangle by the stored route points. The loop is bounded by both NumPuntos and the
// size of the vector, as the two are kept separately and can differ. With no points the rectangle
// is left alone and the result is still true.
bool TCabeceraVol::Incre_Extremos(TRectCoord& r) {
  const int n = NumPuntos < (int)Puntos.size() ? NumPuntos : (int)Puntos.size();
  for (int i = 0; i < n; i++) r.Incrementa(Puntos[i].coord, 0, false);
  return true;
}

bool TCabeceraVol::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  // This command is offered only for flights that have a track.
  if (!SinTrack) menu.Anyade_Comanda(Command_LibroVuelo_1250, true, nullptr, nullptr, nullptr, -1, false);
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades_1251);
  menu.Anyade_Comanda(Command_LibroVuelo_1252);
  return true;
}

// Appends one row of text for the flight. The separator follows every existing field, the last one
// and empty ones included, so columns stay aligned between flights.
void TCabeceraVol::Obten_Str_Vuelo_Num(DString& s, const TCampos& campos, const char* sep) {
  for (int i = 0; i < campos.Numero(); i++) {
    TValCampo v;
    if (!campos.Existe(i)) continue;
    Retorna_Val_Campo_Global1(campos[i].campo, v, false, false);
    std::string t = v.texto.c_str();
    // Line breaks inside a text, as in comments, would split the row, so they become spaces.
    for (char& c : t)
      if (c == '\r' || c == '\n') c = ' ';
    s << t.c_str() << sep;
  }
}

// The name is the date of departure, such as 2024-03-07; flights of the same day share it.
void TCabeceraVol::Nom__Elemento(DString& s) {
  char t[40];
  std::snprintf(t, sizeof t, "%d-%02d-%02d", Salida.anyo, Salida.mes, Salida.dia);
  s = t;
}

// Writes one record of the table. Leer_Datos reads the fields back by position alone, so both must
// keep the same order and types. The pilot, the vehicle and the OLC results are not part of the
// record.
void TCabeceraVol::Guardar_Datos(TFicheroQRB& f) {
  f << (int)IdVuelo << (int)PosTrack << (int)TamTrack << (int)ValorCampo130;
  f << Salida.dia << Salida.mes << Salida.anyo << Salida.hora << Salida.minuto << Salida.segundos;
  f << Duracion.segs << ValorCampo131.segs << Despegue.c_str() << Comentarios.c_str();
  f << (int)ValorCampo122 << (int)ValorCampo123 << (int)AscensoAcum << (int)ValorCampo125 << (int)ValorCampo119
    << (int)ValorCampo121;
  f << AlturaMax << AlturaMin << DistRecta << DistRecorrida << VelocidadMax << Velocidad << SegundoPiloto.c_str();
  // The position is written even when it is not set, because the reader expects it in every
  // record.
  TPuntoUTM u;
  if (PosDespegue.Rellenado()) PosDespegue.A_UTM(u, -1);
  u.Graba(f);
}

// Reads what Guardar_Datos wrote, with allowance for older tables. The whole numbers pass through
// int variables to match the int casts used in writing.
void TCabeceraVol::Leer_Datos(TFicheroQRB& f, int version) {
  int id = IdVuelo, pos = PosTrack, tam = TamTrack, v130 = ValorCampo130;
  f >> id >> pos >> tam >> v130;
  IdVuelo = id;
  PosTrack = pos;
  TamTrack = tam;
  ValorCampo130 = v130;
  f >> Salida.dia >> Salida.mes >> Salida.anyo >> Salida.hora >> Salida.minuto >> Salida.segundos;
  f >> Duracion.segs >> ValorCampo131.segs >> Despegue >> Comentarios;
  // Older records end here; reading on would consume the start of the next record. The remaining
  // members keep the values they had.
  if (version < 2) return;
  int v122 = ValorCampo122, v123 = ValorCampo123, asc = AscensoAcum, v125 = ValorCampo125, v119 = ValorCampo119,
      v121 = ValorCampo121;
  f >> v122 >> v123 >> asc >> v125 >> v119 >> v121;
  ValorCampo122 = v122;
  ValorCampo123 = v123;
  AscensoAcum = asc;
  ValorCampo125 = v125;
  ValorCampo119 = v119;
  ValorCampo121 = v121;
  f >> AlturaMax >> AlturaMin >> DistRecta >> DistRecorrida >> VelocidadMax >> Velocidad >> SegundoPiloto;
  TPuntoUTM u;
  u.altura = -9999.0f;
  u.Lee(f);
  // A zone the file cannot give (a damaged record) leaves the position unset.
  if (u.zona.numero >= 1 && u.zona.numero <= 60 && u.zona.Ok()) PosDespegue = u;
  // Version 2 stored these two distances a thousand times smaller: 12.5 becomes 12500. Version 3
  // values are used as read.
  if (version == 2) {
    DistRecta *= 1000;
    DistRecorrida *= 1000;
  }
}

// Replaces out with the IGC text of the route points in use, one piece per point. Lee_IGC_Reducido
// is the reverse step.
void TCabeceraVol::Genera_IGC_Reducido(DString& out, int) {
  out = "";
  TCamposPuntVol campos;
  TTemps64_UTC fecha(0);
  DString error;
  const int n = NumPuntos < (int)Puntos.size() ? NumPuntos : (int)Puntos.size();
  for (int i = 0; i < n; i++) {
    DString linea;
    Puntos[i].Guarda_IGC(linea, campos, fecha, error, nullptr);
    out << linea;
  }
}

// Replaces the route points by those in an IGC text. Salida must be set beforehand, since its date
// is the base for the times in the lines.
void TCabeceraVol::Lee_IGC_Reducido(const DString& texto) {
  NumPuntos = 0;
  TTemps64_UTC base(TTemps(Salida.anyo, Salida.mes, Salida.dia).Segs1970());
  Puntos.clear();
  TCamposPuntVol campos;
  const std::string t = texto.c_str();
  size_t inicio = 0;
  bool nuevo = true;
  while (inicio < t.size()) {
    size_t fin = t.find("\r\n", inicio);
    if (fin == std::string::npos) fin = t.size();
    const std::string linea = t.substr(inicio, fin - inicio);
    // Skips the two characters of the line break. After a last line without one, inicio passes the
    // end and the loop stops.
    inicio = fin + 2;
    // A new entry is added only after the previous one was filled, so a line that gives no point
    // leaves its entry to the next line. With good, bad, good lines, entry 0 takes the first and
    // entry 1 the third, and NumPuntos is 2. A bad last line leaves a spare entry, so NumPuntos
    // must be used as the count.
    if (nuevo) Puntos.emplace_back();
    nuevo = Puntos[NumPuntos].Lee_de_IGC(linea.c_str(), base, campos);
    if (nuevo) NumPuntos++;
  }
  // The distance is taken anew from the points as the sum of the legs: legs of 4000 and 6000 give
  // 10000. With fewer than two points it is 0.
  DistOLC = 0;
  for (int i = 1; i < NumPuntos; i++) DistOLC += Distancia(Puntos[i - 1].coord, Puntos[i].coord, DIST_CIRCULO_MAXIMO);
}

// ---- months and years

TMesesLibroVol::TMesesLibroVol(TLibro_de_Vuelos* libro, const TTempsLocal& inicio)
    : TElementoGPS(TIPO_OBJ_LIBRO_PERIODO, nullptr), Inicio(inicio), Libro(libro) {}

// Exclusive end: the first instant of the following month.
TTempsLocal TMesesLibroVol::Fin() const { return Mes_Siguiente(Inicio); }

// Sorts borrowed pointers by departure and leaves VuelosMes as it is. The sort is stable, so
// flights with equal departures keep their order in the book. The result counts the whole list,
// including what the caller already had in it.
int TMesesLibroVol::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  std::vector<TCabeceraVol*> orden;
  for (int i = 0; i < VuelosMes.Numero(); i++)
    if (VuelosMes.Existe(i)) orden.push_back(&VuelosMes[i]);
  std::stable_sort(orden.begin(), orden.end(),
                   [](const TCabeceraVol* a, const TCabeceraVol* b) { return Segs(a->Salida) < Segs(b->Salida); });
  for (TCabeceraVol* c : orden) lista.Anyade(*c);
  return lista.Numero();
}

// Calculated from the flights of the whole book between the two dates, not from VuelosMes, so it
// does not depend on Actu_Meses having run.
bool TMesesLibroVol::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  Libro->Valor_Periodo(*this, f, Inicio, Fin(), v, p);
  return true;
}

void TMesesLibroVol::Obten_Campos_Props(TCampos& campos) {
  for (int f : kCamposEstadistica) campos.Anyade(f);
}

bool TMesesLibroVol::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades_151);
  return true;
}

// The base class gets no parent; the book is reached through Libro.
TAnysLibroVol::TAnysLibroVol(TLibro_de_Vuelos* libro, int anyo)
    : TElementoGPS(TIPO_OBJ_LIBRO_PERIODO, nullptr), Anyo(anyo), Libro(libro) {}

void TMesesLibroVol::Nom__Elemento(DString& s) {
  char t[24];
  std::snprintf(t, sizeof t, "%d-%02d", Inicio.anyo, Inicio.mes);
  s = t;
}

void TLibro_de_Vuelos::Nom__Elemento(DString& s) {
  if (Nombre.strlen()) {
    s = Nombre;
    return;
  }
  // The menu's name for it, and the file it was read from or is saved to.
  s = Texto_Idioma("Menu", 74, "Flight Logbook");
  // In menu texts '&' marks the shortcut letter and would show up in a plain name.
  s.Elimina_Caracter_Todos('&');
  if (nombre.strlen()) s << ": " << nombre.nom_fitx_ext();
}

void TAnysLibroVol::Nom__Elemento(DString& s) {
  s = "";
  s << (int)Anyo;
}

// The months come out in calendar order because Mes inserts them sorted.
int TAnysLibroVol::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  for (int i = 0; i < Meses.Numero(); i++)
    if (Meses.Existe(i)) lista.Anyade(Meses[i]);
  return lista.Numero();
}

bool TAnysLibroVol::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  // From 1 January of this year up to, but not including, 1 January of the next.
  Libro->Valor_Periodo(*this, f, Primer_Instante_Mes(Anyo, 1), Primer_Instante_Mes(Anyo + 1, 1), v, p);
  return true;
}

void TAnysLibroVol::Obten_Campos_Props(TCampos& campos) {
  for (int f : kCamposEstadistica) campos.Anyade(f);
}

bool TAnysLibroVol::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades_151);
  return true;
}

// Finds a month or, if crear is set, inserts it so that the list stays sorted. The search stops at
// the first later month, which is also the place for the new one: with 1, 2 and 5 present, asking
// for 3 stops at index 2 and inserts there. Without crear a missing month gives null.
TMesesLibroVol* TAnysLibroVol::Mes(int mes, bool crear) {
  int pos = 0;
  for (; pos < Meses.Numero(); pos++) {
    if (!Meses.Existe(pos)) continue;
    if (Meses[pos].Inicio.mes == mes) return &Meses[pos];
    if (Meses[pos].Inicio.mes > mes) break;
  }
  if (!crear) return nullptr;
  TMesesLibroVol* m = new TMesesLibroVol(Libro, Primer_Instante_Mes(Anyo, mes));
  Meses.Anyade(*m, pos);
  return m;
}

// ---- the logbook

TLibro_de_Vuelos::TLibro_de_Vuelos() : TElementoGPS(TIPO_OBJ_LIBRO_VUELOS, nullptr) {}

// The years go before the headers, because their months hold pointers to those headers.
TLibro_de_Vuelos::~TLibro_de_Vuelos() {
  delete BaseDatos;
  Anys.Vacia(true);
  Vuelos.Vacia(true);
}

// Adds a header for the track and changes the track as well: it may receive a takeoff name, and
// its name becomes a reference to the book. The new id is returned in id; the header belongs to
// Vuelos from then on.
bool TLibro_de_Vuelos::Anyade(TVolGPS& vol, DString& error, int& id, const char* movil, const TTempsLocal* salida) {
  TCabeceraVol* c = new TCabeceraVol(this);
  id = SiguienteId++;
  // Done before Rellenate, so that the header copies the name found.
  if (!vol.despegue.strlen()) Calcula_Nom_Despegue(vol);
  c->Rellenate(vol, id, movil, salida);
  // Needs the IdVuelo that Rellenate has just set.
  c->Modifica_Nombre_Vuelo(vol, nombre);
  c->FechaAlta.Set_Ahora();
  c->SinTrack = vol.NumeroPuntos() == 0;
  // Must be worked out before the header joins Vuelos, while the last element is still the
  // previous flight. In an empty book the first block starts at 48.
  c->PosTrack = Vuelos.Numero() ? Vuelos[Vuelos.Numero() - 1].Pos_Siguiente() : kInicioBloques;
  // The block has no length yet; Modificacion_Tamanyo_Vuelo sets it.
  c->TamTrack = 0;
  Vuelos.Anyade(*c);
  return true;
}

// Reads the number behind the first bar: "FBK:club.fbk|12" gives 12. A name without a bar gives
// -1.
int TLibro_de_Vuelos::Busca_Id_Nom(const TStringNomFitx& nombre) {
  const char* barra = std::strchr(nombre.c_str(), '|');
  return barra ? std::atoi(barra + 1) : -1;
}

// Returns the index in Vuelos, not the id, or -1 if no flight has that id. The index changes when
// flights are removed, the id does not.
int TLibro_de_Vuelos::Busca_Pos(const TStringNomFitx& nombre) const {
  const int id = Busca_Id_Nom(nombre);
  for (int i = 0; i < Vuelos.Numero(); i++)
    if (Vuelos.Existe(i) && Vuelos[i].IdVuelo == id) return i;
  return -1;
}

// Gives the index of the first flight that overlaps the track in time; later matches are not
// considered.
int TLibro_de_Vuelos::Busca(TVolGPS& vol) {
  for (int i = 0; i < Vuelos.Numero(); i++)
    if (Vuelos.Existe(i) && Vuelos[i].Pertenece_Vuelo(vol)) return i;
  return -1;
}

// Borrows the takeoff name of an earlier flight that started near the first valid point. The first
// header within the limit is taken, not the nearest: with one at 9000 followed by one at 200, the
// name of the first is used.
bool TLibro_de_Vuelos::Calcula_Nom_Despegue(TVolGPS& vol) {
  TPuntoCoord p;
  if (vol.NumeroPuntos() == 0 || !vol.Primer_Punto_ValidoXY(p)) return false;
  for (int i = 0; i < Vuelos.Numero(); i++) {
    if (!Vuelos.Existe(i)) continue;
    const TCabeceraVol& e = Vuelos[i];
    // Headers without a position cannot be compared, and those without a name would end the search
    // with an empty one.
    if (!e.PosDespegue.Rellenado() || !e.Despegue.strlen()) continue;
    if (Distancia(e.PosDespegue, p, DIST_CIRCULO_MAXIMO) < 10000) {
      vol.despegue = e.Despegue;
      return true;
    }
  }
  return false;
}

bool TLibro_de_Vuelos::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  const bool desarrollo = Modo_Desarrollador();
  menu.Anyade_Comanda(Command_LibroVuelo_1203);
  if (desarrollo) menu.Anyade_Comanda(Command_LibroVuelo_1204);
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades_151);
  menu.Anyade_Comanda(Command_Popup_Archivo_FileExplorer);
  menu.Anyade_Comanda(Command_Separador);
  menu.Anyade_Comanda(Command_LibroVuelo_1207);
  menu.Anyade_Comanda(Command_Separador);
  menu.Anyade_Comanda(Command_LibroVuelo_1202);
  menu.Anyade_Comanda(Command_LibroVuelo_1208);
  menu.Anyade_Comanda(Command_LibroVuelo_1252);
  if (desarrollo) {
    menu.Anyade_Comanda(Command_LibroVuelo_1205);
    menu.Anyade_Comanda(Command_LibroVuelo_1206);
  }
  return true;
}

// Builds a database name from country and activity: "New Zealand" with "Paragliding" gives
// "trailhub/New_Zealand_PG.mdb". An activity outside the table returns false and leaves nombre
// with only the part up to the underscore.
bool Compon_Nombre_Trailhub(TStringNomFitx& nombre, const char* pais, const TVolGPS& vol) {
  static const char* const kActividades[][2] = {
      {"Paragliding", "PG"}, {"Parapente", "PG"},   {"Paramotor", "PM"}, {"Hangliding", "HG"}, {"Mountain Bike", "MB"},
      {"4x4", "4x4"},        {"Trekking", "Trekking"}, {"Horse", "Horse"}, {"Quads", "Quads"}};
  DString n(Carpeta_Base_Trailhub);
  const char* p = pais ? pais : "";
  // A null country counts as empty, and one country has a name of its own; upper and lower case
  // are not distinguished.
  n << (strcasecmp(p, "switzerland") == 0 ? "swiss" : p) << "_";
  const char* codigo = nullptr;
  for (const auto& a : kActividades)
    if (strcasecmp(vol.tipo_planeador.c_str(), a[0]) == 0) codigo = a[1];
  if (!codigo) {
    nombre = TStringNomFitx(n);
    return false;
  }
  n << codigo << ".mdb";
  std::string t = n.c_str();
  // Spaces are replaced in the whole path, the base folder included.
  std::replace(t.begin(), t.end(), ' ', '_');
  nombre = TStringNomFitx(t.c_str());
  return true;
}

// Finds the entry of a vehicle for the day of t. The vehicle must match exactly, case included,
// while the time of day is ignored. A null vehicle matches nothing.
int TLibro_de_Vuelos::Busca_Pos_Flotas(const char* movil, const TTempsLocal& t) const {
  if (!movil) return -1;
  for (int i = 0; i < Vuelos.Numero(); i++)
    if (Vuelos.Existe(i) && TTemps::Mismo_Dia(Vuelos[i].Salida, t) && std::strcmp(Vuelos[i].Movil.c_str(), movil) == 0)
      return i;
  return -1;
}

// Makes sure that the vehicle has an entry for that day. If there is none, one is added from an
// empty track that carries only the vehicle data, with t as departure; a later call for the same
// day then finds it. The track passed in is not changed.
bool TLibro_de_Vuelos::Abre_Vuelo_Flotas(const char* movil, const TTempsLocal& t, TVolGPS& vol, DString& error) {
  if (Busca_Pos_Flotas(movil, t) >= 0) return true;
  TVolGPS vacio(nullptr);
  vacio.movil = vol.movil;
  vacio.tipo_movil = vol.tipo_movil;
  int id = 0;
  return Anyade(vacio, error, id, movil, &t);
}

// Earliest plausible departure, or the present moment if there is none. Dates up to 1980 and in
// the future are passed over, as Actu_Meses creates every month from here to today and a wrong
// date would give it a very long list.
TTempsLocal TLibro_de_Vuelos::Hora_Primer_Track() const {
  TTempsLocal ahora;
  ahora.Set_Ahora();
  const TTempsLocal* primero = nullptr;
  for (int i = 0; i < Vuelos.Numero(); i++) {
    if (!Vuelos.Existe(i)) continue;
    const TTempsLocal& s = Vuelos[i].Salida;
    if (s.anyo > 1980 && Segs(s) < Segs(ahora) && (!primero || Segs(s) < Segs(*primero))) primero = &s;
  }
  return primero ? *primero : ahora;
}

// Works like TAnysLibroVol::Mes: finds the year or inserts it before the first later one, so Anys
// stays sorted.
TAnysLibroVol* TLibro_de_Vuelos::Any(int anyo, bool crear) {
  int pos = 0;
  for (; pos < Anys.Numero(); pos++) {
    if (!Anys.Existe(pos)) continue;
    if (Anys[pos].Anyo == anyo) return &Anys[pos];
    if (Anys[pos].Anyo > anyo) break;
  }
  if (!crear) return nullptr;
  TAnysLibroVol* a = new TAnysLibroVol(this, anyo);
  Anys.Anyade(*a, pos);
  return a;
}

// Brings the tree of years and months up to date with Vuelos; a closed book is left alone.
// Existing months are kept and only their contents are rebuilt, so pointers to them remain valid.
void TLibro_de_Vuelos::Actu_Meses() {
  if (!Abierto()) return;
  const TTempsLocal primero = Hora_Primer_Track();
  TTempsLocal ahora;
  ahora.Set_Ahora();
  // Creates months without flights too, so the tree has no gaps: from a first flight in 2023-11 to
  // a present of 2024-02 it makes 2023-11, 2023-12, 2024-01 and 2024-02.
  for (int anyo = primero.anyo, mes = primero.mes; anyo < ahora.anyo || (anyo == ahora.anyo && mes <= ahora.mes);) {
    Any(anyo, true)->Mes(mes, true);
    if (++mes > 12) {
      mes = 1;
      anyo++;
    }
  }
  for (int a = 0; a < Anys.Numero(); a++) {
    if (!Anys.Existe(a)) continue;
    for (int m = 0; m < Anys[a].Meses.Numero(); m++) {
      if (!Anys[a].Meses.Existe(m)) continue;
      TMesesLibroVol& mes = Anys[a].Meses[m];
      // False because the month only borrows the headers; they belong to Vuelos.
      mes.VuelosMes.Vacia(false);
      const double desde = Segs(mes.Inicio), hasta = Segs(mes.Fin());
      for (int i = 0; i < Vuelos.Numero(); i++) {
        if (!Vuelos.Existe(i)) continue;
        const double s = Segs(Vuelos[i].Salida);
        // The end is exclusive, so a departure at the very start of a month belongs to that month
        // and not to the previous one as well.
        if (s >= desde && s < hasta) mes.VuelosMes.Anyade(Vuelos[i]);
      }
    }
  }
}

int TLibro_de_Vuelos::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  // The refresh comes first, so flights added since the last call appear in the tree.
  Actu_Meses();
  for (int i = 0; i < Anys.Numero(); i++)
    if (Anys.Existe(i)) lista.Anyade(Anys[i]);
  return lista.Numero();
}

// Folds the flights that depart from desde up to, but not including, hasta into one value, one
// Recalcula_Valor_Barra step per flight. peso ends as the sum of the weights: the number of
// flights, or the total seconds for the mean speed.
void TLibro_de_Vuelos::Calcula_Valor_Barra3(TEnumCampo f, const TTemps& desde, const TTemps& hasta, double& valor,
                                            double& peso) {
  valor = 0;
  peso = 0;
  // The lowest of the minimum altitudes starts above any; a period without flights gives 0.
  if (f == CAMPOLIBRO_vario_min) valor = std::numeric_limits<double>::infinity();
  const double a = Segs(desde), b = Segs(hasta);
  int n = 0;
  for (int i = 0; i < Vuelos.Numero(); i++) {
    if (!Vuelos.Existe(i)) continue;
    const double s = Segs(Vuelos[i].Salida);
    if (s < a || s >= b) continue;
    // Each flight weighs 1 unless the step sets another weight, so it must be reset for each turn.
    double w = 1;
    Recalcula_Valor_Barra(valor, valor, f, i, w);
    peso += w;
    n++;
  }
  if (f == CAMPOLIBRO_vario_min && n == 0) valor = 0;
  // Only the means are divided. The mean speed is total distance over total time: 30000 in 3600 s
  // and 6000 in 1200 s give 36000 / 4800 = 7.5, not the average of the two speeds. The limit
  // avoids a division by zero.
  if ((f == CAMPOLIBRO_tiempo_medio || f == CAMPOLIBRO_velocidad_media) && peso > 0.00001) valor /= peso;
}

// One step of the fold: combines the running value with one flight. For a field out of range or a
// missing flight, valor and peso stay untouched. peso is written only for the mean speed;
// otherwise the caller's weight stands, which makes the mean time an average per flight.
void TLibro_de_Vuelos::Recalcula_Valor_Barra(double actual, double& valor, TEnumCampo f, int index, double& peso) {
  if (f < 1001 || f > 1010 || !Vuelos.Existe(index)) return;
  const TCabeceraVol& e = Vuelos[index];
  switch (f) {
    case CAMPOLIBRO_vuelos: valor = actual + 1; break;
    case CAMPOLIBRO_altura_maxima: valor = std::max(actual, (double)e.ValorCampo119); break;
    case CAMPOLIBRO_vario_max: valor = std::max(actual, e.AlturaMax); break;
    case CAMPOLIBRO_vario_min: valor = std::min(actual, e.AlturaMin); break;
    case CAMPOLIBRO_tiempo_total: case CAMPOLIBRO_tiempo_medio: valor = actual + e.Duracion.segs; break;
    case CAMPOLIBRO_velocidad_maxima: valor = std::max(actual, e.VelocidadMax); break;
    case CAMPOLIBRO_distancia: valor = actual + e.DistRecorrida; break;
    case CAMPOLIBRO_velocidad_media:
      valor = actual + e.DistRecorrida;
      peso = e.Duracion.segs;
      break;
    case CAMPOLIBRO_subida_acumulada: valor = actual + e.AscensoAcum; break;
  }
}

// Shared by month, year and book. The element passed in prepares the text, so each can format the
// number in its own way.
void TLibro_de_Vuelos::Valor_Periodo(TElementoGPS& e, TEnumCampo f, const TTemps& desde, const TTemps& hasta,
                                     TValCampo& v, TParamsRetValCampo& p) {
  double valor = 0, peso = 0;
  Calcula_Valor_Barra3(f, desde, hasta, valor, peso);
  v = TValCampo();
  v.numero = valor;
  e.Prepara_String_Campo(f, v, p);
}

bool TLibro_de_Vuelos::Retorna_Val_Campo_Global2(TEnumCampo f, TValCampo& v, TParamsRetValCampo& p) {
  // The wide range stands for the whole book; departures before 1992 are not counted.
  Valor_Periodo(*this, f, TTempsLocal(1992, 1, 1), TTempsLocal(2992, 1, 1), v, p);
  return true;
}

void TLibro_de_Vuelos::Obten_Campos_Props(TCampos& campos) {
  for (int f : kCamposEstadistica) campos.Anyade(f);
}

// Compares addresses only, so it tells whether this very object belongs to the book, not whether
// an equal one does. Tracks attached to the headers count too.
bool TLibro_de_Vuelos::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int a = 0; a < Anys.Numero(); a++) {
    if (!Anys.Existe(a)) continue;
    if (&Anys[a] == &e) return true;
    for (int m = 0; m < Anys[a].Meses.Numero(); m++)
      if (Anys[a].Meses.Existe(m) && &Anys[a].Meses[m] == &e) return true;
  }
  for (int i = 0; i < Vuelos.Numero(); i++)
    if (Vuelos.Existe(i) && (&Vuelos[i] == &e || (const TElementoGPS*)Vuelos[i].Vol == &e)) return true;
  return false;
}

// The configured name wins over the default, a file in the program's folder. If none is configured
// the default is stored in the settings, so even a call that only asks for the name can change
// them.
void TLibro_de_Vuelos::Obten_Nom_Libro(TStringNomFitx& nombre) {
  nombre = TStringNomFitx("FLYBOOK.FBK");
  nombre.Set_Path_Exe();
  const DString puesto = Config.logbook.Logbook_Name.Get();
  if (puesto.strlen()) nombre = TStringNomFitx(puesto);
  else Config.logbook.Logbook_Name = nombre.c_str();
}

bool TLibro_de_Vuelos::LeeLibro(DString&) {
  TRelojTierra reloj;
  Obten_Nom_Libro(nombre);
  return false;
}

bool TLibro_de_Vuelos::Init(DString& error) {
  // A call that arrives while the book is being read returns at once instead of starting a second
  // read.
  if (Leyendo) return true;
  Leyendo = true;
  LeeLibro(error);
  Leyendo = false;
  return false;
}

bool TLibro_de_Vuelos::Verifica_Libro_Vuelo() const {
  TStringNomFitx n;
  Obten_Nom_Libro(n);
  return TFitxUtils::Verifica_Existencia_Archivo(n.c_str());
}

bool TLibro_de_Vuelos::Guarda(TVolGPS&, DString& error, int&, bool, bool) {
  if (Leyendo) return false;
  Leyendo = true;
  LeeLibro(error);
  Leyendo = false;
  return false;
}

bool TLibro_de_Vuelos::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) {
  if (!pos.rechazable && hijo.Tipo() == TIPO_OBJ_TRACK) {
    int id = 0;
    Guarda(static_cast<TVolGPS&>(hijo), error, id, false, false);
  }
  return false;
}

// The hint is the name of the book followed by the CamposHint fields of the flight with that id.
// An unknown id leaves only the name.
void TLibro_de_Vuelos::Hint_Elemento(DString& texto, long long id, TPuntoCoord*, long long) {
  texto = Nombre;
  for (int i = 0; i < Vuelos.Numero(); i++) {
    if (!Vuelos.Existe(i) || Vuelos[i].IdVuelo != id) continue;
    texto << " ";
    if (CamposHint) Vuelos[i].Obten_Str_Vuelo_Num(texto, *CamposHint, " ");
    return;
  }
}

bool TLibro_de_Vuelos::Abre_Vuelo(const TStringNomFitx& fichero, TVolGPS*& track, DString& error, void*) {
  track = nullptr;
  if (Busca_Pos(fichero) < 0) {
    error = "Opening Track: Track not found in the logbook ";
    error << "nom=" << fichero.c_str();
  }
  return false;
}

bool TLibro_de_Vuelos::Crea_Libro(DString& error) {
  error = "Internal error: Function canceled: TLibro_de_Vuelos::Crea_Libro  ";
  return false;
}

// Releases the headers and closes the file if it is open, so it can be called again on a closed
// book. Years and months stay, with empty lists, until Actu_Meses fills them again.
void TLibro_de_Vuelos::Cierra() {
  if (Fichero.Abierto()) Fichero.CierraEx(true, nullptr);
  Leyendo = false;
  // The months point at the headers about to go: they are emptied first.
  for (int a = 0; a < Anys.Numero(); a++)
    if (Anys.Existe(a))
      for (int m = 0; m < Anys[a].Meses.Numero(); m++)
        if (Anys[a].Meses.Existe(m)) Anys[a].Meses[m].VuelosMes.Vacia(false);
  Vuelos.Vacia(true);
}

// The table goes directly behind the last track block, or at 48 in an empty book. This relies on
// the last header being the one whose block lies furthest in the file.
int TLibro_de_Vuelos::Get_Posicion_Lista() const {
  if (Vuelos.Numero() == 0) return kInicioBloques;
  return Vuelos[Vuelos.Numero() - 1].Pos_Siguiente();
}

// Stores the position of the table at byte 4, within the 48 bytes before the first block. It moves
// the file position.
void TLibro_de_Vuelos::Guarda_Pos_Tabla(int pos) {
  Fichero.Posicionate(4);
  Fichero << pos;
}

// Writes the table as count, version and records. A book on a database has no table in the file,
// so nothing is done.
void TLibro_de_Vuelos::Guarda_Lista() {
  if (BaseDatos) return;
  const int pos = Get_Posicion_Lista();
  Fichero.Posicionate(pos);
  Fichero << (int)Vuelos.Numero() << kVersionTabla;
  for (int i = 0; i < Vuelos.Numero(); i++) Vuelos[i].Guardar_Datos(Fichero);
  // Only after the records are written is the start of the file pointed at them. If the last block
  // ends at 5048, the table starts there and byte 4 receives 5048.
  Guarda_Pos_Tabla(pos);
  Fichero.Flush();
}

// Writes the mark that opens a track block, such as "INITRACK12" and a line break for flight 12.
// The length is given explicitly, so no terminator reaches the file.
void TLibro_de_Vuelos::Pon_Inicio_Track(TFicheroQRB& f, int id) {
  DString linea;
  linea << "INITRACK" << id << "\r\n";
  f.PonTokenBin(linea.c_str(), linea.strlen());
}

// Reads one line at the present position and checks only the fixed word; the number behind it is
// not compared. On success the file stands just after the mark.
bool TLibro_de_Vuelos::Lee_Inicio_Track(TFicheroQRB& f, int, DString& error) {
  DString linea;
  f.get_linea(linea);
  if (std::strncmp(linea.c_str(), "INITRACK", 8) == 0) return true;
  error = "Error 4 in FlightBook";
  return false;
}

// Checks that a mark stands at the recorded position of each block and stops at the first that
// fails, with the reason in error. It moves the file position; an empty book passes.
bool TLibro_de_Vuelos::Verifica_Consistencia(DString& error) {
  for (int i = 0; i < Vuelos.Numero(); i++) {
    Fichero.Posicionate(Vuelos[i].PosTrack);
    if (!Lee_Inicio_Track(Fichero, Vuelos[i].IdVuelo, error)) return false;
  }
  return true;
}

// Makes room for a block of a new size by moving all later blocks together. Going from 100 to 130
// shifts them by 30, so one at 500 moves to 530. The table is not rewritten here, so Guarda_Lista
// must follow for the file to agree with the headers.
bool TLibro_de_Vuelos::Modificacion_Tamanyo_Vuelo(int index, int size) {
  if (BaseDatos || index < 0 || index >= Vuelos.Numero()) return false;
  TCabeceraVol& v = Vuelos[index];
  if (size == v.TamTrack) return true;
  // Nothing follows the last block, so only its size changes.
  if (index == Vuelos.Numero() - 1) {
    v.TamTrack = size;
    return true;
  }
  const int d = size - v.TamTrack;
  const int inicio = Vuelos[index + 1].PosTrack;
  const int fin = Vuelos[Vuelos.Numero() - 1].Pos_Siguiente();
  // Positions out of order would give a negative length to read.
  if (fin < inicio) return false;
  std::string bytes;
  // The bytes are all read into memory first, because source and destination overlap. A short read
  // ends here, before anything in the file or the headers has changed.
  if (!Fichero.Posicionate(inicio) || !Fichero.LeeTokenBinCreciendo(bytes, fin - inicio) ||
      (int)bytes.size() != fin - inicio)
    return false;
  Fichero.Posicionate(inicio + d);
  if (!bytes.empty() && !Fichero.PonTokenBin(bytes.data(), (int)bytes.size())) return false;
  // The headers are shifted only once the write has succeeded; until then they describe the old
  // layout.
  for (int i = index + 1; i < Vuelos.Numero(); i++) Vuelos[i].PosTrack += d;
  v.TamTrack = size;
  return true;
}
