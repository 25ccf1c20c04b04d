// Multi-layer maps: the "VeltaroLayers" list of an IMP file, its layers (maps, reliefs,
// tracks, waypoint files) and the HMAP container that packs the map with its layer files.
#include <cstring>
#include <memory>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include <cstdlib>
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/elementos/fabrica_elementos.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/mapas/chart.h"

namespace {

// The entry of an HMAP file that holds the map's own IMP text.
const char* const kEntradaPrincipal = "mainfile.imp";

bool Con_Comodines(const char* s) { return std::strchr(s, '*') || std::strchr(s, '?'); }

}  // namespace

bool TMapa::Lee_Mapa_HMAP(const TStringNomFitx& fichero, DString& error) {
  // Entries of a container are addressed as the container's name, a separator and the entry.
  TStringNomFitx principal(fichero);
  // For "a.hmap" this gives "a.hmap/mainfile.imp", so the ordinary reader loads the packed IMP
  // text like that of a loose file.
  principal << "/" << kEntradaPrincipal;
  TMonitorProc monitor;
  return Lee(principal, error, &monitor);
}

// Children of an HLayer are handled in file order, and settings act on the layer loaded before
// them, so File has to precede its zoom and visibility entries. The first layer that fails ends
// the reading with false, and the layers already added stay in SubMapas.
bool TMapa::Lee_VeltaroLayers(const TItemXML& capas, bool soloCalibracion, const char* opciones, DString& error) {
  TStringNomFitx carpeta = nombre.Obten_Carpeta();
  for (int i = 0; i < capas.Numero(); i++) {
    if (!capas.Existe(i)) continue;
    const TItemXML& capa = capas[i];
    if (std::strcmp(capa.nombre.c_str(), "HLayer") != 0) continue;
    TMapa* ultima = nullptr;
    TElementoGPS* ultimo = nullptr;
    for (int j = 0; j < capa.Numero(); j++) {
      if (!capa.Existe(j)) continue;
      const TItemXML& a = capa[j];
      const char* clave = a.nombre.c_str();
      if (std::strcmp(clave, "File") == 0) {
        TStringNomFitx f(a.valor);
        // Relative names count from the folder of this map's own file, not from the working
        // directory.
        if (!f.Path_Absoluto()) {
          f.Set_dir_carac_linux();
          TStringNomFitx r(carpeta);
          r << f.c_str();
          f = r;
        }
        // The size before loading shows afterwards whether this entry added a layer that is not a
        // map, since Lee_HLayer reports maps alone through ultima.
        int antes = SubMapas ? SubMapas->otros.Numero() : 0;
        // One File entry with wildcards can load many layers, but the settings after it reach just
        // the last one.
        if (Con_Comodines(f.c_str())) {
          TIteradorFitx it(f);
          while (it.Siguiente()) {
            if (it.Es_Carpeta()) continue;
            if (!Lee_HLayer(it, soloCalibracion, opciones, error, &ultima)) return false;
          }
        } else if (!Lee_HLayer(f, soloCalibracion, opciones, error, &ultima)) {
          return false;
        }
        // If a wildcard brought in both kinds, the last element of otros is preferred to the last
        // map for the "visible" entry.
        if (SubMapas && SubMapas->otros.Numero() > antes)
          ultimo = &SubMapas->otros[SubMapas->otros.Numero() - 1];
        else if (ultima)
          ultimo = ultima;
      } else if (std::strcmp(clave, "MaxZoomLevel") == 0) {
        // Zoom limits belong to maps. With no map loaded so far in this HLayer the value is
        // skipped without an error.
        if (ultima) ultima->MaxZoomLevel = (float)atof(a.valor.c_str());
      } else if (std::strcmp(clave, "MinZoomLevel") == 0) {
        if (ultima) ultima->MinZoomLevel = (float)atof(a.valor.c_str());
      } else if (std::strcmp(clave, "visible") == 0) {
        if (ultimo) {
          // Bit 0 alone decides: "1" and "3" show the layer, "0" and "2" hide it, and text that is
          // not a number hides it too.
          if (atoi(a.valor.c_str()) & 1)
            ultimo->flags |= FLAG_ELEM_VISIBLE;
          else
            ultimo->flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
        }
      }
    }
  }
  return true;
}

