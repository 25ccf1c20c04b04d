// The picture of a map: what the map draws is created from its picture file (or the picture
// description its calibration file carried, or its layers), the options the readers get,
// the transparency settings and the picture's tiles as elements.
#include <strings.h>

#include <atomic>
#include <cctype>
#include <cstring>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/tiles_mapa.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

bool Empieza_Sin_Caja_Imagen(const char* s, const char* prefijo) {
  return s && strncasecmp(s, prefijo, std::strlen(prefijo)) == 0;
}

bool Contiene(const char* opciones, const char* o) { return opciones && std::strstr(opciones, o); }

// A language text, or the given wording while the dictionary lacks it.
// The reading handed to the slow process. A process given up on may still run: its context
// and picture are then left to it rather than freed under it.
struct TContextoLecturaDib {
  TMapa* mapa;
  TDibIGformat* dib;
  TStringNomFitx ruta;
  DString opciones;
  // Written by the reading process and read by the caller, hence atomic. False once the wait is
  // over means that the reading is still using dib and this context.
  std::atomic<bool> terminado{false};
};

bool Lee_Dib_Proceso(void* datos, DString& error, TMonitorProc* monitor) {
  TContextoLecturaDib& c = *static_cast<TContextoLecturaDib*>(datos);
  bool ok = c.dib->Lee(c.ruta.c_str(), error, monitor, c.opciones.c_str());
  // Has to stay the last use of c: once it is true the caller may delete the context. The result
  // is returned from a local for that reason.
  c.terminado = true;
  return ok;
}

}  // namespace

// The options every picture reader gets after the caller's own.
DString Opciones_Lector_Dib(const char* opciones) {
  // The caller's text stays in front. With no language set, a draught of 1 and night mode off, the
  // part added is " /lang=EN /depth=1 /depthUnit=meters".
  DString o(opciones ? opciones : "");
  DString lang;
  if (PtrIdiomaDef) {
    const char* c = PtrIdiomaDef->NomCurtIdioma3();
    if (c) lang = c;
  }
  if (lang.strlen() == 0) lang = "en";
  // toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (int i = 0; i < lang.strlen(); i++) lang[i] = (char)std::toupper((unsigned char)lang[i]);
  o << " /lang=" << lang.c_str();
  DString calado;
  calado.Dsprintf("%g", Ajuste_Float("TiempoReal", "CaladoBarco", 1.0));
  o << " /depth=" << calado.c_str() << " /depthUnit=meters";
  if (Ajuste_Int("Windows", "Vision_Nocturna", 0) != 0) o << " /nightMode";
  return o;
}

// Without forzar, an existing picture or vector map is enough and nothing is read again.
bool TMapa::LeeImagen(bool forzar, DString& error, TMonitorProc* monitor, const char* opciones) {
  if (forzar || (!Dib && !MapaVectorial)) return Crea__TDib(error, false, monitor, opciones);
  return true;
}

// Tries the sources in a fixed order: map layers, then the picture description, then the picture
// file. Vector data is read after the last two, but a map with map layers returns before reaching
// it.
bool TMapa::Crea__TDib(DString& error, bool enThread, TMonitorProc* monitor, const char* opciones) {
  // Reports success with nothing loaded, so true does not promise that Dib exists.
  if (Contiene(opciones, "/noimage")) return true;
  Hora_Carga.Set_Ahora();
  if (SubMapas && SubMapas->mapas.Numero() > 0) {
    // The map itself becomes an empty map over its layers' joint extent.
    bool ok = true;
    TRectCoord zona;
    TMapa* primera = nullptr;
    for (int i = 0; i < SubMapas->mapas.Numero(); i++) {
      if (!SubMapas->mapas.Existe(i)) continue;
      TMapa& capa = SubMapas->mapas[i];
      if (!primera) primera = &capa;
      // A failed layer does not stop the loop: the others are still loaded, and the failure is
      // returned afterwards. The caller's options are not passed down to the layers.
      if (!capa.Crea__TDib(error, enThread, monitor, nullptr)) ok = false;
      capa.Incre_Extremos(zona);
    }
    if (!ok) return false;
    ok = Set_Vacia(zona, 10000, 10000, &primera->Proyeccion);
    MapaVacio = 0;
    return ok;
  }
  // The description is parsed on first need. Its text is dropped even if parsing fails, so it is
  // not tried again and the picture file gets its turn.
  if (BitmapData_Texto.strlen() > 0 && !BitmapData) {
    TItemXML* item = new TItemXML;
    DString e;
    TGestorXML gestor;
    if (gestor.Lee_Str(BitmapData_Texto, *item, e))
      BitmapData = item;
    else
      delete item;
    BitmapData_Texto = "";
  }
  // The description serves once and is deleted whether or not the picture could be made. A later
  // call therefore falls back to Bitmap.
  if (BitmapData) {
    Delete_Dib();
    Dib = new TDibIGformat;
    bool ok = Dib->Lee_XML(*BitmapData, nombre.c_str(), error, opciones);
    delete BitmapData;
    BitmapData = nullptr;
    BitmapData_Texto = "";
    if (!ok) {
      Delete_Dib();
      return false;
    }
  } else if (Bitmap.strlen() > 0 && !Dib) {
    if (Mantiene_Archivos_Abiertos(Bitmap)) enThread = false;
    if (!Lee_Raster(error, enThread, monitor, opciones)) return false;
  }
  if (VectorMap.strlen() > 0 && !Lee_Vectorial(error, enThread, monitor, true)) return false;
  // Reached after a successful load, so a failed one leaves the visibility flag as it was.
  if (Contiene(opciones, "/novisible")) flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  return true;
}

