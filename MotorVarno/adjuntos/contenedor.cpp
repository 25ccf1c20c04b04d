/*
 * Keeps the attachments of an element (files with a kind, an action and a comment) together with
 * the GPX extensions and proximity alerts that belong to it. Entries arrive from text lines, from
 * a binary element stream or from direct calls, and leave through the matching writers, so each
 * reader and its writer must change together. An entry's kind is either stored or worked out from
 * its extension or picture header, and the searches differ in which of these they trust.
 * Extensions may stay in their source file as a pair of positions; CargaItemCp_GPX brings their
 * trees into memory and has to run before code that reads them. Lists can have empty slots, hence
 * the Existe test before an entry is touched.
 */
#include "MotorVarno/adjuntos/contenedor.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/lector_acotado.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"

namespace {

// Set through Enlaza_Iconos_Adjuntos and null until then, so each use tests it before the call.
TBuscaIconoAdjunto busca_icono = nullptr;

const char* const kErrorCorrupto = "Error, corrupted file, TContenedor::LeeStream";

// Commands of an entry's menu, run by the viewer.
enum : int {
  CMD_PROPIEDADES = 151,
  CMD_EJECUTAR_ADJUNTO = 2000,
  CMD_QUITAR_ADJUNTO = 2001,
  CMD_MOSTRAR_EN_CARPETA = 2609,
};

// Extensions of programs and scripts: the system's opener may run them.
const char* const kExtProgramas =
    "exe;com;bat;cmd;scr;pif;msi;msp;cpl;lnk;vbs;vbe;js;jse;wsf;wsh;ps1;hta;jar;app;command;"
    "sh;bash;csh;ksh;zsh;fish;run;bin;out;appimage;desktop;py;pyw;pl;rb;php;elf;so;deb;rpm";

// A whole number of an entry text: digits with an optional sign, clamped to 32 bits; 0 for
// anything else.
int32_t Entero(const DString& t) {
  // Text after the digits is ignored: "12abc" gives 12. With no digits at all strtoll leaves fin
  // at s, which is how "abc" and an empty field come out as 0.
  const char* s = t.c_str();
  while (*s == ' ' || *s == '\t') s++;
  char* fin = nullptr;
  long long v = std::strtoll(s, &fin, 10);
  if (fin == s) return 0;
  if (v > INT32_MAX) return INT32_MAX;  // out of range, strtoll gave its own limit
  if (v < INT32_MIN) return INT32_MIN;
  return (int32_t)v;
}


// The extension is compared with each word of the ";" list as a whole, so "jpeg" does not match a
// list that has just "jpg".
bool Es_Ext(const TStringNomFitx& f, const char* lista) {
  DString ext = f.extension();
  Vector<DString> exts;
  DString(lista).Separa_En_Palabras(";", exts);
  for (int i = 0; i < exts.Numero(); i++)
    if (Dstrcmpi(ext.c_str(), exts[i].c_str()) == 0) return true;
  return false;
}

}  // namespace

// --- TFitxCont

TFitxCont::TFitxCont(TContenedor* c, TElementoGPS* padre) : TElementoGPS(TIPO, padre), contenedor(c) {}

// Copies padre and contenedor too, so right after the assignment the copy points at the owner of
// the source. TContenedor's assignment sets both again for this reason.
TFitxCont& TFitxCont::operator=(const TFitxCont& o) {
  if (this == &o) return *this;
  nombre = o.nombre;
  tipo = o.tipo;
  bloqueos_escritura = o.bloqueos_escritura;
  bloqueos_lectura = o.bloqueos_lectura;
  flags = o.flags.load();
  padre = o.padre;
  reservado0 = o.reservado0;
  accion = o.accion;
  tipo_fitx = o.tipo_fitx;
  reservado1 = o.reservado1;
  comentario = o.comentario;
  contenedor = o.contenedor;
  return *this;
}

int TFitxCont::MemoriaUsada() { return (int)sizeof(*this) + nombre.strlen() + comentario.strlen(); }

// Judges by the extension alone and does not open the file. What no list names, "bmp" and "mp4"
// among them, counts as TipoCont_Externo, so the result is never TipoCont_Default or one of the
// logo kinds.
int TFitxCont::CalculaTiposFitxCont() const {
  if (Es_Ext(nombre, "jpg;png;tif;gif;svg")) return TipoCont_Foto;
  if (Es_Ext(nombre, "wav;mp3;cwav;ogg")) return TipoCont_Sonido;
  if (Es_Ext(nombre, "3di;3ds")) return TipoCont_Icono3D;
  if (Es_Ext(nombre, "avi;wmv;mpg;mpeg;asf;vob")) return TipoCont_Video;
  return TipoCont_Externo;
}

// The large logo is recognised by the stored kind, the sound and symbol actions by the file's
// extension. An action without a case here is refused.
bool TFitxCont::EsAccion(int a) const {
  switch (a) {
    case AccionCont_Sonido:
      return Es_Ext(nombre, "wav;ogg;mp3");
    case AccionCont_LogoGrande:
      return tipo_fitx == TipoCont_Logo_Grande;
    case AccionCont_Abrir:
      // Opening goes through the system's opener, which runs programs.
      return !Es_Programa();
    case AccionCont_Simbolo:
      return Es_Ext(nombre, "bmp;png");
    default:
      return false;
  }
}

// Three tests, the cheap ones first: the stored kind, the extension, then the file on disk. The
// last one catches programs without a telling extension: mode 0755 & 0111 is not zero, 0644 & 0111
// is. A picture saved with mode 0755 therefore counts as a program too. A file that cannot be
// examined is judged by the first two tests alone.
bool TFitxCont::Es_Programa() const {
  if (tipo_fitx == TipoCont_Exe || Es_Ext(nombre, kExtProgramas)) return true;
  struct stat st;
  return nombre.strlen() > 0 && ::stat(nombre.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & 0111) != 0;
}

// Works the kind out once and stores it in tipo_fitx; a kind already set is returned as it is,
// without opening the file.
int TFitxCont::SmellFile() {
  if (tipo_fitx != TipoCont_Default) return tipo_fitx;
  int w = 0, h = 0, bits = 0;
  if (nombre.strlen() > 0 && TDibIGformat::Lee_Cabecera_File(nombre.c_str(), w, h, bits)) {
    // Width plus height decides: 32x32 gives 64, a small logo; 300x299 gives 599, a large logo;
    // 300x300 gives 600, a photo. Absolute values are taken because a bitmap header can hold a
    // negative height, and the sum is 64-bit so that extreme sizes cannot overflow.
    const long long lado = (long long)std::llabs((long long)w) + std::llabs((long long)h);
    tipo_fitx = lado <= 64 ? TipoCont_Logo : lado < 600 ? TipoCont_Logo_Grande : TipoCont_Foto;
  } else {
    const int k = CalculaTiposFitxCont();
    // The extension promises a picture but no header could be read, so its size is unknown and it
    // must not pass as a photo.
    tipo_fitx = k == TipoCont_Foto ? TipoCont_Logo_Unknown : k;
  }
  return tipo_fitx;
}

