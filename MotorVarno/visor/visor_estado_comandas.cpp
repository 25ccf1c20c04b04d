// The state of every command for menus and bars: kind (0 plain, 1 check, 2 choice list),
// value, visible and enabled. The desktop viewer answers its own commands first and passes
// the rest to the engine's rules. A query changes nothing but the periodic re-validation of
// the selection.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/nombres_protocolos.h"
#include "MotorVarno/config/protocolo.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/clipboard_varno.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "MotorVarno/movingmap/thread_pitidos.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"

namespace {

// Registered settings found once by section and key (literals, so their addresses are
// stable); unregistered ones are read from the store every time.
TvarConfig* Ajuste_Registrado(const char* seccion, const char* clave) {
  static std::map<std::pair<const char*, const char*>, TvarConfig*> cache;
  auto k = std::make_pair(seccion, clave);
  auto it = cache.find(k);
  if (it != cache.end()) return it->second;
  TvarConfig* v = Config.Busca(seccion, clave);
  cache[k] = v;
  return v;
}

DString Texto_Ajuste(const char* seccion, const char* clave) {
  DString t;
  if (TvarConfig* v = Ajuste_Registrado(seccion, clave))
    v->GetValorStr(t);
  else
    Config.GetValorStr(seccion, clave, t);
  return t;
}

int Ajuste(const char* seccion, const char* clave) {
  const DString t = Texto_Ajuste(seccion, clave);
  return t.c_str() ? std::atoi(t.c_str()) : 0;
}

double Ajuste_Real(const char* seccion, const char* clave) {
  const DString t = Texto_Ajuste(seccion, clave);
  return t.c_str() ? std::atof(t.c_str()) : 0;
}

bool Con_Parametro(const char* p) { return p && *p; }

int Numero_Parametro(const char* p) { return Con_Parametro(p) ? std::atoi(p) : 0; }

// The fleet as the rules see it.
struct TFlotaEstado {
  bool activa = false;           // some mobile receives live positions
  bool activa_posicion = false;  // and one of them has a position
  TDatosMovilMovingMap* seleccionado = nullptr;
  bool navega = false;  // the selected mobile navigates to an element
  TElementoGPS* navegado = nullptr;
};

TFlotaEstado Estado_Flota(TDatos_Varnoxis* d) {
  TFlotaEstado f;
  if (!d) return f;
  TControlFlota& flota = d->flota;
  f.activa = flota.EsActivo();
  for (int i = 0; f.activa && i < flota.Numero(); i++) {
    TDatosGPSActual fix;
    TDatosMovilMovingMap& m = flota[i];
    if (m.puerto >= 0 && m.Ultimo(fix) && fix.tiene_posicion) f.activa_posicion = true;
  }
  f.seleccionado = flota.MovilSeleccionado();
  f.navegado = flota.navegacion;
  f.navega = f.seleccionado && f.navegado;
  return f;
}

// The first registered protocol answers for the current port; none is fine.
TProtocolo* Protocolo_Actual() { return Protocolo_Puerto(0); }

bool Acepta(TProtocolo* p, TComandasVarnoxis id) {
  switch (id) {
    case 1001: return p->Admites_Bajar_Track();
    case 1002: return p->Admites_Bajar_Balizas();
    case 1003: return p->Admites_Bajar_Rutas();
    case 1005: return p->Admites_Enviar_Balizas();
    case 1006: return p->Admites_Enviar_Rutas();
    case 1014: return p->Admites_Enviar_Track();
    case 1010: return p->Admites_Preguntar_Version();
    case 1011: return p->Admites_Apagar();
    case 1012: return p->Admites_PonerEnHora();
    case 1015: return p->Admites_Borrar_Track();
    case 1016: return p->Admites_Borrar_Waypoints();
    case 1017: return p->Admites_Borrar_Rutas();
    case 1018: return p->Admites_Nombre_Usuario();
    case 1020: return p->Admites_ControlPanel();
  }
  return true;
}

// A map of the catalogue or of the loaded set can route for the kind.
bool Hay_Routing(TDatos_Varnoxis* d, int tipo) {
  if (!d) return false;
  if (tipo == 3 && d->Indice().HayMapasRutablesOnRoad()) return true;
  return d->charts.HayMapasParaRouting(tipo, 0);
}

bool Hay_Capas_POI(TDatos_Varnoxis* d) {
  return d && d->balizas_pois.capas_pois && d->balizas_pois.capas_pois->Numero() > 0 && d->charts.Numero() > 0;
}

// The edited polyline set can take new entities: it exists and is not read-only.
bool Set_Editable(const TCjtoPolilineasCoords* s) { return s && !s->EsSoloLectura(); }

}  // namespace

