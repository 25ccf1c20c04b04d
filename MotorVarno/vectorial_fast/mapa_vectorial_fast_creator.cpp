// The writer of fast vector map files: header, level directory, level headers and cells,
// written in file order with the directories and length fields filled in by seeking back.
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/routing/red_creator.h"
#include "MotorVarno/routing/red_mapa_memoria.h"

namespace {

// Set by Enlaza_Fabrica_Indice_MPVF and loaded once where it is used, so the pointer tested is the
// one called.
std::atomic<TFabricaIndiceGeoCodesMPVF> fabrica_indice{nullptr};

// Holds the place of the index's length, and from version 24 of the POI position too, until
// Escribe_Indice seeks back to fill them in.
const int32_t kMarcaLongitud = -234343;
// 4194304 cells, for example a grid of 2048 by 2048.
const int64_t kMaxCeldasNivel = 1 << 22;

void Paso(TMonitorProc* monitor) {
  if (monitor) monitor->Incre();
}

// The icon pack's bytes; false when the file cannot be read.
bool Lee_Bytes(const TStringNomFitx& nombre, std::string& bytes) {
  FILE* fp = std::fopen(nombre.c_str(), "rb");
  if (!fp) return false;
  char b[65536];
  size_t n;
  while ((n = std::fread(b, 1, sizeof b, fp)) > 0) bytes.append(b, n);
  // fread gives 0 both at the end of the file and on an error; only ferror tells them apart, and
  // it has to be asked before the file is closed.
  const bool ok = !std::ferror(fp);
  std::fclose(fp);
  return ok;
}

bool Existe(const TStringNomFitx& nombre) {
  // An empty name counts as a file that does not exist, without trying to open it.
  FILE* fp = nombre.strlen() ? std::fopen(nombre.c_str(), "rb") : nullptr;
  if (fp) std::fclose(fp);
  return fp != nullptr;
}

}  // namespace

void Enlaza_Fabrica_Indice_MPVF(TFabricaIndiceGeoCodesMPVF f) { fabrica_indice = f; }

int Get_version_mapa_vect_fast_creator() { return 23; }

// ---- level writer

void TLevelVectorialFastCreator::InitCrea(const TRectIGd& rect, int across, int down, double esc, int bits) {
  // A level has at least one cell each way, which also keeps the divisions below from dividing by
  // zero.
  celdas_x = std::max(1, across);
  celdas_y = std::max(1, down);
  extremos = rect;
  escala = esc;
  bits_coords = bits;
  ancho_celda = (rect.right - rect.left) / celdas_x;
  alto_celda = (rect.top - rect.bottom) / celdas_y;
  const double w = rect.right - rect.left, h = rect.top - rect.bottom;
  // The matrix takes map units to cells. With left 1000, right 5000 and 4 columns, matriz[0] is
  // 0.001 and matriz[2] is -1, so x = 2500 gives 1.5, in column 1. Row 0 is at the bottom.
  matriz[0] = w != 0 ? celdas_x / w : 0;
  matriz[2] = -rect.left * matriz[0];
  matriz[4] = h != 0 ? celdas_y / h : 0;
  matriz[5] = -rect.bottom * matriz[4];
  // The grid is set here and not read from a file, so the header counts as read.
  cabecera_leida = true;
  celdas_creador.clear();
  // Emptying first destroys the cells of an earlier grid; resizing alone would keep them, with
  // their old rectangles.
  celdas_creador.resize((size_t)celdas_x * celdas_y);
  filas.clear();
  for (int y = 0; y < celdas_y; y++) {
    for (int x = 0; x < celdas_x; x++) CreaCelda(x, y);
    std::unique_ptr<TFilaCapasFast> f(new TFilaCapasFast);
    // Each row also gets a strip as wide as the whole level, with its rectangle as a polygon.
    f->rect = TRectIGd(rect.left, rect.right, rect.bottom + (y + 1) * alto_celda, rect.bottom + y * alto_celda);
    f->poligono.CreaRect(f->rect);
    filas.push_back(std::move(f));
  }
}

// Gives the cell at column x, row y and builds it if it is not there; outside the grid it gives
// null. In a grid of 10 columns, column 3 of row 2 is at index 23. A cell already released after
// writing would come back empty.
TCeldaMapaVectFastCreator* TLevelVectorialFastCreator::CreaCelda(int x, int y) {
  if (x < 0 || y < 0 || x >= celdas_x || y >= celdas_y) return nullptr;
  std::unique_ptr<TCeldaMapaVectFastCreator>& c = celdas_creador[(size_t)x + (size_t)y * celdas_x];
  if (!c) c.reset(new TCeldaMapaVectFastCreator(this, x, y));
  return c.get();
}

// The rectangle comes from the level's extent and cell size, so InitCrea sets those before it
// creates cells.
TCeldaMapaVectFastCreator::TCeldaMapaVectFastCreator(TLevelVectorialFastCreator* n, int x, int y)
    : TCeldaMapaVectFast(n, n->nivel, x, y) {
  rect_celda = TRectIGd(n->extremos.left + x * n->ancho_celda, n->extremos.left + (x + 1) * n->ancho_celda,
                        n->extremos.bottom + (y + 1) * n->alto_celda, n->extremos.bottom + y * n->alto_celda);
  poligono.CreaRect(rect_celda);
  dib.rect = rect_celda;
}