// The kind's value is the index, so the order of the names has to follow the TipoCont_ constants.
// The range test matters because kinds read from a line or a stream are stored unchecked; such a
// value gives an empty text, never null.
const char* TFitxCont::Nombre_Tipo(int t) {
  static const char* const nombres[] = {
      "TipoCont_Default", "TipoCont_Sonido", "TipoCont_Foto",        "TipoCont_Logo",
      "TipoCont_Exe",     "TipoCont_Icono3D", "TipoCont_Externo",    "TipoCont_Video",
      "TipoCont_Logo_Grande", "TipoCont_Logo_Unknown", "TipoCont_Texto"};
  return t >= 0 && t <= TipoCont_Texto ? nombres[t] : "";
}

bool TFitxCont::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  switch (campo) {
    case CAMPOELEM_enlace:
      v.texto = comentario;
      return true;
    case CAMPOCONT_accion:
      v.texto = "_!!!!!!";
      return true;
    case CAMPOCONT_tipo:
      v.numero = tipo_fitx;
      // The operator << appends, so the text is emptied first. Kind 2 shows as "2 TipoCont_Foto";
      // a kind without a name, such as 50, shows as "50".
      v.texto = "";
      v.texto << (int)tipo_fitx;
      if (*Nombre_Tipo(tipo_fitx)) v.texto << " " << Nombre_Tipo(tipo_fitx);
      return true;
    default:
      return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
  }
}

// Sounds, photos and 3D objects have a numbered icon, a small logo has a file found through
// busca_icono, and other kinds have none. When it returns false, icono is still -1.
bool TFitxCont::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = -1;
  fichero = "";
  // An entry without a kind is judged by its extension and the result is not stored, so asking for
  // an icon neither opens the file nor changes the entry. A small logo is recognised here just
  // when that kind was stored before.
  const int t = tipo_fitx == TipoCont_Default ? CalculaTiposFitxCont() : tipo_fitx;
  switch (t) {
    case TipoCont_Sonido: icono = 22; return true;
    case TipoCont_Foto: icono = 8; return true;
    case TipoCont_Icono3D: icono = 21; return true;
    case TipoCont_Logo: return busca_icono && busca_icono(nombre.c_str(), fichero);
    default: return false;
  }
}

void TFitxCont::Obten_Campos_Props(TCampos& campos) {
  campos.Anyade(CAMPOELEM_nombre);
  if (Modo_Desarrollador()) {
    campos.Anyade(CAMPOCONT_accion);
    campos.Anyade(CAMPOCONT_tipo);
  }
  campos.Anyade(CAMPOELEM_enlace);
}

// These are the two fields that Modifica_Campo_Global2 accepts; a field added here needs a case
// there as well.
bool TFitxCont::Campo_Global_Editable(TEnumCampo campo) const {
  return campo == CAMPOELEM_enlace || campo == CAMPOCONT_tipo;
}

// Changes the entry and then reports it as modified. A kind out of range is refused with a
// message, and any other field with false and no message; in both cases the entry stays as it was.
bool TFitxCont::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  switch (campo) {
    case CAMPOCONT_tipo: {
      const int t = (int)v.numero;
      if (t < TipoCont_Default || t > TipoCont_Texto) {
        error = "Unknown kind of attachment";
        return false;
      }
      tipo_fitx = t;
      break;
    }
    case CAMPOELEM_enlace:
      comentario = v.texto;
      break;
    default:
      return false;
  }
  TeModifique();
  return true;
}

bool TFitxCont::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  if (campo != CAMPOCONT_tipo) return TElementoGPS::Get_Lista_Campo(dc, campo, lista);
  // Offers the same range that Modifica_Campo_Global2 accepts, so a value picked from this list is
  // not refused there.
  for (int t = TipoCont_Default; t <= TipoCont_Texto; t++) lista.Anyade(*new TValCampo(t, Nombre_Tipo(t)));
  return true;
}

// With bit 0x40 in the flags the menu holds the run command alone, and false means that there is
// nothing to run. This branch comes before the read-only test, so a read-only attachment can still
// be opened but gets no menu for editing. Without the bit, a program gets the other three commands
// and no run command.
bool TFitxCont::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags_menu, int) {
  // A program is never offered to be run.
  const bool ejecutable = !Es_Programa();
  if ((int)flags_menu & 0x40) {
    if (!ejecutable) return false;
    menu.Anyade_Comanda(CMD_EJECUTAR_ADJUNTO, false, nullptr, nullptr, nullptr, -1, false);
    return true;
  }
  if (EsSoloLectura()) return false;
  menu.Anyade_Comanda(CMD_PROPIEDADES);
  if (ejecutable) menu.Anyade_Comanda(CMD_EJECUTAR_ADJUNTO, true, nullptr, nullptr, nullptr, -1, false);
  menu.Anyade_Comanda(CMD_QUITAR_ADJUNTO);
  menu.Anyade_Comanda(CMD_MOSTRAR_EN_CARPETA);
  return true;
}

// --- TContenedor

void Enlaza_Iconos_Adjuntos(TBuscaIconoAdjunto f) { busca_icono = f; }

TContenedor::TContenedor(TElementoGPS* propietario) : TElementoGPS(TIPO, propietario) {}

TContenedor& TContenedor::operator=(const TContenedor& o) {
  // The lists are emptied before they are filled from o, so assigning a container to itself would
  // lose its contents without this test.
  if (this == &o) return *this;
  ficheros.Vacia(ficheros.Borrar());
  for (int i = 0; i < o.ficheros.Numero(); i++) {
    if (!o.ficheros.Existe(i)) continue;
    // Each entry is a new object of this container. The assignment also brings the owner and
    // container of the source, so both are set again after it.
    TFitxCont* f = new TFitxCont(this, Padre());
    *f = o.ficheros[i];
    f->padre = Padre();
    f->contenedor = this;
    ficheros.Anyade(*f);
  }
  extensiones.Vacia();
  for (int i = 0; i < o.extensiones.Numero(); i++) {
    if (!o.extensiones.Existe(i)) continue;
    const TExtensionGPXcont& x = o.extensiones[i];
    TExtensionGPXcont* c = new TExtensionGPXcont;
    c->tag = x.tag;
    // A loaded tree is cloned because each extension deletes its own; sharing the pointer would
    // free it twice. The origin, in contrast, is shared by all the extensions that came from one
    // file.
    if (x.item) {
      c->item = new TItemXML;
      x.item->CloneTo(*c->item);
    } else if (x.origen && x.inicio >= 0) {
      // Still in its file: the copy is loaded from there too, or the copy would lose it.
      c->inicio = x.inicio;
      c->fin = x.fin;
    }
    c->origen = x.origen;
    extensiones.Anyade(*c);
  }
  avisos = o.avisos;
  texto_principal = o.texto_principal;
  return *this;
}

// Adds an entry without looking for duplicates. The list keeps the object and the caller gets a
// reference to it, to set what has no parameter here, such as accion.
TFitxCont& TContenedor::Anyade_Archivo(const char* fichero, const char* comentario, int tipo_fitx) {
  TFitxCont* f = new TFitxCont(this, Padre());
  f->nombre = fichero;
  f->comentario = comentario;
  f->tipo_fitx = tipo_fitx;
  ficheros.Anyade(*f);
  return *f;
}

// Compares addresses and never reads through e, so a null pointer or one to an element that has
// already been deleted just gives false.
bool TContenedor::Contiene(const TElementoGPS* e) const {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && &ficheros[i] == e) return true;
  return false;
}

