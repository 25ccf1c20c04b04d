// Track data fields: the track-level and per-point answers, which fields may be edited and
// what editing does, value lists and extremes, the value categories, the summaries.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_analisis_vuelo.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/unidades/unidades.h"

// ---------------------------------------------------------------- categories

namespace {
// English texts used when the dictionary has none.
const char* const kActividades[21] = {
    "Hiking",   "Running",      "Cycling",       "Mountain biking", "Road cycling", "Walking",
    "Trail running", "Skiing",  "Cross-country skiing", "Snowshoeing", "Mountaineering",
    "Climbing", "Kayaking",     "Sailing",       "Horse riding",    "Motorcycling", "Driving",
    "Paragliding", "Hang gliding", "Gliding",    "Other"};
// Indexed by value minus one, like the activities above: difficulty 1 is "Easy", 5 is "Extreme". A
// change to the number of entries has to be matched in Get_Max_Value and in the range tests of
// Get_Descripcion.
const char* const kDificultades[5] = {"Easy", "Moderate", "Difficult", "Very difficult",
                                      "Extreme"};

// Gives an empty string when no dictionary is loaded or n lies outside its languages;
// Get_Lista_Campo leaves out entries whose text is empty.
DString Idioma(int n) {
  DString t("");
  if (!PtrIdiomaDef || n < 0 || n >= PtrIdiomaDef->Numero_Idiomas()) return t;
  t = PtrIdiomaDef->Nombre_Idioma(n);
  // The stored name may carry more text after a bar, so it is cut there: "Abc|xyz" gives "Abc".
  // Ampersands are removed afterwards from what is left.
  int barra = t.strchr('|');
  if (barra >= 0) t = t.Mid(0, barra);
  t.Elimina_Caracter_Todos('&');
  return t;
}
}  // namespace

// For a type other than the three below, texto is left as the caller passed it, so callers that
// test for an empty answer must hand in an empty string.
void TCategoria::Get_Descripcion(DString& texto) const {
  int v = valor;
  switch (tipo) {
    // Value 1 reads Menu entry 489 and kActividades[0], value 21 reads entry 509 and the last
    // array element. Zero and anything above 21 give "Unknown", which also keeps the array index
    // in range.
    case CAMPOCAT_actividad:
      texto = v >= 1 && v <= 21 ? Texto_Lengua("Menu", 488 + v, kActividades[v - 1])
                                : Texto_Lengua("Layers", 18, "Unknown");
      break;
    // The difficulty texts follow straight after the activities: value 1 reads Menu entry 510,
    // value 5 reads entry 514.
    case CAMPOCAT_dificultad:
      texto = v >= 1 && v <= 5 ? Texto_Lengua("Menu", 509 + v, kDificultades[v - 1])
                               : Texto_Lengua("Layers", 18, "Unknown");
      break;
    case CAMPOCAT_idioma:
      // The value is a signed byte here: 255 (unset) reads as -1.
      texto = (int8_t)valor >= 0 ? Idioma((int8_t)valor) : Texto_Lengua("Layers", 18, "Unknown");
      break;
    default: break;
  }
}

// Languages count from 0 because the value is an index into the dictionary; difficulty and
// activity count from 1, which leaves 0 outside their range.
int TCategoria::Get_Min_Value(int tipo) { return tipo == CAMPOCAT_dificultad || tipo == CAMPOCAT_actividad ? 1 : 0; }

// The maximum is inclusive. The answer -1, for an unknown type or a missing dictionary, lies below
// Get_Min_Value, so a loop from minimum to maximum runs zero times.
int TCategoria::Get_Max_Value(int tipo) {
  switch (tipo) {
    case CAMPOCAT_idioma: return PtrIdiomaDef ? PtrIdiomaDef->Numero_Idiomas() - 1 : -1;
    case CAMPOCAT_dificultad: return 5;
    case CAMPOCAT_actividad: return 21;
    default: return -1;
  }
}

// Walks the allowed range and asks a temporary category of the same type for each text, so the
// list shows the same wording as the field itself. Each entry is a new heap object handed to the
// list, and nothing here frees it.
void TCategoria::Get_Lista_Campo(VectorP<TValCampo>& lista) const {
  for (int v = Get_Min_Value(tipo); v <= Get_Max_Value(tipo); v++) {
    DString d("");
    TCategoria(tipo, (uint8_t)v).Get_Descripcion(d);
    if (d.strlen() > 0) lista.Anyade(*new TValCampo(v, d.c_str()));
  }
}

// True means that the track passes the filter and may be shown, not that it is filtered out. Types
// without a filter setting pass.
bool TCategoria::TrackFiltrado() const {
  int filtro = -1;
  switch (tipo) {
    case CAMPOCAT_actividad: filtro = Config.tracks.Filtro_Categoria_Actividad.Get(); break;
    case CAMPOCAT_dificultad: filtro = Config.tracks.Filtro_Categoria_Dificultad.Get(); break;
    case CAMPOCAT_idioma:
      filtro = Config.tracks.Filtro_Categoria_Idioma.Get();
      // Unset until first asked: the user's own language, kept from then on.
      if (filtro == -2) {
        filtro = Config.general.num_idioma.Get();
        Config.tracks.Filtro_Categoria_Idioma = filtro;
      }
      break;
    default: return true;
  }
  // A filter of -1 accepts everything, and a track whose category was never set passes whatever
  // the filter. With filter 3, values 3 and SinValor pass while 4 is rejected.
  return filtro == -1 || valor == SinValor || filtro == valor;
}

// The categories are combined with "and": one rejected category rejects the track, and a track
// without categories passes.
bool TVolGPS::TrackFiltrado() const {
  for (int i = 0; i < categorias.Numero(); i++)
    if (!categorias[i].TrackFiltrado()) return false;
  return true;
}

// ---------------------------------------------------------------- helpers

namespace {
DString Vuelos(int n, const char* defecto) { return Texto_Lengua("Vuelos", n, defecto); }

DString SinDatos() { return Vuelos(20, "No data"); }

// The dictionary text may hold an ampersand as a shortcut mark, so it is stripped before the word
// is shown as a plain value.
DString Si_No(bool si) {
  DString t = Texto_Lengua("Windows", si ? 7 : 8, si ? "Yes" : "No");
  t.Elimina_Umpersand();
  return t;
}

DString Horas(double segs) {
  DString t;
  TDifTemps(segs).A_str_Hora(t, true, true, true, false);
  return t;
}

DString Horas_Minutos(const TTemps& t) {
  DString s;
  t.A_str_Hora(s, true, true, false, false);
  return s;
}

// D as a time of day when it falls on the day of the other end, else date and time.
DString Hora_O_Fecha(const TTemps& t, const TTemps& otro) {
  DString s;
  if (TTemps::Mismo_Dia(t, otro))
    t.A_str_Hora(s, true, true, true, false);
  else
    t.A_str_dd_mm_aaaa_hora(s);
  return s;
}

// Values from a field edit may be anything: whole numbers are kept within their type's range.
int32_t Entero(double x) {
  // A NaN is the one value that differs from itself; it becomes 0 here because both range tests
  // below would let it through to the cast.
  if (!(x == x)) return 0;
  // The limits are tested before the cast because converting an out-of-range double to an integer
  // is undefined in C++. So 3e9 gives 2147483647, while 12.9 gives 12 and -12.9 gives -12, as the
  // cast drops the fraction.
  return x <= INT32_MIN ? INT32_MIN : x >= INT32_MAX ? INT32_MAX : (int32_t)x;
}

// Land mode has no test of its own here: it is what remains when neither the air nor the sea mode
// is on.
bool Modo_Tierra() { return !Modo_Uso_Aire() && !Modo_Uso_Mar(); }
}  // namespace

