// Address and point-of-interest questions a compiled map answers from its cells: the
// address index does the address work; the cells know the points of interest (one-point
// polylines of POI layers) and the roads (lines with a polyline id).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/routing/geocode.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"

namespace {

// This category is matched by walking up the layer parents instead of by comparing ids, and it
// also gets the shorter default search of 8 rings instead of 10.
const int kTodosPOIs = 11500;
// Checked between rings, not inside one: a ring that starts with 49 results still adds all it
// finds, so the list can end longer than 50.
const int kMaxResultados = 50;

// Code page 0 is the program's own (UTF-8), which the converter must be told by its number.
void Cambia_Codepage(DString& t, int desde, int hasta) {
  if (hasta == 0) hasta = DString().GetCodepage();
  if (t.strlen() > 0) t.SetCodepage(desde, hasta);
}

// A null text becomes an empty one, so callers can test strlen and change the codepage without a
// null check of their own.
DString Texto_Celda(const char* t) { return DString(t ? t : ""); }

// Folds a name to upper case without accents before Localiza_POI gets it. It expects the text in
// the map codepage, so the caller converts first.
DString Prepara_Nombre(const DString& n) {
  DString s = n;
  s.A_Mayusculas();
  s.SimplificaAcentosEnyesEtc();
  s.A_Mayusculas();
  return s;
}

bool Iguales(const DString& a, const DString& b) { return std::strcmp(a.c_str(), b.c_str()) == 0; }

// How far along a drawn line (0 at its first point, 1 at its last, by length) its point nearest
// cercano lies: the share of the road a house number is interpolated at.
double Fraccion_Linea_Geocode(TDibVect& d, const TPolilineaFast& pl, const vector2D& cercano) {
  // Projects cercano on each segment and keeps the length walked up to the best foot. For points
  // (0,0), (10,0), (10,10) and cercano (10,5), the first segment gives distance 5 at length 10,
  // the second gives distance 0 at length 15, and 15 / 20 = 0.75 is returned.
  const int n = pl.GetNumPunts();
  if (n < 2) return 0;
  std::vector<vector2D> v((size_t)n);
  for (int j = 0; j < n; j++) d.GetPoint(pl.punto_inicial + j, v[(size_t)j]);
  double total = 0, hasta = 0, mejor = -1;
  for (int j = 0; j + 1 < n; j++) {
    const vector2D &a = v[(size_t)j], &b = v[(size_t)j + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy, l = std::sqrt(l2);
    // Clamping t to 0..1 keeps the foot on the segment; a segment of zero length takes t = 0,
    // which avoids a division by zero.
    const double t = l2 > 0 ? std::max(0.0, std::min(1.0, ((cercano.x - a.x) * dx + (cercano.y - a.y) * dy) / l2)) : 0;
    const double ex = a.x + t * dx - cercano.x, ey = a.y + t * dy - cercano.y, e2 = ex * ex + ey * ey;
    // A negative mejor means no segment was measured yet. The strict comparison keeps the earlier
    // segment on a tie, such as at a shared vertex.
    if (mejor < 0 || e2 < mejor) {
      mejor = e2;
      hasta = total + t * l;
    }
    total += l;
  }
  // When all the points coincide there is no length to share out, and the answer is 0.
  return total > 0 ? hasta / total : 0;
}

// The cells of ring r around the centre, row by row from the lowest, each row from its
// lowest column.
void Celdas_Anillo(const TPointIG& c, int r, std::vector<TPointIG>& celdas) {
  // A ring is a diamond: the cells whose column and row offsets add up to r. Ring 0 is the centre
  // alone; ring 1 is (x, y-1), (x-1, y), (x+1, y), (x, y+1). Larger rings hold 4r cells, and no
  // cell belongs to two rings, so a search going outwards never repeats one.
  celdas.clear();
  for (int df = -r; df <= r; df++) {
    const int resto = r - std::abs(df);
    celdas.push_back(TPointIG(c.x - resto, c.y + df));
    // At the top and bottom tips resto is 0 and both columns are the same cell; adding it twice
    // would list its points of interest twice.
    if (resto > 0) celdas.push_back(TPointIG(c.x + resto, c.y + df));
  }
}

}  // namespace

// ---- codepages and icons

void TMapaVectorialFast::SetProgramCodepage(TGeoCode& g, int cp) {
  // The old codepage is read once, before the texts are converted, because g.codepage is
  // overwritten at the end. A cp of 0 is stored as 0, not as the number used for the conversion.
  const int desde = g.codepage;
  for (DString* t : {&g.pais, &g.ciudad, &g.calle, &g.calle_corta, &g.nombre, &g.telefono, &g.mapa, &g.nombre_capa,
                     &g.region, &g.district, &g.postcode, &g.prefix, &g.suffix, &g.poi_name, &g.cross_street})
    Cambia_Codepage(*t, desde, cp);
  for (DString& t : g.textos) Cambia_Codepage(t, desde, cp);
  g.codepage = cp;
}

void TMapaVectorialFast::SetProgramCodepage(Vector<TGeoCode>& lista, int cp) {
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i)) SetProgramCodepage(lista[i], cp);
}

