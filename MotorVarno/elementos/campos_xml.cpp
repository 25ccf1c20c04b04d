/*
 * Turns XML layout definitions into layouts held in memory and answers lookups over them. Reading
 * runs from a whole file or a single element down through Lee_Tipo, once per layout, to
 * Lee_Propiedad, which calls itself for nested items; one TLectura travels along and gathers the
 * warnings. Refused items are left out while the rest is still read. Lookups scan tipos in order,
 * and the public Busca makes sure the first read has been done.
 */
#include "MotorVarno/elementos/campos_xml.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"

TCamposXML CamposXML;

namespace {

const char kFichero[] = "properties.cxml";
const char kRaiz[] = "VarnoxisPropertiesDef";
const TEnumTipoMagnitudes kMagnitudGrupo = (TEnumTipoMagnitudes)27;
// Only the first problems are named: a broken file should not fill the log.
const int kMaxAvisos = 20;

// Counts every "Auto::" name handed out in the run, so each one is new.
int contador_auto = 0;

// A decimal integer, blanks around allowed. presente is false for an absent or blank value.
bool Entero(const CDString& s, bool& presente, int32_t& v) {
  // v is written only when a number was read, so the caller's initial value serves as the default.
  // " 12 " gives 12, "12a" fails on the leftover letter and "3000000000" fails on the 32-bit
  // range.
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') p++;
  presente = *p != 0;
  if (!presente) return true;
  // strtoll sets errno on overflow but never clears it, so an older ERANGE would refuse a good
  // number.
  errno = 0;
  char* fin = nullptr;
  long long n = std::strtoll(p, &fin, 10);
  if (fin == p || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
  while (*fin == ' ' || *fin == '\t' || *fin == '\r' || *fin == '\n') fin++;
  if (*fin) return false;
  v = (int32_t)n;
  return true;
}

}  // namespace

// The state of one read: the warnings so far and the layout being read.
struct TCamposXML::TLectura {
  DString avisos;
  int dados = 0;
  int capa = 0;  // from 1
  void Aviso(const DString& texto) {
    // The count goes on past the limit so that Cierra can tell how many were dropped: with 23
    // warnings, 20 are kept and the last line says 3 more.
    if (dados++ >= kMaxAvisos) return;
    if (avisos.strlen()) avisos << "\n";
    avisos << texto;
  }
  // Call it once, after the last Aviso and before avisos is copied or tested.
  void Cierra() {
    if (dados > kMaxAvisos) avisos << "\n... " << (dados - kMaxAvisos) << " more";
  }
};

// Adds one item and then its children to destino. A refused item returns before the recursion, so
// its whole subtree is left out with it; callers ignore the answer and go on with the siblings.
bool TCamposXML::Lee_Propiedad(const TItemXML& item, TCamposTypeXML& capa,
                               VectorP<TDatosCampo>& destino, int profundidad, TLectura& l) {
  auto aviso = [&](const char* que) {
    DString t;
    t << "Layout " << l.capa << ", \"Property\" " << (destino.Numero() + 1) << ": " << que;
    l.Aviso(t);
    return false;
  };
  // Top-level items come in with depth 1, so 16 levels are accepted and the 17th is refused.
  if (profundidad > ProfundidadMaxima) return aviso("nested too deep");

  // Every number is checked before a name is registered, so a refused item leaves no field.
  bool presente = false;
  int32_t sort = 0, main = 0, icon = 0;
  if (!Entero(item["sort"], presente, sort)) return aviso("\"sort\" is not a number");
  if (!Entero(item["main"], presente, main)) return aviso("\"main\" is not a number");
  if (!Entero(item["icon"], presente, icon)) return aviso("\"icon\" is not a number");
  int32_t campo = -1;
  if (!Entero(item["field"], presente, campo)) return aviso("\"field\" is not a number");
  // presente belongs to the last Entero call, so "field" must be the attribute read just before
  // this test. When it is given, "id", "name" and "magn" are not looked at.
  if (presente) {
    if (campo < 0) return aviso("\"field\" is negative");
    // Codes below the base pass without a lookup; from the base on the field must already be
    // registered, and with no registry it is refused.
    if (campo >= CAMPO_REGISTRADO_BASE && !(CamposR && CamposR->Busca(campo)))
      return aviso("\"field\" names no known field");
  } else {
    int32_t magnitud = 0;
    if (!Entero(item["magn"], presente, magnitud)) return aviso("\"magn\" is not a number");
    DString id = item["id"].c_str();
    id.Saca_EspaciosTabs_AntesDespues();
    // Trimming comes first, so an id made only of blanks also gets a generated name, such as
    // "Auto::1" for the first.
    if (!id.strlen()) id << "Auto::" << ++contador_auto;
    bool grupo = item.CuentaItems("Property") > 0;
    // A group ignores its own "magn", though a malformed one still refuses it, and is registered
    // with -1 in place of the layout's kind.
    campo = RegistraCampo_Fichero(id.c_str(), item["name"].c_str(),
                                  grupo ? kMagnitudGrupo : (TEnumTipoMagnitudes)magnitud,
                                  grupo ? -1 : capa.tipo);
    if (campo < 0)
      return aviso("\"id\" refused (too long, control characters or too many names)");
  }

  // The entry goes on being filled through e after Anyade, so destino must hold this very object.
  TDatosCampo* e = new TDatosCampo(campo);
  e->ordena = sort != 0;
  destino.Anyade(*e);
  // Nested items set these too, and the last one read wins: a marked child replaces its marked
  // parent.
  if (main) capa.campo_main = campo;
  if (icon) capa.campo_icon = campo;

  for (int i = 0; i < item.Numero(); i++) {
    const TItemXML& hijo = item[i];
    if (!(hijo.nombre == "Property")) continue;
    Lee_Propiedad(hijo, capa, e->GetCampos(), profundidad + 1, l);
  }
  return true;
}

// With a forced kind (0 or more) "type" may be absent and its value is ignored, but text that is
// not a number still refuses the layout.
bool TCamposXML::Lee_Tipo(const TItemXML& item, int tipo_forzado, TLectura& l) {
  bool presente = false;
  int32_t tipo = 0, subtipo = 0;
  DString t;
  if (!Entero(item["type"], presente, tipo) || (!presente && tipo_forzado < 0)) {
    t << "Layout " << l.capa << ": \"type\" is missing or not a number";
    l.Aviso(t);
    return false;
  }
  if (!Entero(item["stype"], presente, subtipo)) {
    t << "Layout " << l.capa << ": \"stype\" is not a number";
    l.Aviso(t);
    return false;
  }
  TCamposTypeXML* capa = new TCamposTypeXML();
  capa->tipo = tipo_forzado >= 0 ? tipo_forzado : tipo;
  capa->subtipo = subtipo;
  capa->filtro = item["gpxextPref"].c_str();
  // The layout is added before its properties are read. If all of them are refused it stays with
  // no fields, and lookups still find it.
  tipos.Anyade(*capa);
  for (int i = 0; i < item.Numero(); i++) {
    const TItemXML& hijo = item[i];
    if (hijo.nombre == "Property") Lee_Propiedad(hijo, *capa, capa->campos, 1, l);
  }
  return true;
}

bool TCamposXML::Lee_Fichero(const TStringNomFitx& fichero, DString& error, DString& avisos) {
  error = "";
  avisos = "";
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto | mfCache, nullptr)) {
    const char* defecto = "Cannot open file %s";
    DString fmt = Texto_Lengua("DirizAVE", 50, defecto);
    error.Dsprintf_Verificado("s", defecto, fmt.c_str(), fichero.c_str());
    return false;
  }
  int64_t tam = f.FileSize64();
  // The limit is 4 << 20 = 4194304 bytes, itself accepted. The check comes before parsing, so an
  // oversized file is never loaded into the item tree.
  if (tam < 0 || tam > TamanyoMaximo) {
    error.Dsprintf("%s: the file is too large (%lld bytes; at most %lld)", fichero.c_str(),
                   (long long)tam, (long long)TamanyoMaximo);
    return false;
  }
  f.Lee_BOM();
  TItemXML raiz(kRaiz);
  TGestorXML gestor;
  if (!gestor.Lee(f, raiz, error)) return false;
  if (!(raiz.nombre == kRaiz)) {
    error.Dsprintf("%s: the root element is \"%s\", not \"%s\"", fichero.c_str(),
                   raiz.nombre.c_str(), kRaiz);
    return false;
  }
  TLimiteRegistrosCampos limite;
  TLectura l;
  tipos.Num_Maximo(tipos.Numero() + raiz.CuentaItems("ElementProperties"));
  for (int i = 0; i < raiz.Numero(); i++) {
    const TItemXML& hijo = raiz[i];
    if (!(hijo.nombre == "ElementProperties")) continue;
    // Refused layouts count too, so the number in a warning is the position among the
    // "ElementProperties" items of the file.
    l.capa++;
    Lee_Tipo(hijo, -1, l);
  }
  l.Cierra();
  avisos = l.avisos;
  return true;
}