// Takes the first altitude of at least -1000 among the first ten points, so a recording that
// starts without altitudes still gets a departure height: -9999, -9999, 350 gives 350. When none
// of the ten qualifies the answer is the marker -9999, which callers must not take for a height.
float TVolGPS::Altura_Despegue() const {
  for (int i = 0; i < puntos.Numero() && i < 10; i++)
    if (puntos.Existe(i) && puntos[i].Altura() >= -1000) return puntos[i].Altura();
  return -9999;
}

// A stored maximum takes precedence over the computed one, but only from 1 upwards; 0 and negative
// values count as nothing stored. Modifica_Campo_Vuelo_Sin_Track is where an edit fills the stored
// figure.
float TVolGPS::Altura_Maxima_Campo() const {
  return altura_max_guardada >= 1 ? (float)altura_max_guardada : altura_max;
}

// Follows the same rule as the maximum: a stored minimum of 0 or less falls back to the computed
// altura_min.
float TVolGPS::Altura_Minima_Campo() const {
  return altura_min_guardada >= 1 ? (float)altura_min_guardada : altura_min;
}

// ---------------------------------------------------------------- track-level fields

bool TVolGPS::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  // The cases below end in one of two ways. A break leads to Prepara_String_Campo, which prepares
  // the text for the value left in v; a return hands back v exactly as the case filled it. A new
  // case must choose the ending that suits its text.
  v.texto = "";
  v.numero = 0;
  try {
    const int N = puntos.Numero();
    const TTempsLocal D = Hora__Salida_Local();
    const TTempsLocal A = Hora__Llegada_Local();
    // Duration in seconds between the first and last times. It can be 0 or nearly so, which is why
    // the divisions by T below are guarded.
    const double T = A.Segs1970() - D.Segs1970();
    // Returns true although there is no figure: the field is answered, with the text "No data" and
    // the number 0. False is kept for the exception path.
    auto sin_datos = [&]() {
      v.numero = 0;
      v.texto = SinDatos();
      return true;
    };
    auto texto = [&](const DString& t) {
      v.texto = t;
      return true;
    };
    auto horas = [&](double segs) {
      v.numero = segs;
      v.texto = Horas(segs);
      return true;
    };
    auto si_no = [&](bool si) {
      v.numero = si ? 1 : 0;
      v.texto = Si_No(si);
      return true;
    };
    // Writes the digits itself, for counts that are returned without going through
    // Prepara_String_Campo. Number and text come from the same truncated value and so agree.
    auto entero = [&](double x) {
      v.numero = (double)Entero(x);
      v.texto = "";
      v.texto << Entero(x);
      return true;
    };
    // A total below 1 gives 0% instead of a division by almost nothing. The share is truncated,
    // not rounded: 50 of 120 is 41.67 and shows as 41%.
    auto porcentaje = [&](double parte, double total) {
      v.numero = 0;
      v.texto = "";
      if (total >= 1) v.numero = (double)Entero(parte * 100 / total);
      v.texto << (int)v.numero << "%";
      return true;
    };
    // Integer first and last altitudes.
    const int alt_primera = N > 0 ? Entero(puntos[0].Altura()) : 0;
    // Both ends are truncated before they are subtracted, so differences come out in whole units:
    // 100.9 and 50.2 become 100 and 50, a difference of 50 and not 50.7.
    const int alt_ultima = N > 0 ? Entero(puntos[N - 1].Altura()) : 0;

    // Several segments carry their own presentation.
    if ((campo == CAMPOVOL_ancho_linea || campo == CAMPOVOL_color || campo == CAMPOVOL_ancho_metros) &&
        Numero_Tramos() > 1) {
      // The number stays 0 here, so a caller must not read it as a real width or colour.
      v.texto = Texto_Lengua("Menu", 337, "Automatic");
      return true;
    }

    // A track without times has no duration or clock times, one without altitudes no
    // altitude figures: their cells stay empty rather than showing zeros and sentinels.
    const bool sin_tiempo = sin_fecha || N < 1;
    const bool sin_alturas = !Vuelo_con_Alturas();
    // This first switch only filters: a field it rejects returns true with the empty text and zero
    // set at the top. It has to come before the main switch, whose cases for these fields do not
    // repeat the test.
    switch (campo) {
      case CAMPOVOL_duracion:
      case CAMPOVOL_hora_salida:
      case CAMPOVOL_hora_llegada:
      case CAMPOVOL_fecha_ultimo_punto:
      case CAMPOVOL_tiempo_parado:
      case CAMPOVOL_tiempo_movimiento:
      case CAMPOVOL_tiempo_subiendo:
        if (sin_tiempo) return true;
        break;
      case CAMPOVOL_altura_maxima:
      case CAMPOVOL_altura_minima:
      case CAMPOVOL_desnivel:
        if (sin_alturas) return true;
        break;
      default:
        break;
    }

    // Stays true for the fields handled in the main switch; its default case clears it, and the
    // question then goes to the base class.
    bool hecho = true;
    switch (campo) {
      case CAMPOVOL_nombre: v.texto = nombre; break;
      case CAMPOVOL_piloto: v.texto = Nom_Piloto(); break;
      case CAMPOVOL_despegue: v.texto = despegue; break;
      // The number is the offset in seconds. When the track has no offset of its own, the text is
      // extended to say that the value comes from the program's setting.
      case CAMPOVOL_hora_local: {
        DString h;
        TDifTemps(Hora_Local_Vol()).A_str_Hora(h, true, true, false, false);
        v.numero = Hora_Local_Vol().segs;
        v.texto = h;
        if (!hora_local_propia) v.texto << " " << Vuelos(29, "Program offset") << h << " ";
        break;
      }
      // The stored figure is used when its whole part, sign ignored, lies between 1 and 9999;
      // otherwise the computed one is. A stored 0.8 truncates to 0 and is passed over, 3.7 is
      // used.
      case CAMPOVOL_vario_max: {
        const int m = std::abs(Entero(vario_max_guardado));
        v.numero = m >= 1 && m <= 9999 ? vario_max_guardado : vario_max;
        break;
      }
      // Because the sign is dropped for the test only, a stored sink of -2.5 passes it and is
      // returned with its sign.
      case CAMPOVOL_vario_min: {
        const int m = std::abs(Entero(vario_min_guardado));
        v.numero = m >= 1 && m <= 9999 ? vario_min_guardado : vario_min;
        break;
      }
      case CAMPOVOL_copiloto: v.texto = copiloto; break;
      // A stored distance above 0.5 replaces the one measured between first and last point. The
      // two-point test comes first, so a track with fewer points has no data whatever is stored.
      case CAMPOVOL_distancia_recta:
        if (N < 2) return sin_datos();
        v.numero = distancia_recta_guardada > 0.5 ? distancia_recta_guardada : Distancia_Puntos(0, N - 1);
        v.texto.Dsprintf("%03f", v.numero);
        break;
      case CAMPOVOL_duracion: return horas(T);
      // The number is the full departure time in seconds since 1970, not midnight of that day, so
      // two tracks of the same date still have different numbers.
      case CAMPOVOL_fecha:
        if (sin_fecha) {
          v.numero = 0;
          v.texto = Vuelos(102, "Without date");
          return true;
        }
        D.A_str_dd_mm_aaaa(v.texto);
        v.numero = D.Segs1970();
        return true;
      // The text may be reduced to a time of day, but the number keeps the complete date and time.
      case CAMPOVOL_hora_salida: v.numero = D.Segs1970(); return texto(Hora_O_Fecha(D, A));
      case CAMPOVOL_hora_llegada: v.numero = A.Segs1970(); return texto(Hora_O_Fecha(A, D));
      case CAMPOVOL_distancia_total: v.numero = distancia_total; break;
      case CAMPOVOL_descripcion: v.texto = descripcion; break;
      case CAMPOVOL_modelo_gps: v.texto = modelo_gps; break;
      case CAMPOVOL_serie_gps: v.texto = serie_gps; break;
      case CAMPOVOL_numero_puntos:
      case CAMPOTRACKS_numero_puntos: v.numero = N; break;
      // Short intervals keep one decimal because the fraction matters there: 1.5 shows as "1.5".
      // From 2.5 upwards the fraction is dropped, so 5.8 shows as "5".
      case CAMPOVOL_intervalo_grabacion:
        v.numero = intervalo_grabacion;
        if (intervalo_grabacion < 2.5)
          v.texto.Dsprintf("%.1f", intervalo_grabacion);
        else
          v.texto << Entero(intervalo_grabacion);
        return true;
      case CAMPOVOL_track_3d: return si_no(Vuelo_con_Alturas() && con_track_2d);
      case CAMPOVOL_altura_maxima: v.numero = Altura_Maxima_Campo(); break;
      case CAMPOVOL_altura_minima: v.numero = Altura_Minima_Campo(); break;
      // The start height comes from Altura_Despegue and not from the first point, so leading
      // points without altitude do not distort the difference.
      case CAMPOVOL_desnivel_final:
        if (N < 2) return sin_datos();
        v.numero = alt_ultima - Entero(Altura_Despegue());
        break;
      case CAMPOVOL_desnivel: v.numero = Altura_Maxima_Campo() - Altura_Minima_Campo(); break;
      // Ascent and descent share one routine; its last argument picks the direction, true here and
      // false for CAMPOVOL_bajada_acumulada.
      case CAMPOVOL_subida_acumulada: v.numero = Entero(Calcula_Ascension_Acumulada(-1, -1, true)); break;
      case CAMPOVOL_ganancia_altura:
      case CAMPOVOL_altura_despegue:
      case CAMPOVOL_altura_aterrizaje:
        if (N == 0) return sin_datos();
        // Unlike the maximum and minimum, which stay empty without altitudes, these three answer a
        // plain "0" and skip the usual formatting.
        if (!Vuelo_con_Alturas()) {
          v.numero = 0;
          v.texto = "0";
          return true;
        }
        v.numero = campo == CAMPOVOL_ganancia_altura   ? Altura_Maxima_Campo() - Altura_Despegue()
                   : campo == CAMPOVOL_altura_despegue ? Altura_Despegue()
                                                       : puntos[N - 1].Altura();
        break;
      case CAMPOVOL_velocidad_maxima:
        // The extremes are recalculated lazily: while ext_pendientes is set the stored maximum is
        // out of date, so the refresh has to come before the read. The slope and stopped-time
        // cases below follow the same order.
        if (ext_pendientes) RecalculateExt();
        v.numero = velocidad_maxima;
        break;
      case CAMPOVOL_velocidad_media: v.numero = Velocidad_Media(true); break;
      case CAMPOVOL_tipo_planeador: v.texto = tipo_planeador; break;
      case CAMPOVOL_id_planeador: v.texto = id_planeador; break;
      case CAMPOVOL_numero_vuelo: return entero(valor_e_guardado);
      case CAMPOVOL_nombre_fichero: v.texto = nombre.nom_fitx_ext(); break;
      case CAMPOVOL_con_alturas: return si_no(Vuelo_con_Alturas());
      case CAMPOVOL_con_track_2d: return si_no(con_track_2d);
      case CAMPOVOL_firmado:
        // Called for what it writes into v, its result being ignored. It replaces the text, so the
        // signature's name can only be appended afterwards.
        si_no(Vuelo_Firmado());
        if (Vuelo_Firmado() && (firma_propia || EsFirma_Varnoxis())) v.texto << "     (Varnoxis)";
        return true;
      case CAMPOVOL_polar: v.texto = nombre_polar; break;
      case CAMPOVOL_id_competicion: v.texto = id_competicion; break;
      case CAMPOVOL_clase_competicion: v.texto = clase_competicion; break;
      case CAMPOVOL_distancia_tarea: v.numero = Distancia_Tarea(); break;
      case CAMPOVOL_espaciado_medio: v.numero = espaciado_medio; break;
      case CAMPOVOL_fecha_ultimo_punto:
        A.A_str_dd_mm_aaaa(v.texto);
        v.numero = A.Segs1970();
        return true;
      case CAMPOVOL_icono:
        v.texto = icono;
        // An empty icon name skips the cache, and v.icono keeps whatever it held on entry.
        if (icono.strlen() > 0) v.icono = CacheBMP.Carga_DIB_nomfitx(TStringNomFitx(icono.c_str()), false);
        return true;
      case CAMPOVOL_distancia_total_3d: v.numero = distancia_total_3d; break;
      case CAMPOVOL_termicas:
      case CAMPOVOL_tiempo_termicas:
      case CAMPOVOL_porcentaje_termicas:
      case CAMPOVOL_radio_termicas:
      case CAMPOVOL_giro_derecha:
      case CAMPOVOL_giro_izquierda: {
        int n;
        double total, derecha, izquierda, radio;
        // One call fills the count, the total time, the time turning each way and the radius; the
        // six fields differ only in which of these they show.
        Datos_Termicas(n, total, derecha, izquierda, radio);
        if (campo == CAMPOVOL_termicas) return entero(n);
        if (campo == CAMPOVOL_tiempo_termicas) return horas(total);
        if (campo == CAMPOVOL_radio_termicas) {
          v.numero = radio;
          break;
        }
        if (campo == CAMPOVOL_porcentaje_termicas) {
          // The share is a text only.
          if (T > 1) v.texto << Entero(total * 100 / T) << "%";
          return true;
        }
        // The turn shares are relative to the time spent in thermals, not to the whole flight: 90
        // s to the right out of 120 s gives 75%. Below one second in total both sides read 0%.
        if (total >= 1) return porcentaje(campo == CAMPOVOL_giro_derecha ? derecha : izquierda, total);
        v.numero = 0;
        v.texto = "0%";
        return true;
      }
      case CAMPOVOL_sensor_presion: v.texto = sensor_presion; break;
      case CAMPOVOL_pendiente_max:
      case CAMPOVOL_pendiente_min:
        if (ext_pendientes) RecalculateExt();
        v.numero = campo == CAMPOVOL_pendiente_max ? pendiente_max : pendiente_min;
        break;
      case CAMPOVOL_ancho_linea: v.numero = ancho_linea; break;
      case CAMPOVOL_tiempo_parado:
      case CAMPOVOL_tiempo_movimiento:
        if (ext_pendientes) RecalculateExt();
        // Moving time is what remains of the duration: 3600 s with 600 s stopped gives 3000 s.
        return horas(campo == CAMPOVOL_tiempo_parado ? tiempo_parado.segs : T - tiempo_parado.segs);
      case CAMPOVOL_tiempo_subiendo: return horas(tiempo_ascenso.segs);
      case CAMPOVOL_area: v.numero = std::fabs(Area_Track()); break;
      case CAMPOVOL_velocidad_recta: {
        if (N < 2) return sin_datos();
        const double recta = distancia_recta_guardada > 0.5 ? distancia_recta_guardada
                                                            : Distancia_Puntos(0, N - 1);
        // Distance over the whole duration, stops included: 10000 m in 1000 s is 10 m/s. The guard
        // avoids dividing by a duration of zero.
        v.numero = T > 0.1 ? recta / T : 0;
        break;
      }
      // The cast to unsigned keeps the number from turning negative when the top bit is set; the
      // edit of this field converts it back through a 64-bit integer.
      case CAMPOVOL_color: v.numero = (double)(uint32_t)color_vol; break;
      case CAMPOVOL_icono_3d: v.texto = icono_3d; return true;
      case CAMPOVOL_campos_punto:
        for (int i = 0; i < campos_punt->Numero(); i++) {
          DString n;
          Nombre_Campo((*campos_punt)[i].campo, n, 0);
          // The separator follows each name, so the list ends in a comma and a space.
          v.texto << n << ", ";
        }
        break;
      case CAMPOVOL_ancho_metros:
        // A negative width means that none is set, and the cell stays empty.
        if (ancho_metros < 0) return true;
        v.numero = ancho_metros;
        break;
      case CAMPOVOL_aterrizaje: v.texto = aterrizaje; break;
      case CAMPOVOL_energia: v.numero = energia_guardada > 0 ? energia_guardada : energia; break;
      case CAMPOVOL_estilo_linea: {
        v.numero = estilo_linea;
        Vector<DString> tipos;
        RetornaStringTipoLineas(tipos);
        // The style number indexes the list of line-type names. A number outside the list is not
        // an error: it falls through to the ordinary formatting of the bare number.
        if (estilo_linea >= 0 && estilo_linea < tipos.Numero()) {
          v.texto = tipos[estilo_linea];
          return true;
        }
        break;
      }
      case CAMPOVOL_potencia_media: {
        // A stored energy above zero takes the place of the computed one, the same choice as in
        // CAMPOVOL_energia, so the two fields stay consistent.
        const double e = energia_guardada > 0 ? energia_guardada : energia;
        v.numero = T > 1 ? e / T : 0;
        break;
      }
      case CAMPOVOL_potencia_ascenso:
        // Divides the energy of the climbs by the climbing time alone, not by the duration; one
        // second or less gives 0.
        v.numero = tiempo_ascenso.segs > 1 ? energia_ascenso / tiempo_ascenso.segs : 0;
        break;
      case CAMPOVOL_masa: v.numero = masa; break;
      case CAMPOVOL_K_Aire: v.numero = factor_arrastre; break;
      case CAMPOVOL_cadencia_media: v.numero = cadencia_media; break;
      case CAMPOVOL_cadencia_max: v.numero = cadencia_max; break;
      case CAMPOVOL_pulso_medio: v.numero = pulso_medio; break;
      case CAMPOVOL_pulso_max: v.numero = pulso_max; break;
      case CAMPOVOL_nombre_corto: v.texto = nombre_corto; break;
      case CAMPOVOL_bajada_acumulada: v.numero = Entero(Calcula_Ascension_Acumulada(-1, -1, false)); break;
      case CAMPOTRAMO_vario_medio:
        if (N < 2) return sin_datos();
        // Overall height change over the duration: from 1500 m to 900 m in 600 s gives -1 m/s,
        // whatever happened in between.
        v.numero = T > 1 ? (alt_ultima - alt_primera) / T : 0;
        break;
      case CAMPOTRAMO_vueltas:
      case CAMPOTRAMO_vueltas_izquierda:
      case CAMPOTRAMO_vueltas_derecha: {
        int izquierda = 0, derecha = 0;
        bool fiable = true;
        const bool ok = N > 0 && Calcula_Vueltas(0, N - 1, izquierda, derecha, fiable);
        entero(campo == CAMPOTRAMO_vueltas             ? izquierda + derecha
               : campo == CAMPOTRAMO_vueltas_izquierda ? izquierda
                                                       : derecha);
        // The count is still shown when the calculation did not succeed, with a note behind it.
        // The note has to follow entero, which overwrites the text.
        if (!ok) v.texto << "  " << Vuelos(119, "(not computed)");
        return true;
      }
      case CAMPOTRAMO_fineza:
      case CAMPOTRAMO_fineza_recta: {
        if (N < 2) return sin_datos();
        // Positive when the track ends lower than it began, the opposite sign to a height gain.
        const double caida = alt_primera - alt_ultima;
        const double d = campo == CAMPOTRAMO_fineza ? distancia_total : Distancia_Puntos(0, N - 1);
        // Distance per unit of height lost: 10000 m while going from 1500 m to 500 m gives 10. A
        // track that ends higher gives a negative figure, and a height difference of 1 m or less
        // gives 0 in place of a huge quotient.
        v.numero = std::fabs(caida) > 1 ? d / caida : 0;
        break;
      }
      case CAMPOTRAMO_potencia: v.numero = N > 0 ? Calcula_Potencia_Tramo(0, N - 1) : 0; break;
      case CAMPOTRAMO_pendiente:
        if (N < 2) return sin_datos();
        // Rise over distance travelled, positive uphill: from 100 m to 150 m over 1000 m gives
        // 0.05.
        v.numero = std::fabs(distancia_total) > 1 ? -(alt_primera - alt_ultima) / distancia_total : 0;
        break;
      case CAMPO_PLANEOS:
      case CAMPO_FINEZA_PLANEO:
      case CAMPO_VELOCIDAD_PLANEO:
      case CAMPO_SUBIDA_MEDIA:
      case CAMPO_VIENTO_VELOCIDAD:
      case CAMPO_VIENTO_RUMBO:
      case CAMPO_OLC_LIBRE:
      case CAMPO_OLC_PUNTOS:
      case CAMPO_OLC_FAI:
      case CAMPO_OLC_PLANO:
        // The analysis writes its result straight into v.numero; when it has none, sin_datos
        // resets that number to 0.
        if (!Datos_Analisis(campo, v.numero)) return sin_datos();
        if (campo == CAMPO_PLANEOS) return entero(v.numero);
        break;
      case CAMPOTRAMO_reserva_calculo1: v.numero = reserva_calculo1; break;
      case CAMPOTRAMO_reserva_calculo2: v.numero = reserva_calculo2; break;
      case CAMPOCAT_idioma:
      case CAMPOCAT_dificultad:
      case CAMPOCAT_actividad:
        for (int i = 0; i < categorias.Numero(); i++) {
          // The loop does not stop at the first match, so with two categories of one type the last
          // one would decide. With no match the text stays empty.
          if (categorias[i].tipo != campo) continue;
          v.numero = categorias[i].valor;
          categorias[i].Get_Descripcion(v.texto);
        }
        return true;
      case CAMPOTRACKS_numero_vuelos: v.numero = 1; break;
      case CAMPOELEM_memoria: v.numero = MemoriaUsada(); break;
      case CAMPOELEM_visible: v.numero = (flags & FLAG_ELEM_VISIBLE) ? 1 : 0; break;
      default: hecho = false; break;
    }
    // The base class gets the last word on fields unknown here, and v reaches it already cleared.
    if (!hecho) return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
    Prepara_String_Campo(campo, v, p);
    return true;
  } catch (...) {
    // An exception raised while computing a field is turned into an error text, so one failing
    // field does not break off the caller.
    v.texto = "Undef. error in TVolGPS::Retorna_Val_Campo_Global2";
    return false;
  }
}

