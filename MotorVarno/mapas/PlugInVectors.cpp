// Vector maps and drawings through the vector-map plug-in of the file's extension: the list
// operations, the reader callbacks that turn what a plug-in sends into layers and entities,
// the loader of editable vector maps and the fast vector maps served cell by cell.
#include "MotorVarno/mapas/PlugInVectors.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/mapas/chart_formatos.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/mapas/mapas_dll_priv.h"
#include "MotorVarno/polilineas/dibujo_vectorial.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

namespace {

// A record the host makes: the routing part, which has no defaults in the shared header, gets
// the interface's (0 for the ten ints, all bits set for the doubles and the street numbers).
void Attr_Host(TLineAttributesPlugIn& a) {
  // Both bytes are cleared by hand because NewLine copies them into the routing data of an entity
  // whose record says it has some.
  a.ruta_byte = 0;
  a.ruta_byte2 = 0;
  // Packed fields: no references to them.
  for (int i = 0; i < 10; i++) a.ruta_ints[i] = 0;
  // All bits set reads as a NaN in a double, so an end the host leaves unfilled compares unequal
  // to any number.
  std::memset(a.ruta_extremos, 0xFF, sizeof(a.ruta_extremos));
  for (int i = 0; i < 4; i++) a.ruta_numeros[i] = -1;
}

}  // namespace

// The drawing goes out in a fixed order: open, layers, polylines, close. Once the map is open, a
// failed layer or line or a stop by the user only ends the loops, so the plug-in still gets its
// close call. The result is true only when the writing and the closing both succeed.
bool TListaMapasPlugIn::Guarda_Vectorial_Import(const TStringNomFitx& fichero, const TDibujoVectorial& dibujo,
                                                DString& error, TMonitorProc* monitor) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(Busca_PlugInVecImport(fichero));
  if (!p) {
    error = "There is No plugIn for this...";
    return false;
  }
  const auto& f = p->f;
  if (!f.Open_Vector_Map || !f.Add_Poliline_Vector_Map || !f.Close_Vector_Map) {
    error = "The plugin has no vector map saving functions.";
    return false;
  }
  try {
    const DString carpeta = TStringNomFitx::Ret_Path_Exe();
    TVectorMapPlugIn mapa;
    mapa.carpeta_programa = carpeta.c_str();
    mapa.lectura = 0;
    mapa.escritura1 = 1;
    mapa.escritura2 = 1;
    TStringPlugInPriv err;
    const DString n = p->Nombre_Codepage(fichero);
    // A failed open returns at once, without the close call, because there is no map to close yet.
    if (!Llama_PlugIn("Guarda_Vectorial_Import", err.texto, [&] { return f.Open_Vector_Map(n.c_str(), &mapa, &err); })) {
      error = err.texto;
      return false;
    }
    bool ok = true;
    if (f.Add_Layer) {
      for (const TCapa9& c : dibujo.capas) {
        TLineAttributesPlugIn a;
        Attr_Host(a);
        a.tipo = 0;
        a.capa = c.id;
        a.nombre = c.nombre.c_str();
        a.color1 = a.color2 = c.color;
        a.ancho = (float)c.ancho;
        if (!Llama_PlugIn("Guarda_Vectorial_Import", err.texto, [&] { return f.Add_Layer(&mapa, &a, &err); })) {
          ok = false;
          break;
        }
      }
    }
    if (ok) {
      if (monitor) monitor->Start((int)dibujo.polilineas.size());
      std::vector<TVectorPointPlugIn> puntos;
      for (const TPolilinea9& l : dibujo.polilineas) {
        // The vector is reused from line to line, and assign puts each point back to its defaults,
        // so no field of the previous line's points stays in the ones sent now.
        puntos.assign(l.puntos.size(), TVectorPointPlugIn());
        for (size_t i = 0; i < l.puntos.size(); i++) {
          puntos[i].x = l.puntos[i].x;
          puntos[i].y = l.puntos[i].y;
          puntos[i].z = l.puntos[i].z;
        }
        TLineAttributesPlugIn a;
        Attr_Host(a);
        a.color1 = l.color1;
        a.color2 = l.color2;
        // A line of a single point goes out as type 3, the point type of the reader callbacks,
        // whatever type the drawing gives it.
        a.tipo = l.puntos.size() == 1 ? 3 : l.tipo;
        a.capa = l.capa;
        // Widths below one pixel are raised to 1: 0.25 is sent as 1, while 2.5 stays 2.5.
        a.ancho = (float)std::max(1.0, l.ancho);
        a.id = l.id;
        a.nombre = l.nombre.strlen() ? l.nombre.c_str() : nullptr;
        a.reserva_puntos = (int32_t)puntos.size();
        if (!Llama_PlugIn("Guarda_Vectorial_Import", err.texto, [&] {
              return f.Add_Poliline_Vector_Map(&mapa, &a, (int)puntos.size(), puntos.data(), &err);
            })) {
          ok = false;
          break;
        }
        // A stop is treated like a failed write: the text becomes the error and the loop ends, but
        // the map is still closed below.
        if (monitor && (!monitor->Incre(1) || monitor->HayStop())) {
          err.texto = "STOP";
          ok = false;
          break;
        }
      }
    }
    // The writing error is stored before the close call, which has a text of its own. A closing
    // error is reported only when nothing failed earlier, so the first cause is the one the caller
    // sees.
    if (!ok) error = err.texto;
    TStringPlugInPriv err_cierre;
    if (!Llama_PlugIn("Guarda_Vectorial_Import", err_cierre.texto, [&] { return f.Close_Vector_Map(&mapa, &err_cierre); })) {
      if (error.strlen() == 0) error = err_cierre.texto;
      ok = false;
    }
    return ok;
  } catch (...) {
    error = "Exception in Guarda_Vectorial_Import";
    return false;
  }
}

