/*
 * Holds a tree of map layers with their visibility, scale limits, drawing style and routing data,
 * and reads it from or writes it to XML. A set contains layers, and a layer may own a nested set
 * whose padre points back to it; drawing checks climb those links, while searches, icon loading,
 * saving and copying recurse downwards. Reading merges into the layers already present, matching
 * by name within one set. Icons are not loaded by reading: LoadIcons must run afterwards, once a
 * loader has been registered. The XML carries only part of a layer's state, whereas the copy
 * functions at the end also carry colours, widths and zoom limits.
 */
#include "MotorVarno/polilineas/capas_polilineas.h"

#include <algorithm>
#include <climits>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/config/xml_qrb.h"

namespace {
// Null until Enlaza_Carga_Icono_Capa stores a function; LoadIcons then leaves the icons unset.
// Being atomic, it can be replaced while another thread reads it.
std::atomic<TCargaIconoCapa> carga_icono{nullptr};
}

void Enlaza_Carga_Icono_Capa(TCargaIconoCapa f) { carga_icono.store(f); }

TGestorCapas GestorCapas;

// The manager keeps only the layer sets of maps it opened itself.
bool TGestorCapas::Descarga(TCapasPolilineasMain*) { return false; }

// ---------------------------------------------------------------- layer

TCapaPolilineas::TCapaPolilineas(TCapasPolilineas* conjunto, int id, const char* nombre)
    : id(id), nombre(nombre ? nombre : ""), conjunto(conjunto) {}

TCapaPolilineas::~TCapaPolilineas() = default;

// escala is in metres per pixel, and zero or less means unknown, so no scale limit applies. A
// limit of zero or less is likewise no limit. The result also needs every enclosing layer to be
// paintable.
bool TCapaPolilineas::EsPintable(float escala, int shift) const {
  if (!visible) return false;
  // The bounds keep the shift of 1u defined. With escala 8 and shift 2 the limits are tested
  // against 2.
  if (shift > 0 && shift < 31) escala /= (float)(1u << shift);
  if (escala > 0 && escala_maxima > 0 && escala > escala_maxima) return false;
  if (escala > 0 && escala_mpix_max > 0 && escala > escala_mpix_max) return false;
  if (escala > 0 && escala_mpix_min > 0 && escala < escala_mpix_min) return false;
  const TCapaPolilineas* arriba = conjunto ? conjunto->padre : nullptr;
  // escala has already been reduced here, so the parent gets shift 0; passing shift again would
  // divide twice.
  return !arriba || arriba->EsPintable(escala, 0);
}

// Converts pixels per metre to metres per pixel and doubles it for each level above 1. For
// example, 0.5 pixels per metre at nivel 3 gives 2, then 4, then 8.
bool TCapaPolilineas::EsPintablePixM(float pixels_metro, int nivel) const {
  if (pixels_metro <= 0) return EsPintable(0, 0);
  float mpix = 1 / pixels_metro;
  for (int i = 1; i < nivel && i < 30; i++) mpix *= 2;
  return EsPintable(mpix, 0);
}

bool TCapaPolilineas::EsPintablePixMi(int pixels_metro, int shift) const {
  if (pixels_metro <= 0) return EsPintable(0, 0);
  const int s = shift > 1 ? shift - 1 : 0;
  // A shift of 0 or 1 leaves the scale alone. With 4 pixels per metre and shift 3, s is 2 and the
  // scale is 4 / 4 = 1 metre per pixel. ldexp works in double, so a large shift does not overflow
  // an integer.
  return EsPintable((float)(std::ldexp(1.0, s) / pixels_metro), 0);
}

namespace {
// Halves the three colour channels in one operation. The mask clears the bit that each channel's
// shift pushes into the top of the next one: 0xff8040 becomes 0x7fc020, then 0x7f4020.
uint32_t Media_Luz(uint32_t c) { return (c >> 1) & 0x7f7f7f; }
}  // namespace

