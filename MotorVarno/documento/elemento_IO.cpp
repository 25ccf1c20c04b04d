// The open and save service around the elements' own readers and writers.
#include "MotorVarno/documento/elemento_IO.h"

#include <cstdio>
#include <cstring>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/extensiones.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/polilineas/une_tracks.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/proyecciones/proyeccion_export.h"
#include "MotorVarno/tracks/volgps.h"

TElemsIO ElemsIO;

namespace {

// An element whose kind allows it may be saved without a question.
constexpr uint8_t FLAG_GUARDAR_SIN_PREGUNTA = 0x02;
// Field 24: a position; magnitude 18: a position in field tables.
constexpr TEnumCampo CAMPO_POSICION = 24;
// Compared with Magnitud_Campo in the CSV export of child elements; the export of track points
// tests the field number 24 instead.
constexpr int MAGNITUD_POSICION = 18;

TFuncPreguntaProyeccion pregunta_proyeccion = nullptr;

// What a slow process reads or saves.
struct TPeticionIO {
  // Set either elemento or lista; when both are set, Paso_Guarda takes elemento and ignores the
  // list. Both are borrowed pointers, so the objects must outlive the slow process.
  TElementoGPS* elemento = nullptr;
  VectorP<TElementoGPS>* lista = nullptr;
  // Used only together with elemento. A read may shorten it through Ajusta_Nombre_Leido, which is
  // why Abre_Elemento copies it back afterwards. A list save takes each element's own name
  // instead.
  TStringNomFitx fichero;
  DString opciones{""};
};

DString Texto_IO(const char* seccion, int n) { return Texto_Idioma(seccion, n); }
DString Titulo_Caja() { return Texto_IO("DirizAVE", 1); }

// A language text holding one "%s", filled with the name; the English form when the text is
// missing or does not fit.
DString Formatea(const char* seccion, int n, const char* defecto, const char* nombre) {
  DString t;
  t.Dsprintf_Verificado("s", defecto, Texto_IO(seccion, n).c_str(), nombre ? nombre : "");
  return t;
}

bool Empieza(const char* texto, const char* prefijo) {
  return texto && std::strncmp(texto, prefijo, std::strlen(prefijo)) == 0;
}

// A file read from memory or from the temporary folder has no place of its own: it must be
// saved under a new name, and its folder says nothing to the user.
void Ajusta_Nombre_Leido(TElementoGPS& e, TStringNomFitx& fichero) {
  // A file with a lasting place of its own leaves here with its name and flags untouched.
  if (!Empieza(fichero.c_str(), "ISTREAM:") && !fichero.IsInTemporalFolder()) return;
  // This flag sends a later Guarda_Elemento to the save-as question, and it also overrules the
  // save-without-question flag in Guarda_Elemento_Preguntando.
  e.flags |= FLAG_ELEM_GUARDAR_COMO;
  TStringNomFitx solo(e.nombre.nom_fitx_ext());
  e.nombre = solo;
  fichero = TStringNomFitx(fichero.nom_fitx_ext());
}

bool Lee(TElementoGPS& e, TStringNomFitx& fichero, const char* opciones, DString& error, TMonitorProc* monitor) {
  // Shared by the direct and the slow-process reads. An exception from the element's reader
  // becomes a false result with a text, so it does not leave the step. The name is adjusted only
  // after a successful read.
  try {
    if (!e.LeeEx(fichero, error, monitor, false, opciones ? opciones : "")) return false;
    Ajusta_Nombre_Leido(e, fichero);
    return true;
  } catch (...) {
    error = "Undefined Exception reading ";
    error << fichero.c_str();
    return false;
  }
}

bool Paso_Lee(void* datos, DString& error, TMonitorProc* monitor) {
  TPeticionIO& p = *static_cast<TPeticionIO*>(datos);
  // Downloads are the viewer's business.
  if (Empieza(p.fichero.c_str(), "http://")) return false;
  return Lee(*p.elemento, p.fichero, p.opciones.c_str(), error, monitor);
}

// Writes one element and settles its state afterwards: TeGuarde is called only when the write
// succeeded. Both the single save and the list save go through here, so their flags follow the
// same rule.
bool Guarda_Uno(TElementoGPS& e, const TStringNomFitx& fichero, const char* opciones, DString& error,
                TMonitorProc* monitor) {
  bool ok;
  try {
    ok = e.GravateComo(fichero, error, monitor, opciones);
  } catch (...) {
    error = "Undefined Exception writing ";
    error << fichero.c_str();
    ok = false;
  }
  if (ok)
    e.TeGuarde();
  else
    e.flags &= (uint8_t)~FLAG_GUARDAR_SIN_PREGUNTA;
  return ok;
}

bool Paso_Guarda(void* datos, DString& error, TMonitorProc* monitor) {
  TPeticionIO& p = *static_cast<TPeticionIO*>(datos);
  if (p.elemento) return Guarda_Uno(*p.elemento, p.fichero, p.opciones.c_str(), error, monitor);
  // A failure does not stop the list: the remaining elements are still tried and the result is
  // false if one or more failed. With neither an element nor a list there is nothing to do, which
  // counts as success.
  bool todo = true;
  if (!p.lista) return true;
  for (int i = 0; i < p.lista->Numero(); i++) {
    if (!p.lista->Existe(i)) continue;
    TElementoGPS& e = (*p.lista)[i];
    DString e_error;
    // A copy is passed, so the target name stays fixed even if the element's own name changes
    // while it is being written.
    TStringNomFitx nombre(e.nombre);
    if (Guarda_Uno(e, nombre, p.opciones.c_str(), e_error, monitor)) continue;
    todo = false;
    if (e_error.strlen() > 0) {
      // Texts are joined with a line break between them and none in front. A failure without a
      // text adds no line but still makes the result false.
      if (error.strlen() > 0) error << "\r\n";
      error << e_error.c_str();
    }
  }
  return todo;
}

bool Dialogo_Nombre(int tipo_archivo, TStringNomFitx& nombre, EModo_Get_Nombre_Archivo modo, const char* titulo,
                    int* subtipo, TFileThumbPaint* miniaturas) {
  // The dialog works on a local copy, so a cancelled dialog leaves the caller's subtype unchanged.
  // With a null subtipo the dialog gets no subtype pointer at all.
  ESubtipoArchivo st = subtipo ? (ESubtipoArchivo)*subtipo : ST_TODOS_SOPORTADOS;
  bool ok = Get_Nombre_Archivo((ETipoArchivo)tipo_archivo, nombre, modo, titulo, nullptr, nullptr,
                               subtipo ? &st : nullptr, nullptr, miniaturas, nullptr, nullptr);
  if (ok && subtipo) *subtipo = (int)st;
  return ok;
}

void Escribe_Campo_Texto(DString& linea, const TValCampo& v) {
  DString t(v.texto.c_str());
  // Commas become spaces one for one, so "Bilbao, norte" is written with two spaces between the
  // words. The closing tab follows every field, the last one too, so each row ends in a tab before
  // its line break.
  for (char* c = t.Get_str(); c && *c; c++)
    if (*c == ',') *c = ' ';
  linea << t.c_str() << "\t";
}

// x and y of the point in the export projection and datum.
bool Posicion_Export(const TPuntoCoord& p, DString& linea) {
  vector2D v;
  // Nothing has been added to the row when this fails, so the caller can still write its own
  // substitute for the position.
  if (!ProyeccionExport.Coords_a_Proyeccion(p, v, DatumExport)) return false;
  char b[96];
  // Writes two columns with seven decimals: x 1.5 and y 43.25 give 1.5000000 and 43.2500000 under
  // a locale with a decimal point, each followed by a tab.
  std::snprintf(b, sizeof b, "%.7f\t%.7f\t", v.x, v.y);
  linea << b;
  return true;
}

}  // namespace

