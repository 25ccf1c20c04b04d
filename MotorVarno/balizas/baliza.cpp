/*
 * Packs a waypoint's texts, colours and small decimals into compact forms, and manages its symbol
 * image, attachments, leg and font. Text changes rebuild the whole packed buffer, so pointers read
 * from it earlier go stale. The symbol image is looked up on first need, blended with its overlay,
 * and remembered as found or failed until a reset. New waypoints take their look from the
 * configuration, directly or through a per-thread scope that read it once. Copying duplicates the
 * owned objects but drops the borrowed image, which is then looked up again.
 */
#include "MotorVarno/balizas/baliza.h"

#include <cmath>
#include <cstring>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/geocache_visits.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/adjuntos/manager_contenedor.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

// --- short_float10

float short_float10::AsFloat() const {
  if (w == 0) return 0;
  if (w == MENOS_UNO) return -1;
  float v = (float)Mantisa();
  int e = Exponente();
  for (; e > 0; e--) v /= 10;
  for (; e < 0; e++) v *= 10;
  return v;
}

// Truncates after every decimal step, so the fraction is lost and never rounded: mantissa 1234
// with exponent 2 goes 123, then 12.
int short_float10::AsInt() const {
  if (w == 0) return 0;
  if (w == MENOS_UNO) return -1;
  double v = Mantisa();
  int e = Exponente();
  for (; e > 0; e--) v = std::trunc(v / 10);
  for (; e < 0; e++) v = std::trunc(v * 10);
  return (int)v;
}

// Scales the magnitude by tens until it fits the mantissa, counting the steps in n. 12345 becomes
// 1234.5 with n = -1, is stored as 1234 and reads back as 12340; -1 is scaled to 1000 with n = 3
// and gives exactly MENOS_UNO.
void short_float10::Set(float x) {
  float c = std::fabs(x);
  if (c < 0.0000001f) {
    w = 0;
    return;
  }
  int n = 0;
  // 2047 is the largest positive 12-bit two's-complement value. The two loops cannot undo each
  // other: a value above 2047 divided by 10 stays above 204, and one below 204 times 10 stays
  // below 2040.
  while (c > 2047) {
    c /= 10;
    n--;
  }
  while (c < 204) {
    c *= 10;
    n++;
  }
  int e = n > 7 ? 7 : n < -7 ? -7 : n;
  int m = (int)c;
  if (x < 0) m = -m;
  // Masking keeps the two's-complement bits of negative values: an exponent of -1 is stored as the
  // nibble 0xF.
  w = (uint16_t)(((unsigned)(e & 0xF) << 12) | ((unsigned)m & 0xFFF));
}

// Keeps the top five bits of each byte and swaps their order: the low byte lands in bits 10-14,
// the third byte in bits 0-4. 0xFF8040 gives 0x221F, which RGB555_a_Color widens to 0xF88040.
uint16_t Color_a_RGB555(uint32_t c) {
  return (uint16_t)(((c >> 19) & 0x1F) | ((c >> 6) & 0x3E0) | ((c << 7) & 0x7C00));
}

uint32_t RGB555_a_Color(uint16_t w) {
  uint32_t v = w;
  return ((v >> 7) & 0xF8) | ((v << 6) & 0xF800) | ((v << 19) & 0xF80000);
}

// --- TMultipleStrStorage

int TMultipleStrStorage::Tamanyo(const DString& buf) {
  // Walks the texts by their terminators, so the count byte must match the texts that follow. "A",
  // "" and "flag" take 1 + 2 + 1 + 5 = 9 bytes.
  const char* p = buf.Get_str_null();
  if (buf.Es_Null() || !*p) return 0;
  int n = (unsigned char)p[0];
  int k = 1;
  for (int i = 0; i < n; i++) k += (int)std::strlen(p + k) + 1;
  return k;
}

const char* TMultipleStrStorage::GetSubString(const DString& buf, int i) {
  if (buf.Es_Null() || i < 0) return nullptr;
  const char* p = buf.Get_str_null();
  int n = (unsigned char)p[0];
  // Trailing empty texts are not stored, so a missing text may come back as null or as "", and
  // callers must accept both.
  if (i >= n) return nullptr;
  const char* t = p + 1;
  for (int k = 0; k < i; k++) t += std::strlen(t) + 1;
  return t;
}

