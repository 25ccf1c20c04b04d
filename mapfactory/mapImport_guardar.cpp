// Saving the sources of a run into the fast vector map: loaded maps entity by entity, map
// files streamed through the per-entity hook of the vector map being read.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast_creator.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/red_creator_navteq.h"
#include "mapfactory/red_creator_teleatlas.h"

DString TMapaListaParaMPVF::Nombre() const {
  if (mapa && mapa->nombre.strlen()) return mapa->nombre.nom_fitx_ext();
  return fichero.nom_fitx_ext();
}

bool TStatsCapaLevels::Marca(int indice) {
  if (base < 0) base = indice;
  if (indice < base) {
    // An index below the first: the bits move up by whole words.
    const size_t palabras = (size_t)(base - indice + 63) / 64;
    contadas.insert(contadas.begin(), palabras, 0);
    base -= (int)(palabras * 64);
  }
  const size_t b = (size_t)(indice - base);
  if (b / 64 >= contadas.size()) contadas.resize(std::max(b / 64 + 1, contadas.size() * 3 / 2), 0);
  uint64_t& w = contadas[b / 64];
  const uint64_t m = (uint64_t)1 << (b % 64);
  if (w & m) return false;
  w |= m;
  return true;
}

int TStatsCapaLevels::Anyade(int id, const TCapaPolilineas* capa, int puntos, int indice) {
  if (indice >= 0 && !Marca(indice)) return -1;
  for (int i = (int)filas.size() - 1; i >= 0; i--)
    if (filas[(size_t)i].id == id) {
      filas[(size_t)i].nv++;
      filas[(size_t)i].np += puntos;
      return i;
    }
  TStatUnaCapa f;
  f.id = id;
  if (capa) f.nombre = capa->nombre;
  f.nv = 1;
  f.np = puntos;
  filas.push_back(f);
  return (int)filas.size() - 1;
}

void TStatsCapaLevels::Guarda_Stats(DString& texto) const {
  for (const TStatUnaCapa& f : filas)
    texto << "   capa=" << f.id << "   nv=" << f.nv << "  np=" << (long long)f.np << "    (" << f.nombre << ")\r\n";
}

DString Lista_Codigos_MP(const std::set<int>& codigos) {
  DString t;
  for (int c : codigos) {
    if (t.strlen()) t << ", ";
    char h[16];
    std::snprintf(h, sizeof h, "%X", (unsigned)c);
    t << c << " [0x" << h << "]";
  }
  return t;
}

TStringNomFitx TMapImport::GetNomFitx(const char* carpeta, const char* nombre, const char* extension) const {
  TStringNomFitx f(carpeta ? carpeta : "");
  f << (nombre ? nombre : "");
  if (extension && *extension) f << "." << extension;
  return f;
}

bool TMapImport::Lee_Fuente(const TStringNomFitx& fichero, TMapaVectorial& v, TMonitorProc* proc, DString& error) {
  Copia_Capas_Arbol(capas, v.cjto.capas);
  // The styles' field relation names the columns that give each entity's values.
  for (int i = 0; i < TCamposDBFCapas::NUM_VALORES; i++) v.cjto.capas.campos_dbf.columnas[i] = capas.campos_dbf.columnas[i];
  v.cjto.capas.campos_dbf.Desvincula();
  const bool ok = v.Lee_Vectores(fichero, TProyeccion(), 0, error, proc, "");
  // The reader brings the file's own layers: the map's styles (routing included) go onto
  // them, and the styled layers the file lacks are added.
  for (int i = 0; i < capas.Numero(); i++) {
    if (!capas.Existe(i)) continue;
    if (TCapaPolilineas* c = v.cjto.capas.Busca(capas[i].id))
      Copia_Estilo_Capa(capas[i], *c);
    else
      Copia_Capa_En(capas[i], v.cjto.capas);
  }
  return ok;
}