int TElemsIO::MessageBoxIO(const char* texto, const char* titulo, int flags) {
  // Shared by all calls. A box requested while another is showing is not displayed and its caller
  // gets 1, which Guarda_Elemento_Preguntando treats as consent to save.
  static bool abierto = false;
  if (abierto) return 1;
  abierto = true;
  int r = MessageBox_Procesos_Lentos(texto, titulo, flags);
  abierto = false;
  return r;
}

int TElemsIO::MessageBoxIO_Warning(const char* texto, const char* titulo) {
  // Skips the first character whatever it is, so callers must pass a text that carries the mark.
  // Null and empty texts become an empty box text, without stepping past the end.
  return MessageBoxIO(texto && *texto ? texto + 1 : "", titulo, 64);
}

void TElemsIO::MessageBoxIO2(bool ok, const char* texto) {
  // An operation that failed without a text stays silent, as a cancelled one can.
  if (!texto || !*texto) return;
  if (ok) {
    if (texto[0] == '@') MessageBoxIO_Warning(texto, Titulo_Caja().c_str());
    return;
  }
  MessageBoxIO(texto, Titulo_Caja().c_str(), 16);
}

bool TElemsIO::Abre_Elemento_noTh(TElementoGPS& e, TStringNomFitx& fichero, const char* opciones, DString& error,
                                  TMonitorProc* monitor) {
  return Lee(e, fichero, opciones, error, monitor);
}

