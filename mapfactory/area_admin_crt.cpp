/*
 * Builds and tidies a tree of administrative areas, each owning its child areas, streets and zip
 * codes. Areas, names, street segments and zips are added first; the searches then walk down from
 * any area, and the cleaning passes drop or merge areas. Those passes report areas through the
 * quita callback while the objects still exist, so outside references can be dropped in time.
 * Streets sit in a tree keyed by name until Arbol_a_Vec moves them to a vector, and from then on
 * new ones go to the vector.
 */
#include "mapfactory/area_admin_crt.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/polilineas/polilineas_coords.h"

int TCalle_CRT::Calcula_Tamany_Tot(int version) const {
  const int largo = nom.strlen();
  // The name takes its terminator and is rounded up to a multiple of 8: 7 characters use 8 bytes,
  // 8 characters use 16.
  return 16 + (int)tramos.size() * TCalleCMP::TamTramo(version) + (largo + 1 + 7) / 8 * 8;
}

void TListaCalles_CRT::Arbol_a_Vec() {
  // Does nothing once the vector holds streets, so a tree must be emptied into it before anything
  // else is appended there.
  if (!calles.empty() || arbol.empty()) return;
  for (auto& it : arbol) calles.push_back(std::move(it.second));
  arbol.clear();
}

TAreaAdmin_CRT::TAreaAdmin_CRT() = default;
TAreaAdmin_CRT::~TAreaAdmin_CRT() = default;

// Copies the area's own description, with a separate copy of the polygon. Children, streets, zips,
// otros_ids and padre are not copied: the target keeps the ones it had.
TAreaAdmin_CRT& TAreaAdmin_CRT::operator=(const TAreaAdmin_CRT& o) {
  if (this == &o) return *this;
  nom = o.nom;
  idioma = o.idioma;
  id = o.id;
  nivel = o.nivel;
  profundidad = o.profundidad;
  rect = o.rect;
  if (o.poligono) {
    poligono.reset(new TPolilineaCoords(nullptr));
    *poligono = *o.poligono;
  } else {
    poligono.reset();
  }
  otros_nombres = o.otros_nombres;
  num_compilado = o.num_compilado;
  id64 = o.id64;
  id64_centro = o.id64_centro;
  return *this;
}

void TAreaAdmin_CRT::Vacia() {
  calles.reset();
  hijos.clear();
  poligono.reset();
  zips.clear();
}

// The parent owns the new area. The returned pointer survives growth of hijos, because only the
// owning pointers move. nivel is not set here.
TAreaAdmin_CRT* TAreaAdmin_CRT::Anyade_Area() {
  std::unique_ptr<TAreaAdmin_CRT> a(new TAreaAdmin_CRT);
  a->padre = this;
  a->profundidad = profundidad + 1;
  hijos.push_back(std::move(a));
  return hijos.back().get();
}

bool TAreaAdmin_CRT::AddName(const DString& nombre, const DString& lengua) {
  // A name in the area's main language is refused, as nom already fills that place. Repeats of
  // another language are accepted.
  if (std::strcmp(lengua.c_str(), idioma.c_str()) == 0) return false;
  otros_nombres.push_back(LocalizedName{nombre, lengua});
  return true;
}