// Writes the grid size, the scale and, from version 20, the coordinate bits, then reserves the
// cell directory. Guarda_Celdas needs pos_directorio from here.
bool TLevelVectorialFastCreator::Guarda_Cabecera_Capa(TFicheroQRB& f) {
  pos_cabecera = f.PosActual64();
  stats_capa = TStatsCapaMPVF();
  f << (int)celdas_x << (int)celdas_y << (double)escala;
  const TMapaVectorialFast* m = mapa;
  if (m->version_formato >= 20) f << (char)bits_coords;
  pos_directorio = f.PosActual64();
  // The cell directory, zeros until each cell is written.
  std::string ceros((size_t)8 * 4096, '\0');
  // Eight bytes for each cell, written in blocks of 32768: a grid of 100 by 50 takes 40000 bytes,
  // one full block and one of 7232. The product is 64-bit.
  int64_t quedan = (int64_t)celdas_x * celdas_y * 8;
  while (quedan > 0) {
    const int n = (int)std::min<int64_t>(quedan, (int64_t)ceros.size());
    if (!f.PonTokenBin(ceros.data(), n)) return false;
    quedan -= n;
  }
  return true;
}

// Writes the cells of a range of rows one after another and enters each one's file position in the
// directory. With soltar each cell is freed once written. A failure leaves the file half written,
// and the callers here then drop it.
bool TLevelVectorialFastCreator::Guarda_Celdas(TFicheroQRB& f, TMonitorProc* monitor, int fila_desde, int fila_hasta,
                                               TNodoStatsMPVF* stats, bool omitir_carriles, bool omitir_niveles,
                                               DString& error, bool soltar) {
  // A layer id that got no 14-bit id would be written as another layer.
  if (!TablaCapas14.Comprueba(error)) return false;
  // A negative or too large last row means the top row of the level, so -1 writes to the end.
  if (fila_hasta < 0 || fila_hasta >= celdas_y) fila_hasta = celdas_y - 1;
  // A layer id that got no 14-bit id would reach the cells as another layer.
  if (!TablaCapas14.Comprueba(error)) return false;
  TMapaVectorialFast& m = *mapa;
  const int F = TMapaVectorialFast::VersionCelda(m.version_formato);
  // Cells are numbered row by row: with 10 columns, rows 2 to 3 are cells 20 to 39.
  const int64_t k0 = (int64_t)std::max(fila_desde, 0) * celdas_x, k1 = (int64_t)celdas_x * (fila_hasta + 1) - 1;
  for (int64_t k = k0; k <= k1; k++) {
    const int x = (int)(k % celdas_x), y = (int)(k / celdas_x);
    // A cell that is missing is created empty, so every directory entry in the range gets a
    // position.
    TCeldaMapaVectFastCreator* c = CreaCelda(x, y);
    // Taken before the cell is written, as the directory must point at its first byte.
    const int64_t p = f.PosActual64();
    TNodoStatsMPVF* nodo = stats ? &stats->Get("Cell", false, 5) : nullptr;
    if (nodo) nodo->Start(f);
    // The textures and parameters are handed over before Comprime_Texturas runs on the cell.
    if (const auto* escritor = dynamic_cast<const TMapaVectorialFastCreator*>(&m)) {
      c->texturas = escritor->texturas;
      c->params = escritor->params;
    }
    c->Comprime_Texturas();
    DString e;
    const bool ok = c->dib.Guarda(f, m.codificacion, nullptr, 0, m.capas, (short)F, bits_coords, nodo, e,
                                  omitir_carriles, omitir_niveles);
    if (nodo) nodo->Stop(f);
    if (!ok) {
      error = e.strlen() ? e : DString("Error writing a cell of the fast vector map");
      return false;
    }
    if (!TMapaVectorialFastCreator::Guarda_Posicion_Fitx(f, pos_directorio + 8 * k, p)) {
      error = "Error writing the cell directory of the fast vector map";
      return false;
    }
    // The figures must be taken while the cell still exists, before soltar frees it.
    TStatsCeldasMPVF figuras;
    c->GetStats(figuras);
    stats_capa.Incre(figuras);
    for (int i = 0; i < c->dib.NumPolilineas(); i++) {
      TCapaPolilineas* capa = m.capas.Busca(c->dib.Poli(i).GetIdCapa());
      // Counts polylines as stored in the cells: one that has a part in three cells adds three,
      // and each level adds its own. The layer block is already in the file by now; ReGuardaCapas
      // writes it again.
      if (capa) capa->num_entidades++;
    }
    if (soltar) celdas_creador[(size_t)k].reset();
    Paso(monitor);
  }
  return true;
}

// ---- map writer

TMapaVectorialFastCreator::~TMapaVectorialFastCreator() {
  // Every path that finishes the file closes it itself; a file still open is incomplete.
  Descarta();
}

