/*
 * Imports pictures, vector drawings and elevation grids picked by the user, and builds a vector
 * map out of the loaded waypoints. The commands collect files and settings, then the extension
 * picks the route: a picture is calibrated, given a projection and saved as an IMP that the viewer
 * opens, a vector file has its header read and reported, and an elevation grid is converted and
 * the result opened. Enlaza_ImportadorMapas_Visor is what lets the viewer reach these commands.
 * Header reading and grid conversion run as slow processes that own their data through a heap
 * object, because such a job can outlast the call that started it.
 */
#include "MotorVarno/importacion/importador_mapas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/dibujo_vectorial.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/raster/dem.h"
#include "MotorVarno/raster/relieves.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "MotorVarno/visor/visor_escritorio.h"

TImportadorMapas ImportadorMapas;

void Enlaza_ImportadorMapas_Visor() {
  // The lambdas capture nothing and work on the global ImportadorMapas, so that object has to
  // exist for as long as the viewer may call them.
  TEnlacesVisor::TImportacionMapas f{};
  f.importar_mapa = [](TVisor_Varnoxis& v, const char* p) {
    ImportadorMapas.Click_Command_Mapas_Importar_Mapa(*Escritorio_Visor(&v), p);
  };
  f.crear_mapa_radares = [](TVisor_Varnoxis& v) {
    ImportadorMapas.Click_Command_Mapas_Crear_Mapa_Radares(*Escritorio_Visor(&v));
  };
  f.importar_dem = [](TVisor_Varnoxis& v) { ImportadorMapas.Click_Command_Mapa3D_Importar(*Escritorio_Visor(&v)); };
  f.dem_3dr = [](TVisor_Varnoxis& v) { ImportadorMapas.Click_Command_Mapa3D_3DR_a_DEM(*Escritorio_Visor(&v)); };
  TEnlacesVisor::Enlaza_Importacion_Mapas(f);
}

