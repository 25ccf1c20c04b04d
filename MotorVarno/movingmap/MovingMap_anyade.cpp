// The mobile's fix intake: plausibility, the merge of the sentences of one instant, the ring
// of recent points, speed, heading and stops, the odometers, the recording track with its
// interval and its once-a-minute save, and the naming of the recording file.
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_logbook.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/elementos/thread_block_elem.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/movingmap/MovingMap.h"
#include "MotorVarno/movingmap/quarn_logger.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// The comparison of two points: a jump of more than 100 km, or more than 500 m/s for a live
// mobile.
bool Aberracion_2_Puntos(const TPuntVol& anterior, const TPuntVol& p, TTipoAberracion& tipo, int movil) {
  tipo = ABERRACION_NINGUNA;
  const double d = Distancia(anterior.coord, p.coord, DIST_CIRCULO_MAXIMO);
  if (d > 100000) {
    tipo = ABERRACION_SALTO;
    return true;
  }
  if (movil == MOVINGMAP_REPLAY_TRACK) return false;
  const double dt = p.tiempo.segs - anterior.tiempo.segs;
  if (dt > 0 && d / dt > 500) {
    tipo = ABERRACION_VELOCIDAD;
    return true;
  }
  return false;
}

bool Empieza(const DString& s, const char* prefijo) {
  const char* t = s.c_str() ? s.c_str() : "";
  if (*t == '$') t++;
  return std::strncmp(t, prefijo, std::strlen(prefijo)) == 0;
}

// Appends a copy of the point at the end of a recording track without the track's full
// recomputation (a long recording would become quadratic on the fix thread): the running
// distance, the joining flag and the extent are set here, the derived values are marked stale.
void Anyade_Al_Final(TVolGPS& t, const TPuntVol& punto, int hueco) {
  auto* p = new TPuntVol(&t, punto);
  const int i = t.Anyade_Punto(*p, -1, false);
  // The extent grows with the point: the track is not culled from the view it enters.
  p->Incre_Extremos(t.extremos_vol);
  if (i > 0 && t.PuntoExiste(i - 1)) {
    TPuntVol& a = t[i - 1];
    const double d = Distancia(a.coord, p->coord, DIST_CIRCULO_MAXIMO);
    p->distancia = (float)((a.distancia > 0 ? a.distancia : 0) + (d >= 0 ? d : 0));
    if (hueco > 0) {
      if (p->tiempo.segs - a.tiempo.segs < hueco)
        p->flags_punt.flags |= TFlagsPunt::UNIDO;
      else
        p->flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
    }
  } else {
    p->distancia = 0;
  }
  t.distancia_total = p->distancia;
  if (p->tiempo.segs > TVolGPS::SEGS_1990) t.sin_fecha = false;
  t.flags |= FLAG_ELEM_MODIFICADO;
  t.recalcular = true;
}

// In time order: at the end when it is the newest point, else where its time puts it.
int Inserta_Temps(TVolGPS& t, const TPuntVol& punto, int hueco) {
  const int n = t.NumeroPuntos();
  if (n == 0 || (t.PuntoExiste(n - 1) && punto.tiempo.segs >= t[n - 1].tiempo.segs + 0.001)) {
    Anyade_Al_Final(t, punto, hueco);
    return t.NumeroPuntos() - 1;
  }
  return t.Anyade_Punto_Temps_cp(punto, hueco);
}

void Log(const DString& texto, bool hora) { RegistraComun(texto.c_str(), hora); }

// The file, links resolved, lies in the folder itself.
bool Fichero_En_Carpeta(const char* fichero, const char* carpeta) {
  char real_carpeta[PATH_MAX], real[PATH_MAX];
  if (!realpath(carpeta && *carpeta ? carpeta : ".", real_carpeta)) return false;
  TStringNomFitx f(fichero);
  struct stat st;
  const bool existe = lstat(fichero, &st) == 0;
  // A name already there counts by where it leads; a link that leads nowhere is refused.
  if (existe && !realpath(fichero, real)) return false;
  DString padre = existe ? TStringNomFitx(real).npath() : f.npath();
  char real_padre[PATH_MAX];
  if (!realpath(padre.strlen() ? padre.c_str() : ".", real_padre)) return false;
  return std::strcmp(real_padre, real_carpeta) == 0;
}

}  // namespace