bool TElemsIO::Abre_Elemento(TElementoGPS& e, TStringNomFitx& fichero, DString& error, int, bool en_thread,
                             const char* opciones, TMonitorProc* monitor) {
  // Streams, and calls that do not want a thread, are read at once on the calling thread, and
  // fichero is adjusted in place.
  if (Empieza(fichero.c_str(), "ISTREAM:") || !en_thread) return Lee(e, fichero, opciones, error, monitor);
  // The request lives in this stack frame and p.fichero is read right after the process, so the
  // step must have finished before Ejecuta_Proceso_Lento returns.
  TPeticionIO p;
  p.elemento = &e;
  p.fichero = fichero;
  p.opciones = opciones ? opciones : "";
  bool ok;
  try {
    // A caller with a monitor is already following progress, so the step runs directly under that
    // monitor and no new slow process is started.
    if (monitor) {
      ok = Paso_Lee(&p, error, monitor);
    } else {
      DString titulo = Formatea("DirizAVE", 82, "Opening %s...", fichero.c_str());
      ok = Ejecuta_Proceso_Lento(Paso_Lee, &p, error, titulo.c_str(), Titulo_Caja().c_str(), true);
    }
  } catch (...) {
    error = "Undefined Exception reading ";
    error << fichero.c_str();
    return false;
  }
  // Hands back the name as the read left it, possibly without its folder. The exception path above
  // returns earlier and leaves the caller's name unchanged.
  fichero = p.fichero;
  return ok;
}

bool TElemsIO::Abre_Elemento_Msg(TElementoGPS& e, TStringNomFitx& fichero, int ignorado, bool en_thread,
                                 const char* opciones) {
  DString error("");
  bool ok = Abre_Elemento(e, fichero, error, ignorado, en_thread, opciones, nullptr);
  // A warning leaves the element read.
  if (!ok && error.c_str()[0] == '@') ok = true;
  MessageBoxIO2(ok, error.c_str());
  return ok;
}