// Never fails: when no entry has the kind it adds one with an empty name, so a call can lengthen
// the list.
TFitxCont& TContenedor::Archivo_Tipo(int t) {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].tipo_fitx == t) return ficheros[i];
  return Anyade_Archivo("", "", t);
}

void TContenedor::Elimina_Archivo(const TFitxCont* f) {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && &ficheros[i] == f) {
      ficheros.Elimina(i);
      // The search ends here because the removal invalidates the entry the loop was looking at. A
      // pointer that is not in the list changes nothing.
      return;
    }
}

// Puts the entries themselves in the list, not copies, and returns how many it added. Small logos
// are left out in any case, since they serve as the owner's icon; large ones only on request.
int TContenedor::Anyade_Hijos(VectorP<TElementoGPS>& lista, bool sin_logo_grande) const {
  int n = 0;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    const TFitxCont& f = ficheros[i];
    if (f.tipo_fitx == TipoCont_Logo || (sin_logo_grande && f.tipo_fitx == TipoCont_Logo_Grande)) continue;
    lista.Anyade(const_cast<TFitxCont&>(f));
    n++;
  }
  return n;
}

TFitxCont* TContenedor::F_Busca_Fichero(const TStringNomFitx& n) const {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].nombre == n) return const_cast<TFitxCont*>(&ficheros[i]);
  return nullptr;
}

DString TContenedor::Busca_Extension(const char* lista) const {
  TFitxCont* f = F_Busca_Extension(lista);
  return f ? DString(f->nombre) : DString();
}

// Looks for a "jpg" by name first, which opens nothing. Only then are the entries examined one by
// one, which can read picture headers and settles the kind of those that had none: a 1200x800 png
// has a sum of 2000 and is a photo.
TFitxCont* TContenedor::F_Busca_Foto() const {
  if (TFitxCont* f = F_Busca_Extension("jpg")) return f;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    // The kind is what the file is: learning it changes nothing the caller sees.
    TFitxCont& f = const_cast<TFitxCont&>(ficheros[i]);
    if (f.SmellFile() == TipoCont_Foto) return &f;
  }
  return nullptr;
}

// Gives the entry to play when there is no choice to make: with none or with several besides the
// logos the result is null.
TFitxCont* TContenedor::F_Busca_Unico_Para_Play() const {
  TFitxCont* unico = nullptr;
  int n = 0;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    const TFitxCont& f = ficheros[i];
    if (f.tipo_fitx == TipoCont_Logo || f.tipo_fitx == TipoCont_Logo_Grande) continue;
    unico = const_cast<TFitxCont*>(&f);
    n++;
  }
  return n == 1 ? unico : nullptr;
}

// The outer loop runs over the extensions, so their order in the list is a priority. With the
// entries a.ogg and b.wav, "wav;ogg" finds b.wav although a.ogg comes first.
TFitxCont* TContenedor::F_Busca_Extension(const char* lista) const {
  Vector<DString> exts;
  DString(lista).Separa_En_Palabras(";", exts);
  for (int k = 0; k < exts.Numero(); k++)
    for (int i = 0; i < ficheros.Numero(); i++)
      if (ficheros.Existe(i) && Dstrcmpi(ficheros[i].nombre.extension().c_str(), exts[k].c_str()) == 0)
        return const_cast<TFitxCont*>(&ficheros[i]);
  return nullptr;
}

// A stored kind wins over an extension: the lists are tried after no entry had the kind itself.
// Small logos have no list, so they are found by their stored kind alone. The returned pointer is
// to the entry in the list, and is null when nothing fits.
TFitxCont* TContenedor::F_Busca_Tipo(int t) const {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].tipo_fitx == t) return const_cast<TFitxCont*>(&ficheros[i]);
  switch (t) {
    case TipoCont_Sonido:
      return F_Busca_Extension("wav;ogg;cwav");
    case TipoCont_Foto:
      return F_Busca_Extension("jpg;bmp;gif;png");
    case TipoCont_Exe:
      return F_Busca_Extension("exe");
    case TipoCont_Icono3D:
      return F_Busca_Extension("3di;3ds");
    case TipoCont_Video:
      return F_Busca_Extension("avi;wmv;mpg;mpeg;asf;vob");
    case TipoCont_Logo_Grande:
      for (int i = 0; i < ficheros.Numero(); i++)
        if (ficheros.Existe(i) && ficheros[i].tipo_fitx != TipoCont_Logo &&
            Es_Ext(ficheros[i].nombre, "bmp"))
          return const_cast<TFitxCont*>(&ficheros[i]);
      return nullptr;
    default:
      return nullptr;
  }
}

// Gives a file name, empty when nothing fits. Unlike F_Busca_Tipo, the kinds that have a list here
// are searched by extension alone: an mp3 stored as TipoCont_Sonido is found there but not here.
DString TContenedor::Busca_Tipo(int t) const {
  const char* lista = nullptr;
  TFitxCont* f = nullptr;
  switch (t) {
    case TipoCont_Sonido: lista = "wav;ogg;cwav"; break;
    case TipoCont_Foto: f = F_Busca_Foto(); break;
    case TipoCont_Exe: lista = "exe"; break;
    case TipoCont_Icono3D: lista = "3di;3ds"; break;
    case TipoCont_Externo: lista = "htm;html;doc;psw;pxl;mp3;pdf;exe"; break;
    case TipoCont_Video: lista = "avi;wmv;mpg;mpeg;asf;vob;mp4"; break;
    case TipoCont_Logo_Grande: f = F_Busca_Tipo(TipoCont_Logo_Grande); break;
    case TipoCont_Texto: lista = "txt"; break;
    default: break;
  }
  if (lista) f = F_Busca_Extension(lista);
  return f ? DString(f->nombre) : DString();
}

// The first entry that accepts the action wins. For AccionCont_Abrir this passes over programs,
// since EsAccion refuses them.
DString TContenedor::Busca(int a) const {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].EsAccion(a)) return DString(ficheros[i].nombre);
  return DString();
}

// Small logos do not count, but a large logo does, unlike in F_Busca_Unico_Para_Play. An entry
// whose kind was never settled counts as different too, unless t is TipoCont_Default.
bool TContenedor::Hay_Tipo_Diferente_Para_Play(int t) const {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].tipo_fitx != TipoCont_Logo && ficheros[i].tipo_fitx != t)
      return true;
  return false;
}

DString TContenedor::ComentarioF() const {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].comentario.strlen() > 0) return ficheros[i].comentario;
  return DString();
}

DString TContenedor::Descripcion() const {
  DString d;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    if (d.strlen() > 0) d << ", ";
    d << ficheros[i].nombre.nom_fitx_ext();
  }
  return d;
}

// The first comment that is not empty, or else the names of all the files joined, as in "a.jpg,
// b.wav".
DString TContenedor::Comentario() const {
  DString c = ComentarioF();
  return c.strlen() > 0 ? c : Descripcion();
}

void TContenedor::Anyade_ExtGPX(const char* tag) {
  TExtensionGPXcont* x = new TExtensionGPXcont;
  x->tag = tag;
  extensiones.Anyade(*x);
}