// ---------------------------------------------------------------- per-point fields

bool TVolGPS::Retorna_Val_Campo_Punto_2(TEnumCampo campo, int, int i, TValCampo& v,
                                        TParamsRetValCampo& p) {
  // The first index plays no part for a track, which keeps its points in a single list; only the
  // point index is passed on.
  return Retorna_Val_Campo_Punto(campo, i, v, p);
}

// Answers for one point and hands fields that do not belong to points to the track-level routine,
// so a caller can ask for both kinds here. False means that there is nothing to show.
bool TVolGPS::Retorna_Val_Campo_Punto(TEnumCampo campo, int i, TValCampo& v, TParamsRetValCampo& p) {
  const int N = puntos.Numero();
  if (N == 0) return false;
  // An index outside the track is moved to the nearest end: with 500 points, -5 reads point 0 and
  // 900 reads point 499.
  i = std::max(0, std::min(i, N - 1));
  if (!puntos.Existe(i)) return false;
  v.texto = "";
  v.numero = 0;
  // Usual ending of a case: stores the raw value, then lets Prepara_String_Campo build the text
  // from it.
  auto numero = [&](double x) {
    v.numero = x;
    Prepara_String_Campo(campo, v, p);
    return true;
  };
  TPuntVol& punto = puntos[i];
  switch (campo) {
    case CAMPOGPS_fecha_utc:
    case CAMPOGPS_fecha:
      if (sin_fecha) {
        v.numero = 0;
        v.texto = Vuelos(102, "Without date");
        return true;
      }
      if (campo == CAMPOGPS_fecha_utc)
        Temps_Punt_UTC(i).A_str_dd_mm_aaaa(v.texto);
      else
        Temps_Punt_Local(i).A_str_dd_mm_aaaa(v.texto);
      // The UTC and local variants differ in their text only; the number is the point's stored
      // time in both, and likewise for the hours below.
      v.numero = punto.tiempo.segs;
      return true;
    case CAMPOGPS_hora_utc:
    case CAMPOGPS_hora:
      if (campo == CAMPOGPS_hora_utc)
        Temps_Punt_UTC(i).A_str_Hora(v.texto, true, true, true, false);
      else
        Temps_Punt_Local(i).A_str_Hora(v.texto, true, true, true, false);
      v.numero = punto.tiempo.segs;
      return true;
    case CAMPOGPS_velocidad: return numero(Velocidad_Punto(i));
    case CAMPOGPS_velocidad_aire:
    case CAMPOGPS_fix_valido:
    case CAMPOGPS_altura:
    case CAMPOGPS_temperatura:
    case CAMPOGPS_altura_suelo:
    case CAMPOGPS_satelites:
    case CAMPOGPS_distancia_salida:
    case CAMPOGPS_posicion:
    case CAMPOGPS_altura_sobre_suelo:
    case CAMPOGPS_punto_xy_valido:
    case CAMPOGPS_altura_gps:
    case CAMPOGPS_altura_baro:
    case CAMPOGPS_acx:
    case CAMPOGPS_acy:
    case CAMPOGPS_acz:
    case CAMPOGPS_pulso:
    case CAMPOGPS_rpm:
    case CAMPOGPS_descripcion:
    case CAMPOGPS_icono_punto:
    case CAMPOGPS_icono_siguiente_punto: return punto.Retorna_Val_Campo_Global2(campo, v, p);
    case CAMPOGPS_viento_velocidad: return numero(Vel_Viento_Punto(i));
    // The direction arrives in degrees and is converted before formatting: 180 becomes about
    // 3.1416 radians.
    case CAMPOGPS_viento_direccion: return numero(Dir_Viento_Punto(i) * M_PI / 180);
    case CAMPOGPS_vario: return numero(Vario(i));
    case CAMPOGPS_numero_punto: return numero(i);
    case CAMPOGPS_rumbo: return numero(Rumbo_Punto(i));
    case CAMPOGPS_radio_giro:
    case CAMPOGPS_aceleracion_lateral:
    case CAMPOGPS_aceleracion_longitudinal: {
      float radio = 0, lateral = 0, longitudinal = 0;
      vector3D vec;
      // One calculation yields the radius and both accelerations, and the field picks one of them.
      AceleracionesRadios_Punto(i, radio, lateral, longitudinal, false, vec);
      return numero(campo == CAMPOGPS_radio_giro            ? radio
                    : campo == CAMPOGPS_aceleracion_lateral ? lateral
                                                            : longitudinal);
    }
    case CAMPOGPS_potencia: return numero(Potencia_Punto(i));
    case CAMPOGPS_distancia_anterior:
      // Each point stores the distance accumulated since the start, so a step is a subtraction:
      // 1250 after 1200 gives 50. The first point, or one whose predecessor does not exist, gives
      // 0.
      return numero(i > 0 && puntos.Existe(i - 1) ? punto.distancia - puntos[i - 1].distancia : 0);
    case CAMPOGPS_fineza: return numero(Calcula_Fineza_Punto(i));
    case CAMPOGPS_speed_to_fly: return numero(Calcula_VelocidadMcCready(i));
    case CAMPOGPS_delta_speed_to_fly: {
      // Compares against the recorded airspeed when there is one, otherwise against the point's
      // own velocidad.
      const double aire = punto.velocidad_aire > 0 ? punto.velocidad_aire : punto.velocidad;
      numero(Calcula_VelocidadMcCready(i) - aire);
      if (v.numero > 1) v.texto << " " << Vuelos(268, "faster");
      else if (v.numero < 1) v.texto << " " << Vuelos(269, "slower");
      return true;
    }
    case CAMPOGPS_pendiente: return numero(Calcula_Pendiente_Punto(i));
    case CAMPOTRAMO_nombre: {
      // The segment data are read from the point where the segment begins, so the name is looked
      // up there and not on point i. Without such data the text stays empty.
      const int inicio = Punto_Inicio_Tramo(i);
      if (puntos.Existe(inicio) && puntos[inicio].tramo) v.texto = puntos[inicio].tramo->nombre;
      Prepara_String_Campo(campo, v, p);
      return true;
    }
    case CAMPOGPS_road_book:
      v.numero = 33;
      v.texto = "33";
      return true;
    // Distance covered since the previous point that has a container. The search starts at i - 1,
    // so a point with a container of its own measures from the one before it.
    case CAMPOPUNTORUTA_distancia_tramo: {
      if (i == 0) return numero(0);
      int k = i - 1;
      while (k > 1 && !(puntos.Existe(k) && puntos[k].contenedor)) k--;
      // When no such point is found the start of the track serves: with containers at 40 and 80,
      // point 50 measures from 40, and point 40 itself from point 0.
      if (k < 1 || !(puntos.Existe(k) && puntos[k].contenedor)) k = 0;
      return numero(punto.distancia - puntos[k].distancia);
    }
    default:
      break;
  }
  // This field is found by its registered name at run time, so it cannot be a case label. The
  // range test comes first and spares ordinary fields the lookup.
  if (campo >= CAMPO_REGISTRADO_BASE && campo == BuscaCampoRegistrado("TrkPnt:velcad")) {
    const double kmh = Velocidad_Punto(i) * 3.6;
    const double cadencia = punto.cadencia;
    // Speed in km/h per unit of cadence: 7 m/s is 25.2 km/h, and at cadence 84 that gives 0.30. At
    // a standstill or without cadence the result is 0, which also avoids dividing by zero.
    v.numero = kmh > 1 && cadencia > 1 ? kmh / cadencia : 0;
    v.texto.Dsprintf("%.2f", v.numero);
    return true;
  }
  return Retorna_Val_Campo_Global2(campo, v, p);
}