bool TDatosMovilMovingMap::Verifica_Alturas(TDatosGPSActual& fix) {
  TDatosGPSActual anterior;
  const bool hay = Ultimo(anterior);
  if (fix.posicion.altura < -1000 && hay && anterior.posicion.altura > -1000) {
    if (Empieza(fix.texto_sentencia, "GPRMC")) fix.posicion.altura = anterior.posicion.altura;
    fix.altura_baro = Altura_Baro_Defecto;
    fix.Altura_Aux = Altura_Aux_Defecto;
  }
  return Modo_Uso_Aire();
}

bool TDatosMovilMovingMap::Verifica_NoAberrante(TPuntVol& punto) {
  if (!punto.coord.Verifica_NoAberrante()) return false;
  if (!Posicion_Ok()) return true;
  const TPuntVol ultimo = UltimoV();
  TTipoAberracion tipo;
  if (!Aberracion_2_Puntos(ultimo, punto, tipo, Tipo_Movil)) {
    Aberrante_Pendiente = false;
    return true;
  }
  // Two consistent fixes confirm a jump; a return clears the pending one.
  if (Aberrante_Pendiente && !Aberracion_2_Puntos(Punto_Aberrante, punto, tipo, Tipo_Movil)) {
    Aberrante_Pendiente = false;
    return true;
  }
  Punto_Aberrante = punto;
  Aberrante_Pendiente = true;
  return false;
}

void TDatosMovilMovingMap::Calcula_Odometro_Ultimo_Punto() {
  float d, paso = 0;
  {
    TThreadBlockElem r(Puntos_Recientes, true, "MMap:Odometro");
    const int n = Puntos_Recientes.NumeroPuntos();
    if (n < 2) return;
    TPuntVol& a = Puntos_Recientes[n - 2];
    TPuntVol& b = Puntos_Recientes[n - 1];
    if (!a.coord.Rellenado() || !b.coord.Rellenado()) return;
    d = (float)Distancia(a.coord, b.coord, DIST_CIRCULO_MAXIMO);
    b.distancia = (a.distancia > 0 ? a.distancia : 0) + d;
    if (d > 10000) return;
    if (a.coord.altura > -555 && b.coord.altura > -555) paso = b.coord.altura - a.coord.altura;
  }
  Odometros.Incre(d, paso, Velocidad);
}