// Closes an unfinished file without completing it. It can be called repeatedly, as it does nothing
// when no file is open.
void TMapaVectorialFastCreator::Descarta() {
  if (fichero.Abierto()) fichero.CierraEx(false, nullptr);
}

// Writes a 64-bit value at an earlier place and comes back, so the caller can go on appending
// where it was.
bool TMapaVectorialFastCreator::Guarda_Posicion_Fitx(TFicheroQRB& f, int64_t en, int64_t valor) {
  const int64_t aqui = f.PosActual64();
  if (!f.Posicionate64(en)) return false;
  f << (long long)valor;
  return f.Posicionate64(aqui);
}

// Checks the parameters, opens the file and writes everything up to level 0's header, then leaves
// it open. Lines are added next, and the cells are written by Guarda_Pincelada in bands or by
// Cierra in one go.
bool TMapaVectorialFastCreator::Crea(const TStringNomFitx& nombre_fichero, const TRectCoord& zona,
                                     const TProyeccion& proy, DString& error, const TParamsCreateVect& p,
                                     TMonitorProc* monitor) {
  if (p.niveles.empty()) {
    error = "Error param in TMapaVectorialFast";
    return false;
  }
  // Levels the reader would refuse, or grids whose empty cells alone would not fit in memory
  // (every cell of a level exists from the start), are refused before anything is written.
  const int v_pedida = version_formato <= 0 ? Get_version_mapa_vect_fast_creator() : version_formato;
  if (v_pedida < 15 || v_pedida > Get_version_mapa_vect_fast()) {
    // The cell codec writes the cell formats of versions 15 to 26 only.
    char t[120];
    std::snprintf(t, sizeof t, "Error param in TMapaVectorialFast: version %d cannot be written", v_pedida);
    error = t;
    return false;
  }
  if (p.niveles.size() > 100) {
    error = "Error param in TMapaVectorialFast: more than 100 levels";
    return false;
  }
  for (size_t i = 0; i < p.niveles.size(); i++) {
    const TParamsCreateVectLevel& l = p.niveles[i];
    const int b = l.bits;
    char t[160];
    // Multiplies in 64 bits: 65536 by 65536 would overflow a 32-bit product. A size below 1 counts
    // as 1, as in InitCrea.
    if ((int64_t)std::max(l.celdas_x, 1) * std::max(l.celdas_y, 1) > kMaxCeldasNivel) {
      std::snprintf(t, sizeof t, "Error param in TMapaVectorialFast: level %d has too many cells (%d x %d)", (int)i,
                    (int)l.celdas_x, (int)l.celdas_y);
      error = t;
      return false;
    }
    if (b != 10 && b != 11 && b != 12 && b != -12) {
      std::snprintf(t, sizeof t, "Error param in TMapaVectorialFast: level %d has %d coordinate bits", (int)i, b);
      error = t;
      return false;
    }
  }
  // A file still open from an earlier Crea is dropped only now, after the parameters have passed
  // the checks.
  Descarta();
  params_crea = p;
  // Points at this object's own copy, so the caller's parameters need not outlive the call.
  params = &params_crea;
  fallo = false;
  if (p.titulo.strlen() > 0) titulo = p.titulo;
  proyeccion = proy;
  extremos = zona;
  extremos_geo = zona;
  nombre = nombre_fichero;
  // Written under a temporary name: the name gets the map only once the last cell is in.
  DString razon;
  if (!fichero.Abre(nombre_fichero, mfEscritura | mfBinario | mfTemporal, &razon)) {
    // The English text when no language file is loaded or it lacks the text.
    std::string t = Texto_Idioma("DirizAVE", 51, "The file %s cannot be written").c_str();
    // The file name is put in by hand and the text is not used as a format, because it may come
    // from a language file; without a %s the name goes at the end.
    const size_t k = t.find("%s");
    if (k != std::string::npos) t.replace(k, 2, nombre_fichero.c_str());
    else t += std::string(" ") + nombre_fichero.c_str();
    error = t.c_str();
    if (razon.strlen() > 0) error << " (" << razon.c_str() << ")";
    return false;
  }
  if (version_formato <= 0) version_formato = Get_version_mapa_vect_fast_creator();
  const int v = version_formato;
  // Version 17 gets layer blocks of version 14, the others up to 23 get 17, and later ones 18.
  version_capas = v == 17 ? 14 : (v <= 23 ? 17 : 18);
  codificacion = v < 7 ? 0 : (v <= 12 ? 1 : p.codificacion);
  // This has to come before the levels are built, because it works out extremos_proy, over which
  // InitCrea lays the grids.
  if (!Escribe_Cabecera(fichero, zona, error)) {
    Descarta();
    return false;
  }
  // The level directory, then level 0's header; the other levels get theirs when written.
  const int nl = (int)p.niveles.size();
  TNodoStatsMPVF* cabecera = Nodo("MapHead");
  if (cabecera) cabecera->Start(fichero);
  fichero << (int)nl;
  pos_directorio_niveles = fichero.PosActual64();
  // One 8-byte position for each level, zero until that level's header is written.
  for (int i = 0; i < nl; i++) fichero << (long long)0;
  if (cabecera) cabecera->Stop(fichero);
  niveles.clear();
  celdas_escritas.assign(nl, 0);
  // All the levels get their cells now, so lines can be added to any of them, but only level 0's
  // header goes into the file here.
  for (int i = 0; i < nl; i++) {
    const TParamsCreateVectLevel& l = p.niveles[i];
    auto* n = new TLevelVectorialFastCreator(this, i);
    niveles.emplace_back(n);
    n->InitCrea(extremos_proy, l.celdas_x, l.celdas_y, l.escala_max, l.bits);
    if (i == 0) {
      const int64_t x = fichero.PosActual64();
      TNodoStatsMPVF* h = Nodo_Nivel(0, "Head");
      if (h) h->Start(fichero);
      const bool ok = n->Guarda_Cabecera_Capa(fichero);
      if (h) h->Stop(fichero);
      if (!ok || !Guarda_Posicion_Fitx(fichero, pos_directorio_niveles, x)) {
        error = "Error writing the fast vector map";
        Descarta();
        return false;
      }
    }
  }
  // Writing in one go is assumed until the first Guarda_Pincelada.
  pincelada = false;
  return true;
}