bool TMapImport::Anyade_Fuente_POI(const TStringNomFitx& fuente, TMapaVectorial& v, TMapaVectorial& destino,
                                   bool sinRegistros, TMonitorProc& proc) {
  DString e;
  const bool leido = Lee_Fuente(fuente, v, &proc, e);
  v.Set_Func_Entidad(nullptr, nullptr);
  if (!leido) {
    // A file that breaks off adds none of its points; the others still come.
    DString w("Error reading ");
    w << fuente.nom_fitx_ext() << ": " << e;
    Warning_Varnoxis(25003, w.c_str(), 1);
    return false;
  }
  TCjtoPolilineasCoords& de = v.cjto;
  for (int k = 0; k < de.Numero(); k++) {
    if (!de.lineas.Existe(k)) continue;
    TPolilineaCoords* copia = new TPolilineaCoords(&destino.cjto);
    *copia = de.lineas[k];
    // The record belongs to the file's table, which goes with it.
    if (sinRegistros) copia->datos_dbf = TDatosShapeDBF();
    copia->capa = nullptr;
    destino.cjto.Anyade(copia);
  }
  return true;
}

TMapaVectorial& TMapImport::Vectorial_Editable(TMapa& map) {
  if (TMapaVectorial* v = map.GetMapaVectorialEd()) return *v;
  delete map.MapaVectorial;
  TMapaVectorial* v = new TMapaVectorial(&map);
  map.MapaVectorial = v;
  return *v;
}

void TMapImport::Textos_Monitor(TMonitorProc& proc, const DString& proceso, const DString& paso) {
  {
    TMonitorProcCritSect cs;
    proc.str_proceso = proceso;
    proc.str_paso = paso;
  }
  proc.Actu();
}

void TMapImport::Save_Mapa_Debug(TMapaVectorial& v, const char* paso, TMonitorProc* proc) {
  if (!(flags & SaveMPVMaps)) return;
  TStringNomFitx f(carpetaSalida);
  f << nomMapa << "_" << paso << ".mpv";
  DString e;
  // A copy for the developer: its failure does not stop the run.
  if (!v.Guarda_MPV(f, e, proc)) Warning_Varnoxis(25006, (DString("Cannot save ") << f << ": " << e).c_str(), 1);
}

namespace {

// What the hook of a source file being saved works with.
struct TDataFuncAnyadirMPVF {
  TMapaVectorialFastCreator* w = nullptr;
  int desde = 0, hasta = 0, a = -1, b = -1;
  int contador = 0;
  int base = 0;
  int capa = -1;
  TListaCapas* noUsar = nullptr;
  TListaCapas* huerfanas = nullptr;
  double x = 0, area = 0;
  TProyeccion proyeccion;
  TStatsCapaLevels* stats = nullptr;
  TCapasPolilineasMain* capas = nullptr;
  bool mp = false;
  std::set<int> codigosNoUsados;  // MP codes whose layer is not used
  // Navteq: the file's kind (1 the street map, 2 the railways), the street table's columns,
  // limits in miles per hour, the last routing id and the entities dropped as repeated.
  int navteq = 0;
  TCamposStreetNQ campos_nq;
  bool millas = false;
  int64_t ultimo_id = -1;
  int repetidas = 0;
  // Shapefile sources: an entity's record must be the one its number names (RX: the record
  // gives the number).
  bool shp = false;
  // A table's names are bytes of the source code page: written in the output's.
  int codepage = 0, outputCodepage = 0;
  bool rx = false;
  // TeleAtlas: the network builder's tables by road record and the element columns.
  bool teleatlas = false;
  const uint8_t* velocidades = nullptr;
  const uint8_t* estructuras = nullptr;
  const TInfoCarrilesMap* carriles = nullptr;
  int registros = 0;  // entries of the speed and structure tables
  TTablaSimplific* simplific = nullptr;
  TEnumCampo lanes = -1, fow = -1, pj = -1, id = -1;
  // A generic source saved in bands: its records' rows, learnt in the first band.
  TFilasRegistros* filas = nullptr;
};

// A later band passes over a record whose entities cover none of its rows; they still count.
bool FiltroRegistro_MPVF(void* contexto, uint32_t r) {
  TDataFuncAnyadirMPVF& d = *static_cast<TDataFuncAnyadirMPVF*>(contexto);
  if (r >= d.filas->registros.size()) return true;
  const TFilasRegistros::TRegistro& f = d.filas->registros[r];
  if (f.fila0 <= d.b && f.fila1 >= d.a) return true;
  d.contador += f.entidades;
  return false;
}

TEnumCampo Campo_Guardar_TA(const char* nombre) { return BuscaCampoRegistrado((std::string("ShapesDBF::") + nombre).c_str()); }

int64_t Valor_Guardar_TA(TPolilineaCoords& e, TEnumCampo c) {
  if (c < 0 || !e.datos_dbf.tabla || e.datos_dbf.indice < 0) return 0;
  return e.datos_dbf.Extrae_Campo_Int64(c, false);
}

// An entity of a coarse level either is dropped (false) or is written reduced.
bool Reduce_Entidad(TPolilineaCoords& e, double x, double area, const TProyeccion& p) {
  if (x <= 0 || e.Numero_Puntos() <= 1) return true;
  if (e.longitud < 1) e.Calcula_Longitud();
  if (e.longitud <= x) return false;
  return !e.Reduccion_Douglas_Peucker(p, x, area);
}

void Anota_Escrita(TStatsCapaLevels* stats, TListaCapas* huerfanas, TPolilineaCoords& e, int niveles, int indice) {
  if (!e.capa && huerfanas && !huerfanas->Contiene(e.capa_id)) huerfanas->Anyade(e.capa_id);
  if (stats && niveles > 0) stats->Anyade(e.capa_id, e.capa, e.Numero_Puntos(), indice);
}

}  // namespace