// Stores texts up to the last non-empty one. An empty text in between keeps its lone terminator,
// so later indices do not shift: "A", null, "flag", null, null gives the count 3 followed by "A",
// "" and "flag".
void TMultipleStrStorage::SetAllSubStrings(DString& buf, const char* const textos[NUM_TEXTOS]) {
  bool vacios = true;
  for (int i = 0; i < NUM_TEXTOS && vacios; i++) vacios = !textos[i] || !*textos[i];
  if (vacios) {
    buf.Deletea();
    return;
  }
  int n = 0, total = 0;
  for (int i = 0; i < NUM_TEXTOS; i++) {
    int l = textos[i] ? (int)std::strlen(textos[i]) : 0;
    if (l > 0) n = i + 1;
    total += l;
  }
  if (n == 0) {
    buf.Deletea();
    return;
  }
  // Built aside: the texts may point into buf itself.
  DString nuevo;
  // The packed form needs n + total + 1 bytes: the count, the characters and one terminator per
  // text.
  nuevo.Incre_A(n + total + 3, false);
  char c = (char)n;
  int pos = 0;
  nuevo.memcat(pos++, &c, 1);
  for (int i = 0; i < n; i++) {
    int l = textos[i] ? (int)std::strlen(textos[i]) + 1 : 1;
    nuevo.memcat(pos, textos[i] ? textos[i] : "", l);
    pos += l;
  }
  buf = static_cast<DString&&>(nuevo);
}

// Rewrites all five texts to change one. An index out of range leaves the contents as they were,
// and a null text counts as empty.
void TMultipleStrStorage::SetSubString(DString& buf, int i, const char* texto) {
  // The texts are read in place: SetAllSubStrings builds the new buffer aside.
  const char* t[NUM_TEXTOS];
  for (int k = 0; k < NUM_TEXTOS; k++) {
    const char* p = GetSubString(buf, k);
    t[k] = p ? p : "";
  }
  if (i >= 0 && i < NUM_TEXTOS) t[i] = texto ? texto : "";
  SetAllSubStrings(buf, t);
}

// Copies by measured size, because the packed form has zero bytes inside and a plain text copy
// would end at the first one.
void TMultipleStrStorage::Asigna(DString& destino, const DString& origen) {
  int n = Tamanyo(origen);
  if (n == 0) {
    destino.Deletea();
    return;
  }
  DString nuevo;
  nuevo.Incre_A(n + 1, false);
  nuevo.memcat(0, origen.Get_str_null(), n);
  destino = static_cast<DString&&>(nuevo);
}

// --- TModoPresentacion

void TModoPresentacion::Default() {
  w = 0;
  // 255 marks "no bearing"; GetRumbo answers -1 for it.
  Set_Rumbo_Byte(255);
  int modo = Config.balizas.PresentationMode;
  // A negative setting means none was chosen: name, description, symbol and circle are then shown.
  w |= modo < 0 ? 0x27u : (uint32_t)(modo & 0xFF);
}

// Replaces only the low byte, so bearing, text position and the high flags survive. Code 4 shows
// name and symbol, 5 the symbol, 6 description and symbol, any other the name.
void TModoPresentacion::Lee_Codigo_OZI(int codigo) {
  w &= ~0xFFu;
  w |= codigo == 4 ? 5u : codigo == 5 ? 4u : codigo == 6 ? 6u : 1u;
}

// Like the OZI codes, touches the low byte alone; an unknown phrase shows name, description and
// symbol.
void TModoPresentacion::Lee_TXT_Garmin(const char* texto) {
  w &= ~0xFFu;
  DString t(texto);
  if (t == "Symbol & Name")
    w |= 5;
  else if (t == "Symbol")
    w |= 4;
  else if (t == "Symbol & Description")
    w |= 6;
  else
    w |= 7;
}

// --- TBaliza