// ---------------------------------------------------------------- vector maps through plug-ins

namespace {

const char* const kSinPlugIn = "There is No plugIn for this...";

// The program folder handed to plug-ins stays valid as long as the program runs: a plug-in
// may keep the pointer it was given when the map opened.
const char* Carpeta_Programa() {
  // Threads may open maps at the same time, so the insertion is done under the lock. A set does
  // not move its strings when others are added and nothing is erased here, so the pointers already
  // given out stay good; asking again for the same folder returns the same pointer.
  static std::mutex m;
  static std::set<std::string> textos;
  const DString c = TStringNomFitx::Ret_Path_Exe();
  std::lock_guard<std::mutex> l(m);
  return textos.insert(c.c_str()).first->c_str();
}

void Texto_Monitor(TMonitorProc* monitor, const DString& texto) {
  if (!monitor) return;
  monitor->str_proceso = texto;
}

// Null until a loader is registered, so the caller has to test it. It is atomic because
// registering and reading a map may happen on different threads.
std::atomic<TCargaPackSimbolos> carga_pack{nullptr};

}  // namespace

void Enlaza_Carga_Pack_Simbolos(TCargaPackSimbolos f) { carga_pack.store(f); }

// The caller sets the reading and writing flags of mapa before the call. The plug-in's index is
// noted in mapa only after a successful open, and the read, save, delete and close calls find
// their plug-in again through it.
bool TListaMapasPlugIn::Vector_Open(const TStringNomFitx& fichero, TVectorMapPlugIn& mapa, DString& error) {
  const int i = Busca_PlugInVecImport(fichero);
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(i);
  if (!p) {
    error = kSinPlugIn;
    return false;
  }
  if (!p->f.Open_Vector_Map || !p->f.Close_Vector_Map) {
    error = "The plugin has no vector map open functions.";
    return false;
  }
  mapa.carpeta_programa = Carpeta_Programa();
  const DString n = p->Nombre_Codepage(fichero);
  TStringPlugInPriv err;
  if (!Llama_PlugIn("VarnoPlugIn_Open_Vector_Map", err.texto,
                    [&] { return p->f.Open_Vector_Map(n.c_str(), &mapa, &err); })) {
    error = err.texto;
    return false;
  }
  mapa.indice_plugin = i;
  return true;
}

// The callbacks set in contexto run inside this call, so the context and what it points to must
// live until it returns. The map must have been opened by Vector_Open, which leaves the index used
// here.
bool TListaMapasPlugIn::Vector_Read(TVectorMapPlugIn& mapa, TReadVectorMapPlugIn& contexto, DString& error,
                                    TMonitorProc* monitor) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(mapa.indice_plugin);
  if (!p) {
    error = kSinPlugIn;
    return false;
  }
  // The table keeps this entry under another type, so it is cast to the version 3 signature before
  // it is tested and called.
  auto leer = reinterpret_cast<TVarnoPlugIn_Read_Vector_Map3>(p->f.read_vector_map3);
  if (!leer) {
    error = "The plugin has no vector map reading functions v3.";
    return false;
  }
  TStringPlugInPriv err;
  TMonitorProcessPlugInPriv m(monitor);
  if (!Llama_PlugIn("VarnoPlugIn_Read_Vector_Map3", err.texto, [&] { return leer(&mapa, &contexto, &err, &m); })) {
    error = err.texto;
    return false;
  }
  return true;
}

// The index in mapa is left as it was, so nothing here stops a second close. The caller has to
// remember whether the map is open, as the loader does with its own flag.
bool TListaMapasPlugIn::Vector_Close(TVectorMapPlugIn& mapa, DString& error) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(mapa.indice_plugin);
  if (!p || !p->f.Close_Vector_Map) {
    error = "The plugin has no vector map open functions.";
    return false;
  }
  TStringPlugInPriv err;
  if (!Llama_PlugIn("VarnoPlugIn_Close_Vector_Map", err.texto, [&] { return p->f.Close_Vector_Map(&mapa, &err); })) {
    error = err.texto;
    return false;
  }
  return true;
}

bool TListaMapasPlugIn::Vector_Guarda_Capa(TVectorMapPlugIn& mapa, TLineAttributesPlugIn& attr, DString& error) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(mapa.indice_plugin);
  if (!p) {
    error = kSinPlugIn;
    return false;
  }
  if (!p->f.Add_Layer) return true;  // the format keeps no layers
  TStringPlugInPriv err;
  if (!Llama_PlugIn("VarnoPlugIn_Add_Layer", err.texto, [&] { return p->f.Add_Layer(&mapa, &attr, &err); })) {
    error = err.texto;
    return false;
  }
  return true;
}

// attr is not const because the plug-in may change it: SavePolyline takes the entity's id back
// from it after the call.
bool TListaMapasPlugIn::Vector_Guarda_Polilinea(TVectorMapPlugIn& mapa, TLineAttributesPlugIn& attr, int n,
                                                TVectorPointPlugIn* puntos, DString& error) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(mapa.indice_plugin);
  if (!p || !p->f.Add_Poliline_Vector_Map) {
    error = "The plugin has no vector map saving functions.";
    return false;
  }
  TStringPlugInPriv err;
  if (!Llama_PlugIn("VarnoPlugIn_Add_Poliline_Vector_Map", err.texto,
                    [&] { return p->f.Add_Poliline_Vector_Map(&mapa, &attr, n, puntos, &err); })) {
    error = err.texto;
    return false;
  }
  return true;
}