// ---------------------------------------------------------------- editing

double TVolGPS::Distancia_Tarea() const { return tarea ? tarea->Distancia_Total() : 0; }

// Says which fields may be offered for editing, while Modifica_Campo_Global2 does the change and
// makes some of the same tests itself. A field added to one has to be added to the other.
bool TVolGPS::Campo_Global_Editable(TEnumCampo campo) const {
  switch (campo) {
    case CAMPOVOL_piloto:
    case CAMPOVOL_despegue:
    case CAMPOVOL_hora_local:
    case CAMPOVOL_copiloto:
    case CAMPOVOL_descripcion:
    case CAMPOVOL_tipo_planeador:
    case CAMPOVOL_id_planeador:
    case CAMPOVOL_polar:
    case CAMPOVOL_id_competicion:
    case CAMPOVOL_clase_competicion:
    case CAMPOVOL_icono:
    case CAMPOVOL_icono_3d:
    case CAMPOVOL_aterrizaje:
    case CAMPOVOL_estilo_linea:
    case CAMPOVOL_masa:
    case CAMPOVOL_K_Aire:
    case CAMPOVOL_nombre_corto:
    case CAMPOCAT_idioma:
    case CAMPOCAT_dificultad:
    case CAMPOCAT_actividad:
    case CAMPOELEM_visible: return true;
    case CAMPOVOL_fecha:
    // Changing either value moves the whole track in time, which is allowed in land mode or for a
    // flight that has no recorded track.
    case CAMPOVOL_hora_salida: return Modo_Tierra() || vuelo_sin_track;
    case CAMPOVOL_ancho_linea:
    case CAMPOVOL_color:
    // With several segments each has its own presentation; the same limit is tested again when the
    // edit arrives.
    case CAMPOVOL_ancho_metros: return Numero_Tramos() < 2;
    case CAMPOVOL_vario_max:
    case CAMPOVOL_vario_min:
    case CAMPOVOL_distancia_recta:
    case CAMPOVOL_duracion:
    case CAMPOVOL_altura_maxima:
    case CAMPOVOL_altura_minima:
    case CAMPOVOL_altura_despegue:
    // These eight values normally come from the points. They can be typed in only for a flight
    // without a track, and match the cases of Modifica_Campo_Vuelo_Sin_Track.
    case CAMPOVOL_altura_aterrizaje: return vuelo_sin_track;
    default:
      return false;
  }
}