// The first extension with this tag; the same tag may be kept several times, since nothing that
// adds extensions looks for duplicates.
TExtensionGPXcont* TContenedor::Busca_ExtGPXtag(const char* tag) const {
  for (int i = 0; i < extensiones.Numero(); i++)
    if (extensiones.Existe(i) && extensiones[i].tag == tag)
      return const_cast<TExtensionGPXcont*>(&extensiones[i]);
  return nullptr;
}

// Null for an empty slot and also for an extension still left in its file, so CargaItemCp_GPX has
// to run first when the tree is needed. The tree stays the property of the extension.
TItemXML* TContenedor::ItemExtGPX(int i) const {
  return extensiones.Existe(i) ? extensiones[i].item : nullptr;
}

const TOrigenExtGPX* TContenedor::OrigenExtGPX(int i) const {
  return extensiones.Existe(i) ? extensiones[i].origen.get() : nullptr;
}

// --- kept extensions left in their file

bool TOrigenExtGPX::Toma_Fichero(const char* nombre) {
  struct stat st;
  if (!nombre || ::stat(nombre, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  fichero = nombre;
  tamanyo = (int64_t)st.st_size;
  // The seconds are widened to 64 bits before the product, which would not fit in 32: 1.5 seconds
  // become 1500000000 nanoseconds.
  modificado = (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

// Takes a fresh note of the same file and compares it with the stored one; a file that has
// disappeared counts as changed.
bool TOrigenExtGPX::Sin_Cambios() const {
  TOrigenExtGPX ahora;
  return ahora.Toma_Fichero(fichero.c_str()) && ahora.tamanyo == tamanyo &&
         ahora.modificado == modificado;
}

// The pointer leads into the stored pair, so it holds as long as espacios is not changed. An
// unknown prefix gives an empty text, never null.
const char* TOrigenExtGPX::Espacio(const std::string& prefijo) const {
  for (const auto& e : espacios)
    if (e.first == prefijo) return e.second.c_str();
  return "";
}

// To be called after a file has been read, so that its new extensions know where they came from.
// With dejar, those with usable positions give up their tree to save memory, and CargaItemCp_GPX
// reads it again when it is needed.
void TContenedor::Pon_Origen_GPX(const std::shared_ptr<const TOrigenExtGPX>& origen,
                                 bool dejar) {
  if (!origen) return;
  for (int i = 0; i < extensiones.Numero(); i++) {
    if (!extensiones.Existe(i)) continue;
    TExtensionGPXcont& x = extensiones[i];
    // An extension that already has an origin came from an earlier file; its positions mean
    // nothing in this one.
    if (x.origen) continue;
    x.origen = origen;
    if (!dejar || x.inicio < 0 || x.fin <= x.inicio) continue;
    delete x.item;
    // Null marks the extension as still to be loaded, and keeps the destructor from deleting the
    // tree a second time.
    x.item = nullptr;
  }
}

namespace {
// The element children of an item, attributes left out.
int Hijos_Elemento(TItemXML& item, std::vector<TItemXML*>& hijos) {
  hijos.clear();
  for (int i = 0; i < item.Numero(); i++)
    if (item.Existe(i) && (item[i].hijos || !item[i].simple)) hijos.push_back(&item[i]);
  return (int)hijos.size();
}

// The kept element at [inicio, fin) of the file: the element there, or, when that is the
// "extensions" element its siblings shared, its n-th element child.
bool Carga_Extension(TFicheroQRB& f, const TExtensionGPXcont& x, int n, TItemXML& destino,
                     DString& error) {
  const int64_t largo = x.fin - x.inicio;
  // The positions must lie inside the file as it is now and span at most 64 MB (64 << 20 =
  // 67108864 bytes). The limit is tested before the buffer is allocated, and it also keeps the
  // length within the int that the read takes.
  if (x.inicio < 0 || largo <= 0 || x.fin > f.FileSize64() || largo > ((int64_t)64 << 20)) {
    error = "bad positions";
    return false;
  }
  std::string texto((size_t)largo, '\0');
  if (!f.LeeBytesPos(x.inicio, &texto[0], (int)largo)) {
    error = "cannot read";
    return false;
  }
  DString t;
  t.Anyade(texto.data(), (int)texto.size());
  TItemXML raiz;
  TGestorXML xml;
  xml.GuardaDeclaracion = false;
  if (!xml.Lee_Str(t, raiz, error, nullptr)) return false;
  // The reader gives the text's element itself.
  TItemXML* e = &raiz;
  // The tag is tested first, so an extension whose own name is "extensions" is taken as it is.
  // Only when the tag differs do the positions belong to the shared parent, and the n-th child is
  // picked.
  if (!(e->nombre == x.tag.c_str()) && e->nombre == "extensions") {
    std::vector<TItemXML*> hijos;
    if (n >= Hijos_Elemento(*e, hijos)) {
      error = "element not found";
      return false;
    }
    e = hijos[(size_t)n];
  }
  // Checked again after the choice of the child: another element at that place means that the
  // positions do not fit this extension.
  if (!(e->nombre == x.tag.c_str())) {
    error = "element not found";
    return false;
  }
  e->CloneTo(destino);
  // An element it is, also when it holds only text: never written back as an attribute.
  destino.simple = false;
  return true;
}
}  // namespace

// Loads the trees of the extensions still left in their files. It first checks whether one is
// pending, so repeated calls cost little and open nothing. The first failure ends the work with a
// single warning; what was loaded before it stays, and the rest remains pending for the next call.
bool TContenedor::CargaItemCp_GPX() {
  bool pendiente = false;
  for (int i = 0; i < extensiones.Numero() && !pendiente; i++)
    pendiente = extensiones.Existe(i) && !extensiones[i].item && extensiones[i].origen &&
                extensiones[i].inicio >= 0;
  if (!pendiente) return true;
  DString error;
  bool ok = true;
  for (int i = 0; i < extensiones.Numero() && ok; i++) {
    if (!extensiones.Existe(i)) continue;
    TExtensionGPXcont& x = extensiones[i];
    if (x.item || !x.origen || x.inicio < 0) continue;
    // A file saved over since it was read holds other bytes at those positions.
    if (!x.origen->Sin_Cambios()) {
      error = "file changed since it was read: ";
      error << x.origen->fichero.c_str();
      ok = false;
      break;
    }
    TFicheroQRB f;
    if (!f.Abre(TStringNomFitx(x.origen->fichero.c_str()), mfLectura | mfBinario, nullptr)) {
      error = "file not open";
      ok = false;
      break;
    }
    // Siblings of one "extensions" element share its positions: the n-th of them is its n-th
    // child.
    int n = 0;
    // Counts the earlier extensions with the same origin and positions, loaded or not. When three
    // of them share [100, 400), the third one gets n = 2, the third child.
    for (int k = 0; k < i; k++)
      if (extensiones.Existe(k) && extensiones[k].inicio == x.inicio &&
          extensiones[k].fin == x.fin && extensiones[k].origen == x.origen)
        n++;
    // The tree is handed to the extension only after a complete load, so a failure leaves item
    // null and the extension still pending.
    TItemXML* item = new TItemXML;
    if (!Carga_Extension(f, x, n, *item, error)) {
      delete item;
      ok = false;
      break;
    }
    x.item = item;
  }
  if (!ok) {
    DString aviso("Error in reading gpx extension in delay ");
    aviso << error.c_str();
    Warning_Varnoxis(16002, aviso.c_str(), 1);
  }
  return ok;
}

// --- waypoint-file lines

bool TContenedor::Guarda_WPT(TFicheroQRB& f) {
  char sep = f.SeparadorSalida;
  // The file's output separator is switched off while the lines are put together from pieces, and
  // given back at the end for the writes that follow.
  f.SeparadorSalida = 0;
  TStringNomFitx ref = f.GetNombre();
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    TStringNomFitx n = ficheros[i].nombre;
    n.Quita_Path_ifposible(ref);
    // A line break in the name would end the line early, and the rest would be read as a record of
    // its own.
    n.Sustituye('\r', ' ');
    n.Sustituye('\n', ' ');
    // The ",0" tells LeeStr that nothing follows the name: kind, action and comment are not part
    // of these lines.
    f << "a " << n.c_str() << ",0\r\n";
  }
  // The loop below writes loaded trees, so the pending ones have to be brought in first; an
  // extension that still has no tree is passed over.
  CargaItemCp_GPX();
  TGestorXML xml;
  for (int i = 0; i < extensiones.Numero(); i++) {
    if (!extensiones.Existe(i) || !extensiones[i].item) continue;
    f << "e\r\n";
    xml.GuardaItem(f, *extensiones[i].item, 0);
    f << "ee\r\n";
  }
  f.SeparadorSalida = sep;
  return true;
}

// Takes lines that begin with "a" and skips that letter and the space after it. A line with
// nothing more gives an empty text, which LeeStr refuses.
bool TContenedor::Lee_Linea_WPT(const DString& linea) {
  if (linea.c_str()[0] != 'a') return false;
  DString resto(linea.strlen() > 2 ? linea.c_str() + 2 : "");
  return LeeStr(resto.c_str());
}

bool TContenedor::Lee_Linea_WPT_Ozi(const Vector<DString>& campos) {
  struct {
    int campo;
    // Fields are taken in the order 23, 22, 21, which is also the order of the new entries; the
    // last one gets the open action.
    int accion;
  } const orden[] = {{23, 0}, {22, 0}, {21, AccionCont_Abrir}};
  for (const auto& o : orden) {
    int i = campos.Origen() + o.campo;
    if (o.campo >= campos.Numero() || !campos.Existe(i)) continue;
    TStringNomFitx nom = campos[i];
    nom.Saca_Espacios_AntesDespues();
    if (nom.strlen() == 0) continue;
    if (o.campo == 23) VerificaPathSymbols(nom);
    TFitxCont& f = Anyade_Archivo(nom.c_str(), "", TipoCont_Default);
    f.accion = o.accion;
  }
  // Tells whether the container holds an attachment now, counting those it had before the call.
  return Numero_Archivos() > 0;
}

bool TContenedor::Lee_Extension_Fitx(TFicheroQRB& f, DString& error, DString& icono) {
  // The start has to be noted before the reader moves on. A stream that is not a lasting file gets
  // -1, which CargaItemCp_GPX and Pon_Origen_GPX take as having no place to load from, so its tree
  // stays in memory.
  int64_t inicio = f.IsFilePersistent() ? f.PosActual64() : -1;
  TItemXML item;
  TGestorXML xml;
  DString e;
  if (!xml.LeeItem(f, item, e, nullptr)) {
    error = "Error reading gpx extension:";
    error << e.c_str();
    return false;
  }
  bool anyadido = false;
  return Anyade_Extension_GPX(item, inicio, f.PosActual64(), anyadido, icono);
}

bool TContenedor::Anyade_Extension_GPX(TItemXML& item, int64_t inicio, int64_t fin, bool& anyadido,
                                       DString& icono) {
  // Elements of a named file may carry the waypoint's main field or icon, as the property
  // layouts declare them for that tag.
  if (inicio > 0) {
    TParamsRetValCampo p;
    p.unidades_crudas = true;
    const TEnumCampo principal = CamposXML.Get_Campo_Main(TIPO_OBJ_BALIZA, 0, item.nombre.c_str());
    TValCampo v;
    if (principal >= 0 && Retorna_Val_Campo_Global_ext(principal, v, p, &item)) texto_principal = v.texto;
    const TEnumCampo campo_icono = CamposXML.Get_Campo_Icon(TIPO_OBJ_BALIZA, 0, item.nombre.c_str());
    TValCampo vi;
    if (campo_icono >= 0 && Retorna_Val_Campo_Global_ext(campo_icono, vi, p, &item)) icono = vi.texto;
  }
  TExtensionGPXcont* x = new TExtensionGPXcont;
  x->tag = item.nombre;
  x->inicio = inicio;
  x->fin = fin;
  // The item belongs to the caller, so the extension keeps a clone of its own.
  x->item = new TItemXML;
  item.CloneTo(*x->item);
  extensiones.Anyade(*x);
  anyadido = true;
  return true;
}

// The extension owns its tree; an extension still left in its file has a null one, which delete
// accepts.
TExtensionGPXcont::~TExtensionGPXcont() { delete item; }

// Returns a member that is built anew on each call, so a reference kept from an earlier call
// changes with it. Each tag is followed by ";", the last one too: "a;b;".
const DString& TContenedor::GetExtensionsGPX() {
  lista_tags = "";
  for (int i = 0; i < extensiones.Numero(); i++)
    if (extensiones.Existe(i)) lista_tags << extensiones[i].tag << ";";
  return lista_tags;
}

void TContenedor::Nom__Elemento(DString& texto) {
  TFitxCont* logo = F_Busca_Tipo(TipoCont_Logo);
  // The small logo's comment serves as the name; without such a logo the caller's text stays as it
  // was.
  if (logo) texto = logo->comentario;
}

// The container's icon is that of its small logo, so it arrives as a file in fichero and icono
// stays at -1.
bool TContenedor::GetIcon(int& icono, TStringNomFitx& fichero) {
  icono = -1;
  fichero = "";
  TFitxCont* logo = F_Busca_Tipo(TipoCont_Logo);
  return logo && logo->GetIcon(icono, fichero);
}

void TContenedor::Lista_Todos_Archivos(Vector<TStringNomFitx>&, Vector<TStringNomFitx>& otros) {
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    const TStringNomFitx& f = ficheros[i].nombre;
    if (f.es_extension_intermedia("zip") || f.es_extension_intermedia("cbmp")) continue;
    bool ya = false;
    // Names already in the caller's list are not added again, so several containers can be
    // gathered in one list without repeats.
    for (int k = 0; k < otros.Numero() && !ya; k++) ya = otros[k] == f;
    if (!ya) otros.Anyade(f);
  }
}

int TContenedor::MemoriaUsada() {
  int m = (int)sizeof(*this) + texto_principal.memsize() + 8 * avisos.Numero();
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i)) m += ficheros[i].MemoriaUsada();
  for (int i = 0; i < extensiones.Numero(); i++)
    if (extensiones.Existe(i))
      m += (int)sizeof(TExtensionGPXcont) + extensiones[i].tag.memsize() +
           (extensiones[i].item ? extensiones[i].item->MemoriaUsada() : 0);
  return m;
}