bool TListaMapasPlugIn::Vector_Elimina_Polilinea(TVectorMapPlugIn& mapa, int id, DString& error) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(mapa.indice_plugin);
  // A missing plug-in and a plug-in without the entry both end as a null pointer here, so one test
  // and one message serve for the two.
  auto borrar = p ? reinterpret_cast<TVarnoPlugIn_Delete_Poliline_Vector_Map>(p->f.delete_poliline) : nullptr;
  if (!borrar) {
    error = "The plugin has no vector map deleting functions.";
    return false;
  }
  TStringPlugInPriv err;
  if (!Llama_PlugIn("VarnoPlugIn_Delete_Poliline_Vector_Map", err.texto, [&] { return borrar(&mapa, id, &err); })) {
    error = err.texto;
    return false;
  }
  return true;
}

// ---- extent read: the callbacks create nothing, each point widens the extent

namespace {

// The plug-in sees only the base record. Its contexto field points back to the whole object, which
// is how the point callback reaches the extent and the flag.
struct TContextoExtremos : TReadVectorMapPlugIn {
  TRectIGd* r = nullptr;
  // The first point sets the four sides instead of widening them, since the caller's rectangle may
  // hold anything before the read.
  bool primero = true;
};

int32_t VarnoCallbackNewLayer(TReadVectorMapPlugIn*, TLineAttributesPlugIn*) { return 1; }
// All lines get the same number, which the point callback ignores: the points of the whole map go
// into one extent.
int32_t VarnoCallbackNewLine(TReadVectorMapPlugIn*, TLineAttributesPlugIn*) { return 1; }
int32_t VarnoCallbackNewPoint(TReadVectorMapPlugIn* r, int32_t, TVectorPointPlugIn* p, bool) {
  TContextoExtremos& c = *static_cast<TContextoExtremos*>(r->contexto);
  if (!p) return -1;
  if (c.primero) {
    c.r->left = c.r->right = p->x;
    c.r->top = c.r->bottom = p->y;
    c.primero = false;
  } else {
    // Coordinates stay in the units of the map, with y growing upwards, so top is the largest y.
    // After the points (2, 5) and (7, 1) the extent has left 2, right 7, bottom 1 and top 5.
    c.r->left = std::min(c.r->left, p->x);
    c.r->right = std::max(c.r->right, p->x);
    c.r->bottom = std::min(c.r->bottom, p->y);
    c.r->top = std::max(c.r->top, p->y);
  }
  return 1;
}

}  // namespace

// The extent is found by reading the whole map through callbacks that only look at the points, so
// the cost is that of a full read. A map without points gives true and leaves extremos as the
// caller passed it.
bool TListaMapasPlugIn::Lee_Header_Vectorial(const TStringNomFitx& fichero, TRectIGd& extremos, DString& proyeccion,
                                             DString& datum, DString& error, TMonitorProc* monitor) {
  const int i = Busca_PlugInVecImport(fichero);
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(i);
  if (!p) {
    error = kSinPlugIn;
    return false;
  }
  auto leer = reinterpret_cast<TVarnoPlugIn_Read_Vector_Map3>(p->f.read_vector_map3);
  if (!leer) {
    error = "The plugin has no vector map reading functions.";
    return false;
  }
  if (!p->f.Open_Vector_Map || !p->f.Close_Vector_Map) {
    error = "The plugin has no vector map open functions.";
    return false;
  }
  try {
    TVectorMapPlugIn mapa;
    mapa.carpeta_programa = Carpeta_Programa();
    mapa.lectura = 1;
    const DString n = p->Nombre_Codepage(fichero);
    TStringPlugInPriv err;
    if (!Llama_PlugIn("VarnoPlugIn_Read_Vector_Map3", err.texto,
                      [&] { return p->f.Open_Vector_Map(n.c_str(), &mapa, &err); })) {
      error = err.texto;
      return false;
    }
    mapa.indice_plugin = i;
    TStringPlugInPriv cabecera;
    TContextoExtremos c;
    // Only the base record is zeroed. Clearing the whole object would also wipe the first-point
    // flag, and the extent would then grow from the caller's old values. The callbacks not set
    // below stay null.
    std::memset(static_cast<TReadVectorMapPlugIn*>(&c), 0, sizeof(TReadVectorMapPlugIn));
    c.size = (int32_t)sizeof(TReadVectorMapPlugIn);
    c.cabecera = &cabecera;
    c.contexto = &c;
    c.NuevaCapa = VarnoCallbackNewLayer;
    c.NuevaLinea = VarnoCallbackNewLine;
    c.NuevoPunto = VarnoCallbackNewPoint;
    c.r = &extremos;
    TMonitorProcessPlugInPriv m(monitor);
    const bool leido =
        Llama_PlugIn("VarnoPlugIn_Read_Vector_Map3", err.texto, [&] { return leer(&mapa, &c, &err, &m); });
    // The map is closed whether or not the read worked, with a separate text so that the reading
    // error survives. When both fail, the reading error is the one returned.
    TStringPlugInPriv err_cierre;
    const bool cerrado = Llama_PlugIn("VarnoPlugIn_Read_Vector_Map3", err_cierre.texto,
                                      [&] { return p->f.Close_Vector_Map(&mapa, &err_cierre); });
    if (!leido) {
      error = err.texto;
      return false;
    }
    if (!cerrado) {
      error = err_cierre.texto;
      return false;
    }
    return true;
  } catch (...) {
    error = "Exception in VarnoPlugIn_Read_Vector_Map3";
    return false;
  }
}

// ---- fast vector maps

bool TListaMapasPlugIn::Open_F_Vector_Map(const TStringNomFitx& fichero, TVectorMapFastPlugIn& mapa, DString& error) {
  const int i = Busca_PlugInVecFast(fichero);
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(i);
  if (!p) {
    error = kSinPlugIn;
    return false;
  }
  // The three entries are required before opening, so a map that opens can also be read and
  // closed.
  if (!p->f.Open_F_Vector_Map || !p->f.ReadCell_F_Vector_Map || !p->f.Close_F_Vector_Map) {
    error = "The plugin has no vector map reading functions.";
    return false;
  }
  TStringPlugInPriv err;
  if (!Llama_PlugIn("VarnoPlugIn_Open_F_Vector_Map", err.texto,
                    [&] { return p->f.Open_F_Vector_Map(fichero.c_str(), &mapa, &err); })) {
    error = err.texto;
    return false;
  }
  mapa.indice_plugin = i;
  return true;
}