TCapaPolilineas::TEstiloDibujo TCapaPolilineas::EstiloDibujo(bool nocturno) const {
  TEstiloDibujo e;
  // -1 marks a colour that is not set: the line falls back to black and the fill to white. Other
  // values lose their top byte.
  e.color_linea = color1 == -1 ? 0 : (uint32_t)color1 & 0xffffff;
  e.color_relleno = color2 == -1 ? 0xffffff : (uint32_t)color2 & 0xffffff;
  e.ancho_min = ancho > 0 ? ancho : 1;
  e.ancho_m = ancho_metros;
  e.estilo = estilo16 < 0 ? 0 : estilo16;
  if (nocturno) {
    e.color_linea = Media_Luz(e.color_linea);
    e.color_relleno = Media_Luz(e.color_relleno);
  }
  return e;
}

// Unlike EstiloDibujo, the border width is passed on as stored, without a minimum of 1, and there
// is no night variant.
TCapaPolilineas::TAttrPoligono TCapaPolilineas::AttrLines() const {
  TAttrPoligono a;
  a.color_linea = color1 == -1 ? 0 : (uint32_t)color1 & 0xffffff;
  a.color_relleno = color2 == -1 ? 0xffffff : (uint32_t)color2 & 0xffffff;
  const int e8 = estilo8 < 0 ? 0 : estilo8;
  // estilo8 packs two values: bits 0 to 2 are the polygon flags and bits 4 to 6 the brush style.
  // 0x35 gives flags 5 and brush 3; a negative value counts as 0.
  a.flags_poligono = e8 & 7;
  a.estilo_brocha = (e8 >> 4) & 7;
  a.alfa = transparencia;
  a.ancho_borde = ancho;
  return a;
}

int TCapaPolilineas::NumEntidadesTotal() const {
  int n = num_entidades;
  if (subcapas)
    for (int i = 0; i < subcapas->Numero(); i++)
      if (subcapas->Existe(i)) n += (*subcapas)[i].NumEntidadesTotal();
  return n;
}

// Creates the nested set on first use and returns the same one afterwards. The folder is copied
// only at creation, so a later change to the outer set's carpeta does not reach it.
TCapasPolilineas& TCapaPolilineas::Crea_SubCapas() {
  if (!subcapas) {
    subcapas.reset(new TCapasPolilineas(this));
    if (conjunto) subcapas->carpeta = conjunto->carpeta;
  }
  return *subcapas;
}

// ---------------------------------------------------------------- layer set

TCapasPolilineas::TCapasPolilineas(TCapaPolilineas* padre) : padre(padre) {}

TCapasPolilineas::~TCapasPolilineas() = default;

// Ids are unique over the whole tree: sub-sets ask the top set.
int TCapasPolilineas::Nuevo_Id() {
  if (padre && padre->conjunto) return padre->conjunto->Nuevo_Id();
  int m = 0;
  for (int i = 0; i < capas.Numero(); i++)
    if (capas.Existe(i) && capas[i].id > m) m = capas[i].id;
  // At INT_MAX, m + 1 would overflow, so the search below takes over. With ids 1, 2 and INT_MAX it
  // marks 1 and 2 and returns 3.
  if (m < INT_MAX) return m + 1;
  // A file took the largest id: the smallest free one (there is one among the first count + 1).
  std::vector<bool> usado((size_t)capas.Numero() + 2, false);
  for (int i = 0; i < capas.Numero(); i++)
    if (capas.Existe(i) && capas[i].id > 0 && capas[i].id < (int)usado.size()) usado[(size_t)capas[i].id] = true;
  int libre = 1;
  while (usado[(size_t)libre]) libre++;
  return libre;
}

int TCapasPolilineas::Anyade(const char* nombre, int visible, float escala, const void*,
                             const void*, float, int) {
  // A name already in this set returns the existing id and leaves that layer's visibility and
  // scale as they were. A null name matches nothing, so it adds a new layer with an empty name.
  TCapaPolilineas* c = Busca(nombre);
  if (c) return c->id;
  c = new TCapaPolilineas(this, Nuevo_Id(), nombre);
  c->visible = visible != 0;
  c->visible_defecto = c->visible;
  c->escala_maxima = escala;
  capas.Anyade(*c);
  return c->id;
}

