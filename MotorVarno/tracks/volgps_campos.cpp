// Track data fields: the track-level and per-point answers, which fields may be edited and
// what editing does, value lists and extremes, the value categories, the summaries.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/balizas/ruta.h"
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
const char* const kDificultades[5] = {"Easy", "Moderate", "Difficult", "Very difficult",
                                      "Extreme"};

DString Idioma(int n) {
  DString t("");
  if (!PtrIdiomaDef || n < 0 || n >= PtrIdiomaDef->Numero_Idiomas()) return t;
  t = PtrIdiomaDef->Nombre_Idioma(n);
  int barra = t.strchr('|');
  if (barra >= 0) t = t.Mid(0, barra);
  t.Elimina_Caracter_Todos('&');
  return t;
}
}  // namespace

void TCategoria::Get_Descripcion(DString& texto) const {
  int v = valor;
  switch (tipo) {
    case 403:
      texto = v >= 1 && v <= 21 ? Texto_Lengua("Menu", 488 + v, kActividades[v - 1])
                                : Texto_Lengua("Layers", 18, "Unknown");
      break;
    case 402:
      texto = v >= 1 && v <= 5 ? Texto_Lengua("Menu", 509 + v, kDificultades[v - 1])
                               : Texto_Lengua("Layers", 18, "Unknown");
      break;
    case 401:
      // The value is a signed byte here: 255 (unset) reads as -1.
      texto = (int8_t)valor >= 0 ? Idioma((int8_t)valor) : Texto_Lengua("Layers", 18, "Unknown");
      break;
    default: break;
  }
}

int TCategoria::Get_Min_Value(int tipo) { return tipo == 402 || tipo == 403 ? 1 : 0; }

int TCategoria::Get_Max_Value(int tipo) {
  switch (tipo) {
    case 401: return PtrIdiomaDef ? PtrIdiomaDef->Numero_Idiomas() - 1 : -1;
    case 402: return 5;
    case 403: return 21;
    default: return -1;
  }
}

void TCategoria::Get_Lista_Campo(VectorP<TValCampo>& lista) const {
  for (int v = Get_Min_Value(tipo); v <= Get_Max_Value(tipo); v++) {
    DString d("");
    TCategoria(tipo, (uint8_t)v).Get_Descripcion(d);
    if (d.strlen() > 0) lista.Anyade(*new TValCampo(v, d.c_str()));
  }
}

bool TCategoria::TrackFiltrado() const {
  int filtro = -1;
  switch (tipo) {
    case 403: filtro = Config.Filtro_Categoria_Actividad.Get(); break;
    case 402: filtro = Config.Filtro_Categoria_Dificultad.Get(); break;
    case 401:
      filtro = Config.Filtro_Categoria_Idioma.Get();
      // Unset until first asked: the user's own language, kept from then on.
      if (filtro == -2) {
        filtro = Config.num_idioma.Get();
        Config.Filtro_Categoria_Idioma = filtro;
      }
      break;
    default: return true;
  }
  return filtro == -1 || valor == SinValor || filtro == valor;
}

bool TVolGPS::TrackFiltrado() const {
  for (int i = 0; i < categorias.Numero(); i++)
    if (!categorias[i].TrackFiltrado()) return false;
  return true;
}

// ---------------------------------------------------------------- helpers

namespace {
DString Vuelos(int n, const char* defecto) { return Texto_Lengua("Vuelos", n, defecto); }

DString SinDatos() { return Vuelos(20, "No data"); }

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
  if (!(x == x)) return 0;
  return x <= INT32_MIN ? INT32_MIN : x >= INT32_MAX ? INT32_MAX : (int32_t)x;
}

bool Modo_Tierra() { return !Modo_Uso_Aire() && !Modo_Uso_Mar(); }
}  // namespace

float TVolGPS::Altura_Despegue() const {
  for (int i = 0; i < puntos.Numero() && i < 10; i++)
    if (puntos.Existe(i) && puntos[i].Altura() >= -1000) return puntos[i].Altura();
  return -9999;
}

float TVolGPS::Altura_Maxima_Campo() const {
  return altura_max_guardada >= 1 ? (float)altura_max_guardada : altura_max;
}

float TVolGPS::Altura_Minima_Campo() const {
  return altura_min_guardada >= 1 ? (float)altura_min_guardada : altura_min;
}