// --- track and IGC lines

void TFitxCont::Guarda(DString& texto, const char* referencia) const {
  TStringNomFitx n(nombre);
  // With a reference the path is shortened where possible; null and an empty text both leave it
  // whole.
  if (referencia && *referencia) n.Quita_Path_ifposible(TStringNomFitx(referencia));
  // A line break in a name would end the line and start a record of its own.
  n.Sustituye('\r', ' ');
  n.Sustituye('\n', ' ');
  texto << n.c_str();
  if (comentario.strlen() > 0 || tipo_fitx != 0) {
    DString c(comentario);
    // LeeStr splits at commas, so those of the comment are encoded here, and DescodificaComasRet
    // brings them back on reading.
    c.CodificaComasRet();
    texto << ",1," << (int)tipo_fitx << "," << (int)accion << "," << c;
  } else {
    texto << ",0";
  }
}

void TContenedor::Guarda_TRK(DString& lineas, bool de_tramo, const char* referencia) const {
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    lineas << (de_tramo ? "A " : "a ");
    ficheros[i].Guarda(lineas, referencia);
    lineas << "\r\n";
  }
}

void TContenedor::Guarda_IGC(DString& lineas, bool de_tramo, const char* referencia) const {
  bool primera = true;
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    // The line break goes between the records and not after the last one, unlike in Guarda_TRK, so
    // the caller has to end the final record.
    if (!primera) lineas << "\r\n";
    primera = false;
    lineas << (de_tramo ? "LZQJ     TTA" : "LZQJ     TRA");
    ficheros[i].Guarda(lineas, referencia);
  }
}