bool TMapa::Lee_Raster(DString& error, bool enThread, TMonitorProc* monitor, const char* opciones) {
  TStringNomFitx ruta;
  if (!Obten_Path_Dib(ruta)) return false;
  // The old picture goes before the new file is looked for, so a failure below leaves the map
  // without one.
  Delete_Dib();
  error = "";
  const char* s = ruta.c_str();
  // Some names do not stand for a plain file on disk, such as web addresses, and are let through
  // by prefix or extension.
  bool presente = TFitxUtils::Verifica_Existencia_Archivo(s) || ruta.es_extension("top50") ||
                  (ruta.es_extension("ecw") && Empieza_Sin_Caja_Imagen(s, "ecwp://")) || Empieza_Sin_Caja_Imagen(s, "http://") ||
                  Empieza_Sin_Caja_Imagen(s, "qvfile:");
  if (!presente) {
    TStringNomFitx carpeta(ruta.npath());
    // An existing folder is enough: "maps/a.png" passes if "maps" exists, and the reader then
    // decides about the file itself.
    presente = carpeta.strlen() > 0 && TFitxUtils::Verifica_Existencia_Carpeta(carpeta.c_str(), false);
  }
  if (!presente) {
    error = "Error: Raster image file not found: ";
    error << Bitmap.c_str() << " (map " << nombre.nom_fitx_ext().c_str() << ")";
    return false;
  }
  TDibIGformat* dib = new TDibIGformat;
  DString progreso = Texto_Idioma("DirizAVE", 82, "Reading %s");
  DString texto;
  if (std::strstr(progreso.c_str(), "%s"))
    texto.Dsprintf(progreso.c_str(), ruta.nom_fitx_ext().c_str());
  else
    texto = progreso;
  DString o = Opciones_Lector_Dib(opciones);
  // With a monitor the reading runs directly in this call, and Dib and Dib2 both point to the
  // picture while it is being filled. On failure both are cleared together, since they share one
  // object.
  if (monitor) {
    Dib = Dib2 = dib;
    {
      TMonitorProcCritSect cs;
      monitor->str_proceso = texto;
    }
    if (!dib->Lee(ruta.c_str(), error, monitor, o.c_str())) {
      delete dib;
      Dib = Dib2 = nullptr;
      return false;
    }
    return AplicaFiltros(error);
  }
  // Lives on the heap because the process may outlast this call.
  TContextoLecturaDib* c = new TContextoLecturaDib{this, dib, ruta, o};
  DString e;
  DString titulo = Texto_Idioma("DirizAVE", 1, "Varnoxis");
  bool ok = Ejecuta_Proceso_Lento(Lee_Dib_Proceso, c, e, titulo.c_str(), texto.c_str(), enThread);
  // Copied first, as the context may be deleted on the next line and the flag is needed again
  // below.
  const bool terminado = c->terminado;
  if (terminado) delete c;
  if (!ok) {
    if (terminado) delete dib;
    DString plantilla = Texto_Idioma("Mapas", 26, "Error reading the map image %s");
    DString r;
    r << ruta.c_str() << " " << e.c_str();
    if (std::strstr(plantilla.c_str(), "%s"))
      error.Dsprintf(plantilla.c_str(), r.c_str());
    else
      error << plantilla << " " << r;
    return false;
  }
  // Set only once whole, so that painting never meets a half-read picture.
  Dib = dib;
  if (Dib->pVisorGrandesBitmaps) Progreso_Lectura = 0.0001f;
  return AplicaFiltros(error);
}

