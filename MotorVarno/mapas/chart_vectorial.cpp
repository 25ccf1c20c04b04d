// The vector data of a map: choosing and making its object, reading it (named by a
// calibration file or opened directly), calibrating the map from its extent, new empty
// vector maps, and compaction into a fast vector map file.
#include <atomic>
#include <cstring>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/texto/DGstring_interno.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/mapas/PlugInVectors.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/chart_formatos.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"

using namespace chart_formatos;

namespace {

// Null stands for the built-in creator; Nuevo_Creador reads it at the start of each compaction, so
// a factory set later affects only the compactions that follow.
std::atomic<TFabricaCreadorVectFast> fabrica_creador{nullptr};

// The pointer is loaded once into a local, so the null test and the call see the same factory even
// if another thread replaces it in between. The caller owns the object returned.
TMapaVectorialFastCreator* Nuevo_Creador(TElementoGPS* padre) {
  TFabricaCreadorVectFast f = fabrica_creador.load();
  return f ? f(padre) : new TMapaVectorialFastCreator(padre);
}

// The reading handed to the slow process.
struct TContextoLecturaVectorial {
  // Points at the map's own VectorMap, not a copy, so the reading can hand back the name the data
  // ended up with.
  TStringNomFitx* vector_map;
  TMapa* mapa;
  bool avisar_extension;
  // Decides who may free a context made on the heap: while it is false the thread may still be
  // using it.
  std::atomic<bool> terminado{false};
};

bool Lee_Vectorial_Proceso(void* datos, DString& error, TMonitorProc* monitor);

// The slow process's wrapper: marks the context done, so that a job given up on while its
// thread still runs does not lose the context under it.
bool Lee_Vectorial_Hilo(void* datos, DString& error, TMonitorProc* monitor) {
  TContextoLecturaVectorial& c = *static_cast<TContextoLecturaVectorial*>(datos);
  bool ok = Lee_Vectorial_Proceso(datos, error, monitor);
  // Must stay the last use of the context: once it is true, Lee_Vectorial may delete the object.
  c.terminado = true;
  return ok;
}

// Does the reading itself, on whichever thread calls it. It needs MapaVectorial already made by
// SetNewMapaVectorial, and fails without setting a message if there is none.
bool Lee_Vectorial_Proceso(void* datos, DString& error, TMonitorProc* monitor) {
  TContextoLecturaVectorial& c = *static_cast<TContextoLecturaVectorial*>(datos);
  TMapa& m = *c.mapa;
  TMapaVectorialBase* v = m.MapaVectorial;
  if (!v) return false;
  const TStringNomFitx ruta = m.Pon_Path_Archivo_Mapa(*c.vector_map);
  // Layer styles (".clay" files) are not read: the vector data keeps the styles its file gives.
  if (!v->Lee_Vectores(ruta, m.Proyeccion, m.Datum, error, monitor, nullptr)) return false;
  // The order of the tests matters: whenever the data has its own extent the map is calibrated
  // from it, and avisar_extension only decides whether a failure there fails the reading. Data
  // with no recorded extent passes without calibration.
  if (v->extremos.lleno && !m.Set_Extremos_Mapa_Vectorial() && c.avisar_extension) {
    error = Texto("Menu", 280, "The extent of the vector map could not be found");
    return false;
  }
  if (v->nombre.strlen() > 0) *c.vector_map = v->nombre;
  return true;
}

// The vector data's extent: its own record, else what its entities cover.
bool Extension_Vectorial(TMapaVectorialBase& v, TRectCoord& r) {
  // Three sources are tried in turn, each only if the one before left the rectangle unfilled: the
  // record, the entity set of editable data, and last the sum made by Incre_Extremos. False means
  // that none of them gave an extent.
  r = v.extremos;
  if (!r.lleno) {
    if (TMapaVectorial* e = dynamic_cast<TMapaVectorial*>(&v)) r = e->cjto.extremos;
  }
  if (!r.lleno) v.Incre_Extremos(r);
  return r.lleno;
}

// A layer set copied with the same ids (entities name their layer by id).
void Copia_Capas(TCapasPolilineas& origen, TCapasPolilineas& destino) {
  for (int i = 0; i < origen.Numero(); i++) {
    // Indexes can have gaps, so each one is tested before it is used; the copy is matched by id,
    // not by index.
    if (!origen.Existe(i)) continue;
    TCapaPolilineas& o = origen[i];
    TCapaPolilineas* d = &destino.Anyade_Capa(o.id, o.nombre.c_str());
    d->visible = o.visible;
    d->escala_maxima = o.escala_maxima;
    d->visible_defecto = o.visible_defecto;
    d->transparencia32 = o.transparencia32;
    d->nombre_icono = o.nombre_icono;
    d->icono = o.icono;
    d->tipo_id = o.tipo_id;
    d->color1 = o.color1;
    d->color2 = o.color2;
    d->ancho = o.ancho;
    d->transparencia = o.transparencia;
    d->zoom_prox = o.zoom_prox;
    d->zoom_dist = o.zoom_dist;
    d->estilo16 = o.estilo16;
    d->estilo8 = o.estilo8;
    d->ancho_metros = o.ancho_metros;
    d->padre = o.padre;
    d->escala_mpix_min = o.escala_mpix_min;
    d->escala_mpix_max = o.escala_mpix_max;
    // Without these the cells lose their road ids and attributes, and buildings their height.
    d->apta_routing = o.apta_routing;
    d->altura_edificio = o.altura_edificio;
    // Sublayers are copied by the same routine into a set created under the new layer, so the
    // whole tree is reproduced at any depth.
    if (o.subcapas) Copia_Capas(*o.subcapas, d->Crea_SubCapas());
  }
  destino.carpeta = origen.carpeta;
}

// Goes down through the sublayers too. Crea_Vectorial_Fast uses it on the creator's copy first,
// and on the map's own layers only once the file is in place.
void Todas_Visibles(TCapasPolilineas& capas) {
  for (int i = 0; i < capas.Numero(); i++) {
    if (!capas.Existe(i)) continue;
    capas[i].visible = true;
    if (capas[i].subcapas) Todas_Visibles(*capas[i].subcapas);
  }
}

// Top-level layers only, in the order of the set; sublayer ids are not gathered.
void Ids_Capas(TCapasPolilineas& capas, std::vector<int32_t>& ids) {
  for (int i = 0; i < capas.Numero(); i++)
    if (capas.Existe(i)) ids.push_back(capas[i].id);
}

void Muestra(TMonitorProc* monitor, const DString& texto) {
  if (!monitor) return;
  monitor->str_proceso = texto;
}

}  // namespace