bool TDatosMovilMovingMap::Anyade(bool force, const TDatosGPSActual& fix) {
  int codigo = 0;
  try {
    // The intake changes the mobile's state, which the main thread reads under the read lock.
    TThreadBlockElem bloqueo(*this, true, "MMap:Anyade-0");
    Calculos_Hechos = false;
    Tick_Ultimo_Paquete = GetTickCount();
    TDatosGPSActual copia = fix;
    Verifica_Alturas(copia);
    TPuntVol punto(&Puntos_Recientes);
    copia.Exporta_a_PuntVol(punto);
    codigo = 2;
    // The last fix, the message text and the source's inputs.
    LeeAtributosEntradasGPS(copia);
    registrados++;
    if (!Verifica_NoAberrante(punto) || !copia.Es_Posicion) return false;

    codigo = 309;
    bool fusionado;
    {
      TThreadBlockElem w(Puntos_Recientes, true, "MMap:Anyade");
      fusionado = Puntos_Recientes.Anyade_Datos_Ultimo_Punto(punto);
    }
    codigo = 4;
    posicion_ok = true;
    Activo = true;
    const bool grabando = Grabando();
    bool anyadido = false;
    if (fusionado) {
      codigo = 401;
      if (grabando) {
        codigo = 5;
        TThreadBlockElem w(*track, true, "MMap:Anyade-2");
        track->Anyade_Datos_Ultimo_Punto(punto);
        codigo = 6;
      }
    } else {
      codigo = 402;
      const TPuntVol ultimo = UltimoV();
      const double dt = punto.tiempo.segs - ultimo.tiempo.segs;
      if (ultimo.altura_gps > 0 && punto.altura_gps < -9998) punto.SetAlturaGPS(ultimo.altura_gps);
      if (EsPrimario() && Tipo_Movil == 0) {
        const TTempsUTC t(punto.tiempo);
        if (t.minuto != Minuto_Ultima_Posicion) {
          Minuto_Ultima_Posicion = t.minuto;
          DString texto;
          punto.coord.Graba_Str(texto, ",", 1);
          Config.tiempo_real.LastGPSPosition = texto;
        }
      }
      codigo = 403;
      if (std::fabs((float)dt) > 0.05f || force) {
        codigo = 404;
        {
          TThreadBlockElem w(Puntos_Recientes, true, "MMap:Anyade-3");
          if (Puntos_Recientes.NumeroPuntos() > 7) {
            // The oldest point is reused: the ring never allocates once full.
            TPuntVol* viejo = Puntos_Recientes.puntos.Elimina_sinDelete(0);
            *viejo = punto;
            Puntos_Recientes.Anyade_Punto(*viejo, -1, true);
          } else {
            Puntos_Recientes.Anyade_Punto_cp(punto, -1, true);
          }
        }
        codigo = 405;
        Corte_DEM.Recalcular = true;
        anyadido = true;
      }
      codigo = 8;
      if (destino) destino->posicion = Ultimo(true, nullptr, 3, false, false);
      if (!home && Config.tiempo_real.Mark_Home_WPT.Get()) Crea_Wpt_Home();
      codigo = 81;
    }

    codigo = 9;
    const int i = Puntos_Recientes.NumeroPuntos() - 1;
    Puntos_Recientes.aberracion.velocidad_actual = Velocidad;
    float v = copia.velocidad;
    if (v < 0.1f) v = Puntos_Recientes.Velocidad_Punto(i);
    Velocidad = v;
    TTipoAberracion tipo = ABERRACION_NINGUNA;
    if (!Promediador.isAveraging()) {
      const float propia = Velocidad;
      Puntos_Recientes.Cache_Aberracion_Calcula_Velocidad(Velocidad, i, tipo, (TTipoMovingMap)Tipo_Movil);
      // Until ten sound samples fill the cache it answers 0: the fix's own speed stands, so
      // that the first fixes of a mobile count for the odometers and the stop state.
      if (!Puntos_Recientes.aberracion.lista && tipo == ABERRACION_NINGUNA) Velocidad = propia;
    }

    bool conserva = !Config.tiempo_real.Proteccion_Aberrantes.Get() || Tipo_Movil != 0;
    if (!conserva) {
      if (tipo != ABERRACION_NINGUNA) Promediador.Increase(4);
      const int s = (int8_t)(punto.flags_punt.flags >> 8);
      if (s <= 4) Promediador.Increase(s == 3 ? 4 : s == 4 ? 3 : 5);
      conserva = !Promediador.isAveraging();
      if (Promediador.isAveraging() && tipo == ABERRACION_NINGUNA) {
        Promediador << punto;
        conserva = Promediador.isFull();
        if (conserva) {
          punto = static_cast<const TPuntVol&>(Promediador);
          {
            TThreadBlockElem w(Puntos_Recientes, true, "MMap:Anyade-4");
            if (Puntos_Recientes.PuntoExiste(i)) Puntos_Recientes[i] = punto;
          }
          Velocidad = Puntos_Recientes.Velocidad_Punto(i);
          Promediador.Init();
          fusionado = false;
        }
      }
      if (tipo != ABERRACION_NINGUNA) {
        DString linea;
        punto.Crea_Str_TRK(linea, Config.coordenadas.Sistema_Guardar.Get(), 0, nullptr);
        linea << " ABERRACION " << (int)tipo << " v: " << Velocidad << " a: " << Aceleracion_Longitudinal;
        Log(linea, true);
      }
    }
    // One sentence of an instant advances the odometers.
    if ((!copia.texto_sentencia.strlen() || Empieza(copia.texto_sentencia, "GPGGA")) && conserva)
      Calcula_Odometro_Ultimo_Punto();

    codigo = 10;
    const bool parado_antes = Parado;
    Parado = firstpoint.load() && Velocidad < Config.tiempo_real.MinSpeed_Moving.GetValor();
    if (fusionado) firstpoint = true;
    const int modo = Config.tiempo_real.ModeBearing.GetValor();
    bool congelado = modo != 0 ? modo == 2 : Config.tiempo_real.AutModeBearingSpeed.Get() > Velocidad;
    if (Tipo_Movil == MOVINGMAP_REPLAY_TRACK) congelado = false;
    TTempsUTC ahora;
    ahora.Set_Ahora();
    if (!Parado) {
      if (!congelado) {
        if (Config.tiempo_real.Use_GPS_bearing.Get())
          Rumbo = Puntos_Recientes.Rumbo_Punto(i);
        else if (!Extrapolando)
          Rumbo = Puntos_Recientes.Calcula_Rumbo_Punto(i);
      }
      Hora_Movimiento = ahora;
      const int alerta = Config.tiempo_real.SpeedAlertType.Get();
      const uint32_t tick = GetTickCount();
      if ((alerta == 3 || alerta == 4) && (Tick_Ultima_Alerta == 0 || tick - Tick_Ultima_Alerta >= 30001)) {
        const float usuario = Config.tiempo_real.UserMaxSpeed.Get();
        const double limite = Posicion_Geocode->velocidad_max;
        const bool excede = usuario <= 0 ? limite > 0 && Velocidad > limite : Velocidad > usuario / 3.6;
        if (excede) {
          TStringNomFitx carpeta, f;
          carpeta.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), "symbols/sounds/current");
          f.Set_Path_y_Fitx(carpeta.c_str(), "splimit.wav");
          ThreadPitidos.Ejecuta_WAV(f, false, 3, 3);
          Tick_Ultima_Alerta = tick;
        }
      }
    } else {
      if (Hora_Movimiento.Es_NULL()) Hora_Movimiento = ahora;
      if (!parado_antes && track) {
        Tiempo_Parado_Track = track->tiempo_parado.segs;
        Hora_Inicio_Parada = ahora;
      } else if (parado_antes && track) {
        track->tiempo_parado = TDifTemps((ahora - Hora_Inicio_Parada) + Tiempo_Parado_Track);
      }
    }
    if (EsPrimario()) Stats_Parado.Anyade(punto.coord, Velocidad, Parado);
    if (copia.hay_rumbo_verdadero) Rumbo_Sensor = copia.rumbo_verdadero;
    codigo = 11;
    if (conserva) {
      if (Velocidad > Velocidad_Maxima) Velocidad_Maxima = Velocidad;
      if (punto.coord.altura > Altura_Maxima) Altura_Maxima = punto.coord.altura;
    }
    codigo = 12;
    if (Calcula_Aceleraciones) {
      Radio_Giro[2] = Radio_Giro[1];
      Radio_Giro[1] = Radio_Giro[0];
      vector3D vec;
      TThreadBlockElem w(Puntos_Recientes, true, "MMap:Aceleraciones");
      Puntos_Recientes.AceleracionesRadios_Punto(i, Radio_Giro[0], Aceleracion_Lateral, Aceleracion_Longitudinal, true,
                                                 vec);
      bool rectos = true, positivos = true, negativos = true;
      for (float r : Radio_Giro) {
        rectos = rectos && std::fabs(r) > 2000;
        positivos = positivos && r > 0;
        negativos = negativos && r < 0;
      }
      Sentido_Giro = rectos ? 0 : positivos ? -1 : negativos ? 1 : 0;
    }
    codigo = 13;
    GuardaDatosExtra(punto);
    if (fusionado) return false;

    codigo = 14;
    const bool resultado = Calcula_Navegacion(codigo, 0) && anyadido;
    codigo = 14;
    if (Track_Tramo_Extra) {
      TThreadBlockElem w(*Track_Tramo_Extra, true, "MMap:Anyade-Extra");
      Track_Tramo_Extra->Anyade_Punto_Temps_cp(punto, 120);
    }
    if (QuarnLogger) QuarnLogger->NewTrackPoint(Documento);
    if (!Grabando()) {
      Nuevo_Tramo = true;
    } else {
      Verifica_Track_Logbook_Flotas(TTempsUTC(punto.tiempo));
      codigo = 15;
      if (Nuevo_Tramo)
        punto.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
      else
        punto.flags_punt.flags |= TFlagsPunt::UNIDO;
      Nuevo_Tramo = false;
      const int n = track->NumeroPuntos();
      const bool ultimo_unido = n == 0 || (track->PuntoExiste(n - 1) && ((*track)[n - 1].flags_punt.flags & TFlagsPunt::UNIDO));
      codigo = 16;
      if (n == 0) {
        TThreadBlockElem w(*track, true, "MMap:Anyade-5");
        Anyade_Al_Final(*track, punto, 0);
      } else {
        const int modo_g = Config.tiempo_real.Modo_Intervalo_Grabacion.Get();
        bool toca = false;
        int hueco = 120;
        if (modo_g == 0) {
          const int intervalo = Config.tiempo_real.Intervalo_Grabacion.Get();
          toca = !track->PuntoExiste(n - 2) || std::fabs(punto.tiempo.segs - (*track)[n - 2].tiempo.segs) > intervalo;
          hueco = intervalo * 30;
        } else if (modo_g == 1) {
          toca = !track->PuntoExiste(n - 2) ||
                 Distancia((*track)[n - 2].coord, punto.coord, DIST_CIRCULO_MAXIMO) > Config.tiempo_real.Intervalo_Grabacion_Dist.Get();
        } else if (modo_g == 2) {
          toca = std::fabs(track->Calcula_Rumbo_Punto(n - 3) - Rumbo) * 57.2957763671875 > 7.5;
        }
        if (toca && conserva) {
          codigo = 17;
          int indice;
          {
            TThreadBlockElem w(*track, true, "MMap:Anyade-5b");
            indice = Inserta_Temps(*track, punto, hueco);
          }
          codigo = 18;
          if (indice >= 0 && (Hora_Ultima_Grabacion.Es_NULL() || ahora - Hora_Ultima_Grabacion > 60)) {
            Guarda_Track_Grabacion();
            Hora_Ultima_Grabacion = ahora;
          }
        } else {
          codigo = 20;
          if (track->PuntoExiste(n - 1) && punto.tiempo.segs - (*track)[n - 1].tiempo.segs > 0) {
            TThreadBlockElem w(*track, true, "MMap:Anyade-7");
            // The last point moves with the mobile until the interval has passed.
            if (ultimo_unido) track->puntos.EliminaEx(n - 1, true, true);
            codigo = 21;
            Anyade_Al_Final(*track, punto, hueco);
          }
        }
        codigo = 22;
      }
    }
    if (anyadido && Enlaces_Movil_Documento().coords_a_geocode) {
      codigo = 25;
      const float rumbo = Velocidad < 1 || Config.tiempo_real.Vehicle_Type.GetValor() == 0 ? -1.0f : Rumbo;
      TGeoCode g;
      if (Enlaces_Movil_Documento().coords_a_geocode(Documento, Ultimo(false, nullptr, 1, false, false),
                                                     (float)Config.tiempo_real.OnRoadMagnet_StreetDist.Get(), g, rumbo)) {
        *Posicion_Geocode = g;
        if (Config.tiempo_real.OnRoadMagnet.Get() & 2) {
          Posicion_Calle = g.posicion;
          if (Config.tiempo_real.OnRoadMagnet_Bearing.Get() != 0)
            Rumbo_Calle = g.rumbo_conocido && g.rumbo >= -0.1f ? (float)(g.rumbo * M_PI / 180) : -1.0f;
        } else {
          Posicion_Calle = TPuntoCoord();
        }
      } else {
        Posicion_Calle = TPuntoCoord();
      }
    }
    // The next timer step extrapolates from the measured leg position.
    if (resultado) Distancia_Tramo_Extrapolada = Distancia_Tramo;
    return resultado;
  } catch (...) {
    DString t("catch(...) => TDatosMovilMovingMap::Anyade =>");
    t << codigo;
    Log(t, false);
    return false;
  }
}