void TMapaVectorialFast::SetProgramCodepage(VectorP<TGeoCode>& lista, int cp) {
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i)) SetProgramCodepage(lista[i], cp);
}

void TMapaVectorialFast::SetIconPOIsGeocodes(Vector<TGeoCode>& lista) {
  for (int i = 0; i < lista.Numero(); i++) {
    // Results without a positive layer id keep the icon they have, and so do those whose layer is
    // not in the table.
    if (!lista.Existe(i) || lista[i].id_capa <= 0) continue;
    if (TCapaPolilineas* c = capas.Busca(lista[i].id_capa)) lista[i].icono = c->icono;
  }
}

void TMapaVectorialFast::SetIconPOIsGeocodesP(VectorP<TGeoCode>& lista) {
  for (int i = 0; i < lista.Numero(); i++) {
    if (!lista.Existe(i) || lista[i].id_capa <= 0) continue;
    if (TCapaPolilineas* c = capas.Busca(lista[i].id_capa)) lista[i].icono = c->icono;
  }
}

// Tells whether a layer counts as part of a category, by one of three tests: the parent chain for
// the all-points category, the high byte for group categories, or else the exact id. A null layer
// belongs to none.
bool TMapaVectorialFast::Capa_En_Categoria(const TCapaPolilineas* capa, int categoria) {
  if (!capa) return false;
  if (categoria == kTodosPOIs) {
    // The layer or one of its parents (a short chain; a loop in a damaged file ends it).
    const TCapaPolilineas* c = capa;
    for (int i = 0; c && i < 16; i++) {
      if (c->id == kTodosPOIs) return true;
      c = c->padre >= 0 && c->padre != c->id ? capas.Busca(c->padre) : nullptr;
    }
    return false;
  }
  // From format 24 on, a category with a zero low byte stands for a group of 256 ids: category
  // 0x1200 takes layer 0x1234, since 0x1234 & 0xff00 is 0x1200. Category 0x1234 has a low byte and
  // falls through to the exact comparison.
  if (version_formato >= 24 && (categoria & ~0xff00) == 0) return (capa->id & 0xff00) == categoria;
  return capa->id == categoria;
}

// ---- address to position