int TMapImport::FuncAnyadir_MPVF(void* contexto, TCjtoPolilineasCoords& cjto, TPolilineaCoords& e) {
  TDataFuncAnyadirMPVF& d = *static_cast<TDataFuncAnyadirMPVF*>(contexto);
  int n = d.contador++;
  TFilasRegistros::TRegistro* registro = nullptr;
  if (d.filas && !d.filas->completas) {
    std::vector<TFilasRegistros::TRegistro>& v = d.filas->registros;
    if (cjto.registro_actual >= v.size()) v.resize((size_t)cjto.registro_actual + 1);
    registro = &v[cjto.registro_actual];
    registro->entidades++;
  }
  if (d.shp && e.nombre.strlen()) e.nombre.SetCodepage(d.codepage, d.outputCodepage);
  if (d.shp && e.id_entidad - 1 != n) {
    // The tables by road record only fit when every shape is its own record.
    if (!d.rx) throw DString("Desincronismo SHP-DBF-id");
    n = e.id_entidad - 1;
  }
  if (d.mp) {
    // Points are the POI map's; a coarse level takes polygons only.
    if (e.tipo_linea == TIPO_LINEA_PUNTO || e.tipo_linea == TIPO_LINEA_10 || e.tipo_linea == TIPO_LINEA_7) return 0;
    if (d.x > 0 && e.tipo_linea != TIPO_LINEA_POLIGONO) return 0;
    const int m = MapMPLayers(e.capa_id);
    if (d.noUsar && d.noUsar->Contiene(m)) d.codigosNoUsados.insert(e.capa_id);
    e.capa_id = m;
    e.capa = nullptr;
  }
  // The reader makes the set's layers only once the file is read: the map's layer styles
  // stand for them.
  if (!e.capa && d.capas) e.capa = d.capas->Busca(e.capa_id);
  if (d.capa != -1 && e.capa_id != d.capa) return false;
  if (d.noUsar && d.noUsar->Contiene(e.capa_id)) return false;
  if (d.x > 0) {
    if (e.Numero_Puntos() > 1 && e.longitud < 1) e.Calcula_Longitud();
    if (e.Numero_Puntos() > 1 && e.longitud <= d.x) return false;
    if (e.Numero_Puntos() > 1 && e.Reduccion_Douglas_Peucker(d.proyeccion, d.x, d.area)) return false;
  }
  if (d.navteq == 1 && e.datos_dbf.tabla && e.datos_dbf.indice >= 0) {
    // The street's class, direction and LINK_ID by the vendor's columns.
    TRedCreator_Navteq::Lee_Atributos_Street(e, e.datos_dbf, d.campos_nq, d.millas);
    e.ruta->id = e.ruta->polyid;
  }
  if (d.navteq && e.ruta) {
    // The street map repeats a street split across areas: it is drawn once.
    if (e.ruta->id == d.ultimo_id) {
      d.repetidas++;
      return 0;
    }
    d.ultimo_id = e.ruta->id;
  }
  // The drawn layer: the street's by the vendor rules, the railways' own.
  if (d.navteq == 1 && e.ruta) {
    TRedCreator_Navteq::Calcula_Capa_Navteq(e, e.datos_dbf, d.campos_nq);
    e.capa = d.capas ? d.capas->Busca(e.capa_id) : nullptr;
  } else if (d.navteq == 2) {
    e.capa_id = 7937;
    e.capa = d.capas ? d.capas->Busca(e.capa_id) : nullptr;
  }
  TDatosExtraAnyade extra;
  TListaCarrilesAnyade lista;
  TDatosExtraAnyade* extras = nullptr;
  if (d.teleatlas) {
    extras = &extra;
    if (d.velocidades && n < d.registros) extra.velocidad = d.velocidades[n];
    if (d.carriles && n < d.carriles->Numero())
      if (const TInfoCarrilesVia* via = d.carriles->vias[(size_t)n].get(); via && via->Numero() > 0) {
        lista.valores = via->carriles.data();
        lista.num = via->Numero();
        extra.lista_carriles = &lista;
      }
    extra.carriles = (int32_t)std::max<int64_t>(0, std::min<int64_t>(Valor_Guardar_TA(e, d.lanes), 255));
    if (Valor_Guardar_TA(e, d.fow) == 10 || Valor_Guardar_TA(e, d.pj) == 1) extra.flag = 1;
    if (d.estructuras && n < d.registros) {
      const uint8_t s = d.estructuras[n];
      if (s == 3) extra.byte2 = 1;
      else if (s == 2) extra.valor1 = extra.valor2 = -1;
      else if (s == 1) extra.valor1 = extra.valor2 = 1;
    }
    // A joined segment is written once, whole, in the place of the piece met first.
    if (d.simplific && d.simplific->NumTramos() > 0) {
      TPolilineaCoords cadena(nullptr);
      const int r = d.simplific->BuscaVector(Valor_Guardar_TA(e, d.id), cadena);
      if (r == 2) return 0;
      // The chain's points only: the entity keeps its own attributes.
      if (r == 1 && cadena.Numero_Puntos() > 1) {
        e.Vacia_Vertices();
        e.Anyade_Puntos_Final(cadena);
        e.Crea_Rects();
        e.Calcula_Longitud();
      }
    }
  }
  if (d.desde > 1) e.nombre = "";
  TLevelVectorialFastCreator* nivel0 = registro ? d.w->NivelCreador(0) : nullptr;
  if (nivel0) nivel0->Reset_Filas_Vistas();
  const int niveles = d.w->Anyade_Poly_a_MPVF(cjto, e, n + d.base, d.desde, d.hasta, d.a, d.b, extras);
  if (nivel0) {
    registro->fila0 = std::min(registro->fila0, nivel0->fila_vista[0]);
    registro->fila1 = std::max(registro->fila1, nivel0->fila_vista[1]);
  }
  Anota_Escrita(d.stats, d.huerfanas, e, niveles, n + d.base);
  return 0;
}