void TDatosMovilMovingMap::Guarda_Track_Grabacion() {
  TThreadBlockElem w(*track, true, "MMap:Anyade-6");
  DString t("Starts recording MovingMap track");
  t << " n=" << track->NumeroPuntos() << " " << track->nombre.c_str();
  Log(t, true);
  const uint32_t inicio = GetTickCount();
  DString error;
  bool ok;
  try {
    ok = Modo_Uso_Aire() ? track->GravateI(error, nullptr)
                         : track->GravateAppendReduciendo(error, Config.tiempo_real.ViewTrackRecordingPoints.Get() + 4);
  } catch (...) {
    error = "Catch... track_recording->Gravate ";
    error << track->nombre.c_str();
    ok = false;
  }
  DString fin("Ends recording MovingMap track t=");
  fin << (int)(GetTickCount() - inicio) << "ms,n=" << track->NumeroPuntos();
  if (!ok && error.strlen()) fin << "error= " << error;
  fin << "\r\n";
  Log(fin, true);
}

// ------------------------------------------------------------------ naming

DString Identificador_Seguro(const char* id) {
  DString r;
  for (const char* c = id ? id : ""; *c; c++) {
    const unsigned char u = (unsigned char)*c;
    const bool vale = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' ||
                      u == '-' || u == '_' || u == '.';
    r << (vale ? (char)u : '_');
  }
  if (r.strlen() && r.c_str()[0] == '.') {
    DString s("_");
    s << r.Mid(1, r.strlen() - 1);
    r = s;
  }
  return r;
}

