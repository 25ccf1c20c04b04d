// What the document does for the map window: sub-maps cut out of vector maps and elevation
// grids, the catalogue's frames and the reliefs' outlines on the view, and the context menus
// of the vector-map editor.
#include <memory>

#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/indice_mapas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// Entity types of a vector map.
const int kPoligono = 3;
const int kLinea = 4;
const int kPunto = 9;

// A command as a plain item: not default, no text, parameter or icon, at the end, unchecked.
void Anyade(TVectorComandas& menu, int comanda) {
  menu.Anyade_Comanda(comanda, false, nullptr, nullptr, nullptr, -1, false);
}

// Islands are the rings after the outer one.
bool Tiene_Islas(const TPolilineaCoords& p) { return p.anillos.size() > 1; }

TPolilineaCoords* Entidad(TElementoGPS* e) {
  if (!e || e->Tipo() != TIPO_OBJ_POLILINEA) return nullptr;
  return dynamic_cast<TPolilineaCoords*>(e);
}

struct TrabajoSubDEM {
  TRelieve* relieve;
  TRectCoord zona;
  Tdem* grid;
};

bool Paso_SubDEM(void* datos, DString& error, TMonitorProc* monitor) {
  TrabajoSubDEM& t = *static_cast<TrabajoSubDEM*>(datos);
  return t.relieve->Exporta_subDEM(t.zona, *t.grid, -1, monitor, error);
}

}  // namespace

// ------------------------------------------------------------------ sub-maps

bool TDatos_Varnoxis::CrearSubmapaSelect(TMapa* origen, TMapa& destino, const TRectCoord& rect, bool,
                                         TMonitorProc* monitor) {
  const bool preguntar = origen == nullptr;
  if (!origen) {
    if (!MsgUnSoloMapaRaster() || !charts.VecCharts.Existe(0)) return false;
    origen = &charts.VecCharts[0];
  }
  // The sub-map comes from the vector data of the map to cut from, whichever map that is.
  TMapaVectorialBase* fuente = origen->MapaVectorial;
  if (!fuente) return false;
  const bool editable = fuente->VectorialEditable();

  TStringNomFitx fichero(destino.nombre);
  if (preguntar) {
    // An editable map gives an editable sub-map; any other a fast vector map, so the dialog
    // starts on the row of that format.
    ESubtipoArchivo subtipo = editable ? ST_MPV : ST_MPVF;
    const DString titulo = Texto_Idioma("Mapas", 78);
    if (!Get_Nombre_Archivo(TA_MAPAS_VECTORIALES, fichero, GNA_GUARDAR, titulo.c_str(), nullptr, nullptr, &subtipo))
      return false;
  }

  std::unique_ptr<TMapaVectorialBase> submapa;
  if (editable) submapa.reset(new TMapaVectorial(&destino));
  else submapa.reset(new TMapaVectorialFast(&destino));
  submapa->nombre = fichero.c_str();

  DString error("");
  bool ok = true;
  // An editable sub-map is written in the program's own vector file; a name of another format
  // is refused before anything is cut.
  if (preguntar && editable && !fichero.es_extension("mpv")) {
    error = "A sub-map of an editable map is saved as an MPV file: ";
    error << fichero.c_str();
    ok = false;
  }
  if (ok) ok = submapa->CreaTrozo(*fuente, rect, preguntar, error, monitor);
  // A new editable sub-map lives in its file from now on (a file of that name is replaced).
  if (ok && preguntar && editable)
    ok = static_cast<TMapaVectorial*>(submapa.get())->Guarda_MPV(fichero, error, monitor);
  if (ok) {
    // The target keeps its former data unless the cut succeeds.
    TMapaVectorialBase* anterior = destino.MapaVectorial;
    destino.MapaVectorial = submapa.release();
    delete anterior;
  }
  if (preguntar) {
    if (ok) Anyade_Chart_Lista_Marcos(fichero);
    else MessageBoxGPS(error.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16, 0, nullptr);
  }
  return ok;
}

// ------------------------------------------------------------------ sub-DEMs