// Moves the track so that it starts at the given local time. A single difference is applied to all
// the times, so durations and intervals do not change: from 10:00 to 11:30 adds 5400 s.
void TVolGPS::Desplaza_Salida_Local(const TTemps& salida) {
  TTempsUTC nueva;
  Pasa_a_UTC(salida, nueva, Hora_Local_Vol());
  const double d = nueva.Segs1970() - Hora__Salida().Segs1970();
  // An unchanged departure ends here, before the signature is cancelled.
  if (d == 0) return;
  // The editing unit shifts the track as a whole; without it, the times move here.
  if (!Desplaza_Todo(vector2D(0, 0), 0, 0, TDifTemps(d))) {
    {
      // The lock covers the loop alone; the inner braces release it before the signature is dealt
      // with.
      TThreadBlockElem bloqueo(*this, true, "TVolGPS::Desplaza_Salida_Local ");
      // Points with a time below 1 are left out of the shift, so they do not end up with a time
      // made of the difference alone.
      for (int i = 0; i < puntos.Numero(); i++)
        if (puntos.Existe(i) && puntos[i].tiempo.segs >= 1) puntos[i].tiempo.segs += d;
    }
    desplazado_fechado = false;
  }
  // Reached whichever way the times were moved, since a signature no longer matches points that
  // have changed.
  CancelaFirmaIGC_ModifPuntos();
}