void Enlaza_Creador_Vectorial_Fast(TFabricaCreadorVectFast fabrica) { fabrica_creador.store(fabrica); }

// VectorMap must be set first, since its name picks the class. The two fast extensions are tested
// before the plug-ins, so "x.mpvf" never reaches them, and an empty name gives an editable object.
// An object already there is kept, so changing class means deleting it and setting MapaVectorial
// to null beforehand.
void TMapa::SetNewMapaVectorial() {
  if (MapaVectorial) return;
  if (VectorMap.es_extension("mpvf") || VectorMap.es_extension("vmap"))
    MapaVectorial = new TMapaVectorialFast(this);
  else if (VectorMap.strlen() > 0 && ListaMapasPlugIn.Busca_PlugInVecFast(VectorMap) >= 0)
    MapaVectorial = new TMapaVectorialFastPlugIn(this);
  else
    MapaVectorial = new TMapaVectorial(this);
}

// Makes an object only for a map with no picture. The result is null when there is no vector data
// or when the object is not of the editable class, so callers must test it.
TMapaVectorial* TMapa::GetMapaVectorialEd() {
  if (!MapaVectorial && Bitmap.strlen() == 0) SetNewMapaVectorial();
  return dynamic_cast<TMapaVectorial*>(MapaVectorial);
}

// The message of a failed reading stays in a local, so the caller learns of failure only through
// the null result.
TShapesDBFParser* TMapa::Abre_y_DBF(const TStringNomFitx& fichero) {
  TMonitorProc monitor;
  DString error;
  if (!Lee(fichero, error, &monitor)) return nullptr;
  TMapaVectorial* v = GetMapaVectorialEd();
  if (!v || !v->Abre_DBF(fichero, &monitor, error, false)) return nullptr;
  return v->GetShapesDBF();
}