bool TListaMapasPlugIn::ReadCell_F_Vector_Map(TVectorMapFastPlugIn& mapa, TReadVectorMapPlugIn& contexto,
                                              DString& error) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(mapa.indice_plugin);
  if (!p || !p->f.ReadCell_F_Vector_Map) {
    error = "The plugin has no vector map reading functions.";
    return false;
  }
  TStringPlugInPriv err;
  if (!Llama_PlugIn("VarnoPlugIn_ReadCell_F_Vector_Map", err.texto,
                    [&] { return p->f.ReadCell_F_Vector_Map(&mapa, &contexto, &err); })) {
    error = err.texto;
    return false;
  }
  return true;
}

// Nothing is reported and no exception gets out, because the map's destructor calls this and an
// exception leaving a destructor would end the program.
void TListaMapasPlugIn::Close_F_Vector_Map(TVectorMapFastPlugIn& mapa) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(mapa.indice_plugin);
  if (!p || !p->f.Close_F_Vector_Map) return;
  try {
    p->f.Close_F_Vector_Map(&mapa);
  } catch (...) {
  }
}

// ---- the reader callbacks

namespace {

TReadVectorMapPlugInHost* Host(TReadVectorMapPlugIn* r) {
  return r ? static_cast<TReadVectorMapPlugInHost*>(r->contexto) : nullptr;
}

// The index comes from the plug-in, so it is checked against the set before use. An unknown one
// gives null, which the callbacks answer with -1.
TPolilineaCoords* Entidad(TReadVectorMapPlugInHost* h, int32_t i) {
  if (!h || !h->cjto || !h->cjto->lineas.Existe(i)) return nullptr;
  return &h->cjto->lineas[i];
}

// Keeps the low eight bits: 300 becomes 44 and -1 becomes 255.
uint8_t Byte(int32_t v) { return (uint8_t)(v & 0xFF); }

}  // namespace

// Adds a main layer or a sublayer to the set being filled. The answer is -1 for an added layer as
// well as for a rejected one, so it does not tell the plug-in which of the two happened.
int32_t VarnoPCallbackNewLayer(TReadVectorMapPlugIn* r, TLineAttributesPlugIn* a) {
  TReadVectorMapPlugInHost* h = Host(r);
  if (!h || !h->cjto || !a) return -1;
  TCjtoPolilineasCoords& cjto = *h->cjto;
  // The parent is numbered from 1 and zero or less means a main layer. A parent of 3 is stored
  // below as 2, and Capa_a_AttrPlugIn adds the 1 back when the layer is written.
  const bool principal = a->capa_padre <= 0;
  if (principal) {
    for (int i = 0; i < cjto.capas.Numero(); i++)
      if (cjto.capas.Existe(i) && cjto.capas[i].tipo_id == a->capa) return -1;  // repeated type
  }
  DString nombre;
  if (a->nombre && *a->nombre) nombre = a->nombre;
  else nombre << "Layer" << a->capa;
  // Entities name their layer by its type id.
  const int id = cjto.capas.Busca(a->capa) || cjto.subcapas.Busca(a->capa) ? -1 : a->capa;
  // A type that either list already finds is added with -1 as its id, so it does not take over the
  // id of the earlier layer; tipo_id still records the type the plug-in sent.
  TCapaPolilineas& c = principal ? cjto.capas.Anyade_Capa(id, nombre.c_str())
                                 : cjto.subcapas.Anyade_Capa(id, nombre.c_str());
  if (!principal) c.padre = a->capa_padre - 1;
  c.color1 = a->color1;
  c.color2 = a->color2;
  c.tipo_id = a->capa;
  c.ancho = (int32_t)a->ancho;
  // The fraction from 0 to 1 becomes a whole number from 0 to 255, cut and not rounded: 0.5 gives
  // 127. A negative value means not set and is kept as -1.
  c.transparencia = a->transparencia >= 0 ? (int32_t)(a->transparencia * 255) : -1;
  c.zoom_prox = a->zoom_prox;
  c.zoom_dist = a->zoom_dist;
  if (a->icono && *a->icono) c.nombre_icono = a->icono;
  c.estilo16 = a->estilo16;
  c.estilo8 = a->estilo8;
  c.ancho_metros = a->ancho_metros;
  c.visible = c.visible_defecto = (a->visible & 1) != 0;
  c.UpdateEscalasMPix();
  // The cast gives both branches of the conditional the same type, so that it yields a reference
  // to the real list and not a copy.
  if (c.nombre_icono.strlen()) (principal ? (TCapasPolilineas&)cjto.capas : cjto.subcapas).LoadIcons();
  return -1;
}