// Expects a flight of exactly two points, the first standing for take-off and the second for
// landing; the caller checks this before calling.
bool TVolGPS::Modifica_Campo_Vuelo_Sin_Track(TEnumCampo campo, TValCampo& v, DString& error) {
  double x = v.numero;
  // The value may arrive as a number or as typed text. The text is parsed only when the number is
  // practically zero, so a filled-in number wins.
  if (v.texto.strlen() > 0 && std::fabs(x) < 0.0001) x = v.texto.atof(false);
  // Input is in the user's units while the fields hold metric ones, so the conversion comes before
  // any assignment.
  x = Unidades.Convierte_a_Metrico(x, Magnitud_Campo(campo), -1);
  switch (campo) {
    case CAMPOVOL_altura_despegue: puntos[0].SetAltura((float)x); break;
    case CAMPOVOL_altura_aterrizaje: puntos[1].SetAltura((float)x); break;
    // Kept as a whole number, and Altura_Maxima_Campo uses it from 1 upwards: entering 0 brings
    // the computed maximum back.
    case CAMPOVOL_altura_maxima: altura_max_guardada = Entero(x); break;
    case CAMPOVOL_altura_minima: altura_min_guardada = Entero(x); break;
    case CAMPOVOL_vario_max: vario_max_guardado = (float)x; break;
    case CAMPOVOL_vario_min: vario_min_guardado = (float)x; break;
    case CAMPOVOL_distancia_recta: distancia_recta_guardada = (float)x; break;
    // The duration is read from the text as hours, not from x. It is stored by moving the landing
    // time, so the take-off time stays fixed.
    case CAMPOVOL_duracion: {
      TDifTemps d;
      if (!d.Lee_Hora(v.texto.c_str())) return false;
      puntos[1].tiempo.segs = puntos[0].tiempo.segs + d.segs;
      break;
    }
    default: return false;
  }
  return true;
}