bool TMapa::Lee_Vectorial(DString& error, bool enThread, TMonitorProc* monitor, bool avisarExtension) {
  SetNewMapaVectorial();
  if (!MapaVectorial) return false;
  // Fast data is read without a thread of its own, whatever the caller asked for.
  if (MapaVectorial->EsFast()) enThread = false;
  DString texto = Texto_Con_Nombre("DirizAVE", 82, "Opening %s...", VectorMap.nom_fitx_ext().c_str());
  // With a monitor the reading runs directly on the caller's thread, so the context can live on
  // the stack; without one it goes through the slow process, which may outlast this call, and the
  // context has to be on the heap.
  if (monitor) {
    TContextoLecturaVectorial c{&VectorMap, this, avisarExtension};
    Muestra(monitor, texto);
    bool ok = Lee_Vectorial_Proceso(&c, error, monitor);
    if (ok && MapaVectorial) {
      Type = MapaVectorial->tipo;
      CalcTipoMapa();
    }
    return ok;
  }
  DString titulo = Texto("DirizAVE", 1, "Varnoxis");
  TContextoLecturaVectorial* c = new TContextoLecturaVectorial{&VectorMap, this, avisarExtension};
  bool ok = Ejecuta_Proceso_Lento(Lee_Vectorial_Hilo, c, error, titulo.c_str(), texto.c_str(), enThread);
  if (c->terminado) delete c;
  if (!ok) return false;
  CalcTipoMapaRouting();
  return true;
}

// Reads just enough to calibrate and list the map, leaving the entities to Lee_Vectorial. An
// object already present is reused, and its class is not chosen again from the new name.
bool TMapa::Lee_Hdr_Chart_Vectorial(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  if (!MapaVectorial) {
    VectorMap = fichero;
    SetNewMapaVectorial();
    if (!MapaVectorial) {
      error = "Format not supported: ";
      error << fichero.nom_fitx_ext();
      return false;
    }
  }
  const bool importado = ListaMapasPlugIn.EsFicheroVectImport(fichero);
  bool ok;
  if (importado) {
    // Only the projection companion: the file's own reading comes with its vectors.
    DString e;
    Lee_Mapa_Prj(fichero, e);
    ok = true;
  } else {
    ok = MapaVectorial->Lee_Cabecera(fichero, error, monitor, &ZonaUtil, EsSoloParaIndice());
    // Takes over only the FLAG_ELEM_GUARDAR_COMO bit from the vector object; the map's other flags
    // are kept.
    if (ok) flags = (uint8_t)((flags & ~FLAG_ELEM_GUARDAR_COMO) | (MapaVectorial->flags & FLAG_ELEM_GUARDAR_COMO));
  }
  // The object is deleted even if it existed before the call, and the pointer cleared, so that a
  // later SetNewMapaVectorial can choose again.
  if (!ok) {
    delete MapaVectorial;
    MapaVectorial = nullptr;
    return false;
  }
  Type = MapaVectorial->tipo;
  CalcTipoMapa();
  const int datum_vista = Ajuste_Int("Coordenadas", "Datum", 0);
  // A file in another datum is accepted only if its object can change datum; otherwise its
  // coordinates would not match the configured one.
  if (MapaVectorial->datum != datum_vista && !MapaVectorial->Puede_Canviar_Datum()) {
    error = Texto("Mapas", 200, "The datum of this vector map cannot be changed");
    if (Datums.Existe(MapaVectorial->datum)) error << ": " << Datums[MapaVectorial->datum].nombre;
    return false;
  }
  Description = MapaVectorial->descripcion;
  // An imported file may have no extent yet, as its entities have not been read, so only the other
  // formats fail here.
  if (!Set_Extremos_Mapa_Vectorial() && !importado) {
    error = "Error 1 opening the MPV file";
    return false;
  }
  nombre = fichero;
  VectorMap = fichero;
  MaxZoomLevel = (float)MapaVectorial->GetFarZoomLevel();
  return true;
}

// Turns the extent of the vector data into an empty calibrated map of matching size. It is called
// after the header, after the entities and for new maps, so it has to bear being repeated.
bool TMapa::Set_Extremos_Mapa_Vectorial() {
  if (!MapaVectorial) return false;
  TRectCoord r;
  if (!Extension_Vectorial(*MapaVectorial, r)) return false;
  const double s = MapaVectorial->Escala_Mpix();
  // A point or a straight line has an extent with almost no width or height; growing it keeps the
  // division below from giving a map of size zero.
  if (r.Ancho() < 50 || r.Alto() < 50) r.Expandete(50);
  double ancho = 1000, alto = 1000;
  // Size is extent divided by scale: 2000 across at 0.01 gives 200000. A scale of zero or nearly
  // so would overflow it, so the size stays at 1000 by 1000.
  if (s > 0.000001) {
    ancho = r.Ancho() / s;
    alto = r.Alto() / s;
  }
  // A projection imposed by the view wins over the one the data would choose for display.
  TProyeccion proyeccion = ProjectionToView ? *ProjectionToView : MapaVectorial->Proyeccion_Display();
  // The name is kept aside and put back whatever Set_Vacia returns, since callers rely on this
  // step changing the calibration and not the map's identity.
  const TStringNomFitx antes = nombre;
  bool ok = Set_Vacia(r, ancho, alto, &proyeccion);
  MapaVacio = 0;
  nombre = antes;
  return ok;
}