void TDatos_Varnoxis::CrearSubDEMSelect(const TRectCoordi& rect) {
  if (relieves.Numero() != 1 || !relieves.Existe(0)) return;
  TRelieve& relieve = relieves[0];
  std::unique_ptr<Tdem> grid(new Tdem(nullptr));
  TrabajoSubDEM trabajo{&relieve, TRectCoord(), grid.get()};
  rect.Exporta_RectCoord(trabajo.zona);
  const DString caption = Texto_Idioma("DirizAVE", 1);
  DString error("");
  if (!Ejecuta_Proceso_Lento(Paso_SubDEM, &trabajo, error, "Creating Subdem...", caption.c_str(), true)) {
    MessageBoxGPS(error.c_str(), caption.c_str(), 16, 0, nullptr);
    return;
  }
  TStringNomFitx nuevo(relieve.nombre.c_str());
  DString sector("sector-");
  sector << nuevo.nom_fitx_ext().c_str();
  nuevo.Set_nom_fitx_ext(sector.c_str());
  nuevo.Cambia_Ext("CDEM");
  grid->nombre = nuevo.c_str();
  ElemsIO.Guarda_Elemento_Como(*grid, -1);
}

// ------------------------------------------------------------------ catalogue and frames

bool TDatos_Varnoxis::Anyade_Chart_Lista_Marcos(const TStringNomFitx& fichero) {
  return indice_mapas && indice_mapas->Anyade_Chart_Lista_Marcos(fichero, false);
}

bool TDatos_Varnoxis::Anyade_Chart_Lista_DEMs(const TStringNomFitx& fichero) {
  return indice_mapas && indice_mapas->Anyade_Chart_Lista_DEMs(fichero);
}

void TDatos_Varnoxis::Pintar_Marcos_Charts(IDCcoord& dc) {
  if (!indice_mapas || !dc.Proyeccion() || dc.modo3D != 0) return;
  if (Ajuste_Int("Mapa", "Pintar_RecuadrosMapas", 1) == 0) return;
  const DString carpeta = Ajuste_Str("Directorios", "Dir_Mapas_Marcos", "");
  auto lectura = indice_mapas->Lock_Lectura();
  VectorP<TMapa>& mapas = indice_mapas->ListaMapas;
  for (int i = 0; i < mapas.Numero(); i++) {
    try {
      if (!mapas.Existe(i)) continue;
      TMapa& m = mapas[i];
      int largo = 0;
      if (carpeta.strlen() > 0 && !TStringNomFitx(carpeta.c_str()).Es_Archivo_Hijo(m.nombre.c_str(), largo)) continue;
      m.Pinta_Marcos(dc, 0);
    } catch (...) {
      // A map that cannot give its frame is left out; the others are still drawn.
    }
  }
}

void TDatos_Varnoxis::Pinta_Relieve_Vect(IDCcoord& dc) {
  for (int i = 0; i < relieves.Numero(); i++)
    if (relieves.Existe(i)) relieves[i].Pinta_Vect(dc);
}

// ------------------------------------------------------------------ editing menus