TTramoCalle_v2* TAreaAdmin_CRT::Anyade_Tramo(const DString& nombre, int prefijo, int sufijo, int carretera, int nodo,
                                             int izq_desde, int izq_hasta, int der_desde, int der_hasta) {
  if (!calles) calles.reset(new TListaCalles_CRT);
  // Once compiled or merged the streets live in the vector: look there as well.
  TCalle_CRT* calle = nullptr;
  const std::string clave = nombre.c_str();
  auto rango = calles->arbol.equal_range(clave);
  for (auto it = rango.first; it != rango.second && !calle; ++it)
    if (it->second->prefijo == prefijo && it->second->sufijo == sufijo) calle = it->second.get();
  for (size_t i = 0; i < calles->calles.size() && !calle; i++) {
    TCalle_CRT* c = calles->calles[i].get();
    if (c->prefijo == prefijo && c->sufijo == sufijo && clave == c->nom.c_str()) calle = c;
  }
  if (!calle) {
    std::unique_ptr<TCalle_CRT> c(new TCalle_CRT);
    c->nom = nombre;
    c->prefijo = (int16_t)prefijo;
    c->sufijo = (int16_t)sufijo;
    calle = c.get();
    // An empty vector means the streets still live in the tree. Adding to the tree after the move
    // would leave the street out of the vector, as Arbol_a_Vec would no longer run.
    if (calles->calles.empty())
      calles->arbol.emplace(clave, std::move(c));
    else
      calles->calles.push_back(std::move(c));
  }
  // A segment without house numbers is kept only as the street's first, so a street just created
  // always gets one.
  if (izq_desde <= 0 && izq_hasta <= 0 && der_desde <= 0 && der_hasta <= 0 && !calle->tramos.empty()) return nullptr;
  // The same segment and node again gives back the stored entry, with its first numbers unchanged.
  for (TTramoCalle_v2& t : calle->tramos)
    if (t.id_tramo == carretera && t.id_nodo == nodo) return &t;
  TTramoCalle_v2 t;
  t.id_tramo = carretera;
  t.id_nodo = nodo;
  t.num[0] = (int16_t)izq_desde;
  t.num[1] = (int16_t)izq_hasta;
  t.num[2] = (int16_t)der_desde;
  t.num[3] = (int16_t)der_hasta;
  calle->tramos.push_back(t);
  return &calle->tramos.back();
}

// Distance 0 cannot be beaten, so a later call with a rectangle leaves it as it is.
void TAreaAdmin_CRT::Anyade_Zip(const DString& codigo) { zips[codigo.c_str()] = 0; }

// Keeps the smallest distance seen between the rectangle's centre and the point. Without a point
// it counts as 10000, so 10000 followed by 3 leaves 3.
void TAreaAdmin_CRT::Anyade_Zip(const DString& codigo, const TRectCoordf& r, const vector2Df* punto) {
  double d = 10000;
  if (punto) {
    TPuntoCoord c = r.Centro(), p;
    p.lon = TPuntoCoord::Codifica(punto->x);
    p.lat = TPuntoCoord::Codifica(punto->y);
    d = (float)Distancia(c, p, DIST_CIRCULO_MAXIMO);
  }
  auto it = zips.find(codigo.c_str());
  if (it == zips.end())
    zips[codigo.c_str()] = d;
  else
    it->second = std::min(it->second, d);
}

TAreaAdmin_CRT* TAreaAdmin_CRT::Busca_Area_Id64(int64_t i, int nivel_max) {
  if (id64 == i) return this;
  // nivel_max limits the descent, not the match: at nivel 7, a limit of 8 looks into the children
  // and a limit of 7 tests this area alone.
  if (nivel_max < nivel + 1) return nullptr;
  for (auto& h : hijos)
    if (TAreaAdmin_CRT* r = h->Busca_Area_Id64(i, nivel_max)) return r;
  return nullptr;
}

// Children are tried before the area itself, so when an id repeats along a branch the deepest
// match wins, unlike in Busca_Area_Id64.
TAreaAdmin_CRT* TAreaAdmin_CRT::Busca_Area_Id(const DString& texto, int nivel_max) {
  if (nivel_max >= nivel + 1)
    for (auto& h : hijos)
      if (TAreaAdmin_CRT* r = h->Busca_Area_Id(texto, nivel_max)) return r;
  return std::strcmp(id.c_str(), texto.c_str()) == 0 ? this : nullptr;
}

// Matches one id per step, starting with the children: A\B gives child B of child A. Repeated or
// trailing separators are skipped. The first child with the right id decides; a later sibling with
// the same id is not tried.
TAreaAdmin_CRT* TAreaAdmin_CRT::Busca_Area_Path_Hijos(const char* camino) {
  const char* barra = std::strchr(camino, '\\');
  const std::string cabeza = barra ? std::string(camino, (size_t)(barra - camino)) : std::string(camino);
  const char* resto = barra ? barra : "";
  while (*resto == '\\') resto++;
  for (auto& h : hijos)
    if (cabeza == h->id.c_str()) return *resto ? h->Busca_Area_Path_Hijos(resto) : h.get();
  return nullptr;
}