bool TElemsIO::Abre_Elemento_Preguntando(TElementoGPS& e, TFileThumbPaint* miniaturas, bool*) {
  // Kinds outside the switch open the dialog with an empty title. Cancelling returns false with no
  // message and leaves the element untouched.
  DString titulo("");
  switch (e.Tipo()) {
    case TIPO_OBJ_TRACK: titulo = Texto_IO("Menu", 6); break;
    case TIPO_OBJ_RUTA: titulo = Texto_IO("Menu", 18); break;
    case TIPO_OBJ_BALIZAS: titulo = Texto_IO("Menu", 12); break;
    case TIPO_OBJ_RELIEVE: titulo = Texto_IO("Menu", 62); break;
    case TIPO_OBJ_MAPA: titulo = Texto_IO("Menu", 3); break;
    default: break;
  }
  TStringNomFitx fichero("");
  if (!Dialogo_Nombre(Tipo_Archivo_Elemento(e), fichero, GNA_ABRIR, titulo.c_str(), nullptr, miniaturas)) return false;
  return Abre_Elemento_Msg(e, fichero, -1, true, nullptr);
}

bool TElemsIO::Guarda_Elemento_Directo(const TStringNomFitx& fichero, TElementoGPS& e, const char* opciones) {
  TPeticionIO p;
  p.elemento = &e;
  p.fichero = fichero;
  p.opciones = opciones ? opciones : "";
  DString error("");
  DString titulo = Formatea("DirizAVE", 122, "Saving %s...", fichero.c_str());
  bool ok = Ejecuta_Proceso_Lento(Paso_Guarda, &p, error, titulo.c_str(), Titulo_Caja().c_str(), true);
  // Set on each attempt, so it tells a failed write from a cancelled save-as question, which never
  // gets this far. Guarda_Elementos reads it to decide whether to list the unsaved files.
  escritura_fallida = !ok;
  MessageBoxIO2(ok, error.c_str());
  return ok;
}

bool TElemsIO::Guarda_Elemento(TElementoGPS& e) {
  if (fichero_de)
    if (TElementoGPS* f = fichero_de(ctx_fichero_de, e); f && f != &e) return Guarda_Elemento(*f);
  // Tested before the name, so an empty element counts as saved and never brings up the save-as
  // question.
  if (e.Es_Vacio()) return true;
  if (e.nombre.strlen() == 0 || (e.flags & FLAG_ELEM_GUARDAR_COMO)) return Guarda_Elemento_Como(e, -1);
  TStringNomFitx propio(e.nombre);
  return Guarda_Elemento_Directo(propio, e, "");
}

bool TElemsIO::Pregunta_Guardar_Como(TElementoGPS& e, TStringNomFitx& antiguo, TStringNomFitx& nuevo,
                                     int tipo_archivo, const char* titulo, int* subtipo) {
  nuevo = e.Get_Nom_Guardar_Como();
  if (tipo_archivo == -1) tipo_archivo = Tipo_Archivo_Elemento(e);
  DString t(titulo ? titulo : "");
  if (t.strlen() == 0) Titulo_Guardar(e, t);
  if (!Dialogo_Nombre(tipo_archivo, nuevo, GNA_GUARDAR, t.c_str(), subtipo, nullptr)) return false;
  // Asked after the dialog because the answer depends on the chosen name. Refusing the projection
  // cancels the whole save; without a bound question the save goes on. The accepted projection is
  // the shared ProyeccionExport, so the change of unit below outlasts this save.
  if (e.RequierePreguntarProy(nuevo)) {
    Verifica_ProyeccionExport();
    if (pregunta_proyeccion && !pregunta_proyeccion(ProyeccionExport, DatumExport)) return false;
    ProyeccionExport.SetUnidadMetros(false);
  }
  // Filled only when every question was accepted; after a false result antiguo holds nothing
  // useful, while nuevo may already have changed.
  antiguo = e.nombre;
  return true;
}

bool TElemsIO::Guarda_Elemento_Como(TElementoGPS& e, int tipo_archivo) {
  TStringNomFitx antiguo, nuevo;
  int subtipo = -1;
  if (!Pregunta_Guardar_Como(e, antiguo, nuevo, tipo_archivo, "", &subtipo)) return false;
  DString opciones("");
  // Subtype 3, for example, reaches the writer as "/subtipo=3"; -1 means none was chosen and the
  // options stay empty.
  if (subtipo != -1) opciones << "/subtipo=" << subtipo;
  bool ok = Guarda_Elemento_Directo(nuevo, e, opciones.c_str());
  // The element gets its earlier name back after a failed save, and also after a good one when
  // NombreElemNatural says no.
  if (!ok || !e.NombreElemNatural()) e.nombre = antiguo;
  return ok;
}