void TVisor_Varnoxis_Comun::Revalida_Seleccion() {
  // At most about ten times a second; the difference is taken unsigned so that a wrap of the
  // tick count does not stop it.
  if (!datos || !datos->GetElemSelect()) return;
  const uint32_t ahora = Tick_Estado();
  if ((uint32_t)(ahora - last_verif) <= 100u) return;
  last_verif = ahora;
  verificaciones_seleccion++;
  if (!Verifica_Objeto(datos->GetElemSelect())) datos->SetElemSelect(nullptr);
}

bool TVisor_Varnoxis_Comun::Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible,
                                                 bool& enabled, const char* param) {
  tipo = 0;
  valor = 0;
  visible = true;
  enabled = true;

  Revalida_Seleccion();

  const bool contenido = !Visor2DVacio();
  TElementoGPS* sel = datos ? datos->GetElemSelect() : nullptr;
  const bool escribible = !sel || (sel->flags & FLAG_ELEM_SOLO_LECTURA) == 0;
  const int modo_puntero = vista ? vista->modo : 0;
  const int modo3d = Get3DMode();
  const bool vista_2d = modo3d == 0;
  const bool desarrollador = Modo_Desarrollador();
  const int n_mapas = datos ? datos->charts.Numero() : 0;
  const int n_tracks = datos ? datos->vuelos.Numero() : 0;
  const int n_ficheros_wpt = datos ? datos->balizas.Numero() : 0;
  TCjtoPolilineasCoords* editado = polilineas_editando;

  auto check = [&](bool v) {
    tipo = 1;
    valor = v ? 1 : 0;
  };
  auto check_ajuste = [&](const char* s, const char* k) {
    tipo = 1;
    valor = Ajuste(s, k);
  };
  auto check_igual = [&](const char* s, const char* k, int n) { check(Ajuste(s, k) == n); };

  // The fleet and the protocol are asked only by the rules that need them.
  auto flota = [&]() { return Estado_Flota(datos); };

  switch (id) {
    // ---- views
    case 101: enabled = contenido && vista && vista->Is_Zoom_In_Enabled(); return true;
    case 102: enabled = contenido && vista && vista->Is_Zoom_Out_Enabled(); return true;
    case 104: check(modo_puntero == 1); enabled = contenido; return true;
    case 105: check(modo_puntero == 2); enabled = contenido; return true;
    case 142: check(modo_puntero == 5); enabled = contenido; return true;
    case 138: check(modo_puntero == 4); enabled = contenido && desarrollador; return true;
    case 110: check(modo_puntero == 3); visible = vista_2d; enabled = contenido; return true;
    case 144: check(modo_puntero == 8); visible = vista_2d; enabled = contenido; return true;
    case 192: check(modo_puntero != 2); enabled = contenido; return true;
    case 106: {
      if (Con_Parametro(param)) {
        const int n = Numero_Parametro(param);
        if (n > 0) tipo = 1;
        const char* clave = n == 1 ? "Centrar_Tracks" : n == 2 ? "Centrar_Waypoints" : n == 3 ? "Centrar_Mapas"
                                                      : n == 4 ? "Centrar_Relieves" : nullptr;
        valor = clave ? Ajuste("Vistas", clave) : 0;
      } else {
        tipo = 2;
      }
      enabled = contenido;
      return true;
    }
    case 107: check_ajuste("Windows", "Ver_Hints_Mapa"); return true;
    case 108: check_ajuste("Vistas", "Ver_Vista_Lupa"); enabled = contenido; return true;
    case 109: check_ajuste("Vistas", "Ver_Mapa_Miniatura"); enabled = contenido; return true;
    case 113: check_ajuste("Mapa", "Pinta_Rejilla_UTM"); enabled = contenido; return true;
    case 114: check_ajuste("Mapa", "Pinta_Rejilla_Grados"); enabled = contenido; return true;
    case 117: check_ajuste("Mapa", "Pintar_mapas_halftone"); return true;
    case 112:
    case 269: check(modo3d != 0); return true;
    case 111:
    case 116:
    case 140:
    case 550:
    case 119:
    case 120:
    case 121:
    case 122:
    case 124: enabled = contenido; return true;
    case 127: enabled = contenido && pila_zooms.Numero() > 0; return true;
    case 129:
      tipo = 1;
      valor = Ajuste("Windows", "Vision_Nocturna");
      visible = Ajuste("Windows", "Vision_Nocturna__Auto") == 0;
      return true;
    case 130: check(cursor_flechas && cursor_flechas->cursor_activo); enabled = contenido; return true;
    case 148:
    case 272: enabled = Hay_Routing(datos, 3); return true;
    case 149:
    case 2508: enabled = Hay_Routing(datos, 2) || Hay_Capas_POI(datos); return true;
    case 189:
    case 2463:
    case 2528: enabled = Hay_Routing(datos, 4) || Hay_Capas_POI(datos); return true;
    case 190:
    case 191: visible = enabled = !vista_2d; return true;
    case 1904: check(estado == 19); enabled = contenido; return true;

    // ---- moving map and navigation
    case 201:
    case 237: {
      check(datos && datos->flota.EsActivo(0));
      if (TProtocolo* p = Protocolo_Actual()) enabled = p->Admites_MovingMap();
      return true;
    }
    case 242: {
      check(datos && datos->flota.EsActivo(1));
      TProtocolo* p = Config.Puertos.Numero() > 1 ? Protocolo_Puerto(1) : nullptr;
      enabled = p && p->Admites_MovingMap();
      return true;
    }
    case 202: check(Config.GrabandoTrack); enabled = flota().activa; return true;
    case 203:
    case 205:
    case 209:
    case 210:
    case 229:
    case 266:
    case 2527: enabled = flota().activa_posicion; return true;
    case 206: check_igual("TiempoReal", "CambioMapa_MovingMap", 1); enabled = flota().activa; return true;
    case 231: check_igual("TiempoReal", "CambioMapa_MovingMap", 2); enabled = flota().activa; return true;
    case 211: check_ajuste("TiempoReal", "Usar_Anillo_Variable2"); enabled = flota().activa; return true;
    case 212: check_ajuste("TiempoReal", "Usar_Anillo_Fijo2"); enabled = flota().activa; return true;
    case 220: check_ajuste("TiempoReal", "Mostrar_Radio_Giro2"); enabled = flota().activa; return true;
    case 222: check_ajuste("TiempoReal", "Usar_Linea_Proa2"); enabled = flota().activa; return true;
    case 213: check_ajuste("TiempoReal", "Mostrar_Vectores_Vel_Accel"); enabled = flota().activa; return true;
    case 226: check_ajuste("TiempoReal", "Elastic_Line"); enabled = flota().activa; return true;
    case 216:
    case 217:
    case 218:
    case 219:
      check_igual("TiempoReal", "CenterMode_MovingMap", 219 - id);
      enabled = flota().activa;
      return true;
    case 221: check_ajuste("TiempoReal", "TrackUp_MovingMap"); return true;
    case 270: check_ajuste("TiempoReal", "Autozoom_MovingMap"); return true;
    case 276: check_ajuste("TiempoReal", "XX_OffRoadOnRoadMode"); return true;
    case 224:
    case 225:
    case 235:
    case 2514: {
      // The mobiles keep no position along what they navigate: both directions follow it.
      const TFlotaEstado f = flota();
      visible = enabled = f.navega;
      return true;
    }
    case 277: enabled = flota().navega; return true;
    case 288: {
      const TFlotaEstado f = flota();
      visible = f.seleccionado && f.seleccionado->puerto >= 0 && datos->flota.EsActivo(f.seleccionado->puerto);
      return true;
    }
    case 227:
    case 228:
    case 271:
    case 273:
    case 274:
    case 275:
    case 289:
    case 2469:
    case 2521: return true;
    case 233: check(Config.LogNMEA); return true;
    case 243:
    case 254: enabled = !flota().activa; return true;
    case 251:
    case 252:
      // No friends' tracking runs in this build: never active.
      check(false);
      visible = enabled = Texto_Ajuste("GPRS", "GPRS_User_Name").strlen() > 0;
      return true;
    case 253:
      tipo = 1;
      valor = 0;
      visible = Texto_Ajuste("GPRS", "GPRS_User_Name").strlen() > 0;
      enabled = true;
      return true;
    case 258: check(false); return true;
    case 260: check_ajuste("GPRS", "GPRS_Sending_Enabled"); return true;
    case 263:
    case 2529: enabled = flota().activa; return true;
    case 265:
    case 267: check(false); enabled = flota().activa_posicion; return true;
    case 2472: {
      const TFlotaEstado f = flota();
      enabled = f.seleccionado ? (f.navegado && f.navegado->Tipo() == TIPO_OBJ_RUTA) : f.activa_posicion;
      return true;
    }
    case 2473: {
      const TFlotaEstado f = flota();
      enabled = f.seleccionado && f.navegado && f.navegado->Tipo() == TIPO_OBJ_RUTA && f.navegado->Numero() > 0;
      return true;
    }
    case 2480:
      if (!(param && std::strcmp(param, "/start") == 0)) check(flota().navega);
      enabled = Texto_Ajuste("TiempoReal", "Default_Navigation").strlen() > 0;
      return true;
    case 2481: visible = enabled = datos && datos->flota.MovilVirtualPartner(); return true;
    case 2512:
      // The camera transition follows itself as the followed element, so one test covers both.
      visible = elemento_camara != nullptr;
      return true;
    case 2516:
    case 2517:
    case 2518: check(false); return true;

    // ---- routing options
    case 2501: check_igual("Rutas", "Algorithm_Shortest_Route", 0); return true;
    case 2502:
    case 2536: check_igual("Rutas", "Algorithm_Shortest_Route", 1); return true;
    case 2503:
    case 2504:
      tipo = 1;
      valor = Ajuste("Rutas", "Params_Shortest_Route") & (id == 2503 ? 1 : 2);
      visible = Ajuste("TiempoReal", "Vehicle_Type") == 2;
      return true;
    case 2505: tipo = 1; valor = Ajuste("Rutas", "Params_Shortest_Route") & 16; return true;
    case 2506: check_igual("TiempoReal", "Vehicle_Type", 0); return true;
    case 2510: check_igual("TiempoReal", "Vehicle_Type", 1); return true;
    case 2511: check_igual("TiempoReal", "Vehicle_Type", 2); return true;
    case 2507: check_igual("TiempoReal", "Vehicle_Type", 3); return true;
    case 2530:
    case 2531:
    case 2532:
    case 2533:
    case 2534:
    case 2535: {
      static const int vehiculo[] = {1, 2, 0};
      const int modo = id <= 2532 ? 1 : 0;
      const int v = vehiculo[(id - 2530) % 3];
      check(Ajuste("TiempoReal", "XX_OffRoadOnRoadMode") == modo && Ajuste("TiempoReal", "Vehicle_Type") == v);
      return true;
    }
    case 2538: check_ajuste("TiempoReal", "Use_TMC_for_Routing"); return true;
    case 2539: check_ajuste("TiempoReal", "Show_TMC_Events"); return true;
    case 2540: check_ajuste("TiempoReal", "AutoSearch_TMC"); return true;
    case 2542: check_ajuste("TiempoReal", "Outdoor_Routing"); return true;
    case 2541: check(Ajuste("TiempoReal", "AutoSearch_TMC") == 0); return true;

    // ---- maps, waypoints, files and elevation models
    case 302:
    case 304:
    case 354: enabled = n_mapas > 0; return true;
    case 355: enabled = n_mapas > 1; return true;
    case 333:
    case 335:
    case 357:
    case 358: enabled = datos && datos->charts.VecOrden.Numero() > 1; return true;
    case 356: enabled = datos && datos->charts.Numero2() > 1; return true;
    case 307:
    case 317: enabled = n_mapas > 0; return true;
    case 308: check_ajuste("Mapa", "DrawMapsShadingRelief"); return true;
    case 329: check_ajuste("Mapa", "Pintar_RecuadrosMapas"); return true;
    case 343: check_ajuste("Mapa", "Show_All_Maps"); return true;
    case 396: check_ajuste("Mapa", "Draw_Map_File_Tiles"); return true;
    case 339: visible = Ajuste("Mapa", "Pintar_RecuadrosMapas") != 0; return true;
    case 314:
    case 321:
    case 323:
    case 327:
    case 330:
    case 331:
    case 809: enabled = contenido; return true;
    case 318:
    case 362:
      check(estado == 17 && editado);
      enabled = datos && datos->charts.HayVectoriales();
      return true;
    case 325: return true;
    case 359:
    case 363:
    case 365:
    case 389: enabled = n_mapas > 0 && escribible; return true;
    case 403:
    case 404:
    case 405: enabled = datos && datos->balizas.HayWpts(); return true;
    case 406:
    case 407:
    case 410: {
      TBalizas* activo = datos ? datos->balizas.BalizasUserC() : nullptr;
      enabled = datos && datos->balizas.HayWpts() && activo && (activo->flags & 0x80) == 0;
      return true;
    }
    case 408:
    case 416:
    case 450:
    case 452:
    case 457: {
      TBalizas* activo = n_ficheros_wpt ? datos->balizas.BalizasUserC() : nullptr;
      enabled = n_ficheros_wpt == 0 || (activo && !activo->EsSoloLectura());
      return true;
    }
    case 412: {
      TBalizas* activo = datos ? datos->balizas.BalizasUserC() : nullptr;
      enabled = datos && datos->balizas.HayWpts() && activo && !activo->EsSoloLectura();
      return true;
    }
    case 414: {
      TElementoGPS* primero = n_ficheros_wpt ? datos->balizas.ElemN(0) : nullptr;
      enabled = primero && primero->Numero() > 0;
      return true;
    }
    case 417: {
      TBalizas* activo = n_ficheros_wpt ? datos->balizas.BalizasUserC() : nullptr;
      enabled = n_ficheros_wpt == 0 || (activo && (activo->flags & 0x80) == 0);
      return true;
    }
    case 502:
    case 503: enabled = !Datos_Vacio(); return true;
    case 504:
    case 505: enabled = contenido && vista_2d; return true;
    case 510:
    case 511:
    case 512:
    case 513:
    case 514:
    case 515:
    case 516:
    case 517:
    case 518:
    case 519: {
      const char letra = Con_Parametro(param) ? param[0] : 'X';
      TConfigRecent& lista = letra == 'M'   ? Config.Recent_Maps
                             : letra == 'R' ? Config.Recent_Rtes
                             : letra == 'T' ? Config.Recent_Tracks
                             : letra == 'W' ? Config.Recent_Wpts
                                            : Config.RecentFiles.recent;
      visible = lista[id - 510].strlen() > 0;
      return true;
    }
    case 561:
    case 599:
    case 750:
    case 752:
    case 753:
    case 786: return true;
    case 566: {
      // "section|key|text": checked when the setting reads text; without a text, its number.
      tipo = 1;
      valor = 0;
      DString p(param ? param : "");
      Vector<DString> partes(3, 3);
      const char* s = p.c_str() ? p.c_str() : "";
      while (true) {
        const char* barra = std::strchr(s, '|');
        DString parte;
        parte.strncpy(s, barra ? (int)(barra - s) : (int)std::strlen(s));
        partes.Anyade(parte);
        if (!barra) break;
        s = barra + 1;
      }
      if (partes.Numero() < 2) return true;
      DString t;
      if (!Config.GetValorStr(partes[0].c_str(), partes[1].c_str(), t) && !t.strlen()) return true;
      if (partes.Numero() >= 3)
        valor = std::strcmp(t.c_str() ? t.c_str() : "", partes[2].c_str() ? partes[2].c_str() : "") == 0 ? 1 : 0;
      else
        valor = t.c_str() ? std::atoi(t.c_str()) : 0;
      return true;
    }
    case 603:
    case 605: enabled = datos && datos->relieves.Numero() > 0; return true;
    case 652: check_ajuste("DEM", "Pintar_Grid_Todo__DEM"); return true;
    case 658:
    case 659:
    case 661: enabled = escribible; return true;

    // ---- tracks, playback and 3D
    case 706: check(Estado_Play() == 1); enabled = n_tracks > 0 && !flota().activa; return true;
    case 707: check(Estado_Play() == 2); enabled = n_tracks > 0; return true;
    case 714: check(Estado_Play() == 4); enabled = n_tracks > 0; return true;
    case 715: check(Estado_Play() == 5); enabled = n_tracks > 0; return true;
    case 708: enabled = n_tracks > 0 || flota().navega; return true;
    case 709:
    case 717: enabled = n_tracks > 0; return true;
    case 716: visible = !flota().activa; enabled = n_tracks > 0; return true;
    case 710: check_ajuste("Tracks", "Ignore_Error_Points2"); enabled = n_tracks > 0; return true;
    case 711:
      if (Con_Parametro(param))
        check(Numero_Parametro(param) == Ajuste("Campos", "Colorear"));
      else
        check(Ajuste("Campos", "Colorear") != -1);
      enabled = n_tracks > 0;
      return true;
    case 712: check_igual("Play", "Enviar_Pos_Animacion", 1); visible = !flota().activa; return true;
    case 730: check_igual("Play", "Enviar_Pos_Animacion", 2); visible = !flota().activa; return true;
    case 731: check_igual("Play", "Enviar_Pos_AnimacionPDA", 1); visible = !flota().activa; return true;
    case 726: check_igual("Play", "Modo_Animacion", 0); visible = Estado_Play() == 1; return true;
    case 727: check_igual("Play", "Modo_Animacion", 2); visible = Estado_Play() == 1; return true;
    case 728: check_igual("Play", "Modo_Animacion", 3); visible = Estado_Play() == 1; return true;
    case 756: {
      TProtocolo* p = Protocolo_Actual();
      enabled = p && p->Admites_Enviar_Track();
      return true;
    }
    case 758:
    case 761: enabled = !flota().activa; return true;
    case 1306: check_ajuste("3D", "Shading"); enabled = modo3d == 2; return true;
    case 1309: check(giro_continuo); enabled = modo3d == 2; return true;
    case 1310:
      tipo = 2;
      if (Con_Parametro(param)) check(Numero_Parametro(param) == Ajuste("3D", "3DRenderMode"));
      visible = modo3d == 2;
      return true;
    case 1315:
      tipo = 2;
      if (Con_Parametro(param))
        check((int)(std::atof(param) * 10) == (int)(Ajuste_Real("3D", "Z_Proportion") * 10));
      visible = modo3d == 2;
      return true;
    case 1319: {
      const int modo = Ajuste("3D", "Modo_Pintar_Track_Suelo_3D");
      check(modo == 1);
      visible = modo < 2;
      enabled = n_tracks > 0;
      return true;
    }
    case 1334: check_ajuste("3D", "See_3d_Thermals"); enabled = n_tracks > 0; return true;
    case 1342: check_ajuste("3D", "See_3d_Distances"); enabled = n_tracks > 0; return true;
    case 1336:
    case 1337: tipo = 1; enabled = !vista_2d; return true;

    // ---- routes, devices, editing and the rest
    case 805: visible = Esta_Editando_Ruta(); return true;
    case 806: enabled = datos && datos->rutas.Numero() > 0; return true;
    case 807: return true;
    case 853: visible = flota().activa; return true;
    case 1001:
    case 1002:
    case 1003:
    case 1005:
    case 1006:
    case 1010:
    case 1011:
    case 1012:
    case 1014:
    case 1015:
    case 1016:
    case 1017:
    case 1018:
    case 1020:
      if (TProtocolo* p = Protocolo_Actual()) visible = Acepta(p, id);
      return true;
    case 1009: visible = desarrollador; return true;
    case 1207: check(Libro_de_Vuelos.Abierto()); return true;
    case 1601:
    case 1609: visible = editado || estado == 23; return true;
    case 1602:
    case 1603:
    case 1604: visible = estado == 12 && editado; return true;
    case 1605: visible = estado == 14 || estado == 17; enabled = Set_Editable(editado); return true;
    case 1606: visible = estado == 17; enabled = Set_Editable(editado); return true;
    case 1637: visible = estado == 17; enabled = editado ? Set_Editable(editado) : estado == 23; return true;
    case 1607: visible = estado == 12 || estado == 14 || estado == 17; return true;
    case 1611: visible = estado == 12 || estado == 14 || estado == 17 || (desarrollador && estado == 15); return true;
    case 1612:
      visible = editado && editado->vertice_select >= 0 && (estado == 12 || estado == 14 || estado == 17);
      return true;
    case 1613: visible = editado && (estado == 12 || estado == 14 || estado == 17); return true;
    case 1610: visible = editado || (datos && datos->charts.HayVectoriales()); return true;
    case 1614: check_ajuste("Polilines", "Magnet_EditPoliline"); visible = editado; return true;
    case 1615: visible = editado; return true;
    case 1619:
    case 1620: visible = estado == 17 && desarrollador; return true;
    case 1627:
    case 1646: visible = estado == 17; return true;
    case 1629: check(modo_edicion == 3); visible = editado; return true;
    case 1634: check(modo_edicion == 2); visible = editado; return true;
    case 1635: check(modo_edicion == 1); visible = editado; return true;
    case 1630: visible = editado && estado != 12; return true;
    case 1647: check(modo_edicion == 4); visible = estado == 15; return true;
    case 1648: visible = estado == 15 && modo_edicion == 4; return true;
    case 1901:
      enabled = (datos && datos->Undo().Numero() > 0) || (editado && undo_lineas.Numero_Undo() > 0);
      return true;
    case 1902: visible = editado; enabled = undo_lineas.Numero_Redo() > 0; return true;
    case 2101: check_igual("Graficas", "ParamX_Graficas", 1); return true;
    case 2102: check_igual("Graficas", "ParamX_Graficas", 0); return true;
    case 2420: check(ThreadPitidos.Mute()); return true;
    case 2457: return true;
    case 2459: visible = false; return true;
    case 2609:
      if (sel && sel->IsFile() && sel->nombre.strlen()) {
        const char* n = sel->nombre.c_str();
        visible = TFitxUtils::Verifica_Existencia_Archivo(n) || TFitxUtils::Verifica_Existencia_Carpeta(n);
      }
      return true;
    case 2622:
      // Nothing selected: hidden, and no element is touched.
      if (!sel) {
        visible = false;
        return true;
      }
      check((sel->flags & FLAG_ELEM_VISIBLE) != 0);
      visible = sel->Visible_Modificable();
      return true;
    case 3061: visible = Ajuste("General", "IsANTPlus") != 0; return true;
  }
  return true;
}