// ---------------------------------------------------------------- track-level fields

bool TVolGPS::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  v.texto = "";
  v.numero = 0;
  try {
    const int N = puntos.Numero();
    const TTempsLocal D = Hora__Salida_Local();
    const TTempsLocal A = Hora__Llegada_Local();
    const double T = A.Segs1970() - D.Segs1970();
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
    auto entero = [&](double x) {
      v.numero = (double)Entero(x);
      v.texto = "";
      v.texto << Entero(x);
      return true;
    };
    auto porcentaje = [&](double parte, double total) {
      v.numero = 0;
      v.texto = "";
      if (total >= 1) v.numero = (double)Entero(parte * 100 / total);
      v.texto << (int)v.numero << "%";
      return true;
    };
    // Integer first and last altitudes.
    const int alt_primera = N > 0 ? Entero(puntos[0].Altura()) : 0;
    const int alt_ultima = N > 0 ? Entero(puntos[N - 1].Altura()) : 0;

    // Several segments carry their own presentation.
    if ((campo == 160 || campo == 169 || campo == 172) && Numero_Tramos() > 1) {
      v.texto = Texto_Lengua("Menu", 337, "Automatic");
      return true;
    }

    // A track without times has no duration or clock times, one without altitudes no
    // altitude figures: their cells stay empty rather than showing zeros and sentinels.
    const bool sin_tiempo = sin_fecha || N < 1;
    const bool sin_alturas = !Vuelo_con_Alturas();
    switch (campo) {
      case 108: case 110: case 111: case 147: case 161: case 162: case 163:
        if (sin_tiempo) return true;
        break;
      case 119: case 121: case 123:
        if (sin_alturas) return true;
        break;
      default:
        break;
    }

    bool hecho = true;
    switch (campo) {
      case 100: v.texto = nombre; break;
      case 101: v.texto = Nom_Piloto(); break;
      case 102: v.texto = despegue; break;
      case 103: {
        DString h;
        TDifTemps(Hora_Local_Vol()).A_str_Hora(h, true, true, false, false);
        v.numero = Hora_Local_Vol().segs;
        v.texto = h;
        if (!hora_local_propia) v.texto << " " << Vuelos(29, "Program offset") << h << " ";
        break;
      }
      case 104: {
        const int m = std::abs(Entero(vario_max_guardado));
        v.numero = m >= 1 && m <= 9999 ? vario_max_guardado : vario_max;
        break;
      }
      case 105: {
        const int m = std::abs(Entero(vario_min_guardado));
        v.numero = m >= 1 && m <= 9999 ? vario_min_guardado : vario_min;
        break;
      }
      case 106: v.texto = copiloto; break;
      case 107:
        if (N < 2) return sin_datos();
        v.numero = distancia_recta_guardada > 0.5 ? distancia_recta_guardada : Distancia_Puntos(0, N - 1);
        v.texto.Dsprintf("%03f", v.numero);
        break;
      case 108: return horas(T);
      case 109:
        if (sin_fecha) {
          v.numero = 0;
          v.texto = Vuelos(102, "Without date");
          return true;
        }
        D.A_str_dd_mm_aaaa(v.texto);
        v.numero = D.Segs1970();
        return true;
      case 110: v.numero = D.Segs1970(); return texto(Hora_O_Fecha(D, A));
      case 111: v.numero = A.Segs1970(); return texto(Hora_O_Fecha(A, D));
      case 112: v.numero = distancia_total; break;
      case 113: v.texto = descripcion; break;
      case 114: v.texto = modelo_gps; break;
      case 115: v.texto = serie_gps; break;
      case 116: case 1902: v.numero = N; break;
      case 117:
        v.numero = intervalo_grabacion;
        if (intervalo_grabacion < 2.5)
          v.texto.Dsprintf("%.1f", intervalo_grabacion);
        else
          v.texto << Entero(intervalo_grabacion);
        return true;
      case 118: return si_no(Vuelo_con_Alturas() && con_track_2d);
      case 119: v.numero = Altura_Maxima_Campo(); break;
      case 121: v.numero = Altura_Minima_Campo(); break;
      case 122:
        if (N < 2) return sin_datos();
        v.numero = alt_ultima - Entero(Altura_Despegue());
        break;
      case 123: v.numero = Altura_Maxima_Campo() - Altura_Minima_Campo(); break;
      case 124: v.numero = Entero(Calcula_Ascension_Acumulada(-1, -1, true)); break;
      case 125: case 137: case 138:
        if (N == 0) return sin_datos();
        if (!Vuelo_con_Alturas()) {
          v.numero = 0;
          v.texto = "0";
          return true;
        }
        v.numero = campo == 125 ? Altura_Maxima_Campo() - Altura_Despegue()
                   : campo == 137 ? Altura_Despegue() : puntos[N - 1].Altura();
        break;
      case 126:
        if (ext_pendientes) RecalculateExt();
        v.numero = velocidad_maxima;
        break;
      case 127: v.numero = Velocidad_Media(true); break;
      case 128: v.texto = tipo_planeador; break;
      case 129: v.texto = id_planeador; break;
      case 132: return entero(valor_e_guardado);
      case 133: v.texto = nombre.nom_fitx_ext(); break;
      case 135: return si_no(Vuelo_con_Alturas());
      case 136: return si_no(con_track_2d);
      case 139:
        si_no(Vuelo_Firmado());
        if (Vuelo_Firmado() && (firma_propia || EsFirma_Varnoxis())) v.texto << "     (Varnoxis)";
        return true;
      case 140: v.texto = nombre_polar; break;
      case 141: v.texto = id_competicion; break;
      case 142: v.texto = clase_competicion; break;
      case 143: v.numero = Distancia_Tarea(); break;
      case 145: v.numero = espaciado_medio; break;
      case 147: A.A_str_dd_mm_aaaa(v.texto); v.numero = A.Segs1970(); return true;
      case 149:
        v.texto = icono;
        if (icono.strlen() > 0) v.icono = CacheBMP.Carga_DIB_nomfitx(TStringNomFitx(icono.c_str()), false);
        return true;
      case 153: v.numero = distancia_total_3d; break;
      case 154: case 155: case 156: case 166: case 167: case 168: {
        int n;
        double total, derecha, izquierda, radio;
        Datos_Termicas(n, total, derecha, izquierda, radio);
        if (campo == 154) return entero(n);
        if (campo == 155) return horas(total);
        if (campo == 166) {
          v.numero = radio;
          break;
        }
        if (campo == 156) {
          // The share is a text only.
          if (T > 1) v.texto << Entero(total * 100 / T) << "%";
          return true;
        }
        if (total >= 1) return porcentaje(campo == 167 ? derecha : izquierda, total);
        v.numero = 0;
        v.texto = "0%";
        return true;
      }
      case 157: v.texto = sensor_presion; break;
      case 158: case 159:
        if (ext_pendientes) RecalculateExt();
        v.numero = campo == 158 ? pendiente_max : pendiente_min;
        break;
      case 160: v.numero = ancho_linea; break;
      case 161: case 162:
        if (ext_pendientes) RecalculateExt();
        return horas(campo == 161 ? tiempo_parado.segs : T - tiempo_parado.segs);
      case 163: return horas(tiempo_ascenso.segs);
      case 164: v.numero = std::fabs(Area_Track()); break;
      case 165: {
        if (N < 2) return sin_datos();
        const double recta = distancia_recta_guardada > 0.5 ? distancia_recta_guardada
                                                            : Distancia_Puntos(0, N - 1);
        v.numero = T > 0.1 ? recta / T : 0;
        break;
      }
      case 169: v.numero = (double)(uint32_t)color_vol; break;
      case 170: v.texto = icono_3d; return true;
      case 171:
        for (int i = 0; i < campos_punt->Numero(); i++) {
          DString n;
          Nombre_Campo((*campos_punt)[i].campo, n, 0);
          v.texto << n << ", ";
        }
        break;
      case 172:
        if (ancho_metros < 0) return true;
        v.numero = ancho_metros;
        break;
      case 173: v.texto = aterrizaje; break;
      case 174: v.numero = energia_guardada > 0 ? energia_guardada : energia; break;
      case 175: {
        v.numero = estilo_linea;
        Vector<DString> tipos;
        RetornaStringTipoLineas(tipos);
        if (estilo_linea >= 0 && estilo_linea < tipos.Numero()) {
          v.texto = tipos[estilo_linea];
          return true;
        }
        break;
      }
      case 176: {
        const double e = energia_guardada > 0 ? energia_guardada : energia;
        v.numero = T > 1 ? e / T : 0;
        break;
      }
      case 177: v.numero = tiempo_ascenso.segs > 1 ? energia_ascenso / tiempo_ascenso.segs : 0; break;
      case 178: v.numero = masa; break;
      case 179: v.numero = factor_arrastre; break;
      case 180: v.numero = cadencia_media; break;
      case 181: v.numero = cadencia_max; break;
      case 182: v.numero = pulso_medio; break;
      case 183: v.numero = pulso_max; break;
      case 184: v.texto = nombre_corto; break;
      case 186: v.numero = Entero(Calcula_Ascension_Acumulada(-1, -1, false)); break;
      case 200:
        if (N < 2) return sin_datos();
        v.numero = T > 1 ? (alt_ultima - alt_primera) / T : 0;
        break;
      case 201: case 202: case 203: {
        int izquierda = 0, derecha = 0;
        bool fiable = true;
        const bool ok = N > 0 && Calcula_Vueltas(0, N - 1, izquierda, derecha, fiable);
        entero(campo == 201 ? izquierda + derecha : campo == 202 ? izquierda : derecha);
        if (!ok) v.texto << "  " << Vuelos(119, "(not computed)");
        return true;
      }
      case 208: case 209: {
        if (N < 2) return sin_datos();
        const double caida = alt_primera - alt_ultima;
        const double d = campo == 208 ? distancia_total : Distancia_Puntos(0, N - 1);
        v.numero = std::fabs(caida) > 1 ? d / caida : 0;
        break;
      }
      case 213: v.numero = N > 0 ? Calcula_Potencia_Tramo(0, N - 1) : 0; break;
      case 214:
        if (N < 2) return sin_datos();
        v.numero = std::fabs(distancia_total) > 1 ? -(alt_primera - alt_ultima) / distancia_total : 0;
        break;
      case 224: case 225: case 226: case 227: case 228: case 229: case 230: case 231: case 232: case 233:
        if (!Datos_Analisis(campo, v.numero)) return sin_datos();
        if (campo == 224) return entero(v.numero);
        break;
      case 219: v.numero = reserva_calculo1; break;
      case 220: v.numero = reserva_calculo2; break;
      case 401: case 402: case 403:
        for (int i = 0; i < categorias.Numero(); i++) {
          if (categorias[i].tipo != campo) continue;
          v.numero = categorias[i].valor;
          categorias[i].Get_Descripcion(v.texto);
        }
        return true;
      case 1901: v.numero = 1; break;
      case 2706: v.numero = MemoriaUsada(); break;
      case 2708: v.numero = (flags & FLAG_ELEM_VISIBLE) ? 1 : 0; break;
      default: hecho = false; break;
    }
    if (!hecho) return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
    Prepara_String_Campo(campo, v, p);
    return true;
  } catch (...) {
    v.texto = "Undef. error in TVolGPS::Retorna_Val_Campo_Global2";
    return false;
  }
}

