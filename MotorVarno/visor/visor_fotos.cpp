// The photo folders of the document: opening a folder of geotagged JPEGs (its photos drawn
// where they were taken and listed with their times in the data tree), reading it again,
// closing the folders, the list of the folders opened before, and what a photo's and a
// folder's popups offer.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/Seleccion_Directorio.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/cjto_balizas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/cjto_fotos.h"
#include "MotorVarno/balizas/datos_punto_track.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

DString Texto_Fotos(int n) { return Texto_Idioma("Fotos", n); }
DString Titulo_Fotos() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

bool Es_Carpeta_Disco(const char* nombre) {
  struct stat st;
  return nombre && *nombre && stat(nombre, &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder's name as it is kept: without the separators it may end with.
TStringNomFitx Carpeta_Limpia(const char* nombre) {
  std::string s(nombre ? nombre : "");
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return TStringNomFitx(s.c_str());
}

// The folder a command works on: the selected folder, the folder of a selected photo, or
// the only folder open; null when none can be told.
TFotos* Carpeta_de(TDatos_Varnoxis* datos, TElementoGPS* e) {
  if (!datos) return nullptr;
  for (TElementoGPS* p = e; p; p = p->Padre())
    if (p->Tipo() == TIPO_OBJ_FOTOS && datos->fotos.Busca_Elemento_GPS(*p)) return static_cast<TFotos*>(p);
  return datos->fotos.carpetas.Numero() == 1 && datos->fotos.carpetas.Existe(0) ? &datos->fotos.carpetas[0] : nullptr;
}

int Con_Posicion(const TFotos& f) {
  int n = 0;
  for (int i = 0; i < f.fotos.Numero(); i++) n += f.fotos[i].posicion.Rellenado() ? 1 : 0;
  for (int i = 0; i < f.subcarpetas.Numero(); i++) n += Con_Posicion(f.subcarpetas[i]);
  return n;
}

int Numero_Fotos(const TFotos& f) {
  int n = f.fotos.Numero();
  for (int i = 0; i < f.subcarpetas.Numero(); i++) n += Numero_Fotos(f.subcarpetas[i]);
  return n;
}

// Every photo of the folder and of its subfolders.
std::vector<TFoto*> Fotos_de(TFotos& f) {
  std::vector<TFoto*> todas;
  std::vector<TFotos*> pendientes{&f};
  while (!pendientes.empty()) {
    TFotos* p = pendientes.back();
    pendientes.pop_back();
    for (int i = 0; i < p->fotos.Numero(); i++) todas.push_back(&p->fotos[i]);
    for (int i = 0; i < p->subcarpetas.Numero(); i++) pendientes.push_back(&p->subcarpetas[i]);
  }
  return todas;
}

// The photos of the folder without a position that have a date.
std::vector<TFoto*> Sin_Posicion(TFotos& f) {
  std::vector<TFoto*> r;
  for (TFoto* foto : Fotos_de(f))
    if (!foto->posicion.Rellenado() && foto->con_fecha) r.push_back(foto);
  return r;
}

// Places each photo where the track was when it was taken (the camera's clock read in the
// track's local time); photos taken outside the track's times stay where they were. Answers
// the photos placed.
std::vector<TFoto*> Geoetiqueta(const std::vector<TFoto*>& fotos, TVolGPS& vol) {
  const TTempsUTC salida = vol.Hora__Salida(), llegada = vol.Hora__Llegada();
  std::vector<TFoto*> puestas;
  for (TFoto* f : fotos) {
    TTempsUTC t(f->fecha.anyo, f->fecha.mes, f->fecha.dia, f->fecha.hora, f->fecha.minuto, f->fecha.segundos);
    t += vol.Hora_Local_Vol();
    if (t < salida || t > llegada) continue;
    TDatosPuntoTrack d;
    d.quiere = TDatosPuntoTrack::POSICION;
    if (!vol.Datos_Por_Tiempo(t, d) || !d.posicion.Rellenado()) continue;
    TPuntoCoord p = d.posicion;
    f->Desplaza_a(p, 0);
    puestas.push_back(f);
  }
  return puestas;
}

bool Con_Horas(const TVolGPS& v) {
  const TTempsUTC a = v.Hora__Salida(), b = v.Hora__Llegada();
  return a.Es_Valido() && !a.Es_NULL() && b.Es_Valido() && !b.Es_NULL() && b > a;
}

std::string Hora_Texto(const TTemps& t) {
  char s[40];
  std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", t.anyo, t.mes, t.dia, t.hora, t.minuto, (int)t.segundos);
  return s;
}

// A name for a new waypoint file of the waypoints folder, after the photo folder: one that
// neither a file on disk nor a loaded file has, so that saving it replaces nothing.
TStringNomFitx Fichero_Balizas_Libre(TDatos_Varnoxis* datos, const TFotos& fotos) {
  const DString b = fotos.nombre.nom_fitx_ext();
  const std::string base = b.strlen() ? b.c_str() : "photos";
  std::string carpeta = Config.GetDirWpts(false).c_str() ? Config.GetDirWpts(false).c_str() : "";
  // Without a waypoints folder, beside the photo folder.
  if (carpeta.empty() && fotos.nombre.Obten_Carpeta().c_str()) carpeta = fotos.nombre.Obten_Carpeta().c_str();
  if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
  for (int n = 0; n < 10000; n++) {
    const std::string nombre = carpeta + base + (n ? "(" + std::to_string(n) + ")" : std::string()) + ".wpt";
    const TStringNomFitx f(nombre.c_str());
    if (!TFitxUtils::Verifica_Existencia_Archivo(nombre.c_str()) && !datos->Busca_Elemento_GPS_nom(f)) return f;
  }
  return TStringNomFitx((carpeta + base + ".wpt").c_str());
}

// Remembered among the photo folders of the settings, where the list of known folders and
// the folder dialog find it again.
void Recuerda_Carpeta_Fotos(const TStringNomFitx& carpeta) {
  Config.directorios.Fotos.Init(false);
  for (int i = 0; i < Config.directorios.Fotos.Numero(); i++)
    if (std::strcmp(Config.directorios.Fotos[i].c_str(), carpeta.c_str()) == 0) return;
  Config.directorios.Fotos.Anyade(carpeta.c_str());
  Config.directorios.Fotos.Guarda();
}

}  // namespace

bool TVisor_Varnoxis::Ejecuta_Comanda_Fotos(TComandasVarnoxis c, TElementoGPS* e, const char* param) {
  switch (c) {
    case Command_Fotos_Abrir_Carpeta:
    case Command_Fotos_Abrir_Carpeta_Fotos: {
      DString carpeta(param ? param : "");
      if (carpeta.strlen() == 0) {
        carpeta = Config.GetDirFotos(true);
        DString titulo = Texto_Fotos(55);
        if (!SelectDirectory(nullptr, titulo.c_str(), carpeta, carpeta.c_str())) return true;
      }
      Abre_Carpeta_Fotos(Carpeta_Limpia(carpeta.c_str()));
      return true;
    }
    case Command_Fotos_Recargar_Carpeta: Recarga_Carpeta_Fotos(e); return true;
    case Command_Fotos_Cerrar: Click_Command_Fotos_Cerrar(); return true;
    case Command_Fotos_Carpetas: Muestra_Carpetas_Fotos(); return true;
    case Command_Fotos_Mostrar_Foto: {
      TFoto* f = e && e->Tipo() == TIPO_OBJ_FOTO ? dynamic_cast<TFoto*>(e) : nullptr;
      if (!f || !datos || !datos->fotos.Busca_Elemento_GPS(*f)) return true;
      DString error;
      const DString titulo = f->nombre.nom_fitx_ext();
      // The program's own viewer when the window layer has one, else the desktop's.
      if (fn_Ver_Foto)
        Ejecuta_Visor_Fotos_Contenedor(nullptr, f->nombre, error, nullptr, titulo.c_str());
      else
        Ejecuta_Archivo_Externo(f->nombre, nullptr, error);
      if (error.strlen()) datos->MessageBoxGPS(error.c_str(), Titulo_Fotos().c_str(), 0x10, 0, nullptr);
      return true;
    }
    case Command_Fotos_Crear_Waypoints: {
      TFotos* f = Carpeta_de(datos, e);
      if (!f) return true;
      // One waypoint per photo with a position, named by its file, in a new waypoint file beside
      // the others, named after the folder and saved when the user saves.
      TBalizas* b = new TBalizas(&datos->balizas);
      b->nombre = Fichero_Balizas_Libre(datos, *f);
      b->flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
      for (TFoto* foto : Fotos_de(*f)) {
        if (!foto->posicion.Rellenado()) continue;
        TBaliza* w = new TBaliza(b);
        w->posicion = foto->posicion;
        w->SetAllSubStrings(foto->nombre.nom_fitx_sinext().c_str(), "", "", "", "");
        b->Anyade(*w, -1, true);
      }
      if (b->Numero() == 0) {
        delete b;
        datos->MessageBoxGPS(kErrorFotosSinCoordenadas, Titulo_Fotos().c_str(), 0x30, 0, nullptr);
        return true;
      }
      if (!datos->balizas.Anyade_Archivo_Balizas(*b)) {
        delete b;
        return true;
      }
      datos->balizas.activo = b;
      b->TeModifique();
      datos->SetElemSelect(b);
      Modificado_Objetos(false, b);
      return true;
    }
    case Command_Fotos_Geoetiquetar: {
      TFotos* f = Carpeta_de(datos, e);
      if (!f) return true;
      const DString titulo = Texto_Fotos(51);
      const std::vector<TFoto*> sin = Sin_Posicion(*f);
      if (sin.empty()) {
        DString t;
        t.Dsprintf_Verificado("s", "Every dated photo of %s has a position already.", Texto_Fotos(66).c_str(),
                              f->nombre.nom_fitx_ext().c_str());
        datos->MessageBoxGPS(t.c_str(), titulo.c_str(), 0x40, 0, nullptr);
        return true;
      }
      // The selected track, else the only one with times, else the one the user picks.
      TVolGPS* vol = nullptr;
      for (TElementoGPS* p = datos->GetElemSelect(); p && !vol; p = p->Padre())
        if (p->Tipo() == TIPO_OBJ_TRACK && datos->vuelos.Busca_Elemento_GPS(*p)) vol = dynamic_cast<TVolGPS*>(p);
      if (vol && !Con_Horas(*vol)) vol = nullptr;
      std::vector<TVolGPS*> con_horas;
      for (int i = 0; i < datos->vuelos.vuelos.Numero(); i++)
        if (datos->vuelos.vuelos.Existe(i) && Con_Horas(datos->vuelos.vuelos[i]))
          con_horas.push_back(&datos->vuelos.vuelos[i]);
      if (!vol && con_horas.size() == 1) vol = con_horas[0];
      if (!vol && con_horas.size() > 1) {
        std::vector<DString> nombres;
        for (TVolGPS* v : con_horas) nombres.push_back(v->nombre.nom_fitx_ext());
        const int k = Pregunta_Radios(titulo.c_str(), Texto_Fotos(63).c_str(), nombres, 0);
        if (k < 0 || k >= (int)con_horas.size()) return true;
        vol = con_horas[(size_t)k];
      }
      if (!vol) {
        datos->MessageBoxGPS(Texto_Fotos(61).c_str(), titulo.c_str(), 0x30, 0, nullptr);
        return true;
      }
      const std::vector<TFoto*> puestas = Geoetiqueta(sin, *vol);
      const DString pista = vol->nombre.nom_fitx_ext();
      if (puestas.empty()) {
        const TTempsLocal de(vol->Hora__Salida(), vol->Hora_Local_Vol()), a(vol->Hora__Llegada(), vol->Hora_Local_Vol());
        DString t;
        t.Dsprintf_Verificado("isss", "None of the %d photos without a position was taken while %s was recorded, from %s to %s.",
                              Texto_Fotos(65).c_str(), (int)sin.size(), pista.c_str(), Hora_Texto(de).c_str(),
                              Hora_Texto(a).c_str());
        datos->MessageBoxGPS(t.c_str(), titulo.c_str(), 0x30, 0, nullptr);
        return true;
      }
      // Drawn at once where the track places them; written into their files when the user agrees.
      Modificado_Objetos(false, f);
      DString t;
      t.Dsprintf_Verificado("iis", "%d of the %d photos without a position placed on %s. Write their positions into the photo files?",
                            Texto_Fotos(62).c_str(), (int)puestas.size(), (int)sin.size(), pista.c_str());
      if (datos->MessageBoxGPS(t.c_str(), titulo.c_str(), 0x24, 0, nullptr) != 6) return true;
      DString fallos;
      int escritas = 0;
      for (TFoto* foto : puestas) {
        DString error;
        if (foto->GravateComo(foto->nombre, error, nullptr, nullptr)) {
          escritas++;
          continue;
        }
        fallos << "\n" << foto->nombre.nom_fitx_ext().c_str() << ": " << error.c_str();
      }
      Modificado_Objetos(false, f);
      DString r;
      r.Dsprintf_Verificado("i", "%d photo files written.", Texto_Fotos(67).c_str(), escritas);
      r << fallos.c_str();
      datos->MessageBoxGPS(r.c_str(), titulo.c_str(), fallos.strlen() ? 0x30 : 0x40, 0, nullptr);
      return true;
    }
    default:
      return false;
  }
}

bool TVisor_Varnoxis::Ejecuta_Visor_Fotos_Contenedor(TContenedor*, const TStringNomFitx& fichero, DString& error,
                                                     TDifTemps* tiempo, const char* titulo) {
  if (tiempo || !fn_Ver_Foto) return false;
  if (!fichero.es_extension("jpg") && !fichero.es_extension("jpeg") && !fichero.es_extension("png") &&
      !fichero.es_extension("bmp"))
    return false;
  return fn_Ver_Foto(ctx_GUI, fichero, titulo, error);
}

bool TVisor_Varnoxis::Abre_Carpeta_Fotos(const TStringNomFitx& carpeta) {
  if (!datos) return false;
  if (!Es_Carpeta_Disco(carpeta.c_str()) && !carpeta.es_extension("FGRP")) {
    DString t;
    t.Dsprintf_Verificado("s", "%s is not a folder of photos.", Texto_Fotos(60).c_str(), carpeta.c_str());
    datos->MessageBoxGPS(t.c_str(), Titulo_Fotos().c_str(), 0x10, 0, nullptr);
    return false;
  }
  if (TElementoGPS* ya = datos->Busca_Elemento_GPS_nom(carpeta)) {
    if (ya->Tipo() == TIPO_OBJ_FOTOS) {
      Recarga_Carpeta_Fotos(ya);
      return true;
    }
  }
  TElementoGPS* e = Abre_Archivo(carpeta.c_str(), nullptr, nullptr, true, -1);
  if (!e || e->Tipo() != TIPO_OBJ_FOTOS) return false;
  Recuerda_Carpeta_Fotos(carpeta);
  return true;
}

void TVisor_Varnoxis::Recarga_Carpeta_Fotos(TElementoGPS* e) {
  if (!datos) return;
  std::vector<TFotos*> carpetas;
  if (TFotos* f = Carpeta_de(datos, e)) carpetas.push_back(f);
  else
    for (int i = 0; i < datos->fotos.carpetas.Numero(); i++)
      if (datos->fotos.carpetas.Existe(i)) carpetas.push_back(&datos->fotos.carpetas[i]);
  if (carpetas.empty()) return;
  // The selection may be one of the photos read again.
  datos->SetElemSelect(nullptr);
  objeto_senyalado = nullptr;
  DString resumen;
  for (TFotos* f : carpetas) {
    const TStringNomFitx nombre = f->nombre;
    DString error;
    f->subcarpetas.Vacia(true);
    if (!f->Lee(nombre, error, nullptr) && error.strlen()) {
      if (resumen.strlen()) resumen << "\n";
      resumen << nombre.c_str() << ": " << error.c_str();
      continue;
    }
    DString linea;
    linea.Dsprintf_Verificado("sii", "%s read again: %d photos, %d of them with a position.", Texto_Fotos(59).c_str(),
                              nombre.nom_fitx_ext().c_str(), Numero_Fotos(*f), Con_Posicion(*f));
    if (resumen.strlen()) resumen << "\n";
    resumen << linea.c_str();
    const DString aviso = f->Aviso_No_Leidas();
    if (aviso.strlen()) resumen << "\n" << aviso.c_str();
  }
  Modificado_Objetos(false, nullptr);
  datos->MessageBoxGPS(resumen.c_str(), Titulo_Fotos().c_str(), 0x40, 0, nullptr);
}

void TVisor_Varnoxis::Click_Command_Fotos_Cerrar() {
  if (!datos || datos->fotos.carpetas.Numero() == 0) return;
  TElementoGPS* sel = datos->GetElemSelect();
  if (sel && datos->fotos.Busca_Elemento_GPS(*sel)) datos->SetElemSelect(nullptr);
  if (objeto_senyalado && datos->fotos.Busca_Elemento_GPS(*objeto_senyalado)) objeto_senyalado = nullptr;
  datos->fotos.Vacia();
  Modificado_Objetos(true, nullptr);
}

void TVisor_Varnoxis::Muestra_Carpetas_Fotos() {
  if (!datos) return;
  // The folders opened before that are still on disk, then those open that the list lacks.
  std::vector<std::string> carpetas;
  auto Anyade = [&carpetas](const char* c) {
    for (const std::string& x : carpetas)
      if (x == c) return;
    carpetas.push_back(c);
  };
  Config.directorios.Fotos.Init(false);
  for (int i = 0; i < Config.directorios.Fotos.Numero(); i++) {
    const DString c = Config.directorios.Fotos[i];
    if (Es_Carpeta_Disco(c.c_str())) Anyade(c.c_str());
  }
  for (int i = 0; i < datos->fotos.carpetas.Numero(); i++)
    if (datos->fotos.carpetas.Existe(i)) Anyade(datos->fotos.carpetas[i].nombre.c_str());
  if (carpetas.empty()) {
    datos->MessageBoxGPS(Texto_Fotos(58).c_str(), Texto_Fotos(56).c_str(), 0x40, 0, nullptr);
    return;
  }
  std::vector<DString> opciones;
  for (const std::string& c : carpetas) {
    DString t(datos->Busca_Elemento_GPS_nom(TStringNomFitx(c.c_str())) ? "* " : "");
    t << c.c_str();
    opciones.push_back(t);
  }
  const int elegida = Pregunta_Radios(Texto_Fotos(56).c_str(), Texto_Fotos(57).c_str(), opciones, 0);
  if (elegida < 0 || elegida >= (int)carpetas.size()) return;
  const TStringNomFitx carpeta(carpetas[(size_t)elegida].c_str());
  TElementoGPS* ya = datos->Busca_Elemento_GPS_nom(carpeta);
  if (ya && ya->Tipo() == TIPO_OBJ_FOTOS) {
    // Open already: shown whole and chosen.
    Zoom_To_it(ya, -1, 100, false);
    datos->SetElemSelect(ya);
    Modificado_Objetos(false, ya);
    return;
  }
  Abre_Carpeta_Fotos(carpeta);
}

namespace {

// The element a photo command acts on: the popup's element, or the selection for the menus.
bool Cmd_Fotos(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  return v.Ejecuta_Comanda_Fotos(c, Elemento_Seleccionado(v, x), x.param);
}

}  // namespace

TTablaComandas Comandas_Fotos() {
  static const TRegistroComanda filas[] = {
      {Command_Fotos_Abrir_Carpeta, Cmd_Fotos}, {Command_Fotos_Recargar_Carpeta, Cmd_Fotos},
      {Command_Fotos_Abrir_Carpeta_Fotos, Cmd_Fotos}, {Command_Fotos_Cerrar, Cmd_Fotos},
      {Command_Fotos_Carpetas, Cmd_Fotos}, {Command_Fotos_Mostrar_Foto, Cmd_Fotos},
      {Command_Fotos_Crear_Waypoints, Cmd_Fotos}, {Command_Fotos_Geoetiquetar, Cmd_Fotos},
  };
  return Tabla_Comandas(filas, "Fotos");
}