// Replaces whatever vector data the map had, so earlier pointers to it are no longer valid. The
// object returned belongs to the map and must not be deleted by the caller.
TMapaVectorial* TMapa::Crea_Mapa_Vectorial(const TStringNomFitx& fichero, DString& error, const TRectCoord* extension,
                                           const TProyeccion* proyeccion) {
  delete MapaVectorial;
  MapaVectorial = nullptr;
  VectorMap = fichero;
  TMapaVectorial* v = new TMapaVectorial(this);
  MapaVectorial = v;
  v->datum = Ajuste_Int("Coordenadas", "Datum", 0);
  nombre = fichero;
  if (proyeccion) v->proyeccion = *proyeccion;
  v->Crea_Rects(nullptr);
  // Both records are filled before Set_Extremos_Mapa_Vectorial, which looks at the object's own
  // extent first. With no extension given, a failure to calibrate is accepted, as an empty map has
  // nothing to measure.
  if (extension) v->extremos = v->cjto.extremos = *extension;
  if (!Set_Extremos_Mapa_Vectorial() && extension) {
    error = "Error creating new vector map";
    delete v;
    MapaVectorial = nullptr;
    return nullptr;
  }
  v->escala_mpix = 0.01;
  v->nombre = fichero;
  TCapasPolilineasMain& capas = v->cjto.capas;
  // Removes from the end so that the remaining indexes stay valid; the break avoids looping for
  // ever if the last index is a gap and Numero does not go down.
  while (capas.Numero() > 0) {
    int i = capas.Numero() - 1;
    if (capas.Existe(i))
      capas.Elimina(&capas[i]);
    else
      break;
  }
  TCapaPolilineas& cero = capas.Anyade_Capa(0, "0");
  cero.color1 = 0x000000;
  cero.color2 = 0xFFFFFF;
  cero.visible = cero.visible_defecto = true;
  TMonitorProc monitor;
  bool ok = v->Guarda_MPV(fichero, error, &monitor);
  // A failed write does not undo the new map: the object is still returned, with the flag cleared
  // and the reason left to error.
  flags = (uint8_t)(ok ? (flags | FLAG_ELEM_GUARDAR_COMO) : (flags & ~FLAG_ELEM_GUARDAR_COMO));
  return v;
}