// ---------------------------------------------------------------- per-point fields

bool TVolGPS::Retorna_Val_Campo_Punto_2(TEnumCampo campo, int, int i, TValCampo& v,
                                        TParamsRetValCampo& p) {
  return Retorna_Val_Campo_Punto(campo, i, v, p);
}

bool TVolGPS::Retorna_Val_Campo_Punto(TEnumCampo campo, int i, TValCampo& v, TParamsRetValCampo& p) {
  const int N = puntos.Numero();
  if (N == 0) return false;
  i = std::max(0, std::min(i, N - 1));
  if (!puntos.Existe(i)) return false;
  v.texto = "";
  v.numero = 0;
  auto numero = [&](double x) {
    v.numero = x;
    Prepara_String_Campo(campo, v, p);
    return true;
  };
  TPuntVol& punto = puntos[i];
  switch (campo) {
    case 1: case 34:
      if (sin_fecha) {
        v.numero = 0;
        v.texto = Vuelos(102, "Without date");
        return true;
      }
      if (campo == 1)
        Temps_Punt_UTC(i).A_str_dd_mm_aaaa(v.texto);
      else
        Temps_Punt_Local(i).A_str_dd_mm_aaaa(v.texto);
      v.numero = punto.tiempo.segs;
      return true;
    case 2: case 35:
      if (campo == 2)
        Temps_Punt_UTC(i).A_str_Hora(v.texto, true, true, true, false);
      else
        Temps_Punt_Local(i).A_str_Hora(v.texto, true, true, true, false);
      v.numero = punto.tiempo.segs;
      return true;
    case 3: return numero(Velocidad_Punto(i));
    case 4: case 5: case 6: case 11: case 12: case 13: case 14: case 24: case 36: case 38:
    case 43: case 44: case 50: case 51: case 52: case 56: case 94: case 97: case 331: case 332:
      return punto.Retorna_Val_Campo_Global2(campo, v, p);
    case 8: return numero(Vel_Viento_Punto(i));
    case 9: return numero(Dir_Viento_Punto(i) * M_PI / 180);
    case 10: return numero(Vario(i));
    case 15: return numero(i);
    case 16: return numero(Rumbo_Punto(i));
    case 26: case 40: case 28: {
      float radio = 0, lateral = 0, longitudinal = 0;
      vector3D vec;
      AceleracionesRadios_Punto(i, radio, lateral, longitudinal, false, vec);
      return numero(campo == 26 ? radio : campo == 40 ? lateral : longitudinal);
    }
    case 27: return numero(Potencia_Punto(i));
    case 30: return numero(i > 0 && puntos.Existe(i - 1) ? punto.distancia - puntos[i - 1].distancia : 0);
    case 31: return numero(Calcula_Fineza_Punto(i));
    case 32: return numero(Calcula_VelocidadMcCready(i));
    case 33: {
      const double aire = punto.velocidad_aire > 0 ? punto.velocidad_aire : punto.velocidad;
      numero(Calcula_VelocidadMcCready(i) - aire);
      if (v.numero > 1) v.texto << " " << Vuelos(268, "faster");
      else if (v.numero < 1) v.texto << " " << Vuelos(269, "slower");
      return true;
    }
    case 60: return numero(Calcula_Pendiente_Punto(i));
    case 217: {
      const int inicio = Punto_Inicio_Tramo(i);
      if (puntos.Existe(inicio) && puntos[inicio].tramo) v.texto = puntos[inicio].tramo->nombre;
      Prepara_String_Campo(campo, v, p);
      return true;
    }
    case 343:
      v.numero = 33;
      v.texto = "33";
      return true;
    case 1301: {
      if (i == 0) return numero(0);
      int k = i - 1;
      while (k > 1 && !(puntos.Existe(k) && puntos[k].contenedor)) k--;
      if (k < 1 || !(puntos.Existe(k) && puntos[k].contenedor)) k = 0;
      return numero(punto.distancia - puntos[k].distancia);
    }
    default:
      break;
  }
  if (campo >= CAMPO_REGISTRADO_BASE && campo == BuscaCampoRegistrado("TrkPnt:velcad")) {
    const double kmh = Velocidad_Punto(i) * 3.6;
    const double cadencia = punto.cadencia;
    v.numero = kmh > 1 && cadencia > 1 ? kmh / cadencia : 0;
    v.texto.Dsprintf("%.2f", v.numero);
    return true;
  }
  return Retorna_Val_Campo_Global2(campo, v, p);
}