// Gives null when no statistics are kept, so callers test it before each Start and Stop.
TNodoStatsMPVF* TMapaVectorialFastCreator::Nodo(const char* nombre) {
  return stats ? &stats->Get(nombre, false, 5) : nullptr;
}

// The node for level 2 and part Head is Layers, Layer2, Head.
TNodoStatsMPVF* TMapaVectorialFastCreator::Nodo_Nivel(int nivel, const char* parte) {
  if (!stats) return nullptr;
  std::string n = "Layer" + std::to_string(nivel);
  return &stats->Get("Layers", false, 5).Get(n.c_str(), false, 5).Get(parte, false, 5);
}

// Writes the head field by field; which fields are there depends on the version, so their order
// must stay as the reader expects. Along the way it sets extremos_proy, flags, the networks to
// save and pos_capas. On failure the file is left partly written, and Crea drops it.
bool TMapaVectorialFastCreator::Escribe_Cabecera(TFicheroQRB& f, const TRectCoord& zona, DString& error) {
  // The head names the map's datum: without the table there is none to name.
  if (Datums.Numero() == 0) {
    error = "The datum table is not loaded (";
    error << Datums.nombre_fichero << "): no map can be written";
    return false;
  }
  const int v = version_formato;
  TNodoStatsMPVF* cabecera = Nodo("MapHead");
  if (cabecera) cabecera->Start(f);
  f << (int)v;
  f << Datums[-1].nombre.c_str();
  // From version 24 one text holds the file's name without extension and the title, joined by a
  // bar.
  if (v >= 24) {
    std::string base = nombre.nom_fitx_sinext().c_str();
    base += "|";
    base += titulo.c_str();
    f << base.c_str();
  }
  const TPuntoCoord sw = zona.ExtremoSW(), ne = zona.ExtremoNE();
  for (const TPuntoCoord* q : {&sw, &ne}) f << q->Lon() << q->Lat() << (double)q->altura;
  DString imp;
  proyeccion.Guarda_IMP(imp);
  f << imp.c_str();
  // The projected extent: both corners projected, smallest and largest taken.
  vector2D a(0, 0), b(0, 0);
  // Corners that project to infinity or NaN are refused too, as they would spoil the grid of every
  // level.
  if (!proyeccion.Coords_a_Proyeccion(sw, a, -1) || !proyeccion.Coords_a_Proyeccion(ne, b, -1) ||
      !std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
    error = "The extent of the map cannot be projected";
    return false;
  }
  extremos_proy = TRectIGd(std::min(a.x, b.x), std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.y, b.y));
  // The reader divides this rectangle into the cells and refuses a map whose extent has no
  // area or lies past any projection's reach.
  const double kMaxExtremo = 1e10;
  // The comparisons are written as negations so that a NaN also ends in the error.
  if (!(extremos_proy.right > extremos_proy.left) || !(extremos_proy.top > extremos_proy.bottom) ||
      !(std::max(std::fabs(extremos_proy.left), std::fabs(extremos_proy.right)) < kMaxExtremo) ||
      !(std::max(std::fabs(extremos_proy.top), std::fabs(extremos_proy.bottom)) < kMaxExtremo)) {
    error = "The extent of the map has no area";
    return false;
  }
  f << extremos_proy.left << extremos_proy.bottom << extremos_proy.right << extremos_proy.top;
  if (v >= 11) f << (double)escala;
  // The networks are prepared before the flags are written, because bit 0 depends on whether there
  // is one to save.
  if (v >= 6 && !Prepara_Redes(error)) return false;
  if (v >= 14) {
    // The parameters' flags win unless they are zero. Flags 5 without a network to write become 4.
    int32_t fl = params->flags_mapa != 0 ? params->flags_mapa : flags;
    // Bit 0 claims a usable network: only when one is written.
    fl = red_guardar[0] ? (fl | 1) : (fl & ~1);
    // Kept in the map as well, so that memory and file agree.
    flags = fl;
    f << (int)fl;
  }
  if (v >= 19) f << (int)codepage;
  if (v >= 26) {
    f << (int)idiomas.size();
    for (const DString& t : idiomas) f << t.c_str();
  }
  // The address-index builder: the caller's, else one the map factory makes for a source
  // with an address index.
  TIndiceGeoCodesMPVFEscritor* indice_b = indice_creador;
  // The caller's builder stays the caller's; one made by the factory is owned by indice_propio.
  // Escribe_Indice chooses between them in the same order.
  if (!indice_b && indice_direcciones) {
    TFabricaIndiceGeoCodesMPVF fab = fabrica_indice.load();
    if (fab) indice_propio.reset(fab(*this));
    indice_b = indice_propio.get();
  }
  if (v >= 23) {
    f << (int)id_internacional << (int)id_serie;
    f << (unsigned char)(indice_b ? 1 : 0);
    if (indice_b && !indice_b->Guarda_PreListaPaises(f, v)) {
      error = "Error writing the country list";
      return false;
    }
  }
  if (v >= 26) {
    // A border needs at least three points to enclose anything; with fewer, a 0 is written and no
    // border follows.
    const bool hay_borde = borde.Numero_Puntos() >= 3;
    f << (int)(hay_borde ? 1 : 0);
    if (hay_borde && !borde.Guarda_Fitx(f, (EProyeccion)0)) {
      error = "Error writing the map border";
      return false;
    }
  }
  if (v >= 19) {
    // The map's own icon name comes first, then the parameters' name, then the default.
    DString ic = nombre_iconos.strlen() ? nombre_iconos
                                        : (params->nombre_iconos.strlen() ? params->nombre_iconos
                                                                          : DString("poi_icons.cbmp"));
    f << ic.c_str();
  }
  if (v >= 20) {
    const TStringNomFitx& fi = fichero_iconos_mapa.strlen() ? fichero_iconos_mapa : params->fichero_iconos;
    std::string bytes;
    // An icon pack that is missing, unreadable or too large for an int length is no error: a size
    // of 0 is written instead.
    if (Existe(fi) && Lee_Bytes(fi, bytes) && bytes.size() < 0x7fffffff) {
      f << (unsigned int)bytes.size();
      if (!bytes.empty()) f.PonTokenBin(bytes.data(), (int)bytes.size());
    } else {
      f << (unsigned int)0;
    }
  }
  // Layer ids are squeezed into the cells' 14 bits for the whole map.
  TablaCapas14.CleanStatic();
  TablaCapas14.ReduceCapas14bits(capas);
  if (!TablaCapas14.Comprueba(error)) return false;
  if (v >= 6) {
    // Kept for ReGuardaCapas, which comes back here to write the layers again.
    pos_capas = f.PosActual64();
    Guarda_Bloque_Capas(f, capas, version_capas);
    if (red_guardar[0]) {
      f << (unsigned char)1;
      const int64_t pos = f.PosActual64();
      f << (long long)0;
      // The head's statistics are stopped during the network block, which is counted under its own
      // node.
      if (cabecera) cabecera->Stop(f);
      if (!Guarda_Bloque_Redes(f, red_guardar[0], red_guardar[1], params->codec_red, Nodo("Network"), nullptr,
                               error))
        return false;
      if (cabecera) cabecera->Start(f);
      // The block's length counts its own field.
      const int64_t fin = f.PosActual64();
      // Goes back to fill in the length: 1000 bytes of network give 1008, with the 8 of the field
      // itself. The second seek returns to the end to go on writing.
      f.Posicionate64(pos);
      f << (long long)(fin - pos);
      f.Posicionate64(fin);
    } else {
      f << (unsigned char)0;
    }
  }
  if (v >= 7) f << (int)codificacion;
  if (v >= 9) {
    f << (int)0;
    f << "";
  }
  if (cabecera) cabecera->Stop(f);
  // The head's count is already stopped, as the index keeps its own node.
  if (v >= 10 && !Escribe_Indice(f, error)) return false;
  if (cabecera) cabecera->Start(f);
  if (v >= 15) {
    std::time_t ahora = std::time(nullptr);
    std::tm t {};
    // The date is taken in UTC; tm counts years from 1900 and months from 0, hence the additions.
    gmtime_r(&ahora, &t);
    f << (int)(t.tm_year + 1900) << (int)(t.tm_mon + 1) << (int)t.tm_mday;
    f << (double)31536000.0;
    f << texto_libre.c_str();
  }
  if (cabecera) cabecera->Stop(f);
  return true;
}