// Reads the lines of both Guarda_TRK and Guarda_IGC: "a foto.jpg,0" and "LZQJ     TRAfoto.jpg,0"
// both leave "foto.jpg,0". The IGC prefixes are 12 characters long, their five spaces included.
// Whether the line was marked as belonging to a segment is not passed on. Other lines give false
// and add nothing.
bool TContenedor::Lee_Linea_TRK_IGC(const char* linea) {
  if (!linea) return false;
  const char* resto;
  if (!std::strncmp(linea, "LVARNOXISTRA", 12) || !std::strncmp(linea, "LZQJ     TRA", 12) ||
      !std::strncmp(linea, "LZQJ     TTA", 12))
    resto = linea + 12;
  else if (!std::strncmp(linea, "A ", 2) || !std::strncmp(linea, "a ", 2))
    resto = linea + 2;
  else
    return false;
  std::string t(resto);
  size_t p = t.find('\r');
  if (p != std::string::npos) t.erase(p, 1);
  p = t.find('\n');
  if (p != std::string::npos) t.erase(p, 1);
  return LeeStr(t.c_str());
}

// The one parser behind all the text forms except the Ozi fields: name, a number that says whether
// more follows, kind, action, comment. "foto.jpg,1,2,0,vista" gives kind 2, action 0 and the
// comment "vista". With 0 in second place, or with nothing there, the entry keeps its name alone.
// Fields missing at the end keep their defaults.
bool TContenedor::LeeStr(const char* texto) {
  Vector<DString> partes(20, 4);
  DString(texto ? texto : "").Separa_En_Palabras(",", partes, 20, true);
  TStringNomFitx nombre_f = partes.Numero() ? partes[partes.Origen()] : DString();
  nombre_f.Saca_Espacios_AntesDespues();
  // An entry without a file name is no attachment: the text is refused.
  if (nombre_f.strlen() == 0) return false;
  VerificaPathSymbols(nombre_f);
  TFitxCont& f = Anyade_Archivo(nombre_f.c_str(), "", 0);
  const int o = partes.Origen();
  if (partes.Numero() >= 2 && Entero(partes[o + 1]) > 0) {
    if (partes.Numero() > 2) f.tipo_fitx = Entero(partes[o + 2]);
    if (partes.Numero() > 3) f.accion = Entero(partes[o + 3]);
    if (partes.Numero() > 4) {
      f.comentario = partes[o + 4];
      f.comentario.DescodificaComasRet();
    }
  }
  return true;
}

// --- element stream

namespace {

// A binary text: 16-bit length, the bytes and a zero; a length beyond the bytes left is
// damage, never a reason to allocate.
bool Lee_Texto(TFicheroQRB& f, DString& t) {
  unsigned char b[2];
  // Three bytes are the least a text can take: two for the length and one for the closing zero.
  if (Bytes_Quedan(f) < 3 || !f.LeeTokenBin(b, 2)) return false;
  // The low byte comes first: 44 and 1 give 44 + 256 = 300. The count leaves out the closing zero,
  // hence the n + 1 below.
  const int n = b[0] | b[1] << 8;
  if ((int64_t)n + 1 > Bytes_Quedan(f)) return false;
  std::string s((size_t)n + 1, '\0');
  if (!f.LeeTokenBin(&s[0], n + 1)) return false;
  t = "";
  // The text ends at its first zero byte, even when the stored length goes beyond it.
  t.Anyade(s.data(), (int)std::strlen(s.c_str()));
  return true;
}

void Pon_Texto(TFicheroQRB& f, const DString& t) {
  int n = t.strlen();
  // The length has 16 bits, so a longer text is cut to 65535 bytes; otherwise the length written
  // would not match the bytes that follow.
  if (n > 0xFFFF) n = 0xFFFF;
  const unsigned char b[2] = {(unsigned char)(n & 0xFF), (unsigned char)(n >> 8)};
  f.PonTokenBin(b, 2);
  if (n) f.PonTokenBin(t.c_str(), n);
  const unsigned char cero = 0;
  f.PonTokenBin(&cero, 1);
}

// The smallest record of one entry: two empty texts, the kind and the action.
const int kMinimoEntrada = 3 + 3 + 2;
// Kept extensions a record carries at most (the count is one byte).
const int kMaxExtensionesStream = 254;

}  // namespace

// A stream of another type gets the plain lines of Guarda_TRK. The block form is a count, then for
// each entry its comment, short name, kind and action, and from version 8 on the extensions.
// LeeStream reads the same sequence, so a change in one needs the same change in the other.
bool TContenedor::GravaStream(TFicheroStreamElementoGPS& s) {
  if (!s.fichero) return false;
  TFicheroQRB& f = *s.fichero;
  if (s.tipo_stream != STREAM_ELEM_BLOQUES) {
    DString lineas;
    Guarda_TRK(lineas, false, "");
    f << lineas.c_str();
    return true;
  }
  // Streams above version 4 hold UTF-8 (65001), older ones code page 1252; LeeStream uses the same
  // limit.
  const int cp = s.version > 4 ? 65001 : 1252;
  // Empty slots are not written, so the count must leave them out or the reader would look for
  // records that are not there.
  int n = 0;
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i)) n++;
  f.Pon_i32(n);
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    const TFitxCont& e = ficheros[i];
    DString comentario(e.comentario);
    comentario.ChangeCodepage(cp);
    TStringNomFitx corto(e.nombre.nom_fitx_ext());
    // The block file stores pictures in its own picture format.
    TDibIGyMask dib;
    DString err;
    // The picture is loaded just to learn whether it is one; the record then names it with the
    // extension it has inside the block file.
    if (e.nombre.strlen() > 0 && dib.Lee(e.nombre.c_str(), err)) corto.Cambia_Ext("cbmp");
    corto.ChangeCodepage(cp);
    Pon_Texto(f, comentario);
    Pon_Texto(f, corto);
    // Each value is kept in one signed byte: -1 is written as 255, and the reader's cast to int8_t
    // turns it back into -1.
    const unsigned char tipo_accion[2] = {(unsigned char)(int8_t)e.tipo_fitx,
                                          (unsigned char)(int8_t)e.accion};
    f.PonTokenBin(tipo_accion, 2);
    s.Adjunta_Archivo(e.nombre);
  }
  // Older streams end with the entries, and a reader of those versions expects nothing after them.
  if (s.version < 8) return true;
  // Kept GPX extensions travel as their XML texts.
  CargaItemCp_GPX();
  std::vector<TItemXML*> items;
  for (int i = 0; i < extensiones.Numero() && (int)items.size() < kMaxExtensionesStream; i++)
    if (extensiones.Existe(i) && extensiones[i].item) items.push_back(extensiones[i].item);
  // All the texts are built before the count is written, so an extension that cannot be turned
  // into text is found before its section begins.
  std::vector<DString> textos(items.size());
  for (size_t i = 0; i < items.size(); i++) {
    TGestorXML xml;
    xml.GuardaDeclaracion = false;
    DString error;
    if (!xml.Guarda_aStr(textos[i], *items[i], error)) {
      s.error = "Error writing gpx extension:";
      s.error << error.c_str();
      return false;
    }
  }
  const unsigned char cuantas = (unsigned char)items.size();
  f.PonTokenBin(&cuantas, 1);
  for (const DString& t : textos) {
    f.Pon_i32(t.strlen());
    if (t.strlen()) f.PonTokenBin(t.c_str(), t.strlen());
  }
  return true;
}

