#include "MotorVarno/adjuntos/contenedor.h"

#include "ModulosComunes/config/xml_qrb.h"
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"

namespace {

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

TFitxCont& TFitxCont::operator=(const TFitxCont& o) {
  if (this == &o) return *this;
  nombre = o.nombre;
  tipo = o.tipo;
  bloqueos_escritura = o.bloqueos_escritura;
  bloqueos_lectura = o.bloqueos_lectura;
  flags = o.flags;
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

int TFitxCont::CalculaTiposFitxCont() const {
  if (Es_Ext(nombre, "jpg;png;tif;gif;svg")) return TipoCont_Foto;
  if (Es_Ext(nombre, "wav;mp3;cwav;ogg")) return TipoCont_Sonido;
  if (Es_Ext(nombre, "3di;3ds")) return TipoCont_Icono3D;
  if (Es_Ext(nombre, "avi;wmv;mpg;mpeg;asf;vob")) return TipoCont_Video;
  return TipoCont_Externo;
}

bool TFitxCont::EsAccion(int a) const {
  switch (a) {
    case AccionCont_Sonido:
      return Es_Ext(nombre, "wav;ogg;mp3");
    case AccionCont_LogoGrande:
      return tipo_fitx == TipoCont_Logo_Grande;
    case AccionCont_Abrir:
      return true;
    case AccionCont_Simbolo:
      return Es_Ext(nombre, "bmp;png");
    default:
      return false;
  }
}

// --- TContenedor

TContenedor::TContenedor(TElementoGPS* propietario) : TElementoGPS(TIPO, propietario) {}

TContenedor& TContenedor::operator=(const TContenedor& o) {
  if (this == &o) return *this;
  ficheros.Vacia(ficheros.Borrar());
  for (int i = 0; i < o.ficheros.Numero(); i++) {
    if (!o.ficheros.Existe(i)) continue;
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
  texto_principal = o.texto_principal;
  return *this;
}

TFitxCont& TContenedor::Anyade_Archivo(const char* fichero, const char* comentario, int tipo_fitx) {
  TFitxCont* f = new TFitxCont(this, Padre());
  f->nombre = fichero;
  f->comentario = comentario;
  f->tipo_fitx = tipo_fitx;
  ficheros.Anyade(*f);
  return *f;
}

bool TContenedor::Contiene(const TElementoGPS* e) const {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && &ficheros[i] == e) return true;
  return false;
}

TFitxCont& TContenedor::Archivo_Tipo(int t) {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].tipo_fitx == t) return ficheros[i];
  return Anyade_Archivo("", "", t);
}

void TContenedor::Elimina_Archivo(const TFitxCont* f) {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && &ficheros[i] == f) {
      ficheros.Elimina(i);
      return;
    }
}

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

TFitxCont* TContenedor::F_Busca_Extension(const char* lista) const {
  Vector<DString> exts;
  DString(lista).Separa_En_Palabras(";", exts);
  for (int k = 0; k < exts.Numero(); k++)
    for (int i = 0; i < ficheros.Numero(); i++)
      if (ficheros.Existe(i) && Dstrcmpi(ficheros[i].nombre.extension().c_str(), exts[k].c_str()) == 0)
        return const_cast<TFitxCont*>(&ficheros[i]);
  return nullptr;
}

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