// Drops temporary visibility changes through the whole subtree by going back to visible_defecto.
void TCapasPolilineas::ResetVisible2() {
  for (int i = 0; i < capas.Numero(); i++) {
    if (!capas.Existe(i)) continue;
    capas[i].visible = capas[i].visible_defecto;
    if (capas[i].subcapas) capas[i].subcapas->ResetVisible2();
  }
}

bool TCapasPolilineas::HasTransparency32() const {
  for (int i = 0; i < capas.Numero(); i++) {
    if (!capas.Existe(i)) continue;
    if (capas[i].transparencia32) return true;
    if (capas[i].subcapas && capas[i].subcapas->HasTransparency32()) return true;
  }
  return false;
}

// Searches depth first, through nested sets too, and returns the first match or null.
TCapaPolilineas* TCapasPolilineas::Busca(int id) {
  for (int i = 0; i < capas.Numero(); i++) {
    if (!capas.Existe(i)) continue;
    TCapaPolilineas& c = capas[i];
    if (c.id == id) return &c;
    if (c.subcapas) {
      TCapaPolilineas* s = c.subcapas->Busca(id);
      if (s) return s;
    }
  }
  return nullptr;
}

// Looks only at this set's own layers, with an exact, case-sensitive comparison, so different sets
// may each hold a layer of the same name.
TCapaPolilineas* TCapasPolilineas::Busca(const char* nombre) {
  if (!nombre) return nullptr;
  for (int i = 0; i < capas.Numero(); i++)
    if (capas.Existe(i) && std::strcmp(capas[i].nombre.c_str(), nombre) == 0) return &capas[i];
  return nullptr;
}

// Compares addresses and looks only at direct members; a layer in a nested set has to be removed
// through its own conjunto, as EliminaCapa does.
bool TCapasPolilineas::Elimina(TCapaPolilineas* capa) {
  for (int i = 0; i < capas.Numero(); i++) {
    if (capas.Existe(i) && &capas[i] == capa) {
      capas.Elimina(i);
      return true;
    }
  }
  return false;
}

void TCapasPolilineas::LoadIcons() {
  TCargaIconoCapa carga = carga_icono.load();
  for (int i = 0; i < capas.Numero(); i++) {
    if (!capas.Existe(i)) continue;
    TCapaPolilineas& c = capas[i];
    // Layers that already have an icon are skipped, so calling again only tries those still
    // missing one.
    if (carga && !c.icono && c.nombre_icono.strlen() > 0) {
      TStringNomFitx f(c.nombre_icono.c_str());
      // A relative icon name is resolved against the folder of its set; with no folder it goes to
      // the loader as it stands.
      if (!f.Path_Absoluto() && carpeta.strlen() > 0) f.Set_Path_y_Fitx(carpeta.c_str(), c.nombre_icono.c_str());
      c.icono = carga(f);
    }
    if (c.subcapas) c.subcapas->LoadIcons();
  }
}

// ---------------------------------------------------------------- main set and style file

TCapasPolilineasMain::TCapasPolilineasMain(void* propietario) : propietario(propietario) {}