// Adds to what the container already holds. When it stops at an error, the entries read up to then
// stay in the list, so a caller that gets false must not take the container as complete.
bool TContenedor::LeeStream(TFicheroStreamElementoGPS& s) {
  if (!s.fichero) return false;
  TFicheroQRB& f = *s.fichero;
  if (s.tipo_stream != STREAM_ELEM_BLOQUES) {
    DString todo;
    f.Lee_Todo_Str(todo);
    Vector<DString> lineas(10, 100);
    todo.Separa_En_Palabras("\r\n", lineas);
    for (int i = 0; i < lineas.Numero(); i++) {
      const DString& l = lineas[lineas.Origen() + i];
      // Skips the letter and the space that Guarda_TRK puts first. A line that LeeStr refuses is
      // passed over and does not stop the reading.
      if (l.strlen() > 2) LeeStr(l.c_str() + 2);
    }
    return true;
  }
  auto corrupto = [&s]() {
    s.error = kErrorCorrupto;
    return false;
  };
  int32_t n = 0;
  // As an unsigned number a negative count becomes huge, -1 being 4294967295, so one comparison
  // refuses both ends.
  if (!f.Lee_i32(n) || (uint32_t)n > 65535u) return corrupto();
  // A count the bytes left cannot hold is damage too.
  if ((int64_t)n * kMinimoEntrada > Bytes_Quedan(f)) return corrupto();
  const int cp = s.version > 4 ? 65001 : 1252;
  for (int32_t i = 0; i < n; i++) {
    DString comentario, nombre_f;
    unsigned char tipo_accion[2];
    if (!Lee_Texto(f, comentario) || !Lee_Texto(f, nombre_f) || Bytes_Quedan(f) < 2 ||
        !f.LeeTokenBin(tipo_accion, 2))
      return corrupto();
    comentario.SetCodepage(cp, -1);
    nombre_f.SetCodepage(cp, -1);
    // The record names the file without folder; a folder in it is not followed.
    TStringNomFitx nom(TStringNomFitx(nombre_f).nom_fitx_ext());
    // These two have no folder left to remove, yet they name a folder and not a file; the entry is
    // kept with an empty name.
    if (!std::strcmp(nom.c_str(), ".") || !std::strcmp(nom.c_str(), "..")) nom = "";
    if (s.carpeta_adjuntos.strlen() > 0 && nom.strlen() > 0) {
      TStringNomFitx en_carpeta;
      en_carpeta.Set_Path_y_Fitx(s.carpeta_adjuntos.c_str(), nom.c_str());
      nom = en_carpeta;
    }
    TFitxCont& e = Anyade_Archivo(nom.c_str(), comentario.c_str(), (int8_t)tipo_accion[0]);
    e.accion = (int8_t)tipo_accion[1];
  }
  if (s.version < 8) return true;
  unsigned char cuantas = 0;
  if (Bytes_Quedan(f) < 1 || !f.LeeTokenBin(&cuantas, 1)) return corrupto();
  for (int i = 0; i < cuantas; i++) {
    int32_t largo = 0;
    // The length is held against the bytes left before the buffer is allocated, so a damaged one
    // cannot ask for a huge block.
    if (!f.Lee_i32(largo) || largo < 0 || (int64_t)largo > Bytes_Quedan(f)) return corrupto();
    std::string bytes((size_t)largo, '\0');
    if (largo > 0 && !f.LeeTokenBin(&bytes[0], largo)) return corrupto();
    DString texto;
    texto.Anyade(bytes.data(), largo);
    TItemXML item;
    TGestorXML xml;
    DString error;
    if (!xml.Lee_Str(texto, item, error, nullptr)) {
      s.error = "Error reading gpx extension:";
      s.error << error.c_str();
      return false;
    }
    Remove_HTML_Tags(item);
    TExtensionGPXcont* x = new TExtensionGPXcont;
    x->tag = item.nombre;
    x->item = new TItemXML;
    item.CloneTo(*x->item);
    // As in Carga_Extension, an element with text alone must not be written back as an attribute.
    x->item->simple = false;
    extensiones.Anyade(*x);
  }
  return true;
}

// --- proximity alerts

void TContenedor::Anyade_Aviso(float distancia, bool flag) {
  // Alerts are kept in the order they are added, and Avisar_Proximidad looks at the first one
  // alone, so the farthest has to be added first.
  TAvisoProximidad a;
  a.setAviso(distancia, flag);
  avisos.Anyade(a);
}

// Tells whether an alert is due at this distance, and removes the alerts it has gone through, so
// each is given once. When it returns false, flag may still have changed, because alerts already
// left behind are dropped without notice.
bool TContenedor::Avisar_Proximidad(float& distancia, bool& flag, float velocidad) {
  if (avisos.Numero() == 0) return false;
  const int o = avisos.Origen();
  // Written as a negation so that a speed that is not a number comes here too. Without a speed
  // there is no lead: with alerts at 500 and 200 and a distance of 300, the one at 500 is removed
  // and reported, and distancia keeps its value.
  if (!(velocidad >= 0)) {
    bool alguno = false;
    while (avisos.Numero() > 0 && avisos[o].distancia > distancia) {
      flag = avisos[o].flag;
      avisos.Elimina(o);
      alguno = true;
    }
    return alguno;
  }
  // The speed sets both the tolerance, never below 5, and how far ahead the alert is given. At
  // speed 20 with one alert at 200 and a distance of 225, margen is 10 and efectiva is 225 - 20 =
  // 205. As 200 + 10 is above 205, the alert is due.
  const float margen = std::max(0.5f * velocidad, 5.0f);
  const float adelanto =
      avisos.Numero() == 1 ? velocidad : velocidad * Config.tiempo_real.Avanzar_Avisos_Maniobras.Get();
  float efectiva = distancia - adelanto;
  bool alguno = false;
  float recordada = 0;
  while (avisos.Numero() > 0 && avisos[o].distancia + margen > efectiva) {
    flag = avisos[o].flag;
    recordada = avisos[o].distancia;
    avisos.Elimina(o);
    alguno = true;
    // The last alert left uses the plain speed as its lead, as adelanto does when there was one
    // from the start.
    if (avisos.Numero() == 1) efectiva = distancia - velocidad;
  }
  // Too late an alert is not given. At speed 20 and a distance of 205, efectiva is 185, below 200
  // - 10 = 190, so the alert at 200 is dropped in silence. When it is given, distancia becomes the
  // alert's own distance, not the measured one.
  if (alguno && efectiva >= recordada - margen) {
    distancia = recordada;
    return true;
  }
  return false;
}