// Drops the first two characters of the decimal text: 1234567 gives 34567, and 1200045 gives 45.
// With two characters or fewer nothing is left and the result is -1.
int64_t Id_Sin_Prefijo(int64_t id) {
  const std::string t = std::to_string((long long)id);
  return t.size() > 2 ? std::strtoll(t.c_str() + 2, nullptr, 10) : -1;
}

TAreaAdmin_CRT* TAreaAdmin_CRT::SearchDuplicatedAreaId(int64_t i, int nivel_max, int modo) {
  if (id64 == i) return this;
  if (modo > 0) {
    const int64_t a = Id_Sin_Prefijo(id64);
    // The a >= 0 test stops two short ids, both -1, from counting as equal.
    if (a >= 0 && a == Id_Sin_Prefijo(i)) return this;
  }
  // otros_ids holds the ids of areas merged into this one by Fusiona, so they can still be found.
  if (std::find(otros_ids.begin(), otros_ids.end(), i) != otros_ids.end()) return this;
  if (nivel_max < nivel + 1) return nullptr;
  for (auto& h : hijos)
    if (TAreaAdmin_CRT* r = h->SearchDuplicatedAreaId(i, nivel_max, modo)) return r;
  return nullptr;
}

bool TAreaAdmin_CRT::IsNQExceptcionNQ() const {
  if (nivel != 7) return false;
  const char* n = nom.c_str();
  return (id64 == 20337454 && std::strcmp(n, "LONDON") == 0) || (id64 == 20292413 && std::strcmp(n, "EDINBURGH") == 0) ||
         (id64 == 20207798 && (std::strcmp(n, "BRUSSEL") == 0 || std::strcmp(n, "BRUXELLES") == 0));
}

// Reports the area and then everything below it, but frees nothing: the caller destroys the branch
// afterwards.
void TAreaAdmin_CRT::Quita_Todo(TQuita quita, void* ctx) {
  if (quita) quita(ctx, this);
  for (auto& h : hijos) h->Quita_Todo(quita, ctx);
}

void TAreaAdmin_CRT::CleanAdministrativeTree(TQuita quita, void* ctx) {
  for (auto& h : hijos) {
    // Children are cleaned first so that removal climbs: a level 8 area without streets goes, and
    // a level 7 parent left empty by that goes too. The area this is called on stays.
    h->CleanAdministrativeTree(quita, ctx);
    if ((h->nivel == 8 && h->Numero_Calles() == 0) || (h->nivel <= 7 && h->hijos.empty())) {
      h->Quita_Todo(quita, ctx);
      h.reset();
    }
  }
  hijos.erase(std::remove(hijos.begin(), hijos.end(), nullptr), hijos.end());
}

void TAreaAdmin_CRT::Borra_Barrios(bool todos, int n, TQuita quita, void* ctx) {
  if (hijos.empty()) return;
  if (nivel < n)
    for (auto& h : hijos) h->Borra_Barrios(todos, n, quita, ctx);
  bool tratada = false;
  if (IsNQExceptcionNQ()) {
    for (auto& h : hijos) h->Quita_Todo(quita, ctx);
    hijos.clear();
    tratada = true;
  } else if (nivel == n) {
    // Runs backwards so that an erase does not shift the positions still to be visited.
    for (int i = (int)hijos.size() - 1; i >= 0; i--)
      if (todos || std::strcmp(hijos[(size_t)i]->nom.c_str(), nom.c_str()) == 0) {
        hijos[(size_t)i]->Quita_Todo(quita, ctx);
        hijos.erase(hijos.begin() + i);
      }
    tratada = true;
  }
  // An area of level 7 or less that has given up its lower level becomes level 8, so
  // CleanAdministrativeTree then judges it by its streets and not by its lack of children.
  if (tratada && nivel <= 7) nivel = 8;
}