void TCamposXML::Init() {
  if (inicializado) return;
  // Set before the read, so a missing or broken file is not tried again on each lookup.
  inicializado = true;
  TStringNomFitx f(kFichero);
  f.Set_Path_Exe();
  DString avisos;
  // Without the file the built-in layouts serve: a missing file is not an error to report.
  if (!TFitxUtils::Verifica_Existencia_Archivo_1(f.c_str())) return;
  if (!Lee_Fichero(f, error_lectura, avisos)) {
    RegistraComun(error_lectura.c_str(), true);
    return;
  }
  if (avisos.strlen()) {
    // Error() may therefore hold text although the usable layouts were loaded.
    error_lectura = avisos;
    DString t;
    t << kFichero << ": items left out:\n" << avisos;
    RegistraComun(t.c_str(), true);
  }
}

bool TCamposXML::Lee_Props_XML(TFicheroQRB& f, DString& error) {
  // Marked before parsing: even after a failed read, lookups in this store do not turn to the
  // program's file.
  inicializado = true;
  TItemXML item;
  TGestorXML gestor;
  if (!gestor.LeeItem(f, item, error, nullptr)) {
    if (!error.strlen()) error = "Properties: the element cannot be read";
    return false;
  }
  return Lee_Props_XML(item, error);
}