void TCapasPolilineasMain::Lee_Capas(TItemXML& item, TCapasPolilineas& destino) {
  for (int i = 0; i < item.Numero(); i++) {
    if (!item.Existe(i) || !(item[i].nombre == "layer")) continue;
    TItemXML& x = item[i];
    const CDString& nombre = x["name"];
    if (!nombre.c_str() || !*nombre.c_str()) continue;
    const CDString& visible = x["visible"];
    const CDString& escala = x["maxscale"];
    // A missing or empty attribute means visible. Otherwise only its leading number counts, and 0
    // hides the layer.
    const bool con_visible = visible.c_str() && *visible.c_str();
    const bool es_visible = !con_visible || std::atoi(visible.c_str()) != 0;
    const float escala_max = escala.c_str() ? (float)std::atof(escala.c_str()) : 0.0f;
    const CDString& id_txt = x["id"];
    const long id_fichero = id_txt.c_str() ? std::strtol(id_txt.c_str(), nullptr, 10) : 0;
    TCapaPolilineas* c = destino.Busca(nombre.c_str());
    // The file's id is kept only if it is positive and unused in the whole tree. INT_MAX is
    // refused, so one past an accepted id still fits in an int. In other cases Anyade picks the
    // id.
    if (!c && id_fichero > 0 && id_fichero < INT_MAX && !Busca((int)id_fichero)) {
      // The file's id, and new ids above it so later layers do not take it.
      c = &destino.Anyade_Capa((int)id_fichero, nombre.c_str());
      c->escala_maxima = escala_max;
      ultimo_id = std::max(ultimo_id, (int)id_fichero);
    }
    if (!c) c = destino.Busca(destino.Anyade(nombre.c_str(), es_visible, escala_max, nullptr, nullptr, 1, -1));
    if (!c) continue;
    // Set for every path, because a layer found by name or made by Anyade_Capa has not received
    // the file's visibility yet.
    c->visible = c->visible_defecto = es_visible;
    const CDString& icono = x["icon"];
    if (icono.c_str() && *icono.c_str()) c->nombre_icono = icono.c_str();
    // A routable layer: its routing kind (1 road .. 7 backroad) and its speed in km/h.
    const CDString& routing = x["routing"];
    if (routing.c_str() && *routing.c_str()) {
      const long k = std::strtol(routing.c_str(), nullptr, 10);
      if (k >= 1 && k <= 7) {
        c->apta_routing = true;
        c->tipo_routing = (uint8_t)k;
      }
    }
    const CDString& velocidad = x["speed"];
    if (velocidad.c_str() && *velocidad.c_str()) {
      const double v = std::atof(velocidad.c_str());
      // Stored in metres per second: 90 km/h becomes 25. A value outside the range leaves the
      // current speed in place.
      if (v > 0 && v < 1000) c->velocidad_routing = (float)(v / 3.6);
    }
    // The count avoids giving a leaf layer an empty nested set. An existing nested set is reused,
    // so its layers are merged as well.
    if (x.CuentaItems("layer") > 0) Lee_Capas(x, c->Crea_SubCapas());
  }
}

namespace {
// The "fields" element, when there is one, replaces the relation.
void Lee_Campos_DBF(TItemXML& capas_xml, TCamposDBFCapas& campos) {
  // Uses the first match only. Without one the relation stays untouched; with one, a column whose
  // attribute is missing is emptied.
  TItemXML* x = nullptr;
  for (int i = 0; i < capas_xml.Numero() && !x; i++)
    if (capas_xml.Existe(i) && capas_xml[i].nombre == "fields") x = &capas_xml[i];
  if (!x) return;
  for (int i = 0; i < TCamposDBFCapas::NUM_VALORES; i++) {
    const CDString& v = (*x)[TCamposDBFCapas::kAtributos[i]];
    campos.columnas[i] = v.c_str() ? v.c_str() : "";
  }
  campos.Desvincula();
}
}  // namespace

bool TCapasPolilineasMain::LeeX(const TStringNomFitx& fichero, DString& error, const char*) {
  TItemXML raiz;
  TGestorXML xml;
  if (!xml.Lee(fichero, raiz, error)) return false;
  TItemXML* capas_xml = raiz.Busca_Item("layers");
  if (!capas_xml) {
    error = "Unknown file format: ";
    error << fichero.c_str();
    return false;
  }
  // Must come before Lee_Capas, since nested sets copy carpeta when they are created and LoadIcons
  // needs it for relative names.
  carpeta = fichero.npath();
  Lee_Capas(*capas_xml, *this);
  Lee_Campos_DBF(*capas_xml, campos_dbf);
  return true;
}