void TMapImport::Guarda_Poligonos__MPVF_0(TMapaVectorialFastCreator& w, const TStringNomFitx& fichero, int capa,
                                          int desde, int hasta, int a, int b, TMonitorProc* proc, int& indice,
                                          TListaCapas& noUsar, TListaCapas& huerfanas, double x,
                                          TStatsCapaLevels* stats, const uint8_t* velocidades,
                                          const uint8_t* estructuras, TTablaSimplific* simplific,
                                          const TInfoCarrilesMap* carriles, int registros,
                                          TFilasRegistros* filas) {
  TDataFuncAnyadirMPVF d;
  d.w = &w;
  d.desde = desde;
  d.hasta = hasta;
  d.a = a;
  d.b = b;
  d.base = indice;
  d.capa = capa;
  d.noUsar = &noUsar;
  d.huerfanas = &huerfanas;
  d.x = x;
  d.area = 20 * x * x;
  d.proyeccion.Set_Proyeccion(PROY_MERCATOR);
  d.stats = stats;
  d.capas = &capas;
  d.mp = formatoFuentes == 1;
  TMapaVectorial v(nullptr);
  DString error;
  d.shp = formatoFuentes == 0;
  d.codepage = codepage;
  d.outputCodepage = outputCodepage;
  d.rx = (flags & RX) != 0;
  if ((flags & TeleAtlas) && formatoFuentes == 0) {
    d.teleatlas = true;
    d.velocidades = velocidades;
    d.estructuras = estructuras;
    d.registros = registros;
    d.carriles = carriles;
    d.simplific = simplific;
    if (simplific) simplific->ResetEnviados();
    if (!v.Abre_DBF(fichero, proc, error, false)) throw error;
    d.lanes = Campo_Guardar_TA("LANES");
    d.fow = Campo_Guardar_TA("FOW");
    d.pj = Campo_Guardar_TA("PJ");
    d.id = Campo_Guardar_TA("ID");
  } else if ((flags & Navteq) && formatoFuentes == 0) {
    const DString nombre = fichero.nom_fitx_sinext();
    d.navteq = nombre.Strcmp("Streets") == 0 ? 1 : nombre.Strcmp("RailRds") == 0 ? 2 : 0;
    d.millas = (flags & SpeedMPH) != 0;
    if (d.navteq == 1) {
      if (!v.Abre_DBF(fichero, proc, error, false)) throw error;
      d.campos_nq.Busca();
    }
  }
  v.Set_Func_Entidad(&TMapImport::FuncAnyadir_MPVF, &d);
  // Level 0 of a generic shapefile source in more than one band: every entity is the
  // writer's alone, so the rows of a record are the same in every band.
  if (filas && d.shp && !d.teleatlas && !d.navteq && !d.mp && desde == 0 && hasta == 0 && x <= 0 && a >= 0 &&
      b >= a && (a > 0 || b < celdasY - 1)) {
    d.filas = filas;
    if (filas->completas) v.cjto.filtro_registro = FiltroRegistro_MPVF;
  }
  if (!Lee_Fuente(fichero, v, proc, error)) {
    // What was read before the fault is already written; the run goes on without the rest.
    DString t("Error reading ");
    t << fichero.nom_fitx_ext() << ": " << error;
    Warning_Varnoxis(25003, t.c_str(), 1);
    if (d.filas) *d.filas = TFilasRegistros();
  } else if (d.filas && !d.filas->completas) {
    d.filas->completas = true;
    d.filas->registros.shrink_to_fit();
  }
  v.cjto.filtro_registro = nullptr;
  if (!d.codigosNoUsados.empty()) {
    DString t("Unknown layers not used (");
    t << (int)d.codigosNoUsados.size() << "): " << Lista_Codigos_MP(d.codigosNoUsados);
    Warning_Varnoxis(25004, t.c_str(), 1);
  }
  indice += d.contador;
}