// Turns the plug-in's record into an entity of the set, still without points. The number returned
// is the one the plug-in must pass to the point and island callbacks to add to this entity.
int32_t VarnoPCallbackNewLine(TReadVectorMapPlugIn* r, TLineAttributesPlugIn* a) {
  TReadVectorMapPlugInHost* h = Host(r);
  if (!h || !h->cjto || !a) return -1;
  TPolilineaCoords* l = new TPolilineaCoords(h->cjto);
  // Only the low seven bits carry the type, so 0x81 is read as 1, a polygon. Unknown types become
  // plain lines.
  switch (a->tipo & 0x7F) {
    case 1: l->tipo_linea = TIPO_LINEA_POLIGONO; break;
    case 2: l->tipo_linea = TIPO_LINEA_5; break;
    case 3: l->tipo_linea = TIPO_LINEA_PUNTO; break;
    case 4: l->tipo_linea = TIPO_LINEA_10; break;
    case 7: l->tipo_linea = TIPO_LINEA_7; break;
    default: l->tipo_linea = TIPO_LINEA_LINEA; break;
  }
  // The layer is the low 24 bits: 0x01000005 names layer 5.
  l->capa_id = a->capa & 0xFFFFFF;
  l->byte1 = Byte(a->capa_padre);
  // The record's size tells which fields the plug-in knows. A shorter record ends before the
  // limits, so they must not be read from it; the routing part further down is guarded in the same
  // way.
  const bool limites = a->size >= VARNO_ATTR_SIZE_LIMITES;
  // The entity gets attributes of its own only when some value departs from "not set". A width of
  // 1 alone does not count, so a line that brings nothing else carries no attribute record.
  if (a->color1 != -1 || a->color2 != -1 || a->ancho > 1 || a->ancho_metros > 0.001f || a->estilo16 != -1 ||
      a->estilo8 != -1 || a->transparencia > -0.001f || (limites && (a->limite1 > -9998 || a->limite2 > -9998))) {
    TAttrLines& at = l->Act_AttrLines();
    at.color = (uint32_t)a->color1;
    at.color2 = (uint32_t)a->color2;
    at.ancho_pix = (int32_t)a->ancho;
    at.ancho_metros = a->ancho_metros;
    at.estilo16 = a->estilo16;
    at.estilo8 = a->estilo8;
    at.transparencia = a->transparencia >= 0 ? (int32_t)(a->transparencia * 255) : -1;
    if (limites) {
      at.limite1 = a->limite1;
      at.limite2 = a->limite2;
    }
  }
  l->id_entidad = a->id;
  l->tipo_aux = Byte(a->tipo_aux);
  l->byte2 = Byte(a->byte_extra);
  if (a->icono && *a->icono) l->Act_AttrLines().nombre_icono = a->icono;
  if (a->nombre && *a->nombre) l->nombre = a->nombre;
  if (a->fuente) {
    l->etiqueta.reset(new TEstiloEtiqueta());
    l->etiqueta->fuente = "Arial";
    l->etiqueta->tam = (int32_t)a->fuente->tam;
    l->etiqueta->tam2 = (int32_t)a->fuente->tam2;
    l->etiqueta->flags = a->fuente->flags;
  }
  // A count from the plug-in is only a hint: never reserve more than the points can fill.
  if (a->reserva_puntos > 0) l->puntos.Num_Maximo(std::min(a->reserva_puntos, 1 << 16));
  if (a->size >= VARNO_ATTR_SIZE_RUTA) {
    // In a record long enough for routing this value replaces the one taken from byte_extra above,
    // even when the record carries no routing data.
    l->byte2 = Byte(a->ruta_ints[0]);
    if (a->ruta_presente) {
      TExtRoutingInfo& ri = l->Act_Routing();
      ri.byte1 = Byte(a->ruta_byte);
      ri.byte2 = Byte(a->ruta_byte2);
      // Two flags share one byte: bit 0 comes from the second int and bit 1 from the tenth, using
      // just the lowest bit of each. With both at 1 the result is 3.
      ri.flags = (uint8_t)((a->ruta_ints[1] & 1) | ((a->ruta_ints[9] & 1) << 1));
      ri.extremos[0] = a->ruta_extremos[0];
      ri.extremos[1] = a->ruta_extremos[1];
      // The numbers are cut to 16 bits, so the -1 that stands for no number becomes 65535.
      for (int i = 0; i < 4; i++) ri.numeros[i] = (uint16_t)a->ruta_numeros[i];
      ri.id = a->id - 1;
    }
  }
  return h->cjto->Anyade(l);
}

// Adds one point to the entity and, on the last one, completes and delivers it. The answer is the
// position of the new point in the entity, from 0, or -1 when none was added.
int32_t VarnoPCallbackNewPoint(TReadVectorMapPlugIn* r, int32_t entidad, TVectorPointPlugIn* p, bool ultimo) {
  TReadVectorMapPlugInHost* h = Host(r);
  TPolilineaCoords* l = Entidad(h, entidad);
  if (!l || !p) return -1;
  TCjtoPolilineasCoords& cjto = *h->cjto;
  // The comparison is exact and uses the plug-in's coordinates, before any projection. The
  // remembered point belongs to the whole read and not to one entity, which is why the test below
  // also asks for an earlier point here: a line may start where the previous one ended.
  const bool repetido = h->hay_ultimo && p->x == h->ultimo[0] && p->y == h->ultimo[1] && p->z == h->ultimo[2];
  const int antes = l->Numero_Puntos();
  int respuesta = -1;
  // A repeated point is dropped, except a last one when the set has an entity handler. The points
  // A, B, B give two points without a handler and three with it, and the entity is delivered in
  // both cases.
  if (antes > 0 && repetido && !(ultimo && cjto.manejador_entidad)) {
    if (!ultimo) return -1;
  } else {
    TPuntoCoord pc;
    // Older, shorter point records end before these bytes, so they are copied only when the record
    // is of full size.
    if (p->size >= (int32_t)sizeof(TVectorPointPlugIn)) std::memcpy(&pc.dato_aux, &p->aux_bytes, 4);
    h->ultimo[0] = p->x;
    h->ultimo[1] = p->y;
    h->ultimo[2] = p->z;
    h->hay_ultimo = true;
    if (l->tipo_aux) pc.SetDatoAux(l->tipo_aux, p->aux);
    // The projected position goes to a separate point and its three values are copied over, so the
    // extra data already placed in pc cannot be disturbed by the conversion.
    TPuntoCoord g;
    if (!h->proyeccion || !h->proyeccion->Proyeccion_a_Coords(vector3D(p->x, p->y, p->z), g, h->datum)) return -1;
    pc.lon = g.lon;
    pc.lat = g.lat;
    pc.altura = g.altura;
    l->Anyade_Punto(pc);
    respuesta = antes;
  }
  if (ultimo) {
    // A repeated last point still closes the entity.
    if (l->Numero_Puntos() >= 6) l->CalculaPolyCounts(true);
    // Delivery is the last step, once the point is in and the polygon counts are done, so the
    // receiver gets the entity complete.
    cjto.Entrega_Entidad(entidad);
  }
  return respuesta;
}