void TDatosMovilMovingMap::Verifica_Track_Logbook_Flotas(const TTempsLocal& dia) {
  if (TTemps::Mismo_Dia(dia, Hora_Local_Flota) || !track) return;
  {
    TThreadBlockElem w(*track, true, "MMap:Logbook");
    DString error;
    // Yesterday's points are never dropped unsaved.
    if (track->Modificado() && !track->GravateI(error, nullptr)) return;
    track->Vacia();
    track->flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
    track->track_vivo = true;
    track->movil = this;
    track->tipo_movil = (TTipoMovingMap)Tipo_Movil;
    Nuevo_Tramo = true;
  }
  Velocidad_Maxima = 0;
  // The day counts as checked even when no flight opens, or every fix would empty the track.
  Hora_Local_Flota = dia;
  DString error;
  if (!Libro_de_Vuelos.Abre_Vuelo_Flotas(Identificador.c_str(), dia, *track, error)) {
    DString t("Error verificando archivo MDB para Flotas");
    t << error;
    Log(t, false);
  }
}

void TDatosMovilMovingMap::Verifica_Track_Logbook_Flotas(const TTempsUTC& t) {
  if (track && track->Vuelo_De_Libro()) Verifica_Track_Logbook_Flotas(TTempsLocal(t));
}