namespace {

DString Titulo() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

void Texto_Monitor_Mapas(TMonitorProc* monitor, const DString& texto) {
  if (!monitor) return;
  monitor->str_proceso = texto;
}

// The language text that opens the georeferencing notices, then the file and its extent in
// its own projection (and the datum, when known).
DString Texto_Georreferencia(const TStringNomFitx& fichero, const TRectIGd& r, int datum) {
  DString t = Texto_Idioma("Mapas", 73, "Georeferenced file:");
  char b[256];
  // Top and bottom are put in order because the extent may run either way: 50 and 10 print as "Y:
  // 10.000 .. 50.000" whichever comes first. Left and right are printed as they come. snprintf
  // cuts the text at the size of b if the numbers are enormous.
  std::snprintf(b, sizeof b, "\r\nX: %.3f .. %.3f\r\nY: %.3f .. %.3f", r.left, r.right, std::min(r.top, r.bottom),
                std::max(r.top, r.bottom));
  t << "\r\n" << fichero.nom_fitx_ext().c_str() << b;
  // A negative datum means it is not known and the line is left out. A number that Datums does not
  // hold is shown without a name.
  if (datum >= 0) {
    t << "\r\nDatum: " << datum;
    if (Datums.Existe(datum)) t << " (" << Datums[datum].nombre.c_str() << ")";
  }
  return t;
}

// The IMP calibration beside the picture through the element save service, then the
// catalogue entry; the name of the IMP file, empty when the save failed.
TStringNomFitx Guarda_IMP(TMapa& mapa, TDatos_Varnoxis& datos, const TStringNomFitx& imagen) {
  mapa.nombre = imagen;
  // A picture name already found with the calibration is kept; only an empty one is filled in.
  if (mapa.Bitmap.strlen() == 0) mapa.Bitmap = imagen;
  mapa.nombre.Cambia_Ext("IMP");
  mapa.flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
  if (!ElemsIO.Guarda_Elemento(mapa)) return TStringNomFitx("");
  // The catalogue is touched only after the save worked, so it gets no entry for an IMP that
  // failed to save. The name is returned as a copy because the callers delete the map right
  // afterwards.
  TStringNomFitx imp(mapa.nombre);
  datos.Anyade_Chart_Lista_Marcos(imp);
  return imp;
}

// The size of a picture whose header did not give it, from the picture itself.
void Tamanyo_Imagen(TMapa& mapa) {
  // A negative width marks a size the header did not give. If the picture cannot be read either,
  // the size stays as it was and the error text is dropped. AbsHeight is used because the height
  // of a DIB can carry a sign for its row order.
  if (mapa.BitmapWidth >= 0) return;
  DString e;
  if (mapa.LeeImagen(true, e, nullptr, nullptr) && mapa.Dib) {
    mapa.BitmapWidth = mapa.Dib->Width();
    mapa.BitmapHeight = mapa.Dib->AbsHeight();
  }
}

bool Es_Vectorial_Importable(const TStringNomFitx& f) {
  // The fixed list is tried first; the plug-ins can add further extensions. Importar_Mapa uses the
  // answer to choose between the vector route and the picture route.
  for (const char* e : {"DWG", "DXF", "E00", "SHP", "DGN", "TAB", "MIF"})
    if (f.es_extension(e)) return true;
  return ListaMapasPlugIn.EsFicheroVectImport(f);
}

bool func_Lee_Header_Vectorial(void* datos, DString& error, TMonitorProc* monitor) {
  // The caller must pass a TDatosImportarMPV, since the cast is not checked. The extent,
  // projection text and datum name are filled in there, and the caller reads them once the process
  // has ended.
  TDatosImportarMPV& d = *static_cast<TDatosImportarMPV*>(datos);
  return ListaMapasPlugIn.Lee_Header_Vectorial(d.fichero, d.extension, d.texto_proyeccion, d.nombre_datum, error,
                                               monitor);
}

bool Convierte_DEM(TDatosImportarDEM& d, const TStringNomFitx& entrada, const TStringNomFitx& salida, DString& error,
                   TMonitorProc* monitor) {
  DString t("Reading: ");
  t << entrada.nom_fitx_ext().c_str();
  Texto_Monitor_Mapas(monitor, t);
  // An unset projection goes in as null. falta_proyeccion travels the other way: Importa_DEM sets
  // it when the file does not tell its projection.
  const TProyeccion* p = d.proyeccion.Es_NULL() ? nullptr : &d.proyeccion;
  if (!d.dem->Importa_DEM(entrada, p, d.falta_proyeccion, d.datum, error, monitor)) return false;
  // The grid in d.dem is reused by every file of a batch, so each one has to be written out before
  // the next is read into it.
  return d.dem->GravateComo(salida, error, monitor, nullptr);
}

// Data a slow process shares with its caller: it stays alive while either holds it.
template <class T>
struct TCompartido : TObjetoProcesoLento {
  explicit TCompartido(std::shared_ptr<T> d) : datos(std::move(d)) {}
  std::shared_ptr<T> datos;
};

// A DEM conversion handed to a slow process, with the grid it fills.
struct TConversionDEM : TObjetoProcesoLento {
  Tdem dem;
  TDatosImportarDEM datos;
};

// A point entity of the radar map from a waypoint: its position, its texts and its radius.
TPolilineaCoords* Entidad_Baliza(const TBaliza& w, int capa) {
  TPolilineaCoords* e = new TPolilineaCoords(nullptr);
  e->tipo_linea = TIPO_LINEA_PUNTO;
  e->capa_id = capa;
  DString nombre(w.Nombre());
  const char* desc = w.GetSubString(TBaliza::TXT_DESCRIPCION);
  const char* link = w.GetSubString(TBaliza::TXT_LINK);
  // Null texts become empty ones, so there are two separators even when parts are missing: a
  // waypoint "A1" with neither description nor link gives "A1||".
  nombre << "|" << (desc ? desc : "") << "|" << (link ? link : "");
  e->nombre = nombre;
  // Works on a copy of the position, because the radius goes into the point's dato_aux and the
  // waypoint itself must not change.
  TPuntoCoord p = w.posicion;
  p.dato_aux = w.radio.AsFloat();
  e->Anyade_Punto(p);
  return e;
}

}  // namespace

int TImportadorMapas::Mensaje(const char* texto, const char* titulo, int flags) const {
  // A handler set in mensaje replaces the message box completely, and its return value is then the
  // answer the callers test.
  if (mensaje) return mensaje(texto, titulo, flags);
  return MessageBox_Procesos_Lentos(texto, titulo, flags);
}