int32_t VarnoPCallbackNewIsland(TReadVectorMapPlugIn* r, int32_t entidad) {
  TPolilineaCoords* l = Entidad(Host(r), entidad);
  if (!l) return -1;
  l->PolyCounts_NewIsland();
  return entidad;
}

int32_t VarnoPCallbackNewRestriction(TReadVectorMapPlugIn* r, TLineRestrictionsPlugIn* x) {
  TReadVectorMapPlugInHost* h = Host(r);
  if (!h || !h->cjto || !x) return -1;
  TCjtoPolilineasCoords& cjto = *h->cjto;
  // Without a handler the restriction is dropped, but the plug-in is told it was taken.
  if (!cjto.manejador_restriccion) return 1;
  try {
    return cjto.manejador_restriccion(cjto.usuario_restriccion, cjto, x->a, x->b, x->c) ? 1 : -1;
  } catch (...) {
    throw DString("Error");
  }
}

// The reverse of what the layer callback does. The name and the icon are pointers into the layer,
// so the record is usable only while the layer exists and keeps those texts unchanged.
void Capa_a_AttrPlugIn(const TCapaPolilineas& c, TLineAttributesPlugIn& a) {
  Attr_Host(a);
  a.tipo = 0;
  a.capa = c.tipo_id;
  a.nombre = c.nombre.c_str();
  a.color1 = c.color1;
  a.color2 = c.color2;
  a.ancho = (float)c.ancho;
  a.transparencia = c.transparencia >= 0 ? (float)c.transparencia / 255.0f : -1.0f;
  a.zoom_prox = c.zoom_prox;
  a.zoom_dist = c.zoom_dist;
  a.icono = c.nombre_icono.strlen() ? c.nombre_icono.c_str() : nullptr;
  a.estilo16 = c.estilo16;
  a.estilo8 = c.estilo8;
  a.capa_padre = c.padre >= 0 ? c.padre + 1 : 0;
  a.ancho_metros = c.ancho_metros;
  a.visible = c.visible ? 1 : 0;
}

// ---- the loader

TPlugInVectorMapLoader::TPlugInVectorMapLoader() = default;

// A closing error has nobody to go to here and is dropped. Callers who need it must call Close
// first.
TPlugInVectorMapLoader::~TPlugInVectorMapLoader() {
  DString e;
  Close(e);
}

// Opens the map, lets the callbacks fill the set, then settles its layers. A map with random
// access stays open afterwards so that single entities can be saved or deleted; the others are
// closed here, and a failed close makes the whole load fail.
bool TPlugInVectorMapLoader::Lee_Vectorial(const TStringNomFitx& f, const TProyeccion& proy, int dat, DString& error,
                                           TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, const char* opciones) {
  if (abierto) {
    error = "PlugInVectors: Already oppened!";
    return false;
  }
  // Projection and datum are kept in the loader because the callbacks point to them during the
  // read and SavePolyline needs them long after it.
  proyeccion = proy;
  datum = dat;
  mapa.lectura = 1;
  mapa.escritura1 = 0;
  mapa.escritura2 = 0;
  if (monitor) {
    DString t;
    t.Dsprintf_Verificado("s", "Reading %s", chart_formatos::Texto("DirizAVE", 82, "Reading %s").c_str(), f.nom_fitx_ext().c_str());
    Texto_Monitor(monitor, t);
  }
  if (!ListaMapasPlugIn.Vector_Open(f, mapa, error)) return false;
  // Marked as open before anything else can fail: when the read below fails, the function returns
  // with the map open, and Close or the destructor closes it through this flag.
  abierto = true;
  fichero = f;
  acceso_aleatorio = mapa.acceso_aleatorio != 0;

  TReadVectorMapPlugInHost c;
  std::memset(static_cast<TReadVectorMapPlugIn*>(&c), 0, sizeof(TReadVectorMapPlugIn));
  c.size = (int32_t)sizeof(TReadVectorMapPlugIn);
  c.contexto = &c;
  c.NuevaCapa = VarnoPCallbackNewLayer;
  c.NuevaLinea = VarnoPCallbackNewLine;
  c.NuevoPunto = VarnoPCallbackNewPoint;
  c.NuevaIsla = VarnoPCallbackNewIsland;
  c.NuevaRestriccion = VarnoPCallbackNewRestriction;
  c.opciones = opciones;
  c.cjto = &cjto;
  c.proyeccion = &proyeccion;
  c.datum = datum;
  Texto_Monitor(monitor, chart_formatos::Texto("Mapas", 250, "Reading vectors"));
  if (!ListaMapasPlugIn.Vector_Read(mapa, c, error, monitor)) {
    error << " (" << f.c_str() << ")";
    return false;
  }
  if (mapa.tipo_capas == 2) {
    DString pack = TStringNomFitx::Ret_Path_Exe();
    if (pack.strlen() && pack[pack.strlen() - 1] != '/') pack << "/";
    pack << "symbols/garmin.zip";
    cjto.pack_simbolos = pack;
    // The map element holding the set names the pack in its field 842.
    for (TElementoGPS* e = cjto.Padre(); e; e = e->Padre()) {
      // The search climbs the parents and stops at the nearest map, so outer maps are not changed.
      if (e->Tipo() != TIPO_OBJ_MAPA) continue;
      TValCampo v(0, pack.c_str());
      v.tipo = 4;
      DString ignorado;
      e->Modifica_Campo_Global2(842, v, ignorado);
      break;
    }
    // The pointer is loaded once into cp, so the one tested is the one called even if another is
    // registered meanwhile.
    if (TCargaPackSimbolos cp = carga_pack.load()) cp(pack.c_str());
    cjto.capas.LinkaGarmin();
    cjto.Reordena_Poligonos(2);
  }
  // A map that sends no layers gets one, so that its entities have a layer to belong to.
  if (cjto.capas.Numero() == 0) {
    TCapaPolilineas& c0 = cjto.capas.Anyade_Capa(0, "0");
    c0.color1 = 0x000000;
    c0.color2 = 0xFFFFFF;
    c0.ancho = 1;
  }
  // With a single layer there is nothing to choose, so each entity is put in it whatever number it
  // came with. An entity sent with layer 7 in a map without layers ends in the layer made just
  // above.
  if (cjto.capas.Numero() == 1 && cjto.subcapas.Numero() == 0 && cjto.capas.Existe(0)) {
    TCapaPolilineas& unica = cjto.capas[0];
    for (int i = 0; i < cjto.lineas.Numero(); i++) {
      if (!cjto.lineas.Existe(i)) continue;
      cjto.lineas[i].capa_id = unica.id;
      cjto.lineas[i].capa = &unica;
    }
  }
  if (!acceso_aleatorio) return Close(error);
  return true;
}