bool TDatosMovilMovingMap::SetNomTrackAPRS(TStringNomFitx& fichero) {
  const DString carpeta = Config.GetDirMovingMap(false);
  if (carpeta.strlen() && !TFitxUtils::Verifica_Existencia_Carpeta(carpeta.c_str())) TFitxUtils::Crea_Carpeta(carpeta.c_str());
  TDatosGPSActual ultimo;
  Ultimo(ultimo);
  TTempsLocal dia;
  if (!ultimo.tiempo.Es_NULL())
    dia = TTempsLocal(ultimo.tiempo);
  else
    dia.Set_Ahora();
  if (!EsPrimario()) {
    if (Modo_Control_Flota) {
      TStringNomFitx libro(Config.logbook.Logbook_Movingmap_Name.Get().c_str());
      if (!libro.Path_Absoluto()) libro.Set_Path_y_Fitx(TStringNomFitx::Ret_Path_Exe().c_str(), libro.c_str());
      DString error;
      TVolGPS vuelo(nullptr);
      if (Libro_de_Vuelos.Abre_Fitx(libro, error) &&
          Libro_de_Vuelos.Abre_Vuelo_Flotas(Identificador.c_str(), dia, vuelo, error)) {
        fichero = vuelo.nombre;
        Hora_Local_Flota = vuelo.Hora__Salida_Local();
        return true;
      }
      DString t("Error abriendo archivo MDB para Flotas");
      t << error << libro.c_str();
      Log(t, false);
    }
    DString nombre;
    const DString id = Identificador_Seguro(Identificador.c_str());
    if (Config.tracks.Default_Naming_Track.Get() != 4) nombre << "TrackMovingMap- ";
    nombre << id;
    char fecha[32];
    std::snprintf(fecha, sizeof fecha, "-%04d-%02d-%02d.trk", dia.anyo, dia.mes, dia.dia);
    nombre << fecha;
    TStringNomFitx f;
    f.Set_Path_y_Fitx(carpeta.c_str(), nombre.c_str());
    // The name comes from a remote source: the file must lie in the moving-map folder.
    if (!Fichero_En_Carpeta(f.c_str(), carpeta.c_str())) {
      DString t("Track of mobile not recorded, name outside the moving-map folder: ");
      t << Identificador;
      Log(t, true);
      fichero = "";
      return false;
    }
    fichero = f;
    return true;
  }
  const bool nuevo = Set_Nuevo_Nombre_Nuevo_IGC_Largo(fichero, carpeta.c_str(), dia, DString());
  if (nuevo) {
    for (int k = 0; k < TOdometros::NUM; k++) Odometros[k].Init((ETiposOdometro)k, false);
  } else {
    Altura_Maxima = Config.tiempo_real.Append_Altura_Maxima.Get();
    Velocidad_Maxima = Config.tiempo_real.Append_Velocidad_Maxima.Get();
  }
  return nuevo;
}