// ------------------------------------------------------------------------------ command 316

void TImportadorMapas::Click_Command_Mapas_Importar_Mapa(TVisor_Escritorio& visor, const char* parametro) {
  if (!visor.datos) return;
  TDatos_Varnoxis& datos = *visor.datos;
  if (parametro && *parametro) {
    // The parameter holds four fields split by "|": picture, a text passed on as it is, projection
    // in IMP form, and datum name. For any other count, an unknown datum or an unreadable
    // projection the command ends without a message, and no question is asked on this route.
    Vector<DString> campos(4, 4);
    DString(parametro).Separa_En_Palabras("|", campos, -1, true);
    if (campos.Numero() != 4) return;
    const int datum = Datums.Obten_Datum_Str(campos[3].c_str());
    if (datum < 0) return;
    TProyeccion proyeccion;
    DString texto(campos[2]), error;
    if (!proyeccion.Lee_IMP(texto, error) || proyeccion.Es_NULL()) return;
    Importa_Mapa_Raster(visor, datos, campos[1].c_str(), TStringNomFitx(campos[0].c_str()), datum, proyeccion);
    return;
  }

  const DString titulo = Titulo();
  if (Config.windows.Mostrar_Aviso_Importar_Mapas.Get()) {
    DString t = Texto_Idioma("Mapas", 72, "These kinds of maps can be imported:");
    t << "\r\n\r\n";
    t << "  DRG   (tif+tfw,  jpg+jgw, ...)\r\n";
    t << "  MrSID\r\n";
    t << "  ECW\r\n";
    t << "  APRS\r\n";
    t << "  " << Texto_Idioma("Mapas", 70, "CAD drawings") << "\r\n";
    t << "  " << Texto_Idioma("Mapas", 71, "GIS vector files") << " (E00,SHP)\r\n";
    t << "  " << Texto_Idioma("Mapas", 85, "DGN drawings") << " (*.DGN)\r\n";
    t << "  MapInfo Vector Maps (*.MIF, *.TAB)\r\n";
    bool check = true;
    MessageBox_Check(t.c_str(), titulo.c_str(), 32, check);
    // The state of the check box on closing becomes the setting, so it decides whether the notice
    // appears next time.
    Config.windows.Mostrar_Aviso_Importar_Mapas = check;
  }

  TStringNomFitx nombre;
  Vector<TStringNomFitx> ficheros(4, 16);
  ESubtipoArchivo subtipo = (ESubtipoArchivo)Config.files.Importing_Default_Type.Get();
  DString carpeta = Config.directorios.Mapas_Import.Get();
  if (!Get_Nombre_Archivo(TA_MAPA_IMPORTAR, nombre, GNA_ABRIR_VARIOS, Texto_Idioma("Mapas", 23, "Import Map").c_str(),
                          &ficheros, carpeta.c_str(), &subtipo) ||
      ficheros.Numero() == 0)
    return;
  const TStringNomFitx& primero = ficheros[0];
  // A TFW or JFW holds only the numbers that place a picture, not the picture, so picking one is
  // refused before anything is read.
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros[i].es_extension("TFW") || ficheros[i].es_extension("JFW")) {
      Mensaje("Please, select an image file, but not TFW of JFW files!", titulo.c_str(), 16);
      return;
    }
  const DString ext = primero.extension();
  for (int i = 1; i < ficheros.Numero(); i++)
    if (!ficheros[i].es_extension(ext.c_str())) {
      Mensaje("If you select multiple files, select all of them of the same type.", titulo.c_str(), 16);
      return;
    }
  // The folder and file type are remembered only once the selection has passed the checks; a
  // cancelled or refused choice leaves the old ones.
  Config.directorios.Mapas_Import = primero.npath();
  Config.files.Importing_Default_Type = (int)subtipo;
  Importar_Mapa(visor, datos, ficheros, true);
}

