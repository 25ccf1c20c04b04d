// Field catalogue: magnitudes and units (from the field rows of campos_nombres.cpp), decimals,
// list icons, column widths, property-row heights and file kinds of the field numbers.
#include <atomic>
#include <strings.h>

#include <cstring>

#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_mapa.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_programa.h"
#include "MotorVarno/elementos/campos_ruta.h"
#include "MotorVarno/elementos/campos_tablas.h"
#include "MotorVarno/elementos/campos_vuelo.h"

namespace {

// Both hooks start null and stay so until the Enlaza_ functions store a function. Being atomic, a
// pointer can be bound by one thread while another asks for the mode, without a data race.
std::atomic<bool (*)()> modo_mar{nullptr};
std::atomic<bool (*)()> modo_flota{nullptr};

}  // namespace

bool Modo_Uso_Mar() {
  // Loaded once into a local, so the null test and the call see the same pointer even if the hook
  // is rebound in between. With no hook bound the mode reads as off.
  auto f = modo_mar.load();
  return f && f();
}
void Enlaza_Modo_Uso_Mar(bool (*funcion)()) { modo_mar.store(funcion); }
bool Modo_Control_Flota() {
  auto f = modo_flota.load();
  return f && f();
}
void Enlaza_Modo_Control_Flota(bool (*funcion)()) { modo_flota.store(funcion); }
void Enlaza_Modos_Uso_Programa() {
  // The lambdas capture nothing, so they convert to plain function pointers. They read
  // TipoPrograma at each query, not at binding, so a later change of it shows without binding
  // again. The fleet hook is not touched here and needs its own call.
  Enlaza_Modo_Uso_Aire([] { return TipoPrograma == 0; });
  Enlaza_Modo_Uso_Mar([] { return TipoPrograma == 4; });
}

TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo) {
  // Tested before the row table, so the attachment range gets this magnitude whatever its rows
  // say.
  if (campo >= CAMPOADJUNTO_primero && campo <= CAMPOADJUNTO_ultimo) return MAG_TEXTO_29;  // files
  if (campo >= 0 && campo <= CAMPO_MAX_BUILTIN) return Magnitud_Fila_Campo(campo);
  // The registry pointer may be null, hence the second test. A number that is negative, between
  // the built-in maximum and the registered base, or at or above the base but not registered ends
  // as MAG_TEXTO.
  if (campo >= CAMPO_REGISTRADO_BASE && CamposR) {
    TCampoRegistrado* r = CamposR->Busca(campo);
    if (r) return r->magnitud;
  }
  return MAG_TEXTO;
}

TEnumUnidades Unidad_Campo(TEnumCampo campo) {
  const int u = Unidad_Fila_Campo(campo);
  // A unit stated in the field's row wins over the magnitude's default. Zero counts as a stated
  // unit; only a negative answer means the row has none.
  if (u >= 0) return (TEnumUnidades)u;
  return Unidades.Unidad_Por_Defecto(Magnitud_Campo(campo));
}

DString Str_Unidad_Campo(TEnumCampo campo) { return Unidades.Nombre_Unidad(Unidad_Campo(campo)); }

int Decimales_Display_Campo(TEnumCampo campo) {
  TEnumTipoMagnitudes m = Magnitud_Campo(campo);
  if (m != MAG_TEXTO) return Unidades.Decimales_Display(m);
  // Unknown fields also arrive here, since their magnitude is MAG_TEXTO, and get one decimal.
  return campo == CAMPOLIBRO_vuelos ? 0 : 1;
}

int IDicon_Campo(TEnumCampo campo) {
  switch (campo) {
    case CAMPOGPS_coordenadas_raton: case CAMPOGPS_posicion_actual: case CAMPOGPS_posicion:
      return 1;
    case CAMPOGPS_fecha_utc: case CAMPOGPS_fecha: return 2;
    case CAMPOGPS_hora_utc: case CAMPOGPS_hora: return 3;
    case CAMPOGPS_altura: case CAMPOGPS_altura_gps: case CAMPOGPS_altura_baro: return 4;
    case CAMPOGPS_velocidad: case CAMPOGPS_velocidad_actual: return 5;
    case CAMPOGPS_vario: return 6;
    case CAMPOGPS_velocidad_aire: return 7;
    case CAMPOGPS_altura_suelo: return 8;
    case CAMPOGPS_viento_velocidad: return 11;
    case CAMPOGPS_viento_direccion: return 12;
    case CAMPOGPS_temperatura: case CAMPOGPS_temperatura_actual: case CAMPOGPS_temperatura_placa:
    case CAMPOGPS_temperatura_barometro: case CAMPOGPS_temperatura_bateria: return 13;
    case CAMPOGPS_rumbo: case CAMPOGPS_rumbo_actual: case CAMPOGPS_variacion_rumbo: return 14;
    case CAMPOGPS_distancia_raton: return 15;
    case CAMPOGPS_numero_punto: return 16;
    case CAMPOGPS_satelites: return 17;
    case CAMPOGPS_distancia_salida: return 18;
    case CAMPOGPS_altura_raton: return 19;
    case CAMPOGPS_aceleracion_longitudinal_actual: case CAMPOGPS_aceleracion_longitudinal:
      return 20;
    case CAMPOGPS_demora_raton: return 21;
    case CAMPOGPS_radio_giro_actual: case CAMPOGPS_radio_giro: return 22;
    case CAMPOGPS_potencia: return 23;
    case CAMPOGPS_altura_sobre_suelo: return 24;
    case CAMPOGPS_vision_3d: return 25;
    case CAMPOGPS_pulso: return 26;
    // Answers -1 where fields without a case answer 0, so a caller can tell the two apart.
    case CAMPOGPS_aceleracion_lateral_actual: return -1;
    default: return 0;
  }
}