// Applies one edit. A refused edit returns false before TeModifique, and for some fields error
// then holds the reason to show.
bool TVolGPS::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  // The count is tested as well as the flag because the helper writes to points 0 and 1 directly.
  const bool sin_track = vuelo_sin_track && puntos.Numero() == 2;
  switch (campo) {
    case CAMPOVOL_piloto: piloto = v.texto; break;
    case CAMPOVOL_despegue: despegue = v.texto; break;
    case CAMPOVOL_copiloto: copiloto = v.texto; break;
    case CAMPOVOL_descripcion: descripcion = v.texto; break;
    case CAMPOVOL_tipo_planeador: tipo_planeador = v.texto; break;
    case CAMPOVOL_id_planeador: id_planeador = v.texto; break;
    case CAMPOVOL_polar: nombre_polar = v.texto; break;
    case CAMPOVOL_id_competicion: id_competicion = v.texto; break;
    case CAMPOVOL_clase_competicion: clase_competicion = v.texto; break;
    case CAMPOVOL_icono: icono = v.texto; break;
    case CAMPOVOL_aterrizaje: aterrizaje = v.texto; break;
    case CAMPOVOL_nombre_corto: nombre_corto = v.texto; break;
    case CAMPOVOL_hora_local: {
      TDifTemps d;
      if (!d.Lee_Hora(v.texto.c_str())) return false;
      dif_hora_local = d;
      // From now on the track counts as having its own offset, and the texts stop marking it as
      // the program's.
      hora_local_propia = true;
      break;
    }
    case CAMPOVOL_fecha: {
      // A date is accepted only as a number; a value carrying text, or a date before 1970, is
      // refused.
      if (v.texto.strlen() > 0 || v.numero < 0) return false;
      TTempsLocal D = Hora__Salida_Local();
      TTempsUTC dia(TTemps64_UTC(v.numero));
      // Only day, month and year are replaced, so the track keeps its time of day. The new date is
      // read as UTC, which keeps the local offset from moving it to a neighbouring day.
      D.dia = dia.dia, D.mes = dia.mes, D.anyo = dia.anyo;
      Desplaza_Salida_Local(D);
      break;
    }
    case CAMPOVOL_hora_salida: {
      TTempsLocal D = Hora__Salida_Local();
      if (!D.Lee_Hora(v.texto.c_str())) return false;
      Desplaza_Salida_Local(D);
      break;
    }
    case CAMPOVOL_ancho_linea:
    case CAMPOVOL_color:
    case CAMPOVOL_ancho_metros:
      // Each segment keeps its own presentation: the track's is not shown, nor edited.
      if (Numero_Tramos() > 1) return false;
      if (campo == CAMPOVOL_ancho_linea) {
        const int ancho = Entero(v.numero);
        // Tested after truncation: 100.9 becomes 100 and is accepted, 0.9 becomes 0 and is
        // refused.
        if (ancho < 1 || ancho > 100) {
          error = Texto_Lengua("Vuelos", 342, "The line width must lie between 1 and 100");
          return false;
        }
        ancho_linea = ancho;
      } else if (campo == CAMPOVOL_color) {
        // A setting other than -1 means that tracks take their colour from a field's value, so a
        // fixed colour is refused with an explanation.
        if (Config.campos.Campos_Colorear.Get() != -1) {
          error = Vuelos(319, "The colour follows a field while tracks are coloured by value");
          return false;
        }
        // The detour through 64 bits is needed because colours above 2147483647 do not fit a
        // signed 32-bit integer.
        color_vol = TColorIG((uint32_t)(int64_t)v.numero);
        // The first segment holds a colour of its own, which is kept equal to the track's.
        if (puntos.Numero() > 0 && puntos[0].tramo) puntos[0].tramo->color = color_vol;
      } else {
        ancho_metros = (float)v.numero;
      }
      break;
    case CAMPOVOL_icono_3d: icono_3d = TStringNomFitx(v.texto.c_str()).nom_fitx_ext(); break;
    case CAMPOVOL_estilo_linea: estilo_linea = Entero(v.numero); break;
    case CAMPOVOL_masa: masa = v.numero; break;
    case CAMPOVOL_K_Aire: factor_arrastre = v.numero; break;
    // The value is reduced to one byte, so -1 is stored as 255, the unset mark. A track without a
    // category of this type accepts the edit but stores nothing.
    case CAMPOCAT_idioma:
    case CAMPOCAT_dificultad:
    case CAMPOCAT_actividad:
      for (int i = 0; i < categorias.Numero(); i++)
        if (categorias[i].tipo == campo) categorias[i].valor = (uint8_t)Entero(v.numero);
      break;
    case CAMPOELEM_visible:
      // The number acts as a switch with its threshold at 0.5; the other bits in flags are kept.
      if (v.numero > 0.5)
        flags |= FLAG_ELEM_VISIBLE;
      else
        flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
      break;
    default:
      // Nothing else is edited, except the values of a flight made without a track.
      if (!sin_track || !Modifica_Campo_Vuelo_Sin_Track(campo, v, error)) return false;
      break;
  }
  // Marks the derived values stale and recalculates them.
  TeModifique(nullptr);
  return true;
}

// ---------------------------------------------------------------- lists and extremes

void TVolGPS::Obten_Campos_Listas(TCampos& campos) { campos.Anyade(CAMPOVOL_nombre_fichero); }

bool TVolGPS::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  if (campo == CAMPOVOL_estilo_linea) {
    Vector<DString> tipos;
    RetornaStringTipoLineas(tipos);
    // The number of each entry is its position in the list, the same number that estilo_linea
    // stores and Retorna_Val_Campo_Global2 uses as an index.
    for (int i = 0; i < tipos.Numero(); i++) lista.Anyade(*new TValCampo(i, tipos[i].c_str()));
    return true;
  }
  // The range test relies on the category fields being consecutive in the enumeration, with
  // language first and activity last.
  if (campo >= CAMPOCAT_idioma && campo <= CAMPOCAT_actividad) {
    for (int i = 0; i < categorias.Numero(); i++)
      if (categorias[i].tipo == campo) categorias[i].Get_Lista_Campo(lista);
    return true;
  }
  return TTrackRutaBase::Get_Lista_Campo(dc, campo, lista);
}

bool TVolGPS::Retorna_Extremos_Campo(TEnumCampo campo, double& minimo, double& maximo, bool metrico,
                                     int desde, int hasta) {
  // For the whole track the extremes are already held by the track, so no point is visited. They
  // are metric and are converted when the caller wants user units.
  if (campo == CAMPOGPS_altura && desde < 0 && hasta < 0) {
    minimo = altura_min;
    maximo = altura_max;
    if (!metrico) {
      minimo = Unidades.Convierte_a_Usuario(minimo, MAG_ALTURA);
      maximo = Unidades.Convierte_a_Usuario(maximo, MAG_ALTURA);
    }
    return true;
  }
  // Held until the return, so that the points cannot change between two steps of the loop.
  TThreadBlockElem bloqueo(*this, false, "TVolGPS::Retorna_Extremos_Campo ");
  const int N = puntos.Numero();
  if (desde < 0) desde = 0;
  // A negative end means up to the last point: with 10 points, -1 and 20 both become 9. On an
  // empty track it becomes -1 and the loop does not run.
  if (hasta < 0 || hasta >= N) hasta = N - 1;
  bool alguno = false;
  for (int i = desde; i <= hasta; i++) {
    TValCampo v;
    TParamsRetValCampo p;
    // Raw units are requested when the caller wants metric values, so the comparison is made in
    // the unit that is returned.
    p.unidades_crudas = metrico;
    if (!Retorna_Val_Campo_Punto(campo, i, v, p)) continue;
    // The first value found sets both extremes, since minimo and maximo may hold anything on
    // entry. If no point answers they are left untouched and the result is false.
    if (!alguno || v.numero < minimo) minimo = v.numero;
    if (!alguno || v.numero > maximo) maximo = v.numero;
    alguno = true;
  }
  return alguno;
}