bool TImportadorMapas::Importar_Mapa(TVisor_Escritorio& visor, TDatos_Varnoxis& datos,
                                     const Vector<TStringNomFitx>& ficheros, bool flag) {
  if (ficheros.Numero() == 0 || !ficheros.Existe(0)) return false;
  const TStringNomFitx imagen = ficheros[0];
  // Vector files leave here, before any TMapa is created, so everything below deals with pictures
  // only.
  if (Es_Vectorial_Importable(imagen)) return Importa_Mapa_Vectorial(visor, datos, ficheros, flag, false);

  const DString titulo = Titulo();
  TMapa* mapa = new TMapa(&datos.charts);
  DString error;
  bool sdw = false;
  if (!mapa->Busca_Calibraciones(imagen, error, sdw)) {
    if (error.strlen() == 0) error = "Unknown error reading map calibration.";
    Mensaje(error.c_str(), titulo.c_str(), 16);
    delete mapa;
    // The map is already deleted, so manual calibration starts from the picture's name alone. The
    // handler is tested first: without one, the question is not shown.
    if (calibrar && Mensaje(Texto_Idioma("Mapas", 135, "Do you want to calibrate this picture by hand?").c_str(),
                            titulo.c_str(), 36) == 6)
      calibrar(imagen);
    return false;
  }
  // The size has to be known before the matrix and the extent are worked out, since the extent
  // covers the whole picture.
  Tamanyo_Imagen(*mapa);
  mapa->Crea_Matriz();
  TRectIGd r;
  mapa->Get_Extension_Proy(r);
  if (mapa->Bitmap.strlen() == 0) mapa->Bitmap = imagen;

  // What was found is shown; the projection comes from the picture's ".prj", or the user.
  Mensaje(Texto_Georreferencia(imagen, r, -1).c_str(), titulo.c_str(), 64);
  DString e;
  if (!mapa->Lee_Mapa_Prj(imagen, e)) {
    // Latitude/longitude and the configured datum are only the starting values of the question;
    // the user's answer replaces both. Cancelling ends the import before anything is written.
    TProyeccion p;
    p.Set_Proyeccion(PROY_LATLON);
    int datum = Ajuste_Int("Coordenadas", "Datum", 0);
    if (!ElemsIO_Pregunta_Proyeccion(p, datum) || p.Es_NULL()) {
      delete mapa;
      return false;
    }
    mapa->Proyeccion = p;
    mapa->Datum = datum;
  }
  // Runs after both ways of getting a projection have met, because it needs Proyeccion and Datum
  // in place. A failure here comes before Guarda_IMP, so no calibration file is left behind for a
  // bad set of points.
  if (!mapa->Calcula_Coordenadas_Calibracion(e)) {
    Mensaje(e.strlen() ? e.c_str() : "Map with wrong calibration points", titulo.c_str(), 16);
    delete mapa;
    return false;
  }
  TStringNomFitx imp = Guarda_IMP(*mapa, datos, imagen);
  // This map served only to write the IMP; the viewer then opens the file by name. An empty name
  // means the save failed, and nothing is opened.
  delete mapa;
  if (imp.strlen()) visor.Abre_Archivo(imp.c_str(), nullptr, nullptr, true, -1);
  return false;
}

// The route without questions: datum and projection come from the caller and replace whatever the
// calibration search found. It saves the IMP but does not open it. Missing calibration returns
// false silently, while bad calibration points also show a message.
bool TImportadorMapas::Importa_Mapa_Raster(TVisor_Escritorio& visor, TDatos_Varnoxis& datos, const char*,
                                           const TStringNomFitx& imagen, int datum, const TProyeccion& proyeccion) {
  TMapa* mapa = new TMapa(&datos.charts);
  DString error;
  bool sdw = false;
  bool ok = mapa->Busca_Calibraciones(imagen, error, sdw);
  if (ok) {
    Tamanyo_Imagen(*mapa);
    mapa->Datum = datum;
    mapa->Proyeccion = proyeccion;
    ok = mapa->Calcula_Coordenadas_Calibracion(error);
    if (!ok) Mensaje(error.strlen() ? error.c_str() : "Map with wrong calibration points", Titulo().c_str(), 16);
  }
  // The ok flag carries the result through the steps, so the map is deleted at one place whichever
  // of them failed.
  if (ok) ok = Guarda_IMP(*mapa, datos, imagen).strlen() > 0;
  delete mapa;
  return ok;
}