// Closing a closed map succeeds and does nothing. The flag is cleared before the call, so a close
// that fails is not tried again by the destructor.
bool TPlugInVectorMapLoader::Close(DString& error) {
  if (!abierto) return true;
  abierto = false;
  return ListaMapasPlugIn.Vector_Close(mapa, error);
}

bool TPlugInVectorMapLoader::SavePolyline(TPolilineaCoords& l, DString& error) {
  if (!abierto) {
    error = chart_formatos::Texto("DirizAVE", 343, "The map is not open.");
    return false;
  }
  TLineAttributesPlugIn a;
  Attr_Host(a);
  const bool propios = l.Tiene_AttrLines();
  if (propios) {
    a.color1 = (int32_t)l.attr.color;
    a.color2 = (int32_t)l.attr.color2;
    a.ancho = (float)l.attr.ancho_pix;
    a.ancho_metros = l.attr.ancho_metros;
    a.estilo16 = l.attr.estilo16;
    a.estilo8 = l.attr.estilo8;
    a.transparencia = l.attr.transparencia >= 0 ? (float)l.attr.transparencia / 255.0f : -1.0f;
  } else {
    // These are the values the line callback takes as not set, so an entity without attributes of
    // its own does not gain any from them when it is read back.
    a.color1 = a.color2 = -1;
    a.ancho = -1;
    a.ancho_metros = -1;
  }
  const int n = l.Numero_Puntos();
  // Point comes first, so a polygon with one vertex is written as a point. Both closed types go
  // out as 1, and the remaining ones as plain lines.
  if (n == 1 || l.tipo_linea == TIPO_LINEA_PUNTO) a.tipo = 3;
  else if (l.tipo_linea == TIPO_LINEA_POLIGONO || l.tipo_linea == TIPO_LINEA_7) a.tipo = 1;
  else a.tipo = 0;
  a.capa = l.capa_id;
  a.id = l.id_entidad;
  // The copy must stay alive until the save call below, because the record holds a pointer to its
  // text.
  const DString nombre = l.nombre;
  a.nombre = nombre.strlen() ? nombre.c_str() : nullptr;
  a.tipo_aux = l.tipo_aux;
  a.byte_extra = l.byte2;
  std::vector<TVectorPointPlugIn> puntos;
  puntos.reserve((size_t)n);
  for (int i = 0; i < n; i++) {
    // Gaps in the list are skipped, so fewer than n points may be sent; the call below uses the
    // real count.
    if (!l.puntos.Existe(i)) continue;
    const TPuntoCoord& pc = l.Punto(i);
    vector3D v;
    // A point the map's projection cannot hold would be lost: the entity is not written.
    if (!proyeccion.Coords_a_Proyeccion(pc, v, datum)) {
      error = "A point of the entity cannot be projected";
      return false;
    }
    TVectorPointPlugIn p;
    p.x = v.x;
    p.y = v.y;
    p.z = v.z;
    p.aux = pc.GetDatoAux(l.tipo_aux);
    puntos.push_back(p);
  }
  if (!ListaMapasPlugIn.Vector_Guarda_Polilinea(mapa, a, (int)puntos.size(), puntos.data(), error)) return false;
  // The plug-in may give the entity a new id while saving. It is kept because DeletePolyline names
  // the entity by it.
  l.id_entidad = a.id;
  return true;
}

// Deletes by id in the open map only. The entity itself stays in memory, and its removal from the
// set is up to the caller.
bool TPlugInVectorMapLoader::DeletePolyline(TPolilineaCoords& l, DString& error) {
  if (!abierto) {
    error = chart_formatos::Texto("DirizAVE", 343, "The map is not open.");
    return false;
  }
  return ListaMapasPlugIn.Vector_Elimina_Polilinea(mapa, l.id_entidad, error);
}