// Kinds not listed leave titulo as the caller passed it. The track's text is a menu entry, so its
// "&" shortcut marks are removed before it serves as a title.
void TElemsIO::Titulo_Guardar(TElementoGPS& e, DString& titulo) {
  switch (e.Tipo()) {
    case TIPO_OBJ_BALIZAS:
      titulo = Texto_IO("Menu", 16);
      break;
    case TIPO_OBJ_MAPA:
      titulo = Texto_IO("Mapas", 17);
      break;
    case TIPO_OBJ_TRACK: {
      titulo = Texto_IO("Vuelos", 8);
      titulo.Elimina_Caracter_Todos('&');
      break;
    }
    default:
      break;
  }
}

int TElemsIO::Tipo_Archivo_Elemento(TElementoGPS& e) {
  switch (e.Tipo()) {
    case TIPO_OBJ_TRACK: return 0;
    case TIPO_OBJ_RUTA: return 5;
    case TIPO_OBJ_BALIZA:
    case TIPO_OBJ_POLILINEA:
    case TIPO_OBJ_CJTO_POLILINEAS:
    case 39: return 51;
    case TIPO_OBJ_BALIZAS: return 4;
    // The present extension decides: a relief named with "3dr" gives 15, and any other name, an
    // empty one included, gives 16. Maps choose between 24 and 2 in the same way.
    case TIPO_OBJ_RELIEVE: return e.nombre.es_extension("3dr") ? 15 : 16;
    case TIPO_OBJ_MAPA: return e.nombre.es_extension("mpv") ? 24 : 2;
    case TIPO_OBJ_POLAR: return 35;
    case TIPO_OBJ_MAPA_VECTORIAL: return 24;
    case TIPO_OBJ_DEM: return 16;
    case TIPO_OBJ_CAPAS_POLILINEAS: return 55;
    case TIPO_OBJ_FOTO: return 52;
    case TIPO_OBJ_ESQUEMA_IMPORTACION: return 57;
    case TIPO_OBJ_MULTIPLE: {
      VectorP<TElementoGPS> hijos(5, 10, false);
      e.ObtenHijos_Adv(hijos, nullptr);
      // The first existing child decides for the whole group, recursively if it is a group itself;
      // a group without children gives -1.
      for (int i = 0; i < hijos.Numero(); i++)
        if (hijos.Existe(i)) return Tipo_Archivo_Elemento(hijos[i]);
      return -1;
    }
    case TIPO_OBJ_CONJUNTO: return 59;
    default: return -1;
  }
}

bool TElemsIO::Guarda_Elementos(VectorP<TElementoGPS>& lista, bool uno_a_uno, TCallbackVarno* callback) {
  if (!uno_a_uno) return Guarda_Elementos_Dir(lista, callback, "");
  for (int i = 0; i < lista.Numero(); i++) {
    if (!lista.Existe(i)) continue;
    // Cleared before each element, so a cancelled question is not mistaken for a write failure
    // left over from an earlier save.
    escritura_fallida = false;
    if (Guarda_Elemento(lista[i])) continue;
    // A full disk fails every save after it too: the user learns all that stays unsaved.
    if (escritura_fallida) {
      std::vector<std::string> no_guardados;
      // With five elements and a failed write at index 2, indexes 2, 3 and 4 are listed, less the
      // missing and empty ones. Those before it have already been handled.
      for (int k = i; k < lista.Numero(); k++) {
        if (!lista.Existe(k) || lista[k].Es_Vacio()) continue;
        DString n = FriendlyNameFitx(lista[k].nombre);
        // An element without a file name is listed by the name it gives itself.
        if (!n.strlen()) lista[k].Nom__Elemento(n);
        no_guardados.push_back(n.c_str());
      }
      Informa_No_Guardados(no_guardados);
    }
    return false;
  }
  return true;
}