// --- names read from files

void TContenedor::VerificaPathSymbols(TStringNomFitx& n) {
  if (n.strlen() == 0 || TFitxUtils::Verifica_Existencia_Archivo(n.c_str())) return;
  // Beside the file the owner lies in.
  TElementoGPS* persistente = GetPersistentElem();
  if (persistente && persistente->nombre.Path_Absoluto() && !std::strstr(n.c_str(), "..")) {
    // An absolute path from elsewhere is reduced to its file name, so "/x/y/a.jpg" is looked for
    // as "a.jpg" in the owner's folder; a relative one keeps its subfolders. Names with ".." are
    // not tried here.
    const DString parte = n.Path_Absoluto() ? n.nom_fitx_ext() : DString(n);
    TStringNomFitx junto;
    junto.Set_Path_y_Fitx(persistente->nombre.npath().c_str(), parte.c_str());
    if (TFitxUtils::Verifica_Existencia_Archivo(junto.c_str())) {
      n = junto;
      return;
    }
  }
  TStringNomFitx cacheado;
  if (busca_icono && busca_icono(n.c_str(), cacheado) && cacheado.strlen() > 0) {
    n = cacheado;
    return;
  }
  if (!n.es_extension("3di") && !n.es_extension("3ds")) return;
  // 3D objects: anywhere below the "3D" folder of the symbols folder.
  const DString buscado = n.nom_fitx_ext();
  if (buscado.strlen() == 0 || buscado == "." || buscado == "..") return;
  TStringNomFitx carpeta(TStringNomFitx::Ret_Path_Exe());
  if (carpeta.strlen() == 0) return;
  carpeta.Set_Path_y_Fitx(carpeta.c_str(), "symbols/3D");
  namespace fs = std::filesystem;
  std::error_code ec;
  // The walk can run once for each line read, so it gives up after this many entries, found or
  // not.
  const int kMaxEntradas = 20000;
  int vistas = 0;
  fs::recursive_directory_iterator it(fs::path(carpeta.c_str()),
                                     fs::directory_options::skip_permission_denied, ec);
  // The error code form is used so that a missing folder or one that cannot be read ends the loop
  // instead of throwing.
  for (const fs::recursive_directory_iterator fin; !ec && it != fin && vistas < kMaxEntradas;
       it.increment(ec), vistas++) {
    if (!it->is_regular_file(ec)) continue;
    if (Dstrcmpi(it->path().filename().string().c_str(), buscado.c_str()) == 0) {
      n = it->path().string().c_str();
      return;
    }
  }
}

// --- fields of kept extensions

namespace {

// The element below item along the path words [k, n): the first complete match in
// document order.
TItemXML* Busca_Camino(TItemXML& item, const Vector<DString>& palabras, int k, int n) {
  if (!(item.nombre == palabras[palabras.Origen() + k].c_str())) return nullptr;
  if (k + 1 == n) return &item;
  for (int i = 0; i < item.Numero(); i++) {
    if (!item.Existe(i)) continue;
    if (TItemXML* r = Busca_Camino(item[i], palabras, k + 1, n)) return r;
  }
  return nullptr;
}

// Adds the item's own text and then those of its children, one to a line. An item with several
// children is closed by an empty line: two leaves "x" and "y" give "x", "y" and a blank line.
void Todos_Textos(const TItemXML& item, DString& salida) {
  if (item.valor.strlen() > 0) {
    DString t(item.valor);
    Remove_HTML_Tags_Str(t);
    salida << t << "\r\n";
  }
  int hijos = 0;
  for (int i = 0; i < item.Numero(); i++) {
    if (!item.Existe(i)) continue;
    hijos++;
    Todos_Textos(item[i], salida);
  }
  if (hijos > 1) salida << "\r\n";
}

}  // namespace

// The field's identifier is a path such as "EXT/a/b": the word EXT, the extension's tag, then the
// elements below it. With "EXT/a/ALL" the value is all the text below "a". A given item is the
// only one searched; with null the kept extensions are searched in order and the first match wins.
bool TContenedor::Retorna_Val_Campo_Global_ext(TEnumCampo campo, TValCampo& v, TParamsRetValCampo&,
                                               TItemXML* item) {
  const char* id = IDCampoRegistrado(campo);
  if (!id || !*id || extensiones.Numero() == 0) return false;
  // Extensions still left in their files cannot be searched. If the loading fails, those that have
  // a tree are searched all the same.
  if (!item) CargaItemCp_GPX();
  Vector<DString> palabras(8, 8);
  DString(id).Separa_En_Palabras("/", palabras);
  const int o = palabras.Origen();
  int n = palabras.Numero();
  if (n < 2 || !(palabras[o] == "EXT")) return false;
  bool todos = false;
  if (palabras[o + n - 1] == "ALL") {
    todos = true;
    n--;
    // "EXT/ALL" names no tag once ALL is taken off, so there is nothing to look for.
    if (n < 2) return false;
  }
  TItemXML* hallado = nullptr;
  if (item) {
    // The search starts at word 1 because word 0 is EXT, which is not an element.
    hallado = Busca_Camino(*item, palabras, 1, n);
  } else {
    for (int i = 0; i < extensiones.Numero() && !hallado; i++)
      if (extensiones.Existe(i) && extensiones[i].item)
        hallado = Busca_Camino(*extensiones[i].item, palabras, 1, n);
  }
  if (!hallado) return false;
  v.texto = "";
  if (todos) {
    Todos_Textos(*hallado, v.texto);
  } else {
    v.texto = hallado->valor;
    Remove_HTML_Tags_Str(v.texto);
  }
  return true;
}

// Looks for a small logo with the searched word anywhere in its path and takes the number from the
// file's name: a file "12.png" in such a folder gives 12. The outputs stay untouched when none is
// found.
bool TContenedor::Hay_Icono_Course_Garmin(int& numero, DString& texto) const {
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    const TFitxCont& f = ficheros[i];
    if (f.tipo_fitx != TipoCont_Logo) continue;
    std::string n(f.nombre.c_str());
    // A copy is put in lower case so that the case of the path does not matter. The cast is needed
    // because tolower is undefined for negative values, which a plain char can hold for accented
    // letters.
    for (char& c : n) c = (char)std::tolower((unsigned char)c);
    if (n.find("garmintrack") == std::string::npos) continue;
    numero = f.nombre.nom_fitx_sinext().atoi();
    texto = f.comentario;
    return true;
  }
  return false;
}