int Espesor_Campo(TEnumCampo campo) {
  switch (campo) {
    case CAMPOBALIZA_icono: case CAMPOMAP_primario: case CAMPOPUNTORUTA_numero: return 30;
    case CAMPOVOL_icono: return 35;
    case CAMPOTRAMO_tipo: return 60;
    case CAMPOVOL_duracion: case CAMPOVOL_distancia_total: case CAMPOVOL_desnivel_final:
    case CAMPOVOL_desnivel: case CAMPOVOL_velocidad_media: case CAMPOTRAMO_vario_medio:
    case CAMPOTRAMO_vueltas: case CAMPOBALIZA_nombre: case CAMPOPILOTO_matricula:
    case CAMPOCAPA_muestra_etiquetas: return 70;
    case CAMPOFLOTA_id: return 75;
    case CAMPOVOL_hora_salida: case CAMPOBALIZA_texto_x: case CAMPOBALIZA_texto_y:
    case CAMPOPUNTORUTA_distancia_tramo: case CAMPOPUNTORUTA_distancia_acumulada: return 80;
    case CAMPOVOL_altura_maxima: case CAMPOVOL_subida_acumulada: case CAMPOVOL_bajada_acumulada:
    case CAMPOMAP_escala: case CAMPOMAP_memoria: case CAMPORELIEVE_tamanyo_celda: return 100;
    case CAMPOFLOTA_tiempo_sin_posicion: case CAMPOFLOTA_hora_ultimo_punto:
    case CAMPOFLOTA_hora_ultimo_punto_local: return 120;
    case CAMPOCAPA_nombre: return 130;
    case CAMPOGPS_posicion_actual: case CAMPOGPS_posicion: case CAMPOBALIZA_posicion:
    case CAMPOCAPA_escala_max: case CAMPOCAPA_escala_min: return 140;
    case CAMPOMAP_nombre_fichero: case CAMPOMAP_nombre: case CAMPOMAP_carpeta:
    case CAMPOPUNTORUTA_nombre: case CAMPORELIEVE_fichero: return 150;
    case CAMPOVOL_nombre: case CAMPOVOL_nombre_fichero: case CAMPOBALIZA_descripcion: return 180;
    case CAMPORUTA_nombre: case CAMPORUTA_nombre_fichero: return 200;
    case CAMPOFLOTA_mensaje: return 250;
    case CAMPOGPS_direccion: return 300;
    // Any field without a case, such as one registered at run time, gets this width.
    default: return 50;
  }
}

TEnumTipoMagnitudes AlturaProps_Campo(TEnumCampo campo, int& altura, int& extra) {
  // Both outputs are set before any test, so every path leaves them valid. Only magnitude 102
  // changes extra from -1.
  altura = 18;
  extra = -1;
  TEnumTipoMagnitudes m = Magnitud_Campo(campo);
  // The first match wins, so the order matters: a description row is 80 high whatever its
  // magnitude, while magnitudes 102 and 38 come before the field tests below them.
  // CAMPOFOTO_imagen, for example, gets 130 unless its magnitude is 102 or 38, which would give
  // 180 or 40.
  if (campo == CAMPOVOL_descripcion || campo == CAMPOMAP_descripcion) {
    altura = 80;
  } else if (m == 102) {
    altura = 180;
    extra = 180;
  } else if (m == 38) {
    altura = 40;
  } else if (campo == 1109 || campo == 1110) {
    altura = 30;
  } else if (campo == CAMPOMAP_Info_Debug || campo == 2202 || campo == CAMPOVARNOXIS_plugins_mapas) {
    altura = 200;
  } else if (campo == CAMPOMAP_matrix || campo == 2208 || campo == CAMPOFOTO_imagen) {
    altura = 130;
  } else if (m == 45) {
    altura = 32;
  } else {
    // These magnitudes exclude one another, so at most one test applies; any other magnitude keeps
    // the height of 18.
    if (m == 33 || m == 34) altura = 32;
    if (m == 19) altura = campo == CAMPOPILOTO_icono ? 40 : 32;
    if (m == 42) altura = 100;
  }
  return m;
}

// A registered field whose name ends in "_attach" (any case) holds an attachment file;
// every other file field holds a plain file.
int Tipo_Archivo_Campo(TEnumCampo campo) {
  if (campo >= CAMPOADJUNTO_primero && campo <= CAMPOADJUNTO_ultimo) return 58;
  if (campo == CAMPOALARMA_fichero_sonido) return 48;
  // The name may be null, which is tested before its length is taken; such a field falls through
  // to the plain file kind.
  const char* id = IDCampoRegistrado(campo);
  if (id) {
    size_t n = std::strlen(id);
    // The length test comes first because n is unsigned and id + n - 7 would point before the
    // start of a shorter name. For "foto_ATTACH" n is 11, so the comparison starts at index 4 and
    // matches, giving 48. The bare name "_attach" matches too, from index 0.
    if (n >= 7 && strcasecmp(id + n - 7, "_attach") == 0) return 48;
  }
  return 45;
}