bool TVisor_Varnoxis::Obten_Estado_Boton_2(TComandasVarnoxis id, int& tipo, int& valor, bool& visible, bool& enabled,
                                           const char* param) {
  tipo = 0;
  valor = 0;
  visible = true;
  enabled = true;
  // The desktop rows read the selection too: a stale one must not answer for an element.
  Revalida_Seleccion();
  switch (id) {
    case 103:
      tipo = 1;
      valor = (linea_medicion.estado != 0 || estado == 5) ? 1 : 0;
      visible = Get3DMode() == 0;
      enabled = !Visor2DVacio();
      return true;
    case 126:
    case 163:
    case 223:
    case 247:
    case 261:
    case 303:
    case 356:
    case 405:
    case 602:
    case 702:
    case 802:
    case 807:
    case 1307:
      tipo = 1;
      valor = isFrameOn(id) ? 1 : 0;
      return true;
    case 703:
      tipo = 1;
      valor = isFrameOn(id) ? 1 : 0;
      enabled = datos && datos->vuelos.Numero() > 0;
      return true;
    case 704:
      tipo = 2;
      valor = isFrameOn(id) ? 1 : 0;
      return true;
    case 326:
    case 328:
    case 332:
    case 341:
    case 3013: return true;
    case 762: visible = (TipoPrograma != 0 && TipoPrograma != 4) || Modo_Desarrollador(); return true;
    case 766: visible = TipoPrograma == 0; return true;
    case 776:
    case 777:
    case 778:
    case 779: enabled = !intervalo_subtrack.Es_NULL(); return true;
    case 1906: enabled = (datos && datos->GetElemSelect()) || (datos && datos->Multiple().Numero() > 0); return true;
    case 1907: enabled = datos && datos->GetElemSelect(); return true;
    case 1908: enabled = datos && datos->Clipboard() && datos->Clipboard()->Paste_Enabled(); return true;
  }
  return TVisor_Varnoxis_Comun::Obten_Estado_Boton_2(id, tipo, valor, visible, enabled, param);
}