bool TMapaVectorialFast::Geocode_a_Coords(TGeoCode& consulta, VectorP<TGeoCode>& candidatos, int opciones,
                                          int limite, DString& error, TPuntoCoord& posicion) {
  // The query is rewritten in place for the index: its texts go to the map codepage and its
  // country to the map's name. Then the candidates are completed and the query is restored.
  // consulta.codepage itself is not changed meanwhile, so it does not describe the texts between
  // here and restaura.
  const int cp_consulta = consulta.codepage;
  DString* const textos[] = {&consulta.pais,     &consulta.ciudad,      &consulta.calle,    &consulta.nombre,
                             &consulta.calle_corta, &consulta.textos[15], &consulta.district, &consulta.postcode,
                             &consulta.prefix,   &consulta.suffix,      &consulta.poi_name, &consulta.cross_street};
  // Every return gives the query back as it came: its own texts, not a round trip through
  // the map codepage, which may not hold every character.
  std::vector<DString> dados;
  for (DString* t : textos) dados.push_back(*t);
  auto restaura = [&]() {
    for (size_t i = 0; i < dados.size(); i++) *textos[i] = dados[i];
  };
  for (DString* t : textos) Cambia_Codepage(*t, cp_consulta, codepage);
  // The country in the caller's wording, kept before the matching below replaces it, so that
  // candidates can be given it back.
  const DString pais_mapa = consulta.pais;

  // A map that lists no countries skips this test and accepts whatever country was asked for.
  if (consulta.pais.strlen() > 0 && !paises.empty()) {
    DString buscado = consulta.pais;
    buscado.A_Mayusculas();
    bool hallado = false;
    for (size_t i = 0; i < paises.size() && !hallado; i++) {
      DString defecto = paises[i];
      defecto.A_Mayusculas();
      // paises2 runs parallel to paises but may be shorter; an index past its end falls back to
      // the name in paises.
      DString visible = i < paises2.size() ? paises2[i] : paises[i];
      visible.A_Mayusculas();
      if (Iguales(defecto, buscado) || Iguales(visible, buscado)) {
        // The index gets the upper-cased name from paises even when the match came through
        // paises2.
        consulta.pais = defecto;
        hallado = true;
      }
    }
    // A country the map does not have ends the search before the index is asked, with candidatos
    // and error untouched.
    if (!hallado) {
      restaura();
      return false;
    }
  }
  // A query naming no country asks for the map's first one (the area names are keyed by it).
  if (consulta.pais.strlen() == 0 && !paises.empty()) consulta.pais = paises[0];
  if (!indice) {
    restaura();
    return false;
  }
  // The index answers its number of matches (-1 when it cannot answer).
  const bool ok = indice->Geocode_a_Coords(consulta, candidatos, opciones, limite, error, posicion) > 0;

  // With a name in the query and bit 1 set, each candidate is looked up again as a point of
  // interest around its own position; otherwise only its country and map name are adjusted.
  if (consulta.nombre.strlen() > 0 && (opciones & 1)) {
    for (int i = 0; i < candidatos.Numero(); i++) {
      if (!candidatos.Existe(i)) continue;
      TGeoCode& c = candidatos[i];
      if (Iguales(c.nombre, DString("..."))) continue;
      c.calle = consulta.calle;
      // Flag 8 searches by the candidate's name within 4000 of its position, and on success moves
      // c.posicion to the point found. The distance must therefore be computed afterwards.
      if (Coords_a_Geocode(c.posicion, 4000, c, 8, 0, 0, -1)) {
        c.distancia = Distancia(posicion, c.posicion, DIST_CIRCULO_MAXIMO);
        if (c.id_capa >= 0)
          if (TCapaPolilineas* capa = capas.Busca(c.id_capa)) c.nombre_capa = capa->nombre;
      }
    }
    // dados[0] is the country as it came, being the first entry of textos. When the caller gave
    // none, the candidates keep the country they have.
    if (dados[0].strlen() > 0)
      for (int i = 0; i < candidatos.Numero(); i++)
        if (candidatos.Existe(i)) candidatos[i].pais = pais_mapa;
  } else {
    for (int i = 0; i < candidatos.Numero(); i++) {
      if (!candidatos.Existe(i)) continue;
      if (candidatos[i].pais.strlen() > 0) candidatos[i].pais = pais_mapa;
      candidatos[i].mapa = fichero.GetNombre().c_str();
    }
  }
  SetIconPOIsGeocodesP(candidatos);
  // The candidates are copies of the query made in the map codepage.
  for (int i = 0; i < candidatos.Numero(); i++)
    if (candidatos.Existe(i)) candidatos[i].codepage = codepage;
  SetProgramCodepage(candidatos, cp_consulta);
  restaura();
  return ok;
}

// ---- position to address

// The index fills area texts in the map codepage: the result keeps its own.
template <class F>
bool TMapaVectorialFast::Completa_Con_Indice(TGeoCode& r, F pregunta) {
  // Converts the area texts to the map codepage, runs the question and converts them back. The way
  // back also runs when the question fails, or r would keep texts that do not match its codepage.
  // Other texts the question writes are not converted here.
  DString* const textos[] = {&r.ciudad, &r.region, &r.postcode, &r.pais};
  for (DString* t : textos) Cambia_Codepage(*t, r.codepage, codepage);
  const bool ok = pregunta(r);
  for (DString* t : textos) Cambia_Codepage(*t, codepage, r.codepage);
  return ok;
}