// Writes a 0 byte when there is no builder. Otherwise it writes a flag, a length and the index,
// and from version 24 also the position of the POI index and that index. Length and position are
// known only at the end, so markers hold their places.
bool TMapaVectorialFastCreator::Escribe_Indice(TFicheroQRB& f, DString& error) {
  const int v = version_formato;
  TIndiceGeoCodesMPVFEscritor* b = indice_creador ? indice_creador : indice_propio.get();
  if (!b) {
    f << (unsigned char)0;
    return true;
  }
  TNodoStatsMPVF* g = Nodo("Geocoding");
  TNodoStatsMPVF* g_cabecera = g ? &g->Get("Head", false, 5) : nullptr;
  TNodoStatsMPVF* g_indice = g ? &g->Get("Index", false, 5) : nullptr;
  TNodoStatsMPVF* g_pois = g ? &g->Get("POIs", false, 5) : nullptr;
  if (g) g->Start(f);
  if (g_cabecera) g_cabecera->Start(f);
  const int64_t pos_flag = f.PosActual64();
  // Becomes 2 at the end for versions from 24 on, once both parts are written.
  f << (unsigned char)1;
  const int64_t pos_long = f.PosActual64();
  f << (int)kMarcaLongitud;
  if (v >= 24) f << (int)kMarcaLongitud;
  if (g_cabecera) g_cabecera->Stop(f);
  if (g_indice) g_indice->Start(f);
  DString e;
  const bool indice_ok = b->Guarda_Fitx(f, codificacion, e, g_indice);
  if (g_indice) g_indice->Stop(f);
  if (!indice_ok) {
    error = "Error writing the geocodes index";
    if (e.strlen()) error << ": " << e.c_str();
    return false;
  }
  int64_t pos_pois = -1;
  if (v >= 24) {
    pos_pois = f.PosActual64();
    if (g_pois) g_pois->Start(f);
    const bool pois_ok = b->Guarda_Fitx_POIs(f, codificacion, extremos, g_pois);
    if (g_pois) g_pois->Stop(f);
    if (!pois_ok) {
      error = "Error writing the POI index";
      return false;
    }
  }
  const int64_t fin = f.PosActual64();
  if (g) g->Stop(f);
  // The length and the POI position are 32-bit fields.
  if (fin - pos_long > 0x7fffffff || pos_pois > 0x7fffffff) {
    error = "The geocodes index is too large for the fast vector map";
    return false;
  }
  // The length counts from its own field: from 1000 to an end at 5000 it is 4000.
  bool ok = f.Posicionate64(pos_long);
  f << (int)(fin - pos_long);
  if (v >= 24) {
    // This field follows the length directly, so no seek is needed. Unlike the length, it is an
    // absolute file position.
    f << (int)pos_pois;
    ok = ok && f.Posicionate64(pos_flag);
    f << (unsigned char)2;
  }
  // Returns to the end of the index, where the rest of the head follows.
  ok = ok && f.Posicionate64(fin);
  if (!ok) error = "Error writing the geocodes index";
  return ok;
}