// Asks the cheapest source first: the loaded picture, then the extension, then the file header.
// The result is 0 if none of them can answer.
void TMapa::Verifica_Bits_Per_Pixel() {
  if (Dib) {
    BitsPerPixel = Dib->Bits_Per_Pixel();
    return;
  }
  if (Bitmap.es_extension("JPG")) {
    BitsPerPixel = 24;
    return;
  }
  if (Bitmap.es_extension("GIF")) {
    BitsPerPixel = 8;
    return;
  }
  TStringNomFitx ruta;
  if (Obten_Path_Dib(ruta) && TFitxUtils::Verifica_Existencia_Archivo(ruta.c_str())) {
    // bits starts from the present value, so a header reading that leaves it untouched changes
    // nothing.
    int w = 0, h = 0, bits = BitsPerPixel;
    TDibIGformat::Lee_Cabecera_File(ruta.c_str(), w, h, bits);
    BitsPerPixel = bits;
    return;
  }
  BitsPerPixel = 0;
}

bool TMapa::AplicaFiltros(DString& error) {
  if (!Dib) return true;
  if (TransparentColor != -1) {
    // The transparent colour is set on a picture held in cells, so one in a single block is split
    // first. If it still is not dynamic, the filter fails.
    if (!Dib->EsDinamico()) Dib->FragmentaEnCeldas();
    if (!Dib->EsDinamico()) return false;
    if (Dib->pVisorGrandesBitmaps) Dib->SetTransparentColor(TColorIG((uint32_t)TransparentColor), TolTransparentColor);
  }
  RecalcTransparente();
  return true;
}

void TMapa::RecalcTransparente() {
  // An opacity of 254 already counts as transparent and 255 does not. Dib, Opacidad and
  // TransparentColor all feed this flag, so it has to be computed again after any of them changes.
  Transparente = Opacidad <= 254 || TransparentColor != -1 || (Dib && Dib->Bits_Per_Pixel() == 32);
}

void TMapa::GetTransparencia(IDC* dc, bool& transparente, bool& vectorial, bool& alfa, int& opacidad) {
  transparente = vectorial = alfa = false;
  if (Dib) {
    if (Dib->Bits_Per_Pixel() == 32 && !Bitmap.es_extension("bmp")) alfa = transparente = true;
    // Replaces the answer of the line above for dynamic pictures: one with 32 bits and no
    // transparent colour ends with alfa false. If Transparente is set, the next test still turns
    // transparente back to true.
    if (Dib->EsDinamico()) alfa = transparente = TransparentColor != -1;
  }
  if (Transparente) {
    transparente = true;
  } else if (MapaVectorial) {
    vectorial = transparente = true;
    alfa = MapaVectorial->Transparencia32();
  }
  opacidad = Opacidad;
}

void TMapa::Delete_Dib2() {
  // Dib2 may be the same object as Dib, and the comparison avoids deleting it twice. It needs Dib
  // still valid, so this runs before Dib is deleted.
  if (Dib2 != Dib) delete Dib2;
  Dib2 = nullptr;
}

void TMapa::Delete_Dib() {
  // The tile manager was built for the present picture, so it goes too, and GetManagerTiles makes
  // a new one on demand.
  delete ManagerTiles;
  ManagerTiles = nullptr;
  Delete_Dib2();
  delete Dib;
  Dib = nullptr;
}

TPolilineaCoords* TMapa::GetZonaUtil(bool forzar) {
  int n = ZonaUtil.Numero_Vertices();
  if (n <= 2) return nullptr;
  // Four vertices count as the plain frame of the map and give null, unless the caller forces it
  // or the zone was marked as defined. Five vertices are returned either way. The pointer refers
  // to the map's own member, so the caller must not delete it.
  if (n != 4 || forzar || ZonaUtil_Definida) return &ZonaUtil;
  return nullptr;
}

TManagerTileList* TMapa::GetManagerTiles() {
  // Created on first use with the scale of that moment, then kept until Delete_Dib.
  if (!ManagerTiles && TieneTilesPublic()) ManagerTiles = new TManagerTileList(this, Escala_Mpix());
  return ManagerTiles;
}

TElementoGPS* TMapa::BuscaTile_En(const TPuntoCoord& p, IDCcoord& dc) {
  if (!Dib || !Dib->pVisorGrandesBitmaps) return nullptr;
  vector2D b;
  if (!Coord_a_bitmap(p, b)) return nullptr;
  // The right and bottom edges count as inside: with a width of 100, x = 100 is still looked up.
  if (b.x < 0 || b.y < 0 || b.x > BitmapWidth || b.y > BitmapHeight) return nullptr;
  TManagerTileList* t = GetManagerTiles();
  return t ? t->BuscaTile_En(b) : nullptr;
}