bool TImportadorMapas::Importa_Mapa_Vectorial(TVisor_Escritorio&, TDatos_Varnoxis&,
                                              const Vector<TStringNomFitx>& ficheros, bool, bool) {
  if (ficheros.Numero() == 0 || !ficheros.Existe(0)) return false;
  const DString titulo = Titulo();
  // Shared with the job, which may run on when the user gives up on it.
  auto lectura = std::make_shared<TDatosImportarMPV>();
  lectura->fichero = ficheros[0];
  TProcesosLentos p;
  p.funcion = func_Lee_Header_Vectorial;
  p.datos = lectura.get();
  // There are two owners, this function and the job's object. Deleting p.objeto below drops only
  // the job's share, so lectura stays valid for the messages after it.
  p.objeto = new TCompartido<TDatosImportarMPV>(lectura);
  p.titulo = "Reading Vector Image";
  p.texto = titulo.c_str();
  p.usar_thread = true;
  const bool ok = p.Ejecuta();
  delete p.objeto;  // still ours when the job ran on this thread
  if (!ok) {
    DString error = p.error;
    // A reader that fails without giving a reason is reported as an unsupported format, together
    // with the file name.
    if (error.strlen() == 0) {
      error = "Format not supported: ";
      error << lectura->fichero.c_str();
    }
    Mensaje(error.c_str(), titulo.c_str(), 16);
    return false;
  }
  TDatosImportarMPV& d = *lectura;
  // The file gives its datum as a name. One that Datums cannot match comes back negative, and the
  // notice then leaves the datum out.
  d.datum = Datums.Obten_Datum_Str(d.nombre_datum.c_str());
  Mensaje(Texto_Georreferencia(d.fichero, d.extension, d.datum).c_str(), titulo.c_str(), 64);
  return false;
}

void TImportadorMapas::Establece_Capa(TDibujoVectorial& dibujo, const char* capa) {
  // A null or empty name leaves the drawing and its layers as they are.
  if (!capa || !*capa) return;
  TColorIG color = TColoresIG::Siguiente_Color_Predeterminado();
  // The mask ignores the top byte, so 0x00FFFFFF and 0xFFFFFFFF both count as white, and white is
  // passed over by taking the next predefined colour.
  if ((color.color & 0xFFFFFF) == 0xFFFFFF) color = TColoresIG::Siguiente_Color_Predeterminado();
  const int32_t id = 1;
  dibujo.Anyade_Capa(id, capa, (int32_t)color.color, 1.0);
  // Every polyline moves to the new layer, whatever layer it had before.
  for (TPolilinea9& p : dibujo.polilineas) p.capa = id;
}

// ------------------------------------------------------------------------------ command 608