// Finds the nearest suitable line or point in the level 0 cell holding p and fills r from it. Flag
// 4 asks for alert points, flag 8 for named points of interest (also in the neighbouring cells),
// and neither for a road; 4 wins over 8. Flag 16 adds area texts from the address index. r.nombre,
// r.id_capa and r.codepage are inputs too, so the caller must set them first.
bool TMapaVectorialFast::Coords_a_Geocode(const TPuntoCoord& p, float dist_max, TGeoCode& r, int flags,
                                          unsigned short, float escala, float rumbo) {
  TLevelVectorialFast* nivel = Nivel(0);
  int columna, fila;
  if (!nivel || !nivel->Lee() || !nivel->Obten_Celda_Coord(p, columna, fila)) return false;
  // One blocker per cell fetched, all kept until the return, because celda may end up pointing at
  // any of those cells. Each is allocated on its own, so the growing vector does not move it.
  std::vector<std::unique_ptr<TBlockerCelda>> bloqueos;
  bloqueos.emplace_back(new TBlockerCelda);
  TCeldaMapaVectFast* celda = Celda_Cache(0, fila, columna, *bloqueos.back());
  vector2D v;
  if (!celda || !proyeccion.Coords_a_Proyeccion(p, v, datum)) return false;

  int k = -1;
  float posicion = -1;
  vector2D cercano;
  bool hallado = false;
  if (flags & 4) {
    hallado = celda->dib.Localiza_POI_Alert(v, k, posicion, dist_max, rumbo, r.id_capa, &cercano);
  } else if (flags & 8) {
    DString nombre = r.nombre;
    // r.nombre is left as it is; a copy is brought to the map codepage and folded.
    Cambia_Codepage(nombre, r.codepage, codepage);
    nombre = Prepara_Nombre(nombre);
    hallado = celda->dib.Localiza_POI(v, k, posicion, dist_max, nombre, r.id_capa, &cercano);
    // Then the eight neighbours, from the row below to the row above, each row left to right.
    for (int df = -1; df <= 1 && !hallado; df++)
      for (int dc = -1; dc <= 1 && !hallado; dc++) {
        // The centre cell has already been searched above.
        if (df == 0 && dc == 0) continue;
        const int f = fila + df, c = columna + dc;
        if (f < 0 || c < 0 || f >= nivel->celdas_y || c >= nivel->celdas_x) continue;
        bloqueos.emplace_back(new TBlockerCelda);
        TCeldaMapaVectFast* vecina = Celda_Cache(0, f, c, *bloqueos.back());
        if (!vecina) continue;
        // k numbers a polyline inside one cell, so a value left by another cell means nothing
        // here.
        k = -1;
        if (vecina->dib.Localiza_POI(v, k, posicion, dist_max, nombre, r.id_capa, &cercano)) {
          // celda has to move together with k, since everything below reads the polyline from
          // celda.
          celda = vecina;
          hallado = true;
        }
      }
  } else {
    hallado = celda->dib.Localiza_Polilinea(v, k, posicion, dist_max, escala, false, true, rumbo, &cercano, false);
  }
  if (!hallado) {
    // With no line near enough, flag 16 still lets the index name the area. On this path r keeps
    // its own codepage and gets no street, phone or speed.
    if ((flags & 16) && indice) return Completa_Con_Indice(r, [&](TGeoCode& g) { return indice->Coord_a_Geocode(p, g); });
    return false;
  }

  TDibVect& d = celda->dib;
  const TPolilineaFast& pl = d.Poli(k);
  r.mapa = fichero.GetNombre().nom_fitx_ext();
  // The file name starts in the program's codepage; bringing it to r's lets the final conversion
  // treat it like the other texts.
  Cambia_Codepage(r.mapa, 0, r.codepage);
  TPuntoCoord c;
  // If the point cannot be taken back to coordinates, r.posicion stays as the caller gave it.
  if (proyeccion.Proyeccion_a_Coords(cercano, c, datum)) {
    c.altura = 0;
    r.posicion = c;
  }
  // The description is preferred, then the name, then "..." so that the street is never empty.
  DString texto = Texto_Celda(d.DescripcionPolilinea(k));
  if (texto.strlen() == 0) texto = Texto_Celda(d.NombrePolilinea(k));
  if (texto.strlen() == 0) texto = "...";
  // A layer given by the caller is kept; only a negative id is replaced by the layer of the point
  // found.
  if ((flags & 8) && r.id_capa < 0) r.id_capa = pl.GetIdCapa();
  r.id_carretera = pl.GetId();
  DString telefono = Texto_Celda(d.TelefonoPolilinea(k));
  telefono.Saca_Espacios_AntesDespues();
  // The speed class counts steps of 5 km/h and the result is in metres per second: class 10 is 50
  // km/h, about 13.9. Class 0 gives -1.
  if (const int clase = pl.GetSpeed()) {
    const float t = 5.0f * (float)clase;
    // With miles as the unit the limit is brought to a multiple of 5 mph. Class 16 is 80 km/h or
    // 49.7 mph; (49.7 + 4) / 5 truncates to 10, giving 50 mph, about 22.35 m/s.
    if (Unidades.Unidad_Por_Defecto(MAG_VELOCIDAD) == UNI_MPH)
      r.velocidad_max = (float)(int)((t / 1.6093708f + 4) / 5) * 5 * 0.44704747f;
    else
      r.velocidad_max = t / 3.6f;
  } else {
    r.velocidad_max = -1;
  }
  // posicion starts at -1; while it is negative, r.rumbo is left as it came.
  if (posicion >= 0) {
    d.Calcula_Rumbos();
    r.rumbo = (float)d.GetRumboPunto(k, posicion);
  }
  // 1 is one way, 255 is one way against the drawn direction and 0 is neither; the first flag wins
  // if both are set.
  r.sentido = pl.GetSentidoUnico() ? 1 : (pl.GetSentidoContrario() ? 255 : 0);
  r.tunel = pl.GetTunel() ? 1 : 0;
  const double fraccion = Fraccion_Linea_Geocode(d, pl, cercano);
  // This must come before texto is converted below: here it is still in the map codepage, like the
  // area texts Completa_Con_Indice hands over.
  if ((flags & 16) && indice)
    Completa_Con_Indice(r, [&](TGeoCode& g) { return indice->IdTramo_a_Geocode(p, r.id_carretera, fraccion, texto, g); });
  // The cell's texts are in the map codepage; the result's in its own until the end.
  Cambia_Codepage(texto, codepage, r.codepage);
  Cambia_Codepage(telefono, codepage, r.codepage);
  r.calle = texto;
  r.telefono = telefono;
  SetProgramCodepage(r, 0);
  return true;
}