// ---------------------------------------------------------------- editing

double TVolGPS::Distancia_Tarea() const { return tarea ? tarea->Distancia_Total() : 0; }

bool TVolGPS::Campo_Global_Editable(TEnumCampo campo) const {
  switch (campo) {
    case 101: case 102: case 103: case 106: case 113: case 128: case 129: case 140: case 141:
    case 142: case 149: case 170: case 173: case 175: case 178: case 179: case 184: case 401:
    case 402: case 403: case 2708:
      return true;
    case 109: case 110:
      return Modo_Tierra() || vuelo_sin_track;
    case 160: case 169: case 172:
      return Numero_Tramos() < 2;
    case 104: case 105: case 107: case 108: case 119: case 121: case 137: case 138:
      return vuelo_sin_track;
    default:
      return false;
  }
}

void TVolGPS::Desplaza_Salida_Local(const TTemps& salida) {
  TTempsUTC nueva;
  Pasa_a_UTC(salida, nueva, Hora_Local_Vol());
  const double d = nueva.Segs1970() - Hora__Salida().Segs1970();
  if (d == 0) return;
  // The editing unit shifts the track as a whole; without it, the times move here.
  if (!Desplaza_Todo(vector2D(0, 0), 0, 0, TDifTemps(d))) {
    {
      TThreadBlockElem bloqueo(*this, true, "TVolGPS::Desplaza_Salida_Local ");
      for (int i = 0; i < puntos.Numero(); i++)
        if (puntos.Existe(i) && puntos[i].tiempo.segs >= 1) puntos[i].tiempo.segs += d;
    }
    desplazado_fechado = false;
  }
  CancelaFirmaIGC_ModifPuntos();
}