bool TMapaVectorialFastCreator::Anyade(const TPolilineaCoords& linea, const TAttrLines* attr_capa, int nivel,
                                       int numero, int fila_desde, int fila_hasta, TDatosExtraAnyade* extras) {
  TLevelVectorialFastCreator* n = NivelCreador(nivel);
  if (!n) return false;
  // The layer id goes to the cells in its 14-bit form, from the table that Escribe_Cabecera
  // filled.
  return n->Anyade(linea, attr_capa, nivel, numero, fila_desde, fila_hasta, extras,
                   TablaCapas14.Translate(linea.capa_id));
}

// Adds a polyline to each level of the range whose scale shows its layer, and gives the number of
// levels that took it. A negative nivel_hasta means up to the last level; before Crea the result
// is 0.
int TMapaVectorialFastCreator::Anyade_Poly_a_MPVF(TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad, int i,
                                                  int nivel_desde, int nivel_hasta, int a, int b,
                                                  TDatosExtraAnyade* extras) {
  if (!params) return 0;
  const int ultimo = (int)params->niveles.size() - 1;
  if (nivel_desde < 0) nivel_desde = 0;
  if (nivel_hasta < 0 || nivel_hasta > ultimo) nivel_hasta = ultimo;
  // The set's level classes are asked as they stand (never emptied here): this build's
  // polyline sets carry none, so no class keeps a polyline out of a level.
  TCapaPolilineas* capa = entidad.capa ? entidad.capa : cjto.capas.Busca(entidad.capa_id);
  const TAttrLines* attr = entidad.Tiene_AttrLines() ? &entidad.attr : nullptr;
  // A polyline whose own attributes make it a building carries its record (and texture).
  TInfoAltsBuildingsCreator edificio;
  TDatosExtraAnyade propios;
  if (!extras || !extras->edificio) {
    // Works on a copy, so the caller's extras stay unchanged. Copy and building record are
    // declared outside the block because extras may point at them during the loop below.
    if (extras) propios = *extras;
    if (Trata_Extras_y_Buildings(entidad, edificio, propios, *params, TStringNomFitx())) extras = &propios;
  }
  int hechos = 0;
  for (int k = nivel_desde; k <= nivel_hasta; k++) {
    double r = 0;
    if (k > 0) {
      const double lo = params->niveles[k].escala_min, hi = params->niveles[k].escala_max;
      // A scale inside the level's range stands for the level: from 10 to 40 it is 15, and from 10
      // to 16 the middle, 13, is lower. Level 0 is tried with scale 0.
      r = std::min(1.5 * lo, (lo + hi) / 2);
    }
    if (capa && !capa->EsPintable((float)r, 0)) continue;
    if (Anyade(entidad, attr, k, i, a, b, extras)) hechos++;
  }
  return hechos;
}