void TDatos_Varnoxis::SetMenuPopupEditMapaVectorial(TVectorComandas& menu, bool editando, TCjtoPolilineasCoords* cjto) {
  const bool desarrollo = Modo_Desarrollador();
  if (editando) {
    TPolilineaCoords* actual =
        cjto && cjto->lineas.Existe(cjto->linea_select) ? &cjto->lineas[cjto->linea_select] : nullptr;
    bool punto = false, recortable = true;
    if (actual) {
      punto = actual->tipo_linea == kPunto;
      // A polygon is split between two selected vertices; a ring with islands is not.
      recortable = actual->tipo_linea == kLinea ||
                   (actual->tipo_linea == kPoligono && !Tiene_Islas(*actual) && cjto->Primer_Vertice_Select() >= 0 &&
                    cjto->vertice_select_fin >= 0);
      Anyade(menu, Command_EditPol_Edit_Linea);
      if (!punto) Anyade(menu, Command_EditPol_Elimina_Linea_Editando);
    } else {
      Anyade(menu, Command_EditPol_Edit_Linea);
      Anyade(menu, Command_EditPol_Elimina_Linea_Editando);
    }
    if (punto) {
      DString texto;
      NomComanda(Command_EditPol_Borra_Punto, texto, nullptr);
      menu.Anyade_Comanda(Command_EditPol_Elimina_Linea_Editando, false, texto.c_str(), nullptr, nullptr, -1, false);
    } else {
      Anyade(menu, Command_EditPol_Borra_Punto);
    }
    Anyade(menu, Command_EditPol_Edit_Punto);
    if (recortable) Anyade(menu, Command_EditPol_Cortar_Aqui);
    Anyade(menu, Command_EditPol_Popup_Desplazar);
    if (cjto) {
      Anyade(menu, punto ? Command_EditPol_Popup_Exportar_Lineas_a_Track : Command_EditPol_Popup_Exportar_a_Track);
      if (desarrollo)
        for (int c : {Command_EditPol_Popup_Editar_Capa, Command_EditPol_Popup_Reduccion_Puntos,
                      Command_EditPol_Popup_Edit_Restrictions,
                      Command_Popup_Archivo_Calcular_Altura_Suelo}) Anyade(menu, c);
    }
    if (desarrollo) {
      Anyade(menu, Command_EditPol_Modificar_Dem_Poligono);
      Anyade(menu, Command_EditPol_Eliminar_Isla);
    }
  } else {
    for (int c : {Command_EditPol_Nueva_LineaRelieve, Command_EditPol_Nueva_Arista, Command_EditPol_Nuevo_Rio,
                  Command_EditPol_Nuevo_Poligono, Command_EditPol_Nueva_Linea,
                  Command_EditPol_Crear_Nuevos_Puntos}) Anyade(menu, c);
    if (desarrollo) Anyade(menu, Command_EditPol_Popup_Buscar_Poligono_Charts);
  }
  Anyade(menu, TVectorComandas::SEPARADOR);
  Anyade(menu, Command_EditPol_Aborta);
}

void TDatos_Varnoxis::SetMenuPopupEditRelive(TVectorComandas& menu, bool editando) {
  SetMenuPopupEditMapaVectorial(menu, editando, nullptr);
}

void TDatos_Varnoxis::SetMenuPopupEditTrack(TVectorComandas& menu, bool editando) {
  SetMenuPopupEditMapaVectorial(menu, editando, nullptr);
}

void TDatos_Varnoxis::SetMenuPopupEditMapaVectorial_Multiple(TVectorComandas& menu, TCjtoPolilineasCoords*,
                                                             TElementoGPSMultipleProps& seleccion) {
  Anyade(menu, Command_EditPol_Edit_Linea);
  Anyade(menu, Command_EditPol_Elimina_Linea_Editando);
  int n = 0, poligonos = 0, lineas = 0, puntos = 0;
  for (int i = 0; i < seleccion.seleccionados.Numero(); i++) {
    TPolilineaCoords* p = seleccion.seleccionados.Existe(i) ? Entidad(&seleccion.seleccionados[i]) : nullptr;
    if (!p) continue;
    n++;
    if (p->tipo_linea == kPoligono) poligonos++;
    else if (p->tipo_linea == kLinea) lineas++;
    else if (p->tipo_linea == kPunto) puntos++;
  }
  const DString titulo = Texto_Idioma("Mapas", 231);
  if (n == 2 && poligonos == 2) {
    TVectorComandas sub;
    for (int c : {Command_EditPol_Unir_Poligonos_Union, Command_EditPol_Unir_Poligonos_Diferencia,
                  Command_EditPol_Unir_Poligonos_Interseccion}) Anyade(sub, c);
    menu.Anyade_Popup(titulo.c_str(), sub);
    return;
  }
  if (n > 2 && poligonos == n)
    menu.Anyade_Comanda(Command_EditPol_Unir_Aqui, false, titulo.c_str(), nullptr, nullptr, -1, false);
  if (Modo_Desarrollador() && n > 1 && lineas == n) {
    Anyade(menu, Command_EditPol_Unir_Aqui);
    Anyade(menu, Command_EditPol_Insertar_Nodos_Intersec);
  }
  if (puntos == 0) Anyade(menu, Command_EditPol_Popup_Exportar_a_Track);
  if (puntos == n) Anyade(menu, Command_EditPol_Popup_Exportar_Lineas_a_Track);
}