// ---- points of interest around a point

void TMapaVectorialFast::GetProximityPOIS(const TPuntoCoord& p, int categoria, DString& texto,
                                          Vector<TGeoCode>& resultado, VectorP<TElementoGPS>& lista,
                                          TMonitorProc& monitor) {
  GetProximityPOIS_2(p, categoria, texto, resultado, lista, monitor, nullptr, 0);
}

void TMapaVectorialFast::GetProximityPOIS_2(const TPuntoCoord& p, int categoria, DString& texto,
                                            Vector<TGeoCode>& resultado, VectorP<TElementoGPS>& lista,
                                            TMonitorProc& monitor, const char* nombre, int anillos) {
  // An unknown category returns at once, before lista is emptied, and leaves resultado as it was.
  if (!capas.Busca(categoria)) return;
  // lista is only emptied here; the points found go to resultado.
  lista.Vacia(lista.Borrar());
  TLevelVectorialFast* nivel = Nivel(0);
  int columna, fila;
  if (!nivel || !nivel->Lee() || !nivel->Obten_Celda_Coord(p, columna, fila)) return;
  const TPointIG centro(columna, fila);
  // Without a ring count from the caller, the search reaches 8 rings for the all-points category
  // and 10 for a single one.
  const int R = anillos > 0 ? anillos : (categoria == kTodosPOIs ? 8 : 10);
  monitor.Start(R <= 1 ? 1 : 1 + 2 * R * (R - 1));
  // Rings go outwards, so the search can stop once enough has been found near p. Whatever
  // resultado held on entry counts towards the limit.
  for (int r = 0; r <= R && resultado.Numero() < kMaxResultados && !monitor.HayStop(); r++) {
    GetProximityPOIS_radio(p, centro, r, categoria, resultado, monitor, nombre);
    // A search by name returns its hit unsorted and still in the map codepage. EvGetPoiRect relies
    // on that when it compares the name byte by byte.
    if (nombre && resultado.Numero() > 0) return;
  }
  SetProgramCodepage(resultado, 0);
  // Nearest first; the sort is stable so that equal distances keep the cells' order.
  std::vector<TGeoCode> orden;
  for (int i = 0; i < resultado.Numero(); i++)
    if (resultado.Existe(i)) orden.push_back(resultado[i]);
  std::stable_sort(orden.begin(), orden.end(), [](const TGeoCode& a, const TGeoCode& b) {
    // Negative distances go behind the real ones: 30, -1, 10 becomes 10, 30, -1.
    const bool ca = a.distancia >= 0, cb = b.distancia >= 0;
    if (ca != cb) return ca;
    return a.distancia < b.distancia;
  });
  resultado.Vacia();
  for (const TGeoCode& g : orden) resultado.Anyade(g);
  SetIconPOIsGeocodes(resultado);
  // In this method texto only tells which codepage the caller wants the results in.
  SetProgramCodepage(resultado, texto.f_codepageC());
}