namespace {

// The innermost living settings scope of this thread, or null. Being per thread, it needs no lock
// and does not affect waypoints made elsewhere.
thread_local const TBaliza::TAjustesFijos* ajustes_fijos = nullptr;

}  // namespace

// Scopes form a stack through previos, so they must end in reverse order and on the thread that
// made them. The scope registers itself last, once all its values are filled in.
TBaliza::TAjustesFijos::TAjustesFijos() : previos(ajustes_fijos) {
  TModoPresentacion p;
  p.Default();
  // Position 0 defers to the configured label position when the label is drawn, so a later change
  // of that setting still reaches these waypoints.
  p.Set_Posicion_Texto(0);
  p.Set_Rumbo_Byte(255);
  p.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, Config.balizas.Texto_Transp);
  presentacion = p.w;
  color_fondo = Color_a_RGB555(Config.balizas.Color_Fondo.GetColor());
  color_texto = Color_a_RGB555(Config.balizas.Balizas_Color.GetColor());
  ajustes_fijos = this;
}

TBaliza::TAjustesFijos::~TAjustesFijos() { ajustes_fijos = previos; }

TBaliza::TBaliza(TElementoGPS* padre) : TElementoGPS(TIPO, padre) {
  // Stands for an unknown altitude; Desplaza_a treats anything below -999 that way.
  posicion.altura = -9999;
  zoom_visible.w = short_float10::MENOS_UNO;
  if (ajustes_fijos) {
    presentacion.w = ajustes_fijos->presentacion;
    color_fondo = ajustes_fijos->color_fondo;
    color_texto = ajustes_fijos->color_texto;
    return;
  }
  // Without an outer scope a temporary one reads the configuration for this waypoint alone, and
  // unregisters itself when the constructor ends.
  const TAjustesFijos leidos;
  presentacion.w = leidos.presentacion;
  color_fondo = leidos.color_fondo;
  color_texto = leidos.color_texto;
}

// Delegating first gives the owned pointers their null defaults, which the assignment relies on
// when it tests or deletes them.
TBaliza::TBaliza(const TBaliza& o) : TBaliza(o.Padre()) { *this = o; }

TBaliza::~TBaliza() {
  // Runs while the container and the other owned parts still exist. The icon is not deleted here
  // because the cache owns it.
  TContenedorManager::Suelta(this);
  delete polilinea;
  delete contenedor;
  delete fuente;
}

// Copies the waypoint's data but not its place: the parent, the draw layer and the label rectangle
// stay as they are. Of the flags only the read-only bit is taken from the source.
TBaliza& TBaliza::operator=(const TBaliza& o) {
  if (this == &o) return *this;
  flags = (uint8_t)((flags & ~FLAG_ELEM_SOLO_LECTURA) | (o.flags & FLAG_ELEM_SOLO_LECTURA));
  TMultipleStrStorage::Asigna(nombre, o.nombre);
  tiempo = o.tiempo;
  posicion = o.posicion;
  simbolo = o.simbolo;
  variante = o.variante;
  zoom_visible = o.zoom_visible;
  color_fondo = o.color_fondo;
  color_texto = o.color_texto;
  presentacion = o.presentacion;
  // The image is dropped rather than copied, and the failure mark with it, so the next
  // Verifica_Carga_DIB searches afresh.
  presentacion.Set_Bit(TModoPresentacion::ICONO_FALLIDO, false);
  radio = o.radio;
  icono = nullptr;
  if (o.contenedor) {
    if (!contenedor) contenedor = new TContenedor(this);
    *contenedor = *o.contenedor;
  } else {
    DeleteContenedor();
  }
  if (o.polilinea) {
    // The new leg is filled before the old one is deleted.
    TPolilineaCoords* p = new TPolilineaCoords(this);
    *p = *o.polilinea;
    delete polilinea;
    polilinea = p;
  }
  if (o.fuente) {
    if (!fuente) fuente = new TFontIG();
    *fuente = *o.fuente;
  } else {
    delete fuente;
    fuente = nullptr;
  }
  return *this;
}