bool TVolGPS::Modifica_Campo_Vuelo_Sin_Track(TEnumCampo campo, TValCampo& v, DString& error) {
  double x = v.numero;
  if (v.texto.strlen() > 0 && std::fabs(x) < 0.0001) x = v.texto.atof(false);
  x = Unidades.Convierte_a_Metrico(x, Magnitud_Campo(campo), -1);
  switch (campo) {
    case 137: puntos[0].SetAltura((float)x); break;
    case 138: puntos[1].SetAltura((float)x); break;
    case 119: altura_max_guardada = Entero(x); break;
    case 121: altura_min_guardada = Entero(x); break;
    case 104: vario_max_guardado = (float)x; break;
    case 105: vario_min_guardado = (float)x; break;
    case 107: distancia_recta_guardada = (float)x; break;
    case 108: {
      TDifTemps d;
      if (!d.Lee_Hora(v.texto.c_str())) return false;
      puntos[1].tiempo.segs = puntos[0].tiempo.segs + d.segs;
      break;
    }
    default: return false;
  }
  return true;
}

bool TVolGPS::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  const bool sin_track = vuelo_sin_track && puntos.Numero() == 2;
  switch (campo) {
    case 101: piloto = v.texto; break;
    case 102: despegue = v.texto; break;
    case 106: copiloto = v.texto; break;
    case 113: descripcion = v.texto; break;
    case 128: tipo_planeador = v.texto; break;
    case 129: id_planeador = v.texto; break;
    case 140: nombre_polar = v.texto; break;
    case 141: id_competicion = v.texto; break;
    case 142: clase_competicion = v.texto; break;
    case 149: icono = v.texto; break;
    case 173: aterrizaje = v.texto; break;
    case 184: nombre_corto = v.texto; break;
    case 103: {
      TDifTemps d;
      if (!d.Lee_Hora(v.texto.c_str())) return false;
      dif_hora_local = d;
      hora_local_propia = true;
      break;
    }
    case 109: {
      if (v.texto.strlen() > 0 || v.numero < 0) return false;
      TTempsLocal D = Hora__Salida_Local();
      TTempsUTC dia(TTemps64_UTC(v.numero));
      D.dia = dia.dia, D.mes = dia.mes, D.anyo = dia.anyo;
      Desplaza_Salida_Local(D);
      break;
    }
    case 110: {
      TTempsLocal D = Hora__Salida_Local();
      if (!D.Lee_Hora(v.texto.c_str())) return false;
      Desplaza_Salida_Local(D);
      break;
    }
    case 160: case 169: case 172:
      // Each segment keeps its own presentation: the track's is not shown, nor edited.
      if (Numero_Tramos() > 1) return false;
      if (campo == 160) {
        const int ancho = Entero(v.numero);
        if (ancho < 1 || ancho > 100) {
          error = Texto_Lengua("Vuelos", 342, "The line width must lie between 1 and 100");
          return false;
        }
        ancho_linea = ancho;
      } else if (campo == 169) {
        if (Config.Campos_Colorear.Get() != -1) {
          error = Vuelos(319, "The colour follows a field while tracks are coloured by value");
          return false;
        }
        color_vol = TColorIG((uint32_t)(int64_t)v.numero);
        if (puntos.Numero() > 0 && puntos[0].tramo) puntos[0].tramo->color = color_vol;
      } else {
        ancho_metros = (float)v.numero;
      }
      break;
    case 170: icono_3d = TStringNomFitx(v.texto.c_str()).nom_fitx_ext(); break;
    case 175: estilo_linea = Entero(v.numero); break;
    case 178: masa = v.numero; break;
    case 179: factor_arrastre = v.numero; break;
    case 401: case 402: case 403:
      for (int i = 0; i < categorias.Numero(); i++)
        if (categorias[i].tipo == campo) categorias[i].valor = (uint8_t)Entero(v.numero);
      break;
    case 2708:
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

void TVolGPS::Obten_Campos_Listas(TCampos& campos) { campos.Anyade(133); }

bool TVolGPS::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  if (campo == 175) {
    Vector<DString> tipos;
    RetornaStringTipoLineas(tipos);
    for (int i = 0; i < tipos.Numero(); i++) lista.Anyade(*new TValCampo(i, tipos[i].c_str()));
    return true;
  }
  if (campo >= 401 && campo <= 403) {
    for (int i = 0; i < categorias.Numero(); i++)
      if (categorias[i].tipo == campo) categorias[i].Get_Lista_Campo(lista);
    return true;
  }
  return TTrackRutaBase::Get_Lista_Campo(dc, campo, lista);
}