void TMapaVectorialFast::GetProximityPOIS_radio(const TPuntoCoord& p, const TPointIG& centro, int anillo,
                                                int categoria, Vector<TGeoCode>& resultado, TMonitorProc& monitor,
                                                const char* nombre) {
  // Scans one ring and appends its matches. With a name it stops at the first match in cell order,
  // otherwise it takes every point of the category.
  TLevelVectorialFast* nivel = Nivel(0);
  if (!nivel) return;
  std::vector<TPointIG> celdas;
  Celdas_Anillo(centro, anillo, celdas);
  for (const TPointIG& cc : celdas) {
    // Near the border of the map part of the ring falls outside the grid; those cells are skipped.
    if (cc.x < 0 || cc.y < 0 || cc.x >= nivel->celdas_x || cc.y >= nivel->celdas_y) continue;
    if (monitor.HayStop()) return;
    monitor.Incre();
    TBlockerCelda blocker;
    TCeldaMapaVectFast* celda = Celda_Cache(0, cc.y, cc.x, blocker);
    if (!celda) continue;
    TDibVect& d = celda->dib;
    for (int k = 0; k < d.NumPolilineas(); k++) {
      const TPolilineaFast& pl = d.Poli(k);
      if (!pl.pcapa || pl.GetNumPunts() != 1 || !Capa_En_Categoria(pl.pcapa, categoria)) continue;
      const char* n = d.NombrePolilinea(k);
      // The name must match byte for byte in the map codepage, without folding case or accents; a
      // point without a name compares as empty text.
      if (nombre && std::strcmp(n ? n : "", nombre) != 0) continue;
      vector2D v;
      d.GetPoint(pl.punto_inicial, v);
      TGeoCode g;
      if (!proyeccion.Proyeccion_a_Coords(v, g.posicion, datum)) continue;
      g.posicion.altura = 0;
      g.codepage = codepage;
      g.nombre = Texto_Celda(n);
      g.telefono = Texto_Celda(d.TelefonoPolilinea(k));
      g.telefono.Saca_Espacios_AntesDespues();
      g.id_capa = pl.GetIdCapa();
      g.calle = Texto_Celda(d.DescripcionPolilinea(k));
      g.distancia = Distancia(p, g.posicion, DIST_CIRCULO_MAXIMO);
      resultado.Anyade(g);
      // Returning here skips the conversion at the end, so the named hit keeps the map codepage.
      if (nombre) return;
    }
  }
  // This goes over the whole list, including results of earlier rings that already carry codepage
  // 0.
  SetProgramCodepage(resultado, 0);
}

// ---- the address index's search of a point of interest by name

bool TMapaVectorialFast::EvGetPoiRect(const TRectCoordi& rect, const char* nombre, TPuntoCoord& posicion) {
  // posicion is used as the starting point too: it holds the centre of the rectangle even when the
  // answer is false.
  if (!rect.PuntoCentral(posicion)) return false;
  if (!nombre) return false;
  DString texto;
  Vector<TGeoCode> resultado;
  VectorP<TElementoGPS> lista(0, 4, false);
  TMonitorProc monitor;
  // 11 rings reach cells up to 11 steps away, counting columns plus rows. texto and lista are only
  // there to fill the parameters.
  GetProximityPOIS_2(posicion, kTodosPOIs, texto, resultado, lista, monitor, nombre, 11);
  for (int i = 0; i < resultado.Numero(); i++) {
    if (!resultado.Existe(i) || std::strcmp(resultado[i].nombre.c_str(), nombre) != 0) continue;
    posicion = resultado[i].posicion;
    return true;
  }
  return false;
}

bool TMapaVectorialFast::fEvGetPoiRect(void* mapa, const TRectCoordi& rect, const char* nombre,
                                       TPuntoCoord& posicion) {
  // Plain function form of EvGetPoiRect, with the map passed as an untyped pointer; a null map
  // answers false.
  return mapa && static_cast<TMapaVectorialFast*>(mapa)->EvGetPoiRect(rect, nombre, posicion);
}