// Takes the address's short form as the name, and its position; description, symbol and the other
// texts stay.
TBaliza& TBaliza::operator=(const TGeoCode& g) {
  DString corto;
  g.A_StrCurt(corto);
  SetSubString(TXT_NOMBRE, corto.c_str());
  posicion.lon = g.posicion.lon;
  posicion.lat = g.posicion.lat;
  posicion.altura = g.posicion.altura;
  posicion.dato_aux = g.posicion.dato_aux;
  return *this;
}

// Takes over look, radius, time and attachments while name and position stay. Attachments are
// replaced only if the source has some.
void TBaliza::Importa_Props(const TBaliza& o) {
  simbolo = o.simbolo;
  DString sim(o.GetSubString(TXT_SIMBOLO));
  SetSubString(TXT_SIMBOLO, sim.c_str());
  zoom_visible = o.zoom_visible;
  color_fondo = o.color_fondo;
  color_texto = o.color_texto;
  // The low half holds the display bits and the bearing; label position, transparency and the
  // failure mark in the high half remain this waypoint's own.
  presentacion.w = (presentacion.w & 0xFFFF0000u) | (o.presentacion.w & 0xFFFFu);
  radio = o.radio;
  tiempo = o.tiempo;
  const char* d = GetSubString(TXT_DESCRIPCION);
  // An existing description wins; the source's only fills a gap.
  if (!d || !*d) {
    DString desc(o.GetSubString(TXT_DESCRIPCION));
    SetSubString(TXT_DESCRIPCION, desc.c_str());
  }
  if (o.contenedor) {
    if (!contenedor) contenedor = new TContenedor(this);
    *contenedor = *o.contenedor;
  }
  // The symbol may have changed, so the old image must not be kept.
  Reset_Icono();
}

// Byte-exact and case-sensitive; two unnamed waypoints compare equal.
bool TBaliza::operator==(const TBaliza& o) const { return std::strcmp(Nombre(), o.Nombre()) == 0; }

void TBaliza::SetAllSubStrings(const char* nom, const char* desc, const char* simb,
                               const char* overlay, const char* link) {
  const char* t[TMultipleStrStorage::NUM_TEXTOS] = {nom, desc, simb, overlay, link};
  TMultipleStrStorage::SetAllSubStrings(nombre, t);
}

const char* TBaliza::Nombre() const {
  const char* n = GetSubString(TXT_NOMBRE);
  return n ? n : "";
}

namespace {

// Drops every byte outside ASCII instead of replacing it, then turns the rest to capitals: "Café
// 2" becomes "CAF 2".
DString Corto_GPS(const char* t) {
  DString r;
  for (const char* p = t ? t : ""; *p; p++)
    if ((unsigned char)*p < 128) r << *p;
  r.A_Mayusculas();
  return r;
}

}  // namespace

DString TBaliza::nom_curt_GPS(int) const { return Corto_GPS(GetSubString(TXT_NOMBRE)); }
DString TBaliza::descripcion_GPS() const { return Corto_GPS(GetSubString(TXT_DESCRIPCION)); }

float TBaliza::GetRumbo() const {
  int b = presentacion.Rumbo_Byte();
  if (b == 255) return -1;
  // The byte counts steps of two degrees and the answer is in radians: 45 is 90 degrees, about
  // 1.571.
  return (float)(b * 2) * 3.14159265f / 180.0f;
}

void TBaliza::Obten_String_Altura(DString& texto) const {
  double h = Unidades.Convierte_a_Usuario(posicion.altura, MAG_ALTURA);
  // Adding 0.1 before truncating lifts values just under a whole number: 123.95 prints 124, while
  // 123.5 prints 123.
  if (h > 10)
    texto << (int)(h + 0.1);
  else
    texto << h;
}