bool TCamposXML::Lee_Props_XML(const TItemXML& item, DString& error) {
  if (!(item.nombre == "Properties")) {
    error.Dsprintf("\"%s\" is not a \"Properties\" element", item.nombre.c_str());
    return false;
  }
  TLimiteRegistrosCampos limite;
  TLectura l;
  l.capa = 1;
  // The answer is not used: a layout refused for a bad number is only logged, and the caller still
  // gets true.
  Lee_Tipo(item, 8, l);
  l.Cierra();
  if (l.avisos.strlen()) {
    DString t;
    t << "Properties: items left out:\n" << l.avisos;
    RegistraComun(t.c_str(), true);
  }
  return true;
}

TCamposTypeXML* TCamposXML::Busca_Leido(int tipo, int subtipo, const char* nombre) {
  if (!nombre) nombre = "";
  for (int i = 0; i < tipos.Numero(); i++) {
    TCamposTypeXML& c = tipos[i];
    if (c.tipo != tipo || c.subtipo != subtipo) continue;
    // The first match wins, so a layout with a filter must stand before an unfiltered one of the
    // same kind and subtype. strstr is case-sensitive: the filter "Rio" matches "Rio Alto" but not
    // "RIO".
    if (!c.filtro.strlen() || std::strstr(nombre, c.filtro.c_str())) return &c;
  }
  return nullptr;
}

TCamposTypeXML* TCamposXML::Busca(int tipo, int subtipo, const char* nombre) {
  Init();
  return Busca_Leido(tipo, subtipo, nombre);
}

bool TCamposXML::Obten_Campos_Props(TCampos& lista, int tipo, int subtipo, const char* nombre) {
  TCamposTypeXML* c = Busca(tipo, subtipo, nombre);
  if (!c) return false;
  for (int i = 0; i < c->campos.Numero(); i++) lista.Anyade(c->campos[i].campo);
  return true;
}

bool TCamposXML::Obten_Campos_Props_PorOrdenarWpts(TCampos& lista, int tipo, int subtipo,
                                                   const char* nombre) {
  TCamposTypeXML* c = Busca(tipo, subtipo, nombre);
  if (!c) return false;
  for (int i = 0; i < c->campos.Numero(); i++) {
    TDatosCampo& e = c->campos[i];
    // A marked group gives only itself; its sub-fields are considered only when the group is
    // unmarked, and no deeper than one level.
    if (e.ordena) {
      lista.Anyade(e.campo);
      continue;
    }
    if (!e.TieneSubcampos()) continue;
    VectorP<TDatosCampo>& sub = *e.subcampos;
    for (int j = 0; j < sub.Numero(); j++)
      if (sub[j].ordena) lista.Anyade(sub[j].campo);
  }
  return true;
}

bool TCamposXML::Obten_SubCampos_Props(TEnumCampo campo, TCampos& lista, int tipo, int subtipo,
                                       const char* nombre) {
  // No Init here: the lookups that come first have read the file.
  TCamposTypeXML* c = Busca_Leido(tipo, subtipo, nombre);
  if (!c) return false;
  int i = c->campos.Busca(campo);
  // The index test must come first, since Busca's negative answer cannot be used as an index.
  if (i < 0 || !c->campos[i].TieneSubcampos()) return false;
  VectorP<TDatosCampo>& sub = *c->campos[i].subcampos;
  for (int j = 0; j < sub.Numero(); j++) lista.Anyade(sub[j].campo);
  return true;
}

TEnumCampo TCamposXML::Get_Campo_Main(int tipo, int subtipo, const char* nombre) {
  TCamposTypeXML* c = Busca(tipo, subtipo, nombre);
  // -1 stands both for no matching layout and for a layout with no main field.
  return c ? c->campo_main : -1;
}

TEnumCampo TCamposXML::Get_Campo_Icon(int tipo, int subtipo, const char* nombre) {
  TCamposTypeXML* c = Busca(tipo, subtipo, nombre);
  return c ? c->campo_icon : -1;
}

// The read mark stays set, so later lookups find nothing instead of reading the file again.
void TCamposXML::DeleteGlobals() { tipos.Vacia(); }