// ---------------------------------------------------------------- summaries

void TVolGPS::Obten_Str_Datos(DString& t) {
  const int N = puntos.Numero();
  if (N == 0) {
    t = SinDatos();
    return;
  }
  const TTempsLocal D = Hora__Salida_Local();
  const TTempsLocal A = Hora__Llegada_Local();
  const double T = A.Segs1970() - D.Segs1970();
  const char* fin = "\r\n";
  t = "";
  t << Vuelos(40, "GPS") << " " << modelo_gps << fin;
  t << "SN: " << serie_gps << fin;
  // The date gets a line of its own only when both ends fall on the same day; otherwise
  // Hora_O_Fecha writes a date beside each time.
  if (TTemps::Mismo_Dia(D, A)) {
    DString f;
    D.A_str_dd_mm_aaaa(f);
    t << Texto_Lengua("DirizAVE", 11, "Date") << " " << f << fin;
  }
  t << Vuelos(12, "Departure") << ": " << Hora_O_Fecha(D, A) << fin;
  t << Vuelos(13, "Arrival") << ": " << Hora_O_Fecha(A, D) << fin;
  t << Vuelos(14, "Duration") << ": " << Horas(T) << fin;
  t << Vuelos(15, "Straight distance") << ": " << Distancia_Puntos(0, N - 1) / 1000 << "Km" << fin;
  t << Vuelos(16, "Maximum speed") << ": " << velocidad_maxima * 3.6 << "Km/h" << fin;
  t << Vuelos(17, "Distance") << ": " << distancia_total / 1000 << "Km" << fin;
  // The factor 3.6 turns m/s into km/h: 36000 m in 3600 s shows 36. The line is left out for a
  // duration of a second or less.
  if (T > 1) t << Vuelos(18, "Average speed") << ": " << distancia_total * 3.6 / T << "Km/h" << fin;
  // The same condition as for CAMPOVOL_track_3d; the maximum and minimum are written only when it
  // holds.
  const bool alturas = Vuelo_con_Alturas() && con_track_2d;
  t << Vuelos(46, "With altitudes") << Si_No(alturas);
  if (alturas)
    t << " " << Vuelos(37, "Maximum altitude") << " " << Altura_Maxima_Campo() << "m" << fin
      << Vuelos(38, "Minimum altitude") << " " << Altura_Minima_Campo() << "m";
  t << fin;
  t << Vuelos(19, "Interval") << ": " << Entero(intervalo_grabacion) << "s" << fin;
  t << Vuelos(39, "Points") << " " << N << fin;
  DString o = Texto_Lengua("Opciones", 27, "Local time offset");
  o.Elimina_Umpersand();
  DString h;
  TDifTemps(Hora_Local_Vol()).A_str_Hora(h, true, true, false, false);
  t << o << ": " << h;
  if (!hora_local_propia) t << " " << Vuelos(29, "Program offset") << " " << h << " ";
}

void TVolGPS::Obten_String_Datos_Diario(DString& t) {
  const int N = puntos.Numero();
  const TTempsLocal D = Hora__Salida_Local();
  const double T = Duracion();
  t = "";
  // With an alternative logbook, its number and the copilot come first and the main number follows
  // in brackets; the closing bracket is added below under the same condition.
  if (libro_alternativo)
    t << "n" << num_alternativo_libro << " \"" << copiloto << " \" (";
  t << "n" << num_vuelo_libro;
  if (libro_alternativo) t << ")";
  t << " " << despegue << " ";
  const int primera = N > 0 ? Entero(puntos[0].Altura()) : 0;
  const int ultima = N > 0 ? Entero(puntos[N - 1].Altura()) : 0;
  // First height minus last, so landing lower gives a positive figure: 1200 m to 400 m shows 800m.
  t << "(" << (N > 0 ? primera - ultima : 0) << "m) ";
  t << Entero(Altura_Maxima_Campo() - Altura_Minima_Campo()) << "m (";
  const int minutos = Entero(T / 60);
  // From an hour upwards the time is written as hours and minutes, below that as minutes with
  // their unit: 95 minutes gives 1:35 and 45 gives 45min.
  if (minutos >= 60) t << minutos / 60 << ":";
  t << minutos % 60;
  if (minutos < 60) t << "min";
  t << ") ";
  t << "(" << Horas_Minutos(D) << ") ";
  DString libro;
  tiempo_libro.A_str_Hora(libro, true, true, false, false);
  t << "(" << libro << ") ";
  t << "+" << Entero(Altura_Maxima_Campo() - primera) << "m ";
  TValCampo v;
  TParamsRetValCampo p;
  // Raw units are needed because the text below always writes m/s after the figure, whatever units
  // the user has chosen.
  p.unidades_crudas = true;
  Retorna_Val_Campo_Global2(CAMPOVOL_vario_max, v, p);
  t << "+" << v.numero << "m/s ";
  // Reusing v is fine because the routine clears its text and number on entry.
  Retorna_Val_Campo_Global2(CAMPOVOL_vario_min, v, p);
  t << "-" << v.numero << "m/s ";
  // An integer division, so only complete kilometres are shown: 12999 m gives 12Km.
  t << (N > 1 ? Entero(Distancia_Puntos(0, N - 1)) / 1000 : 0) << "Km";
}

// Adds one line per field to texto without clearing it, so a caller can build up a longer text.
// Fields that give no answer for the point leave no line behind.
void TVolGPS::Genera_String_Info_Campos(const TCampos& campos, int i, DString& texto, int referencia) {
  for (int k = 0; k < campos.Numero(); k++) {
    const TEnumCampo campo = campos[k].campo;
    TValCampo v;
    TParamsRetValCampo p;
    p.con_unidad = true;
    if (campo == CAMPOGPS_distancia_referencia) {
      // Without a valid reference point, or when it is the point itself, there is no distance to
      // show and the line is skipped.
      if (!PuntoExiste(referencia) || referencia == i) continue;
      // The result is negative when the point comes before the reference: 800 m against a
      // reference at 1000 m gives -200 m.
      v.numero = Distancia_Total_Hasta(i) - Distancia_Total_Hasta(referencia);
      // Formatted as the distance from departure, so that both distances appear in the same unit
      // and style.
      Prepara_String_Campo_S(CAMPOGPS_distancia_salida, v, p, ::Magnitud_Campo(CAMPOGPS_distancia_salida));
    } else if (!Retorna_Val_Campo_Punto(campo, i, v, p)) {
      continue;
    }
    // The line break goes before each new entry and not after it, so the text never ends in an
    // empty line.
    if (texto.strlen() > 0) texto << "\r\n";
    DString n;
    Nombre_Campo(campo, n, 0);
    // Some field names already end in a colon and must not get a second one. The empty test comes
    // first because the index of the last character would otherwise be -1.
    if (n.strlen() == 0 || n[n.strlen() - 1] != ':') n << ":";
    texto << n << " " << v.texto;
  }
}