// A form for callers with routing data, of which only bit 0 of the flags is passed on. The last
// argument's type picks the other overload. False means only that Crea has not set the parameters.
bool TMapaVectorialFastCreator::Anyade_Poly_a_MPVF(TCjtoPolilineasCoords& cjto, TPolilineaCoords& entidad, int i,
                                                   int nivel_desde, int nivel_hasta, int a, int b,
                                                   TExtRoutingInfo* ruta) {
  TDatosExtraAnyade extras;
  if (ruta) extras.flag = ruta->flags & 1;
  // A polyline that no level shows, or that a level skips (reported there), is no failure of
  // the writing: the caller goes on with the next one.
  Anyade_Poly_a_MPVF(cjto, entidad, i, nivel_desde, nivel_hasta, a, b, ruta ? &extras : nullptr);
  return params != nullptr;
}

bool TMapaVectorialFastCreator::AddCellMPV(int nivel, int fila, int columna, const TStringNomFitx& fichero_vect,
                                           const TStringNomFitx& fichero_img, DString& error) {
  TLevelVectorialFastCreator* n = NivelCreador(nivel);
  if (!n) {
    error = "Error param in TMapaVectorialFast";
    return false;
  }
  return n->AddCellMPV(fila, columna, fichero_vect, fichero_img, error);
}

bool TMapaVectorialFastCreator::Reordena_Por_Capa(int nivel, TMonitorProc* monitor, int a, int b,
                                                  const std::vector<int32_t>& capas_ids) {
  TLevelVectorialFastCreator* n = NivelCreador(nivel);
  return n && n->Reordena_Por_Capa(monitor, a, b, capas_ids);
}

bool TMapaVectorialFastCreator::Simplifica_Poligonos_Capa(TMonitorProc* monitor, int a, int b, int capa) {
  // Works on level 0 only.
  TLevelVectorialFastCreator* n = NivelCreador(0);
  return n && n->Simplifica_Poligonos_Capa(monitor, a, b, capa);
}

// Writes rows a to b of one level and frees their cells, so a large map need not stay in memory
// whole. The band that starts at row 0 must be a level's first, as it writes the header. The bands
// of a level must not overlap, because only the number of cells is added up.
bool TMapaVectorialFastCreator::Guarda_Pincelada(int nivel, TMonitorProc* monitor, int a, int b, DString& error) {
  // Set before the checks, so that Cierra knows about the bands even if this one fails.
  pincelada = true;
  TLevelVectorialFastCreator* n = NivelCreador(nivel);
  if (!n || !fichero.Abierto() || fallo) {
    if (error.strlen() == 0) error = "Error writing the fast vector map";
    return false;
  }
  if (b < 0 || b >= n->celdas_y) b = n->celdas_y - 1;
  bool ok = true;
  if (stats) {
    stats->Get("Layers", false, 5).SumarizeIt(false);
    Nodo_Nivel(nivel, "Cells")->SumarizeIt(true);  // its report gives the number of cells
  }
  // Level 0 is left out because Crea has already written its header.
  if (a <= 0 && nivel > 0) {
    const int64_t x = fichero.PosActual64();
    TNodoStatsMPVF* h = Nodo_Nivel(nivel, "Head");
    if (h) h->Start(fichero);
    ok = n->Guarda_Cabecera_Capa(fichero);
    if (h) h->Stop(fichero);
    ok = ok && Guarda_Posicion_Fitx(fichero, pos_directorio_niveles + 8 * nivel, x);
    if (!ok) error = "Error writing the fast vector map";
  }
  // Without its header a level has no cell directory to take the cells' positions.
  if (ok && n->pos_directorio <= 0 && a <= b) {
    char t[120];
    std::snprintf(t, sizeof t, "Level %d is written from row %d before its first row", nivel, a);
    error = t;
    ok = false;
  }
  if (ok) ok = n->Guarda_Celdas(fichero, monitor, a, b, Nodo_Nivel(nivel, "Cells"), omitir_carriles, omitir_niveles,
                                error, true);
  // On a failure cells of the band may be left over; this frees them too.
  const int a0 = std::max(a, 0);
  for (int y = a0; y <= b; y++)
    for (int x = 0; x < n->celdas_x; x++) n->celdas_creador[(size_t)x + (size_t)y * n->celdas_x].reset();
  if (ok) {
    // Rows 0 to 9 of a level with 20 columns add 200. ReGuardaCapas compares the total with the
    // size of the grid.
    celdas_escritas[nivel] += (int64_t)(b - a0 + 1) * n->celdas_x;
  } else {
    // One failed band spoils the whole map: the file is dropped, and later bands are refused.
    fallo = true;
    Descarta();
  }
  return ok;
}