bool TVolGPS::Retorna_Extremos_Campo(TEnumCampo campo, double& minimo, double& maximo, bool metrico,
                                     int desde, int hasta) {
  if (campo == 6 && desde < 0 && hasta < 0) {
    minimo = altura_min;
    maximo = altura_max;
    if (!metrico) {
      minimo = Unidades.Convierte_a_Usuario(minimo, MAG_ALTURA);
      maximo = Unidades.Convierte_a_Usuario(maximo, MAG_ALTURA);
    }
    return true;
  }
  TThreadBlockElem bloqueo(*this, false, "TVolGPS::Retorna_Extremos_Campo ");
  const int N = puntos.Numero();
  if (desde < 0) desde = 0;
  if (hasta < 0 || hasta >= N) hasta = N - 1;
  bool alguno = false;
  for (int i = desde; i <= hasta; i++) {
    TValCampo v;
    TParamsRetValCampo p;
    p.unidades_crudas = metrico;
    if (!Retorna_Val_Campo_Punto(campo, i, v, p)) continue;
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
  if (T > 1) t << Vuelos(18, "Average speed") << ": " << distancia_total * 3.6 / T << "Km/h" << fin;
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
  if (libro_alternativo)
    t << "n" << num_alternativo_libro << " \"" << copiloto << " \" (";
  t << "n" << num_vuelo_libro;
  if (libro_alternativo) t << ")";
  t << " " << despegue << " ";
  const int primera = N > 0 ? Entero(puntos[0].Altura()) : 0;
  const int ultima = N > 0 ? Entero(puntos[N - 1].Altura()) : 0;
  t << "(" << (N > 0 ? primera - ultima : 0) << "m) ";
  t << Entero(Altura_Maxima_Campo() - Altura_Minima_Campo()) << "m (";
  const int minutos = Entero(T / 60);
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
  p.unidades_crudas = true;
  Retorna_Val_Campo_Global2(104, v, p);
  t << "+" << v.numero << "m/s ";
  Retorna_Val_Campo_Global2(105, v, p);
  t << "-" << v.numero << "m/s ";
  t << (N > 1 ? Entero(Distancia_Puntos(0, N - 1)) / 1000 : 0) << "Km";
}

void TVolGPS::Genera_String_Info_Campos(const TCampos& campos, int i, DString& texto, int referencia) {
  for (int k = 0; k < campos.Numero(); k++) {
    const TEnumCampo campo = campos[k].campo;
    TValCampo v;
    TParamsRetValCampo p;
    p.con_unidad = true;
    if (campo == 78) {
      if (!PuntoExiste(referencia) || referencia == i) continue;
      v.numero = Distancia_Total_Hasta(i) - Distancia_Total_Hasta(referencia);
      Prepara_String_Campo_S(14, v, p, ::Magnitud_Campo(14));
    } else if (!Retorna_Val_Campo_Punto(campo, i, v, p)) {
      continue;
    }
    if (texto.strlen() > 0) texto << "\r\n";
    DString n;
    Nombre_Campo(campo, n, 0);
    if (n.strlen() == 0 || n[n.strlen() - 1] != ':') n << ":";
    texto << n << " " << v.texto;
  }
}