// Writes the set to a new file, layers first and entities after. The current map is closed before
// anything else because the same record is used again for the new one. Points are projected with
// the projection and datum the loader already holds.
bool TPlugInVectorMapLoader::GravateComo(const TStringNomFitx& f, DString& error, TMonitorProc* monitor,
                                         TCjtoPolilineasCoords& cjto) {
  if (!Close(error)) return false;
  mapa.lectura = 0;
  mapa.escritura1 = 1;
  mapa.escritura2 = 1;
  Texto_Monitor(monitor, "Creating File..");
  if (!ListaMapasPlugIn.Vector_Open(f, mapa, error)) return false;
  abierto = true;
  fichero = f;
  for (int i = 0; i < cjto.capas.Numero(); i++) {
    if (!cjto.capas.Existe(i)) continue;
    TLineAttributesPlugIn a;
    Capa_a_AttrPlugIn(cjto.capas[i], a);
    if (!ListaMapasPlugIn.Vector_Guarda_Capa(mapa, a, error)) return false;
  }
  if (monitor) monitor->Start(cjto.Numero());
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (!cjto.lineas.Existe(i)) continue;
    if (!SavePolyline(cjto.lineas[i], error)) return false;
    if (monitor) {
      monitor->Incre(1);
      // The map is closed with a throwaway text, so that the caller gets "STOP" and not a closing
      // error.
      if (monitor->HayStop()) {
        error = "STOP";
        DString e;
        Close(e);
        return false;
      }
    }
  }
  return Close(error);
}

// Null means that no plug-in imports this file.
std::unique_ptr<TVectorMapLoader> Crea_PlugInVectorMapLoader(const TStringNomFitx& f) {
  if (ListaMapasPlugIn.Busca_PlugInVecImport(f) < 0) return nullptr;
  return std::unique_ptr<TVectorMapLoader>(new TPlugInVectorMapLoader());
}

void Enlaza_PlugIns_Vectoriales() { Enlaza_Crea_VectorMapLoader(Crea_PlugInVectorMapLoader); }

// ---- fast vector maps of a plug-in

TMapaVectorialFastPlugIn::TMapaVectorialFastPlugIn(TElementoGPS* padre) : TMapaVectorialFast(padre) {}

// The record exists only while the map is open, since each failed opening deletes it, so a
// non-null one is closed here exactly once.
TMapaVectorialFastPlugIn::~TMapaVectorialFastPlugIn() {
  if (!registro) return;
  ListaMapasPlugIn.Close_F_Vector_Map(*registro);
  delete registro;
}

// Opens the map and works out its extent. On each failure after the record is made it is deleted
// and set to null, so the object can be tried again and the destructor has nothing to close.
bool TMapaVectorialFastPlugIn::Lee_Cabecera(const TStringNomFitx& f, DString& error, TMonitorProc*, TPolilineaCoords*,
                                            bool solo_indice) {
  if (registro) {
    error = "Map already opened";
    return false;
  }
  registro = new TVectorMapFastPlugIn();
  std::memset(registro, 0, sizeof(*registro));
  registro->size = (int32_t)sizeof(TVectorMapFastPlugIn);
  // Index 0 left by the clearing could name a real plug-in; -1 stays until the open succeeds and
  // stores the right one.
  registro->indice_plugin = -1;
  if (!ListaMapasPlugIn.Open_F_Vector_Map(f, *registro, error)) {
    delete registro;
    registro = nullptr;
    return false;
  }
  TRectIGd r;
  if (!registro->quadkey || !QuadTreeStr_to_Rect(registro->quadkey, r, '0')) {
    error = "The plugin gave no valid extent for the map.";
    ListaMapasPlugIn.Close_F_Vector_Map(*registro);
    delete registro;
    registro = nullptr;
    return false;
  }
  nombre = f;
  // The rectangle taken from the quadkey is handled as Mercator coordinates, so the projection
  // must be set before its corners are converted.
  proyeccion.Set_Proyeccion(PROY_MERCATOR);
  datum = 0;
  TPuntoCoord sw, ne;
  // Taking the smaller and the larger of top and bottom gives the south-west and north-east
  // corners whichever way the rectangle's y axis runs.
  if (!proyeccion.Proyeccion_a_Coords(vector2D(r.left, std::min(r.top, r.bottom)), sw, datum) ||
      !proyeccion.Proyeccion_a_Coords(vector2D(r.right, std::max(r.top, r.bottom)), ne, datum)) {
    error = "The plugin gave no valid extent for the map.";
    ListaMapasPlugIn.Close_F_Vector_Map(*registro);
    delete registro;
    registro = nullptr;
    return false;
  }
  extremos_geo = TRectCoord(sw, ne);
  extremos = extremos_geo;
  // For an index the extent is enough: no level is created, but the map stays open in the plug-in.
  if (solo_indice) return true;
  // The whole extent is presented as one level with a single cell.
  TLevelVectorialFast& n = Anyade_Nivel();
  n.extremos = r;
  n.celdas_x = n.celdas_y = 1;
  n.escala = 1.0;
  n.listo = true;
  return true;
}

bool TMapaVectorialFastPlugIn::Lee_Celda_Disk(TCeldaVectorialFast& celda, TLevelVectorialFast&, int i1, int i2) {
  if (!registro) return false;
  // The cell keeps what the plug-in sends, read the way vector maps are.
  TReadVectorMapPlugInHost c;
  // The layer and restriction callbacks stay null after the clearing: a cell takes only lines,
  // points and islands.
  std::memset(static_cast<TReadVectorMapPlugIn*>(&c), 0, sizeof(TReadVectorMapPlugIn));
  c.size = (int32_t)sizeof(TReadVectorMapPlugIn);
  c.contexto = &c;
  c.NuevaLinea = VarnoPCallbackNewLine;
  c.NuevoPunto = VarnoPCallbackNewPoint;
  c.NuevaIsla = VarnoPCallbackNewIsland;
  // The two indices tell the plug-in which cell is wanted, and the callbacks put what it sends
  // into that cell's own set.
  c.celda1 = i1;
  c.celda2 = i2;
  c.cjto = &celda.cjto;
  c.proyeccion = &proyeccion;
  c.datum = datum;
  DString error;
  return ListaMapasPlugIn.ReadCell_F_Vector_Map(*registro, c, error);
}