// Without bands it writes the remaining headers and all the cells, then closes the file. After
// bands it only reports whether one failed, and leaves the closing to ReGuardaCapas.
bool TMapaVectorialFastCreator::Cierra(TMonitorProc* monitor, DString& error) {
  // After bands the writing is done; a band that failed already dropped the file.
  if (pincelada) {
    if (stats && fichero.Abierto()) stats->Stop(fichero);
    if (fallo && error.strlen() == 0) error = "Error writing the fast vector map";
    return !fallo;
  }
  if (!fichero.Abierto()) {
    error = "Error writing the fast vector map";
    return false;
  }
  for (int i = 0; i < (int)niveles.size(); i++) {
    TLevelVectorialFastCreator* n = NivelCreador(i);
    bool ok = true;
    if (stats) {
      stats->Get("Layers", false, 5).SumarizeIt(false);
      Nodo_Nivel(i, "Cells")->SumarizeIt(false);
    }
    if (i > 0) {
      const int64_t x = fichero.PosActual64();
      TNodoStatsMPVF* h = Nodo_Nivel(i, "Head");
      if (h) h->Start(fichero);
      ok = n->Guarda_Cabecera_Capa(fichero);
      if (h) h->Stop(fichero);
      ok = ok && Guarda_Posicion_Fitx(fichero, pos_directorio_niveles + 8 * i, x);
      if (!ok) error = "Error writing the fast vector map";
    }
    // Rows 0 to -1 stand for the whole level.
    if (ok) ok = n->Guarda_Celdas(fichero, monitor, 0, -1, Nodo_Nivel(i, "Cells"), omitir_carriles, omitir_niveles,
                                  error);
    if (!ok) {
      Descarta();
      return false;
    }
  }
  DString e;
  // A failure to close is reported as a failed map, even though every cell was written.
  if (!fichero.Cierra(&e)) {
    error = e.strlen() ? e : DString("Error writing the fast vector map");
    return false;
  }
  return true;
}

// Writes the layers again at their old place. The block must keep its length, as what follows it
// in the file is not moved. It needs the file open, so it returns false after Cierra has closed
// it.
bool TMapaVectorialFastCreator::ReGuardaCapas() {
  if (!fichero.Abierto() || fallo) return false;
  const int64_t aqui = fichero.PosActual64();
  if (!fichero.Posicionate64(pos_capas)) return false;
  Guarda_Bloque_Capas(fichero, capas, version_capas);
  // Goes back to where writing had stopped, so that a next band is appended there.
  if (!fichero.Posicionate64(std::max(aqui, fichero.PosActual64()))) return false;
  // After band writing the map is whole once every cell of every level is in.
  if (pincelada) {
    for (int i = 0; i < (int)niveles.size(); i++) {
      const TLevelVectorialFastCreator* n = NivelCreador(i);
      // A true result here means that the layers are written but bands are still to come, and the
      // file stays open.
      if (celdas_escritas[i] < (int64_t)n->celdas_x * n->celdas_y) return true;
    }
    return fichero.Cierra(nullptr);
  }
  return true;
}

// Chooses up to two networks to save. One held in memory is compiled first; one already compiled
// is used as it is, provided it has cells or a temporary file. Having no network is not a failure.
bool TMapaVectorialFastCreator::Prepara_Redes(DString& error) {
  red_guardar[0] = red_guardar[1] = nullptr;
  compiladas.reset();
  if (!redes || !redes->redes[0]) return true;
  for (int k = 0; k < 2; k++) {
    TRedMapa* r = redes->redes[k];
    // The second place may hold the same network as the first, which must not be written twice.
    if (!r || (k == 1 && r == redes->redes[0])) continue;
    if (const TRedMapaMemoria* m = dynamic_cast<const TRedMapaMemoria*>(r)) {
      // A network of fewer than two nodes joins nothing and is left out.
      if (m->NumNodos() < 2) continue;
      std::unique_ptr<TRedCreatorBase> c(Nuevo_RedCreator());
      if (!c) {
        error = "No road network compiler";
        return false;
      }
      // compiladas keeps the compiled networks for as long as red_guardar points at them.
      if (!compiladas) compiladas.reset(new TRedesMapa());
      TRedMapa* nueva = new TRedMapa(k == 0, &compiladas->tmc);
      compiladas->redes[k] = nueva;
      if (!c->Compila_Red(*m, *nueva, params ? params->version_red : 59, error)) return false;
      red_guardar[k] = nueva;
    } else if (r->NumCeldas() > 0 || r->nombre_temporal.strlen() > 0) {
      red_guardar[k] = r;
    }
  }
  // A second network is written only beside a first one.
  if (!red_guardar[0]) red_guardar[1] = nullptr;
  return true;
}

// Adds the figures of the saved networks and of the address index, if there are any. Both are
// chosen while the head is written, so it is of use after Crea.
void TMapaVectorialFastCreator::Guarda_Stats_Cabecera(DString& texto) {
  for (int k = 0; k < 2; k++)
    if (red_guardar[k]) {
      texto << "Red " << k << ":\r\n";
      red_guardar[k]->GetStatsSaving(texto);
    }
  TIndiceGeoCodesMPVFEscritor* indice = indice_creador ? indice_creador : indice_propio.get();
  if (!indice) return;
  texto << "Indice: \r\n";
  indice->GetStats(texto);
}