namespace {
void Guarda_Capas_XML(TCapasPolilineas& capas, TItemXML& destino) {
  for (int i = 0; i < capas.Numero(); i++) {
    if (!capas.Existe(i)) continue;
    TCapaPolilineas& c = capas[i];
    TItemXML& x = destino.NewItem("layer");
    x.AddInt("id", c.id, true);
    x.AddStr("name", c.nombre.c_str(), true);
    // The default visibility is saved, not the current one, so a temporary change is not written
    // to the file.
    x.AddInt("visible", c.visible_defecto ? 1 : 0, true);
    if (c.nombre_icono.strlen() > 0) x.AddStr("icon", c.nombre_icono.c_str(), true);
    if (c.Tipo_Routing() != 0) {
      x.AddInt("routing", c.Tipo_Routing(), true);
      if (c.velocidad_routing > 0) {
        char v[32];
        // Turns metres per second back into the km/h that Lee_Capas expects. The speed is written
        // only beside a non-zero routing kind.
        std::snprintf(v, sizeof v, "%g", c.velocidad_routing * 3.6);
        x.AddStr("speed", v, true);
      }
    }
    if (c.escala_maxima != 0) {
      char t[32];
      // Nine significant digits are enough for a float to read back as the same value.
      std::snprintf(t, sizeof t, "%.9g", (double)c.escala_maxima);
      x.AddStr("maxscale", t, true);
    }
    if (c.subcapas) Guarda_Capas_XML(*c.subcapas, x);
  }
}
}  // namespace

bool TCapasPolilineasMain::GravateComo(const TStringNomFitx& fichero, DString& error) {
  TItemXML raiz("layers");
  raiz.simple = false;
  Guarda_Capas_XML(*this, raiz);
  if (!campos_dbf.Vacia()) {
    // Sits beside the layer elements; Lee_Capas passes over it because it takes only children
    // called "layer".
    TItemXML& x = raiz.NewItem("fields");
    for (int i = 0; i < TCamposDBFCapas::NUM_VALORES; i++)
      if (campos_dbf.columnas[i].strlen() > 0) x.AddStr(TCamposDBFCapas::kAtributos[i], campos_dbf.columnas[i].c_str(), true);
  }
  TGestorXML xml;
  return xml.Guarda(fichero, raiz, error);
}

bool TCapasPolilineasMain::Lee_clay_Str(const char* texto, DString& error) {
  TItemXML raiz;
  TGestorXML xml;
  DString t(texto ? texto : "");
  if (!xml.Lee_Str(t, raiz, error)) return false;
  TItemXML* capas_xml = raiz.Busca_Item("layers");
  if (!capas_xml) {
    error = "Unknown file format: layer styles text";
    return false;
  }
  // Text has no folder of its own, so carpeta keeps its earlier value and relative icon names
  // depend on that.
  Lee_Capas(*capas_xml, *this);
  Lee_Campos_DBF(*capas_xml, campos_dbf);
  return true;
}

bool TCapasPolilineas::EliminaCapa(int id) {
  TCapaPolilineas* c = Busca(id);
  return c && c->conjunto && c->conjunto->Elimina(c);
}

TCapaPolilineas& TCapasPolilineas::Anyade_Capa(int id, const char* nombre) {
  while (id < 0 || Busca(id)) id = Nuevo_Id();
  // No name check is made, unlike in Anyade, so repeated names give separate layers. A negative
  // id, or one used in this set or below it, has been replaced by now; callers should read the id
  // from the result.
  TCapaPolilineas* c = new TCapaPolilineas(this, id, nombre);
  capas.Anyade(*c);
  return *c;
}

// The zoom limits are metres per 100 pixels.
void TCapaPolilineas::UpdateEscalasMPix() {
  // A limit of 500 becomes 5 metres per pixel, and an unset one becomes 0, which EsPintable treats
  // as no limit. Run this after changing zoom_prox or zoom_dist, because EsPintable reads only the
  // converted values.
  escala_mpix_min = zoom_prox > 0 ? zoom_prox / 100 : 0;
  escala_mpix_max = zoom_dist > 0 ? zoom_dist / 100 : 0;
}