void TImportadorMapas::Click_Command_Mapa3D_Importar(TVisor_Escritorio& visor) {
  if (!visor.datos) return;
  const DString titulo = Titulo();
  TStringNomFitx entrada;
  DString carpeta = Config.directorios.Mapas_Import.Get();
  if (!Get_Nombre_Archivo(TA_DEM_IMPORTAR, entrada, GNA_ABRIR, Texto_Idioma("Relieves", 99, "Import DEM").c_str(), nullptr,
                          carpeta.c_str()))
    return;
  Config.directorios.Mapas_Import = entrada.npath();
  // CAD drawings hold no elevation grid, so they go to the vector import, which takes a list and
  // therefore gets one with a single entry.
  if (entrada.es_extension("DWG") || entrada.es_extension("DXF") || entrada.es_extension("DGN")) {
    Vector<TStringNomFitx> uno(1, 4);
    uno.Anyade(entrada);
    Importa_Mapa_Vectorial(visor, *visor.datos, uno, false, false);
    return;
  }

  // Read once to check it and to learn whether a projection is missing.
  Tdem dem;
  bool falta = false;
  DString error;
  // This first read runs directly, with no projection and no monitor. A file that cannot be read
  // stops the command before the user is asked for an output name.
  if (!dem.Importa_DEM(entrada, nullptr, falta, -2, error, nullptr)) {
    Mensaje(error.c_str(), titulo.c_str(), 16);
    return;
  }
  TStringNomFitx salida(entrada);
  // Only a suggestion: the dialog starts with the source's name and the extension HDR, and what
  // the user settles on ends up in salida.
  salida.Cambia_Ext("HDR");
  if (!Get_Nombre_Archivo(TA_DEM_ESCRIBIR, salida, GNA_GUARDAR, Texto_Idioma("Relieves", 100, "Save DEM as").c_str()))
    return;

  TDatosImportarDEM d;
  d.dem = &dem;
  d.entrada = entrada;
  d.salida = salida;
  d.lote = false;
  if (falta) {
    TRectIGd r;
    dem.Get_Extension_Proy(r);
    // The extent is shown first because its numbers help the user tell which projection the file
    // uses. Cancelling the question leaves no output.
    Mensaje(Texto_Georreferencia(entrada, r, -1).c_str(), titulo.c_str(), 64);
    TProyeccion p;
    p.Set_Proyeccion(PROY_LATLON);
    int datum = Ajuste_Int("Coordenadas", "Datum", 0);
    if (!ElemsIO_Pregunta_Proyeccion(p, datum) || p.Es_NULL()) return;
    d.proyeccion = p;
    d.datum = datum;
  }
  // The conversion reads the file again into a grid of its own. A job the user gives up on
  // may run on after this returns: its data belongs to the job, which deletes it when done.
  dem.alturas.clear();
  // clear alone keeps the capacity; this asks for the memory back, so the checked grid and the
  // converted one need not be held together.
  dem.alturas.shrink_to_fit();
  TConversionDEM* c = new TConversionDEM;
  c->datos = d;
  // The copy just made still points at the local dem, which is gone once this function returns. It
  // has to point at the grid inside c, which lives as long as the job.
  c->datos.dem = &c->dem;
  TProcesosLentos p;
  p.funcion = func_Importar_DEM;
  p.datos = &c->datos;
  p.objeto = c;
  p.titulo = "Converting DEM file...";
  p.texto = titulo.c_str();
  p.usar_thread = true;
  const bool ok = p.Ejecuta();
  delete p.objeto;  // still ours when the job ran on this thread
  if (ok)
    visor.Abre_Archivo(salida.c_str(), nullptr, nullptr, true, -1);
  else
    Mensaje(p.error.c_str(), titulo.c_str(), 16);
}

bool TImportadorMapas::func_Importar_DEM(void* datos, DString& error, TMonitorProc* monitor) {
  TDatosImportarDEM& d = *static_cast<TDatosImportarDEM*>(datos);
  if (!d.dem) return false;
  // Without lote one file is converted to the exact output name. With it, entrada and salida act
  // as models: with entrada "/a/x.dem" and salida "/b/y.hdr", a file "/a/n1.dem" is written as
  // "/b/n1.hdr".
  if (!d.lote) return Convierte_DEM(d, d.entrada, d.salida, error, monitor);

  Texto_Monitor_Mapas(monitor, DString("Creating the list of files"));
  DString patron(d.entrada.npath());
  // The separator is added only to a path that is not empty; an empty one leaves a bare "*.ext"
  // pattern, which means the current folder and not the root.
  if (patron.strlen() && patron[patron.strlen() - 1] != '/') patron << "/";
  patron << "*." << d.entrada.extension().c_str();
  // In name order: the folder's own order is the file system's.
  std::vector<std::string> nombres;
  {
    TIteradorFitx it{TStringNomFitx(patron.c_str())};
    // Each hit is tested again: a folder whose name ends in the extension is passed over, and so
    // is a name that only fits the pattern loosely.
    while (it.Siguiente())
      if (!it.Es_Carpeta() && it.es_extension(d.entrada.extension().c_str())) nombres.push_back(it.c_str());
  }
  // Plain character order, so "t10.dem" comes before "t2.dem" and upper-case names before
  // lower-case ones.
  std::sort(nombres.begin(), nombres.end());
  Texto_Monitor_Mapas(monitor, DString(""));
  // The list is complete before the first conversion, so the monitor gets a fixed total and files
  // written into the same folder are not taken as new input.
  const int n = (int)nombres.size();
  if (monitor) monitor->Start(n);
  for (int i = 0; i < n; i++) {
    const TStringNomFitx f(nombres[(size_t)i].c_str());
    if (monitor) {
      DString t("Files: ");
      t << (i + 1) << "/" << n << " " << f.nom_fitx_ext().c_str();
      Texto_Monitor_Mapas(monitor, t);
      // Asked before each file, so a cancel takes effect between files and leaves the finished
      // ones on disk.
      if (!monitor->Incre()) {
        error = "Cancelled";
        return false;
      }
    }
    TStringNomFitx salida;
    salida.Set_Path_y_Fitx(d.salida.npath().c_str(), f.nom_fitx_ext().c_str());
    salida.Cambia_Ext(d.salida.extension().c_str());
    TMonitorProcHijo hijo(monitor, 1);
    // The first file that fails ends the batch with its error, and the files after it are not
    // tried. The child monitor is passed on only when there is a real one behind it.
    if (!Convierte_DEM(d, f, salida, error, monitor ? &hijo : nullptr)) return false;
  }
  return true;
}