void TMapImport::Guarda_Poligonos_MPVF(TMapaVectorialFastCreator& w, TMapaListaParaMPVF& entrada, int desde,
                                       int hasta, int a, int b, TMonitorProc* proc, int& indice, TListaCapas& noUsar,
                                       TListaCapas& huerfanas, double x, TStatsCapaLevels* stats,
                                       TTablaSimplific* simplific) {
  if (entrada.primero < 0) entrada.primero = indice;
  int local = entrada.primero;
  TMapaVectorial* v = entrada.mapa ? entrada.mapa->GetMapaVectorialEd() : nullptr;
  if (entrada.mapa) {
    if (v) {
      entrada.unifica = 0;
      TProyeccion p;
      p.Set_Proyeccion(PROY_MERCATOR);
      TCjtoPolilineasCoords& cjto = v->cjto;
      if (proc) proc->Start(cjto.Numero());
      for (int i = 0; i < cjto.Numero(); i++) {
        if (proc) proc->Incre(1);
        if (!cjto.lineas.Existe(i)) continue;
        TPolilineaCoords& e = cjto.lineas[i];
        if (noUsar.Contiene(e.capa_id)) continue;
        const int n = local++;
        if (entrada.capa != -1 && e.capa_id != entrada.capa) continue;
        // Reduced on a copy: the loaded map serves every level at its own tolerance. An
        // entity the reduction drops is not written.
        TPolilineaCoords copia(&cjto);
        copia = e;
        if (!Reduce_Entidad(copia, x, x * x, p)) continue;
        if (desde > 1 && copia.Numero_Puntos() > 1) copia.nombre = "";
        const int niveles =
            w.Anyade_Poly_a_MPVF(cjto, copia, n, desde, hasta, a, b, static_cast<TDatosExtraAnyade*>(nullptr));
        Anota_Escrita(stats, &huerfanas, copia, niveles, n);
      }
    }
  } else {
    int corriendo = local;
    Guarda_Poligonos__MPVF_0(w, entrada.fichero, entrada.capa, desde, hasta, a, b, proc, corriendo, noUsar,
                             huerfanas, x, stats, entrada.velocidades, entrada.estructuras, simplific,
                             entrada.carriles, entrada.registros, &entrada.filas);
    local = corriendo;
  }
  // One index is left unused after every entry.
  indice = std::max(indice, local + 1);
}