void TElemsIO::Informa_No_Guardados(const std::vector<std::string>& ficheros) {
  if (ficheros.empty()) return;
  DString t = Texto_Idioma("DirizAVE", 383, "These files were not saved:");
  for (const std::string& f : ficheros) t << "\r\n" << f.c_str();
  MessageBoxIO(t.c_str(), Titulo_Caja().c_str(), 16);
}

bool TElemsIO::Guarda_Elementos_Dir(VectorP<TElementoGPS>& lista, TCallbackVarno*, const char* opciones) {
  TPeticionIO p;
  // Each element is written under its present name; no save-as question is asked and fichero_de is
  // not consulted, so the caller must have settled the names beforehand.
  p.lista = &lista;
  p.opciones = opciones ? opciones : "";
  DString error("");
  bool ok = Ejecuta_Proceso_Lento(Paso_Guarda, &p, error, "Saving Files...", Titulo_Caja().c_str(), true);
  MessageBoxIO2(ok, error.c_str());
  return ok;
}

bool TElemsIO::Guarda_Elemento_Preguntando(TElementoGPS& e, bool con_cancelar) {
  if (!e.Modificado()) return true;
  if (fichero_de)
    if (TElementoGPS* f = fichero_de(ctx_fichero_de, e); f && f != &e) {
      // The file is asked about once, by its own name.
      f->flags |= FLAG_ELEM_MODIFICADO;
      return Guarda_Elemento_Preguntando(*f, con_cancelar);
    }
  if ((e.flags & FLAG_GUARDAR_SIN_PREGUNTA) && !(e.flags & FLAG_ELEM_GUARDAR_COMO)) return Guarda_Elemento(e);
  DString pregunta = Formatea("DirizAVE", 52, "The file %s has been modified.", FriendlyNameFitx(e.nombre).c_str());
  pregunta << " " << Texto_IO("DirizAVE", 8).c_str();
  // 35 shows Yes, No and Cancel, 33 shows OK and Cancel, both with the question icon. OK and Yes
  // save, Cancel returns false so the caller can stop, and No returns true with the changes
  // unsaved.
  switch (MessageBoxIO(pregunta.c_str(), Titulo_Caja().c_str(), con_cancelar ? 35 : 33)) {
    case 1:
    case 6:
      return Guarda_Elemento(e);
    case 2:
      return false;
    default:
      return true;
  }
}