// "AB" at 1250 m becomes "AB-125". The result is longer than three characters, so a second call
// leaves it alone, as it does any longer name or negative altitude.
void TBaliza::Set_Nombre_Altura_Brauniger() {
  DString n(Nombre());
  if (n.strlen() > 3 || posicion.altura < 0) return;
  while (n.strlen() < 3) n << '-';
  int valor = Unidades.Unidad_Por_Defecto(MAG_ALTURA) == 14
                  ? (int)(Unidades.Convierte_a_Usuario(posicion.altura, MAG_ALTURA) / 100)
                  : (int)(posicion.altura / 10);
  DString num;
  num.Dsprintf("%03d", valor);
  n << num;
  SetSubString(TXT_NOMBRE, n.c_str());
}

// An attached GPX cache extension decides first; without one, the two known symbol names do.
bool TBaliza::IsGeoCache() const {
  if (contenedor &&
      (contenedor->Busca_ExtGPXtag("groundspeak:cache") || contenedor->Busca_ExtGPXtag("cache")))
    return true;
  const char* s = GetSubString(TXT_SIMBOLO);
  return s && (std::strcmp(s, "Closed Box") == 0 || std::strcmp(s, "traditional cache") == 0);
}

bool TBaliza::IsGeocacheFound() const {
  TValCampo v;
  geocache_visits.Retorna_Val_Campo(Nombre(), CAMPO_GEOCACHE_ESTADO, v);
  return (int)v.numero == 0;
}

bool TBaliza::IsNavionicsPOI(bool cero) const {
  const char* s = GetSubString(TXT_SIMBOLO);
  const char* pre = cero ? "WPTNavionics0" : "WPTNavionics";
  return s && std::strncmp(s, pre, std::strlen(pre)) == 0;
}

void TBaliza::Reset_Icono() {
  icono = nullptr;
  presentacion.Set_Bit(TModoPresentacion::ICONO_FALLIDO, false);
}

// Answers from the loaded image or the remembered failure before searching. The search goes
// through the cache first and then beside the parent's file, where a name without extension is
// tried as bmp and then as png.
bool TBaliza::Verifica_Carga_DIB() {
  if (icono) return true;
  if (presentacion.Bit(TModoPresentacion::ICONO_FALLIDO)) return false;
  DString simb(GetSubString(TXT_SIMBOLO));
  if (simb.strlen() > 0) {
    icono = CacheBMP.Carga_DIB_searching(simb.c_str());
    // Symbol names come from data files: only a bare name is looked for beside the file.
    bool desnudo = simb.strchr('/') < 0 && simb.strchr('\\') < 0 && simb.strstr("..") < 0;
    if (!icono && desnudo && Padre() && Padre()->nombre.strlen() > 0) {
      TStringNomFitx f;
      f.Set_Path_y_Fitx(Padre()->nombre.npath().c_str(), simb.c_str());
      if (f.extension().strlen() == 0) {
        TStringNomFitx b = f, p = f;
        b.Cambia_Ext("bmp");
        p.Cambia_Ext("png");
        icono = CacheBMP.Carga_DIB_nomfitx(b.c_str(), false);
        if (!icono) icono = CacheBMP.Carga_DIB_nomfitx(p.c_str(), false);
      } else {
        icono = CacheBMP.Carga_DIB_nomfitx(f.c_str(), false);
      }
    }
  }
  if (icono) Compon_Overlay();
  if (icono) return true;
  // Remembered so that repeated calls do not search the disk again; Reset_Icono clears the mark.
  presentacion.Set_Bit(TModoPresentacion::ICONO_FALLIDO, true);
  return false;
}