// ---- active layer and user layers

namespace {
// Appends without clearing the list, each layer's id ahead of those of its sub-layers.
void Lista_Ids(TCapasPolilineas& c, std::vector<int>& lista) {
  for (int i = 0; i < c.Numero(); i++) {
    if (!c.Existe(i)) continue;
    lista.push_back(c[i].id);
    if (c[i].subcapas) Lista_Ids(*c[i].subcapas, lista);
  }
}
}  // namespace

void TCapasPolilineasMain::GetListaCapasInt(std::vector<int>& lista) { Lista_Ids(*this, lista); }

int TCapasPolilineasMain::GetNumCapaActiva(bool por_defecto, bool subcapas) {
  if (capa_activa >= 0) {
    TCapaPolilineas* c = Busca(capa_activa);
    // With subcapas false, an active layer inside a nested set does not count. That case, like an
    // id that no longer exists, falls through to the default.
    if (c && (subcapas || c->conjunto == this)) return capa_activa;
  }
  if (!por_defecto) return -1;
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) return (*this)[i].id;
  return -1;
}

int TCapasPolilineasMain::CreaTipoUser() {
  std::vector<int> ids;
  GetListaCapasInt(ids);
  // Reserves an id without creating a layer. Starting from ultimo_id keeps consecutive calls apart
  // even if nothing was added between them: with ultimo_id 4 and a largest id of 9, they return 10
  // and then 11.
  int m = ultimo_id;
  for (int id : ids) m = std::max(m, id);
  ultimo_id = m + 1;
  return ultimo_id;
}

void Copia_Capa_En(const TCapaPolilineas& o, TCapasPolilineas& destino) {
  // The copy keeps its id unless it is already taken in destino or below it, so the ids of copies
  // may differ from the originals.
  TCapaPolilineas& c = destino.Anyade_Capa(o.id, o.nombre.c_str());
  Copia_Estilo_Capa(o, c);
  if (o.subcapas) {
    TCapasPolilineas& sub = c.Crea_SubCapas();
    for (int i = 0; i < o.subcapas->Numero(); i++)
      if (o.subcapas->Existe(i)) Copia_Capa_En((*o.subcapas)[i], sub);
  }
}

// Leaves the id, name, entity count, sub-layers and loaded icon of c alone. Only the icon's name
// is copied, so LoadIcons has to run on the destination. A new style field must be added here by
// hand or copies will lose it.
void Copia_Estilo_Capa(const TCapaPolilineas& o, TCapaPolilineas& c) {
  c.visible = o.visible;
  c.visible_defecto = o.visible_defecto;
  c.transparencia32 = o.transparencia32;
  c.escala_maxima = o.escala_maxima;
  c.nombre_icono = o.nombre_icono;
  c.tipo_id = o.tipo_id;
  c.color1 = o.color1;
  c.color2 = o.color2;
  c.ancho = o.ancho;
  c.transparencia = o.transparencia;
  c.zoom_prox = o.zoom_prox;
  c.zoom_dist = o.zoom_dist;
  c.estilo16 = o.estilo16;
  c.estilo8 = o.estilo8;
  c.ancho_metros = o.ancho_metros;
  c.padre = o.padre;
  c.escala_mpix_min = o.escala_mpix_min;
  c.escala_mpix_max = o.escala_mpix_max;
  c.apta_routing = o.apta_routing;
  c.altura_edificio = o.altura_edificio;
  c.velocidad_routing = o.velocidad_routing;
  c.tipo_routing = o.tipo_routing;
}

// Adds to what destino already holds and does not merge by name, so copying the same tree twice
// duplicates its layers.
void Copia_Capas_Arbol(TCapasPolilineas& origen, TCapasPolilineas& destino) {
  for (int i = 0; i < origen.Numero(); i++)
    if (origen.Existe(i)) Copia_Capa_En(origen[i], destino);
}