// Level 0 takes the entities as they are, and further levels take simplified copies. The caller's
// params are also changed, receiving the name and path of the source.
bool TMapa::Crea_Vectorial_Fast(const TStringNomFitx& fichero, TParamsCreateVect& params, DString& error,
                                TMonitorProc* monitor, TRectCoord* extension) {
  if (MapaVectorial && MapaVectorial->EsFast()) {
    error = "Map is allready compacted!";
    return false;
  }
  TMapaVectorial* v = GetMapaVectorialEd();
  if (!v) return false;

  // The creator works on copies: until the file is whole, the editable map, its layers and
  // its road networks stay as they were, and the file is written under a temporary name.
  std::unique_ptr<TMapaVectorialFastCreator> creador(Nuevo_Creador(this));
  creador->escala = v->Escala_Mpix();
  Copia_Capas(v->cjto.capas, creador->capas);
  creador->redes = v->GetRedesMapa();
  creador->indice_direcciones = v->indice_direcciones;

  TProyeccion proyeccion = ProjectionToView ? *ProjectionToView : v->Proyeccion_Display();
  // A UTM projection without its zone, or none at all, cannot place the entities.
  if (proyeccion.Es_NULL() || (proyeccion.Get_Proyeccion() == PROY_UTM && proyeccion.Get_Zona_UTM().numero == 0))
    proyeccion = Proyeccion;
  creador->codepage = Codepage_Defecto();
  creador->version_formato = params.version;
  if (v->nombre.strlen() > 0) {
    params.nombre_origen = v->nombre.nom_fitx_ext();
    params.fichero_origen = v->nombre;
  }
  TRectCoord zona;
  if (extension)
    zona = *extension;
  else
    Extension_Vectorial(*v, zona);

  const TStringNomFitx temporal = Nombre_Temporal(fichero);
  // Common exit for failures and cancellation once the temporary name is chosen: the creator is
  // destroyed before the file is deleted, and the destination is not touched.
  auto falla = [&]() {
    creador.reset();
    TFitxUtils::Delete_File(temporal.c_str());
    return false;
  };
  if (!creador->Crea(temporal, zona, proyeccion, error, params, nullptr)) return falla();
  // The textures a buildings map names lie beside it unless a folder is given.
  const TStringNomFitx& fuente = v->nombre.strlen() > 0 ? v->nombre : nombre;
  if (creador->params_crea.carpeta_texturas.strlen() == 0 && fuente.strlen() > 0)
    creador->params_crea.carpeta_texturas = fuente.npath();
  if (params.todas_capas) Todas_Visibles(creador->capas);

  TCjtoPolilineasCoords& cjto = v->cjto;
  const int n = cjto.Numero();
  const int niveles = (int)params.niveles.size();
  if (monitor) monitor->Start(n);
  for (int i = 0; i < n; i++) {
    if (!cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& linea = cjto.lineas[i];
    DString texto;
    texto << "Making Level 0 (polygons) " << i << "/" << n << "   " << linea.nombre;
    Muestra(monitor, texto);
    // Each coarser level simplifies the previous level's copy, never the entity itself.
    TPolilineaCoords copia(nullptr);
    copia = linea;
    // The projected points are rebuilt from nothing, one for each coordinate and in the same
    // order, so both lists correspond when the copy is simplified.
    copia.puntos_planos.Vacia();
    bool proyectada = true;
    for (int k = 0; k < copia.Numero_Puntos() && proyectada; k++) {
      vector2D p(0, 0);
      proyectada = copia.puntos.Existe(k) && proyeccion.Coords_a_Proyeccion(copia.puntos[k], p, -1);
      if (proyectada) copia.puntos_planos.Anyade(p);
    }
    // One missing or unprojectable point leaves the whole entity out of the file, without stopping
    // the compaction.
    if (proyectada) {
      TExtRoutingInfo registro;
      if (!creador->Anyade_Poly_a_MPVF(cjto, linea, i, 0, 0, -1, -1, &registro)) {
        if (error.strlen() == 0) error << "Error adding entity " << i << " to the fast vector map";
        return falla();
      }
      // With three levels, j takes 1 and 2; with one, only level 0 is written. When the reduction
      // returns true the entity is dropped from that level and all coarser ones.
      for (int j = 1; j < niveles; j++) {
        // The tolerance is the level's escala_min, passed plain and squared: 5 goes in as 5 and
        // 25.
        const double t = params.niveles[j].escala_min;
        if (copia.Reduccion_Douglas_Peucker(proyeccion, t, t * t)) break;
        TExtRoutingInfo r;
        if (!creador->Anyade_Poly_a_MPVF(cjto, copia, i, j, j, -1, -1, &r)) {
          if (error.strlen() == 0) error << "Error adding entity " << i << " to the fast vector map";
          return falla();
        }
      }
    }
    if (monitor) {
      monitor->Incre();
      if (monitor->HayStop()) return falla();
    }
  }
  std::vector<int32_t> ids;
  Ids_Capas(creador->capas, ids);
  if (!creador->Reordena_Por_Capa(0, monitor, -1, -1, ids)) {
    if (error.strlen() == 0) error = "Error ordering the fast vector map by layer";
    return falla();
  }
  Muestra(monitor, DString("Closing..."));
  if (!creador->Cierra(monitor, error)) return falla();
  // Last point at which a stop is heeded; after it the finished file is moved into place.
  if (monitor && monitor->HayStop()) return falla();
  creador.reset();
  if (!TFitxUtils::Move_File(temporal.c_str(), fichero.c_str())) {
    TFitxUtils::Delete_File(temporal.c_str());
    error = No_Escrito(fichero.c_str());
    return false;
  }
  // The file is whole: the editable data has served its purpose.
  if (params.todas_capas) Todas_Visibles(cjto.capas);
  // Emptied only after the move has succeeded, so a failure before it costs no entities. The
  // selection indexes are reset because they would refer to entities that no longer exist.
  cjto.lineas.Vacia();
  cjto.linea_select = cjto.vertice_select = -1;
  nombre = fichero;
  TeGuarde();
  return true;
}