// ------------------------------------------------------------------------------ command 346

void TImportadorMapas::Click_Command_Mapas_Crear_Mapa_Radares(TVisor_Escritorio& visor) {
  if (!visor.datos || visor.datos->balizas.ficheros.Numero() == 0) return;
  TDatos_Varnoxis& datos = *visor.datos;
  // In the first map folder; without one there is no place of the user's for it.
  const DString carpeta = Config.GetDirMapas(false);
  if (carpeta.strlen() == 0) return;
  TStringNomFitx fichero;
  fichero.Set_Path_y_Fitx(carpeta.c_str(), "mapa_radar.mpv");
  TMapa* mapa = visor.Crea_Mapa_Vectorial(fichero);
  TMapaVectorial* v = mapa ? mapa->GetMapaVectorialEd() : nullptr;
  // Covers both a map that could not be created and one that has no editable vector part.
  if (!v) return;
  DString pack = TStringNomFitx::Ret_Path_Exe();
  if (pack.strlen() && pack[pack.strlen() - 1] != '/') pack << "/";
  pack << "symbols/radares.zip";
  v->cjto.pack_simbolos = pack;
  TCapasPolilineasMain& capas = v->cjto.capas;
  // 85 degrees as stored: a waypoint at 85 or beyond is left out.
  const int64_t limite = TPuntoCoord::Codifica(85.0);
  VectorP<TBalizas>& ficheros = datos.balizas.ficheros;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    TBalizas& b = ficheros[i];
    for (int j = 0; j < b.Numero(); j++) {
      const TBaliza& w = b[j];
      const int id = w.capa;
      // There is one layer for each distinct capa, shared by all waypoint files: waypoints with
      // capa 3 in two files both land in layer "3". The layer is made before the position test, so
      // it can exist without any point.
      if (!capas.Busca(id)) {
        DString nombre;
        nombre << id;
        TCapaPolilineas& c = capas.Anyade_Capa(id, nombre.c_str());
        c.visible = c.visible_defecto = true;
        c.ancho = 0;
        c.color1 = c.color2 = -1;
        c.zoom_dist = 1.0f;
      }
      // Waypoints without a position are skipped. The absolute value applies the limit to both
      // hemispheres, so 86 south is left out just like 86 north.
      if (!w.posicion.Rellenado() || std::llabs((long long)w.posicion.lat) >= limite) continue;
      // The new entity is handed over to the set and is not deleted here.
      v->cjto.Anyade(Entidad_Baliza(w, id));
    }
  }
  // Called once after the loops, so it works on the full set of entities and not on a partial one.
  v->Crea_Rects(nullptr);
  v->modificado = true;
  v->TeModifique();
  // Only layers without an icon get the default one, so an icon that is already set stays.
  for (int i = 0; i < capas.Numero(); i++)
    if (capas.Existe(i) && capas[i].nombre_icono.strlen() == 0) capas[i].nombre_icono = "radar1.bmp";
  visor.Modificado_Objetos(true, mapa);
}

// ------------------------------------------------------------------------------ command 610

void TImportadorMapas::Click_Command_Mapa3D_3DR_a_DEM(TVisor_Escritorio& visor) {
  // Goes on only with exactly one relief loaded; with none or several it returns without a
  // message.
  if (!visor.datos || visor.datos->relieves.Numero() != 1) return;
  TRelieve* r = visor.datos->relieves.Base();
  // No relief is editable: nothing is converted.
  if (r) (void)r->Editable();
}