DString TContenedor::Busca_Tipo(int t) const {
  const char* lista = nullptr;
  TFitxCont* f = nullptr;
  switch (t) {
    case TipoCont_Sonido: lista = "wav;ogg;cwav"; break;
    case TipoCont_Foto:
      f = F_Busca_Extension("jpg");
      if (!f)
        for (int i = 0; i < ficheros.Numero() && !f; i++)
          if (ficheros.Existe(i) && ficheros[i].tipo_fitx == TipoCont_Foto)
            f = const_cast<TFitxCont*>(&ficheros[i]);
      break;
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

DString TContenedor::Busca(int a) const {
  for (int i = 0; i < ficheros.Numero(); i++)
    if (ficheros.Existe(i) && ficheros[i].EsAccion(a)) return DString(ficheros[i].nombre);
  return DString();
}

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

DString TContenedor::Comentario() const {
  DString c = ComentarioF();
  return c.strlen() > 0 ? c : Descripcion();
}

void TContenedor::Anyade_ExtGPX(const char* tag) {
  TExtensionGPXcont* x = new TExtensionGPXcont;
  x->tag = tag;
  extensiones.Anyade(*x);
}

bool TContenedor::Busca_ExtGPXtag(const char* tag) const {
  for (int i = 0; i < extensiones.Numero(); i++)
    if (extensiones.Existe(i) && extensiones[i].tag == tag) return true;
  return false;
}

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
  modificado = (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

bool TOrigenExtGPX::Sin_Cambios() const {
  TOrigenExtGPX ahora;
  return ahora.Toma_Fichero(fichero.c_str()) && ahora.tamanyo == tamanyo &&
         ahora.modificado == modificado;
}

const char* TOrigenExtGPX::Espacio(const std::string& prefijo) const {
  for (const auto& e : espacios)
    if (e.first == prefijo) return e.second.c_str();
  return "";
}

void TContenedor::Pon_Origen_GPX(const std::shared_ptr<const TOrigenExtGPX>& origen,
                                 bool dejar) {
  if (!origen) return;
  for (int i = 0; i < extensiones.Numero(); i++) {
    if (!extensiones.Existe(i)) continue;
    TExtensionGPXcont& x = extensiones[i];
    if (x.origen) continue;
    x.origen = origen;
    if (!dejar || x.inicio < 0 || x.fin <= x.inicio) continue;
    delete x.item;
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
  if (!(e->nombre == x.tag.c_str()) && e->nombre == "extensions") {
    std::vector<TItemXML*> hijos;
    if (n >= Hijos_Elemento(*e, hijos)) {
      error = "element not found";
      return false;
    }
    e = hijos[(size_t)n];
  }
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
    for (int k = 0; k < i; k++)
      if (extensiones.Existe(k) && extensiones[k].inicio == x.inicio &&
          extensiones[k].fin == x.fin && extensiones[k].origen == x.origen)
        n++;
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
  f.SeparadorSalida = 0;
  TStringNomFitx ref = f.GetNombre();
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    TStringNomFitx n = ficheros[i].nombre;
    n.Quita_Path_ifposible(ref);
    f << "a " << n.c_str() << ",0\r\n";
  }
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

bool TContenedor::Lee_Linea_WPT(const DString& linea) {
  if (linea.c_str()[0] != 'a') return false;
  DString resto(linea.strlen() > 2 ? linea.c_str() + 2 : "");
  return LeeStr(resto.c_str());
}

bool TContenedor::Lee_Linea_WPT_Ozi(const Vector<DString>& campos) {
  struct {
    int campo;
    int accion;
  } const orden[] = {{23, 0}, {22, 0}, {21, AccionCont_Abrir}};
  for (const auto& o : orden) {
    int i = campos.Origen() + o.campo;
    if (o.campo >= campos.Numero() || campos[i].strlen() == 0) continue;
    DString nom = campos[i];
    nom.Saca_Espacios_AntesDespues();
    TFitxCont& f = Anyade_Archivo(nom.c_str(), "", TipoCont_Default);
    f.accion = o.accion;
  }
  return Numero_Archivos() > 0;
}

bool TContenedor::Lee_Extension_Fitx(TFicheroQRB& f, DString& error, DString& icono) {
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
                                       DString&) {
  TExtensionGPXcont* x = new TExtensionGPXcont;
  x->tag = item.nombre;
  x->inicio = inicio;
  x->fin = fin;
  x->item = new TItemXML;
  item.CloneTo(*x->item);
  extensiones.Anyade(*x);
  anyadido = true;
  return true;
}

TExtensionGPXcont::~TExtensionGPXcont() { delete item; }

const DString& TContenedor::GetExtensionsGPX() {
  lista_tags = "";
  for (int i = 0; i < extensiones.Numero(); i++) {
    if (!extensiones.Existe(i)) continue;
    if (lista_tags.strlen() > 0) lista_tags << ",";
    lista_tags << extensiones[i].tag;
  }
  return lista_tags;
}

void TContenedor::Nom__Elemento(DString& texto) {
  TFitxCont* logo = F_Busca_Tipo(TipoCont_Logo);
  if (logo) texto = logo->comentario;
}

void TContenedor::Lista_Todos_Archivos(Vector<TStringNomFitx>&, Vector<TStringNomFitx>& otros) {
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (!ficheros.Existe(i)) continue;
    const TStringNomFitx& f = ficheros[i].nombre;
    if (f.es_extension_intermedia("zip") || f.es_extension_intermedia("cbmp")) continue;
    bool ya = false;
    for (int k = 0; k < otros.Numero() && !ya; k++) ya = otros[k] == f;
    if (!ya) otros.Anyade(f);
  }
}

int TContenedor::MemoriaUsada() {
  int m = (int)sizeof(*this) + texto_principal.memsize();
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
  if (referencia && *referencia) n.Quita_Path_ifposible(TStringNomFitx(referencia));
  texto << n.c_str();
  if (comentario.strlen() > 0 || tipo_fitx != 0) {
    DString c(comentario);
    c.CodificaComasRet();
    texto << ",1," << (int)tipo_fitx << "," << (int)accion << "," << c;
  } else {
    texto << ",0";
  }
}

void TContenedor::Guarda_TRK(DString& lineas, bool de_tramo, const char* referencia) const {
  for (int i = 0; i < ficheros.Numero(); i++) {
    lineas << (de_tramo ? "A " : "a ");
    ficheros[i].Guarda(lineas, referencia);
    lineas << "\r\n";
  }
}

void TContenedor::Guarda_IGC(DString& lineas, bool de_tramo, const char* referencia) const {
  for (int i = 0; i < ficheros.Numero(); i++) {
    if (i) lineas << "\r\n";
    lineas << (de_tramo ? "LZQJ     TTA" : "LZQJ     TRA");
    ficheros[i].Guarda(lineas, referencia);
  }
}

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

bool TContenedor::LeeStr(const char* texto) {
  Vector<DString> partes(20, 4);
  DString(texto ? texto : "").Separa_En_Palabras(",", partes, 20, true);
  DString nombre_f = partes.Numero() ? partes[0] : DString();
  nombre_f.Saca_Espacios_AntesDespues();
  TFitxCont& f = Anyade_Archivo(nombre_f.c_str(), "", 0);
  if (partes.Numero() >= 2 && partes[1].atoi() > 0) {
    if (partes.Numero() > 2) f.tipo_fitx = partes[2].atoi();
    if (partes.Numero() > 3) f.accion = partes[3].atoi();
    if (partes.Numero() > 4) {
      f.comentario = partes[4];
      f.comentario.DescodificaComasRet();
    }
  }
  return true;
}

// --- element stream

namespace {


// A binary text: 16-bit length, the bytes and a zero.
bool Lee_Texto(TFicheroQRB& f, DString& t) {
  unsigned char b[2];
  if (!f.LeeTokenBin(b, 2)) return false;
  const int n = b[0] | b[1] << 8;
  std::string s((size_t)n + 1, '\0');
  if (!f.LeeTokenBin(&s[0], n + 1)) return false;
  s.resize((size_t)n);
  t = s.c_str();
  return true;
}
}  // namespace

bool TContenedor::GravaStream(TFicheroStreamElementoGPS& s) {
  if (s.tipo_stream != STREAM_ELEM_BLOQUES || !s.fichero) return false;
  TFicheroQRB& f = *s.fichero;
  f.Pon_i32(ficheros.Numero());
  for (int i = 0; i < ficheros.Numero(); i++) {
    const TFitxCont& e = ficheros[i];
    const int modo = f.Modo;
    f.Modo = mfBinario;
    f << e.comentario.c_str() << e.nombre.nom_fitx_ext().c_str();
    f.Modo = modo;
    const unsigned char tipo_accion[2] = {(unsigned char)(int8_t)e.tipo_fitx, (unsigned char)(int8_t)e.accion};
    f.PonTokenBin(tipo_accion, 2);
    s.Adjunta_Archivo(e.nombre);
  }
  // Kept GPX extensions stay with the GPX file they came from.
  if (s.version >= 8) {
    const unsigned char cero = 0;
    f.PonTokenBin(&cero, 1);
  }
  return true;
}

bool TContenedor::LeeStream(TFicheroStreamElementoGPS& s) {
  if (s.tipo_stream != STREAM_ELEM_BLOQUES || !s.fichero) return false;
  TFicheroQRB& f = *s.fichero;
  int32_t n = 0;
  if (!f.Lee_i32(n) || (uint32_t)n > 65535u) {
    s.error = "Error, corrupted file, TContenedor::LeeStream";
    return false;
  }
  for (int32_t i = 0; i < n; i++) {
    DString comentario, nombre_f;
    unsigned char tipo_accion[2];
    if (!Lee_Texto(f, comentario) || !Lee_Texto(f, nombre_f) || !f.LeeTokenBin(tipo_accion, 2)) return false;
    TFitxCont& e = Anyade_Archivo(nombre_f.c_str(), comentario.c_str(), (int8_t)tipo_accion[0]);
    e.accion = (int8_t)tipo_accion[1];
  }
  if (s.version >= 8) {
    unsigned char cuantas = 0;
    if (!f.LeeTokenBin(&cuantas, 1)) return false;
    for (int i = 0; i < cuantas; i++) {
      int32_t largo = 0;
      if (!f.Lee_i32(largo) || largo < 0 || !f.Skip(largo)) return false;
    }
  }
  return true;
}

bool TContenedor::Hay_Icono_Course_Garmin(int& numero, DString& texto) const {
  for (int i = 0; i < ficheros.Numero(); i++) {
    const TFitxCont& f = ficheros[i];
    if (f.tipo_fitx != TipoCont_Logo) continue;
    std::string n(f.nombre.c_str());
    for (char& c : n) c = (char)std::tolower((unsigned char)c);
    if (n.find("garmintrack") == std::string::npos) continue;
    numero = f.nombre.nom_fitx_sinext().atoi();
    texto = f.comentario;
    return true;
  }
  return false;
}