bool TElemsIO::Guarda_Elemento_CSV(const TStringNomFitx& fichero, TElementoGPS& e, TCampos& campos) {
  // Written under a temporary name: a failed export leaves any earlier file whole.
  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfBinario | mfTemporal)) {
    MessageBoxIO(Formatea("DirizAVE", 51, "The file %s cannot be written", fichero.c_str()).c_str(),
                 Titulo_Caja().c_str(), 16);
    return false;
  }
  Verifica_ProyeccionExport();
  bool ok = true;
  // Ends the row and writes it. The first failed write clears ok, which stops both row loops and
  // reaches the close below.
  auto Escribe = [&](DString& linea) {
    linea << "\r\n";
    if (!f.PonTokenBin(linea.c_str(), linea.strlen())) ok = false;
  };
  // A track gives one row per existing point; everything else takes the child branch, including an
  // element of track kind that is not a TVolGPS.
  if (TVolGPS* v = e.Tipo() == TIPO_OBJ_TRACK ? dynamic_cast<TVolGPS*>(&e) : nullptr) {
    for (int i = 0; ok && i < v->NumeroPuntos(); i++) {
      if (!v->PuntoExiste(i)) continue;
      DString linea("");
      for (int c = 0; c < campos.Numero(); c++) {
        if (!campos.Existe(c)) continue;
        const TEnumCampo campo = campos[c].campo;
        if (campo == CAMPO_POSICION) {
          // A position takes three columns in a track row, the third empty. The failure branch
          // writes three tabs as well, so the fields after it keep their columns.
          if (Posicion_Export(*(*v)[i].CoordPtr(0), linea))
            linea << "\t";
          else
            linea << "\t\t\t";
          continue;
        }
        TValCampo val;
        TParamsRetValCampo params;
        if (!v->Retorna_Val_Campo_Punto(campo, i, val, params)) val.texto = "";
        Escribe_Campo_Texto(linea, val);
      }
      Escribe(linea);
    }
  } else {
    VectorP<TElementoGPS> hijos(0, 10, false);
    TObtenHijosParams params;
    e.ObtenHijos_Adv(hijos, &params);
    // Children come in the order ObtenHijos_Adv delivers them, and each existing child gives a row
    // even when all its fields are empty.
    for (int h = 0; ok && h < hijos.Numero(); h++) {
      if (!hijos.Existe(h)) continue;
      TElementoGPS& hijo = hijos[h];
      DString linea("");
      for (int c = 0; c < campos.Numero(); c++) {
        if (!campos.Existe(c)) continue;
        const TEnumCampo campo = campos[c].campo;
        TPuntoCoord* pos = (int)hijo.Magnitud_Campo(campo) == MAGNITUD_POSICION ? hijo.CoordPtr(0) : nullptr;
        // A child without coordinates, or whose point cannot be projected, falls through to the
        // field's ordinary text.
        if (pos && Posicion_Export(*pos, linea)) continue;
        TValCampo val;
        if (!hijo.Retorna_Val_Campo_Global1(campo, val, false, false)) val.texto = "";
        Escribe_Campo_Texto(linea, val);
      }
      Escribe(linea);
    }
  }
  // The close takes ok, so a failed row is known when the file is finished. The close can also
  // fail by itself, and both cases end in the same message and a false result.
  if (!f.CierraEx(ok) || !ok) {
    f.CierraEx(false);
    MessageBoxIO(Formatea("DirizAVE", 51, "The file %s cannot be written", fichero.c_str()).c_str(),
                 Titulo_Caja().c_str(), 16);
    return false;
  }
  return true;
}

DString FriendlyNameFitx(const TStringNomFitx& nombre) {
  return DString(nombre.Es_Null() ? "" : nombre.c_str());
}

void ElemsIO_Enlaza_Pregunta_Proyeccion(TFuncPreguntaProyeccion f) { pregunta_proyeccion = f; }

bool ElemsIO_Pregunta_Proyeccion(TProyeccion& proyeccion, int& datum) {
  return pregunta_proyeccion && pregunta_proyeccion(proyeccion, datum);
}

void Enlaza_Servicios_Archivos_Documento() {
  // Static because its address is handed over and must stay valid after this function returns. The
  // lambdas capture nothing, so they can serve as plain function pointers and reach the service
  // through the global ElemsIO.
  static const TServiciosArchivos servicios = {
      [](const TStringNomFitx& n, int tipo, int tipo_archivo) { return TipoExtension(n, tipo, tipo_archivo); },
      [](TElementoGPS& e, TStringNomFitx& n, const char* o, DString& error, TMonitorProc* m) {
        // Reads on the calling thread with the caller's monitor and shows no message: the failure
        // text goes back in error.
        return ElemsIO.Abre_Elemento_noTh(e, n, o, error, m);
      },
      [](const TStringNomFitx& n, TElementoGPS& e, const char* o) { return ElemsIO.Guarda_Elemento_Directo(n, e, o); },
      [](TElementoGPS& e, bool c) { return ElemsIO.Guarda_Elemento_Preguntando(e, c); },
  };
  Enlaza_Servicios_Archivos(&servicios);
  // After a join the other tracks are offered for saving.
  Enlaza_Ofrece_Guardar_Track([](TVolGPS& t) { return ElemsIO.Guarda_Elemento_Preguntando(t, true); });
}