// Every early return leaves the plain symbol in place, so a missing overlay never costs the
// waypoint its icon.
void TBaliza::Compon_Overlay() {
  DString sobre(GetSubString(TXT_SIMBOLO_OVERLAY));
  if (!icono || sobre.strlen() == 0) return;
  // Overlay names come from data files too: only a bare name, beside the symbol's image.
  if (sobre.strchr('/') >= 0 || sobre.strchr('\\') >= 0 || sobre.strstr("..") >= 0) return;
  TStringNomFitx compuesto;
  DString nombre(GetSubString(TXT_SIMBOLO));
  // Symbol "Flag" with variant 2 looks for "Flag_2" in the folder of the symbol's image; a
  // composite found there saves the blending.
  nombre << "_" << (int)variante;
  compuesto.Set_Path_y_Fitx(icono->nom_fitx.npath().c_str(), TStringNomFitx(nombre.c_str()).nom_fitx_sinext().c_str());
  if (TDibIGyMask* hecho = CacheBMP.Carga_DIB_nomfitx(compuesto, true)) {
    icono = hecho;
    return;
  }
  TStringNomFitx fichero_sobre;
  fichero_sobre.Set_Path_y_Fitx(icono->nom_fitx.npath().c_str(),
                                TStringNomFitx(sobre.c_str()).nom_fitx_sinext().c_str());
  TDibIGyMask* capa = CacheBMP.Carga_DIB_nomfitx(fichero_sobre, false);
  if (!capa) return;
  // Blending works on copies, because the cached images may be in use by other waypoints.
  TDibIGyMask copia(*icono);
  TDibIGyMask encima(*capa);
  copia.BitBltAlpha(encima);
  copia.nom_fitx = compuesto;
  if (TDibIGyMask* hecho = CacheBMP.Carga_DIB_TDibIG(compuesto, copia)) icono = hecho;
}

bool TBaliza::GetIcon(int& indice, TStringNomFitx& fichero) {
  // The icon is described by its file name alone; the index stays at -1.
  indice = -1;
  if (!Verifica_Carga_DIB()) return false;
  fichero = icono->nom_fitx;
  return true;
}

bool TBaliza::Asocia_Icono(const TDibIGyMask& ic, long long, const TPuntoCoord&) {
  if (&ic != icono) {
    // Keeps the pointer, not a copy, so the image must outlive its use here, as cached ones do.
    // The symbol text gets the bare name, from which a later reset finds the image again.
    icono = const_cast<TDibIGyMask*>(&ic);
    SetSubString(TXT_SIMBOLO, ic.nom_fitx.nom_fitx_sinext().c_str());
    TeModifique();
  }
  return true;
}

void TBaliza::DeleteContenedor() {
  delete contenedor;
  contenedor = nullptr;
}

void TBaliza::Elimina_Polilinea() {
  delete polilinea;
  polilinea = nullptr;
}

void TBaliza::Set_Polilinea(TPolilineaCoords* p) {
  // Setting the same leg again must return here, or it would be deleted and then kept.
  if (p == polilinea) return;
  delete polilinea;
  polilinea = p;
  if (p) p->Set_Padre(this);
}

void TBaliza::Nom__Elemento(DString& texto) {
  // A kept GPX extension may give the main field the property layouts name.
  if (contenedor && contenedor->texto_principal.strlen() > 0)
    texto = contenedor->texto_principal;
  else
    texto = Nombre();
}

bool TBaliza::GetTitulo(DString& titulo) {
  Nom__Elemento(titulo);
  TElementoGPS::GetTitulo(titulo);
  return true;
}

// May answer with the parent's container, so code that adds files to this waypoint uses
// CreateContenedor, which works on its own.
TContenedor* TBaliza::GetContenedor(int n) {
  if (contenedor) return contenedor;
  return Padre() ? Padre()->GetContenedor(n) : nullptr;
}

TContenedor* TBaliza::CreateContenedor() {
  if (!contenedor) contenedor = new TContenedor(this);
  return contenedor;
}

// Clears the texts and the symbol number only; position and attachments stay.
void TBaliza::Vacia() {
  nombre.Deletea();
  simbolo = -1;
}

bool TBaliza::Valida(DString& error) {
  if (posicion.Rellenado()) return true;
  error = "Error in Coordinates";
  return false;
}

void TBaliza::Cambia_Datums_Todo(int desde, int hasta) {
  posicion.Convierte_Datum(desde, hasta);
  // The leg's points are converted along with the waypoint so that both stay in the same datum.
  if (polilinea) polilinea->Cambia_Datums_Todo(desde, hasta);
}

// The position alone: a margin in metres turns the rectangle into UTM corners, which files
// whose waypoints span several zones cannot take (their extent line is written from it).
bool TBaliza::Incre_Extremos(TRectCoord& r) {
  if (!posicion.Rellenado()) return false;
  r.Incrementa(posicion, 0, false);
  return true;
}