namespace {
// Key for comparing names: without '~' and in capitals, so "~Sant Pere" and "SANT PERE" are equal.
std::string Nombre_Unificado(const DString& n) {
  DString t;
  for (const char* p = n.c_str(); *p; p++)
    if (*p != '~') t << *p;
  t.SetCodepage(n.GetCodepage());
  t.A_Mayusculas();
  return t.c_str();
}
void Ajusta_Profundidad(TAreaAdmin_CRT& a, int p) {
  a.profundidad = p;
  for (auto& h : a.hijos) Ajusta_Profundidad(*h, p + 1);
}
}  // namespace

void TAreaAdmin_CRT::UnificaEstructura(TQuita quita, void* ctx) {
  if (hijos.empty()) return;
  const std::string propio = Nombre_Unificado(nom);
  // Merging may append children to this area: walk by index over the growing list.
  for (size_t i = 0; i < hijos.size(); i++) {
    if (!hijos[i]) continue;
    const std::string n = Nombre_Unificado(hijos[i]->nom);
    if (nivel == 8 && n == propio) {
      // Taken out of the list first: Fusiona appends to hijos, which may reallocate. The empty
      // slot stays until the erase below, so indexes hold. The adopted children land at the end,
      // where this loop still reaches them.
      std::unique_ptr<TAreaAdmin_CRT> h = std::move(hijos[i]);
      Fusiona(h.get());
      if (quita) quita(ctx, h.get());
      continue;
    }
    for (size_t j = i + 1; j < hijos.size(); j++)
      if (hijos[j] && Nombre_Unificado(hijos[j]->nom) == n) {
        std::unique_ptr<TAreaAdmin_CRT> h = std::move(hijos[j]);
        // The first area of a name absorbs its later namesakes. quita runs after the merge, when
        // the absorbed area has already handed over its children and streets.
        hijos[i]->Fusiona(h.get());
        if (quita) quita(ctx, h.get());
      }
  }
  hijos.erase(std::remove(hijos.begin(), hijos.end(), nullptr), hijos.end());
  // Comes last, so that children gathered from several merged areas are compared with each other.
  for (auto& h : hijos) h->UnificaEstructura(quita, ctx);
}

// Moves the contents of otra into this area; otra itself is left for the caller to destroy.
// Streets are appended as they are, so two with the same name both remain.
bool TAreaAdmin_CRT::Fusiona(TAreaAdmin_CRT* otra) {
  if (!otra || otra == this) return false;
  for (auto& h : otra->hijos) {
    if (!h) continue;
    h->padre = this;
    // The whole adopted branch may have hung at another depth, so it is renumbered from here down.
    Ajusta_Profundidad(*h, profundidad + 1);
    hijos.push_back(std::move(h));
  }
  otra->hijos.clear();
  if (!calles) calles.reset(new TListaCalles_CRT);
  // Both trees are emptied into their vectors before appending; otherwise this area's tree would
  // be stranded beside a filled vector.
  calles->Arbol_a_Vec();
  if (otra->calles) {
    otra->calles->Arbol_a_Vec();
    for (auto& c : otra->calles->calles) calles->calles.push_back(std::move(c));
    otra->calles.reset();
  }
  for (const auto& z : otra->zips) {
    auto it = zips.find(z.first);
    if (it == zips.end())
      zips.insert(z);
    else
      it->second = std::min(it->second, z.second);
  }
  otra->zips.clear();
  for (const LocalizedName& n : otra->otros_nombres) otros_nombres.push_back(n);
  otra->otros_nombres.clear();
  // An id of 0 counts as none; this area's own id and repeats are left out.
  if (otra->id64 && otra->id64 != id64 && std::find(otros_ids.begin(), otros_ids.end(), otra->id64) == otros_ids.end())
    otros_ids.push_back(otra->id64);
  for (int64_t i : otra->otros_ids)
    if (i != id64 && std::find(otros_ids.begin(), otros_ids.end(), i) == otros_ids.end()) otros_ids.push_back(i);
  otra->otros_ids.clear();
  if (!poligono && otra->poligono) poligono = std::move(otra->poligono);
  return true;
}