// Picks the element class from the file's type, reads it completely and then files it under mapas
// or otros. ultima is written just for maps, so after a track it still points to the map before
// it.
bool TMapa::Lee_HLayer(const TStringNomFitx& fichero, bool soloCalibracion, const char* opciones, DString& error,
                       TMapa** ultima) {
  int tipo = Servicio_TipoExtension(fichero);
  TElementoGPS* e = nullptr;
  if (tipo == TIPO_OBJ_MAPA) {
    e = new TMapa(this);
  } else if (tipo == TIPO_OBJ_TRACK || tipo == TIPO_OBJ_BALIZAS || tipo == TIPO_OBJ_RELIEVE) {
    // Without a registered factory e stays null and ends in the same error as an unknown file
    // type.
    if (TFabricaElementosGPS* f = Fabrica_Capas_Mapa()) e = f->CreaElementoGPS(tipo, this);
  }
  if (!e) {
    error = "Veltaro layer cannot be created: ";
    error << nombre.c_str() << " unknown file type: " << fichero.nom_fitx_ext().c_str();
    return false;
  }
  // Frees the element if LeeEx fails, so a layer that could not be read never gets into SubMapas.
  std::unique_ptr<TElementoGPS> capa(e);
  if (!e->LeeEx(fichero, error, nullptr, soloCalibracion, opciones)) return false;
  if (!SubMapas) SubMapas = new TVecSubMapas;
  e->flags |= FLAG_ELEM_SOLO_LECTURA;
  e->Set_Padre(this);
  // A relief counts as a map layer when its object really is a TMapa; otherwise it goes to otros.
  TMapa* m = (tipo == TIPO_OBJ_MAPA || tipo == TIPO_OBJ_RELIEVE) ? dynamic_cast<TMapa*>(e) : nullptr;
  // From here the guard no longer frees the element, so an early return added below would leak it.
  capa.release();
  if (m) {
    SubMapas->mapas.Anyade(*m);
    if (ultima) *ultima = m;
  } else {
    SubMapas->otros.Anyade(*e);
  }
  return true;
}

// Collects and checks the layer files, loads the IMP text, then packs everything. The checks come
// before the temporary file is created, so a refused map leaves nothing on disk.
bool TMapa::Gravate_HMAP(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  if (!SubMapas || SubMapas->mapas.Numero() < 2) {
    error = "This is not a multi-layer map. Cannot be saved as hmap";
    return false;
  }
  Vector<TStringNomFitx> todos, carpetas;
  Lista_Todos_Archivos(todos, carpetas);
  for (int i = 0; i < carpetas.Numero(); i++) todos.Anyade(carpetas[i]);

  Vector<TStringNomFitx> ficheros;
  for (int i = 0; i < todos.Numero(); i++) {
    TStringNomFitx f(todos[i]);
    // The map's own file is left out here because its text is added at the end under the fixed
    // entry name.
    if (f == nombre) continue;
    // Names are made relative to the map where possible. A file that keeps an absolute path is
    // refused, since that path could not lead to an entry of the container.
    f.Quita_Path_ifposible(nombre);
    if (f.Path_Absoluto()) {
      error = "File with absolute path:";
      error << f.c_str();
      return false;
    }
    TStringNomFitx ruta = Pon_Path_Archivo_Mapa(f);
    if (!TFitxUtils::Verifica_Existencia_Archivo(ruta.c_str())) {
      error = "File not found: ";
      error << f.c_str();
      return false;
    }
    bool repetido = false;
    // A file used by two layers is packed once.
    for (int k = 0; k < ficheros.Numero() && !repetido; k++) repetido = ficheros[k] == f;
    if (!repetido) ficheros.Anyade(f);
  }
  for (int i = 0; i < ficheros.Numero(); i++) {
    const TStringNomFitx& f = ficheros[i];
    if (f.es_extension("sid") || f.es_extension("png") || f.es_extension("tif")) {
      error = "File not permited: ";
      error << f.c_str();
      return false;
    }
  }

  TFicheroQRB imp;
  // The text comes from the file on disk, so changes made to the map in memory and not yet saved
  // are not packed.
  if (!imp.Abre(nombre, mfLectura | mfBinario)) {
    error = "File Not Found: ";
    error << nombre.c_str();
    return false;
  }
  std::string texto;
  int64_t tamanyo = imp.FileSize64();
  // The limit is 64 << 20, that is 67108864 bytes, which also keeps the later cast of the size to
  // int within range.
  if (tamanyo < 0 || tamanyo > ((int64_t)64 << 20) || !imp.LeeTokenBinCreciendo(texto, tamanyo)) {
    error = "File Not Found: ";
    error << nombre.c_str();
    return false;
  }
  imp.Cierra();

  // Written beside the target and moved over it only when whole: a failed packing keeps the
  // previous file.
  TStringNomFitx temporal(fichero);
  temporal << ".$$$";
  bool ok = false;
  {
    // The inner block destroys the writer before the move below, so it no longer holds the
    // temporary file by then.
    TArchivoMultipleWrite w;
    if (w.Create(temporal, error, 1)) {
      ok = true;
      for (int i = 0; i < ficheros.Numero() && ok; i++) {
        TStringNomFitx guardado;
        ok = w.AddFile(Pon_Path_Archivo_Mapa(ficheros[i]), guardado, error, monitor);
      }
      if (ok) {
        TStringNomFitx guardado;
        ok = w.AddFile(TStringNomFitx(kEntradaPrincipal), texto.data(), (int)texto.size(), guardado, error,
                       monitor);
      }
      // The container is closed even after a failed AddFile. The test of ok keeps the first error
      // text from being replaced by this one.
      if (!w.CloseCreate() && ok) {
        error = "Error writing file: ";
        error << temporal.c_str();
        ok = false;
      }
    }
  }
  if (ok && !TFitxUtils::Move_File(temporal.c_str(), fichero.c_str())) {
    error = "Error writing file: ";
    error << fichero.c_str();
    ok = false;
  }
  // Covers a failed creation, packing, closing or move alike, so no partial temporary is left
  // behind.
  if (!ok) TFitxUtils::Delete_File(temporal.c_str());
  return ok;
}