bool TBaliza::Clonate(TTipoObjetoGPS t, void* destino) const {
  // The type tag is the only check on the untyped pointer: the caller must pass a constructed
  // TBaliza.
  if (t != TIPO_OBJ_BALIZA || !destino) return false;
  *static_cast<TBaliza*>(destino) = *this;
  return true;
}

int TBaliza::Numero_Hijos() const { return contenedor ? contenedor->Numero_Archivos() : 0; }

bool TBaliza::TieneHijos() const { return Numero_Hijos() > 0; }

int TBaliza::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  if (!contenedor) return 0;
  if (params && params->opcion[0]) {
    contenedor->Anyade_Hijos(lista, true);
  } else {
    for (int i = 0; i < contenedor->Numero_Archivos(); i++) lista.Anyade(contenedor->Archivo(i));
  }
  return lista.Numero();
}

bool TBaliza::Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString&) {
  if (hijo.Tipo() == TIPO_OBJ_FOTO && !pos.rechazable) {
    CreateContenedor()->Anyade_Archivo(hijo.nombre.c_str(), "", TipoCont_Default);
    TeModifique();
  }
  return false;  // the caller keeps the photo element
}

bool TBaliza::Aceptas_Drag(TElementoGPS& e, bool flag) {
  return flag && (e.Tipo() == TIPO_OBJ_FOTO || e.Tipo() == TIPO_OBJ_BIBLIOTECA_IMAGENES);
}

void TBaliza::Desplaza_a(TPuntoCoord& p, int) {
  float vieja = posicion.altura;
  posicion.lon = p.lon;
  posicion.lat = p.lat;
  posicion.altura = p.altura;
  posicion.dato_aux = p.dato_aux;
  // A target without altitude keeps the known one: a waypoint at 850 m moved to a point at -9999
  // stays at 850. A negative old altitude is not kept.
  if (vieja >= 0 && p.altura < -999) posicion.altura = vieja;
  TeModifique();
}

void TBaliza::Predeterminar() {
  DString simb(GetSubString(TXT_SIMBOLO));
  Config.balizas.Simbolo = simb.c_str();
  Config.balizas.Texto_Transp = presentacion.Bit(TModoPresentacion::FONDO_TRANSPARENTE);
  Config.balizas.Color_Fondo = TColorIG(RGB555_a_Color(color_fondo));
  Config.balizas.Balizas_Color = TColorIG(RGB555_a_Color(color_texto));
  if (fuente) Config.balizas.Balizas_Fuente = fuente->logfont;
  Config.balizas.PresentationMode = (int)(presentacion.w & 0xFF);
  // Position 0 already means "use the setting", so there is nothing to store.
  if (presentacion.Posicion_Texto() != 0) Config.balizas.TextPos = presentacion.Posicion_Texto();
}

bool TBaliza::GetCoordsView(int, TPuntoCoord& p, float& a, bool& b, float& c, int& d, int,
                            float&) {
  p = posicion;
  a = -10;
  b = true;
  c = -1;
  d = 2;
  return true;
}

int TBaliza::MemoriaUsada() {
  // The icon is not counted, since it belongs to the cache.
  int m = TMultipleStrStorage::Tamanyo(nombre) + 94;
  if (polilinea) m += polilinea->MemoriaUsada();
  if (contenedor) m += contenedor->MemoriaUsada();
  if (fuente) m += 296;
  return m;
}

// Defined beside the waypoint, which the addresses' folder lies below.
TGeoCode& TGeoCode::operator=(const TBaliza& w) {
  wpt_name = w.Nombre();
  nombre = w.Nombre();
  const DString descripcion = w.GetSubString(TBaliza::TXT_DESCRIPCION);
  // The full name joins both texts, "Hut" and "Water" giving "Hut Water", while wpt_name keeps the
  // name alone.
  if (descripcion.strlen()) nombre << " " << descripcion;
  posicion = w.posicion;
  tipo = 7;
  if (w.Padre()) mapa = w.Padre()->nombre.nom_fitx_ext();
  return *this;
}
