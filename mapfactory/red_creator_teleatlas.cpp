/*
 * Compiles a road network and its geocode index from a folder of shapefiles and tables.
 * Crea_InformacionRed drives the work: joints are read and sorted, roads are linked to them by
 * source id, attributes are added, and manoeuvres, signposts and lane links follow once
 * Crea_RedDefinitiva has run. The tables tabla_jc and tabla_tramos carry source ids to joint
 * positions and road ids, so they are rebuilt after steps that may move joints or roads.
 * TTablaSimplific chains elements that meet at listed junctions into single lines, which the index
 * step receives. Errors come back as false or as a thrown DString, and callers must expect both.
 */
#include "mapfactory/red_creator_teleatlas.h"

#include <climits>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/vectorial/shapefile_loader.h"
#include "MotorVarno/routing/red_mapa_tmc.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"
#include "mapfactory/indice_geocodes_mpvf_creator.h"
#include "mapfactory/indice_geocodes_mpvf_creator_teleatlas.h"

namespace {

// Stands in the first four bytes of the joined-segment file; Guarda writes it and Lee refuses a
// file that starts otherwise.
constexpr int32_t kMagiaSimplific = 31415;
// Five ids of 8 bytes and two direction bytes: 5 * 8 + 2 = 42. Lee and Guarda place the fields by
// hand, so a new field must change this number and both methods.
constexpr int kBytesTriplete = 42;

// Writes the lowest byte first whatever the machine's own order, so the file can be moved between
// machines. The shift is done unsigned, which keeps it well defined for negative ids.
void Pon64(unsigned char* p, int64_t v) {
  for (int i = 0; i < 8; i++) p[i] = (unsigned char)((uint64_t)v >> (8 * i));
}
int64_t Toma64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; i++) v |= (uint64_t)p[i] << (8 * i);
  return (int64_t)v;
}
// The bytes are widened to unsigned before shifting; as plain int, a top byte of 128 or more
// shifted by 24 would run into the sign bit.
int32_t Toma32(const unsigned char* p) {
  return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

struct TCierraFichero {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

}  // namespace

// ---------------------------------------------------------------- joined segments

void TTablaSimplific::TTramoUnido::TTramito::Invierte() {
  dir = (int8_t)-dir;
  // Negates the two low bits modulo 4 and keeps the rest: 1 becomes 3, 3 becomes 1, while 0 and 2
  // stay as they are. The flow along the piece thus turns together with dir.
  if (poli) poli->sentido = (uint8_t)((poli->sentido & ~3u) | ((0u - poli->sentido) & 3u));
}

// A chain of fewer than two pieces answers -1 even for its own element. With solo_extremos the
// inner pieces are passed over, so an element inside the chain is reported as not found.
int TTablaSimplific::TTramoUnido::BuscaTramito(long long elem, bool solo_extremos) const {
  const int n = (int)tramitos.size();
  if (n < 2) return -1;
  for (int i = 0; i < n; i++) {
    if (solo_extremos && i != 0 && i != n - 1) continue;
    if (tramitos[(size_t)i].elem == elem) return i;
  }
  return -1;
}

// A negative position, or one at or past the end, appends; other values insert before that piece.
// The new piece has no geometry until AnyadeTramo brings it.
void TTablaSimplific::TTramoUnido::AnyadeTramoID(long long elem, int posicion, int dir) {
  TTramito t;
  t.elem = elem;
  t.dir = (int8_t)dir;
  if (posicion < 0 || posicion >= (int)tramitos.size())
    tramitos.push_back(std::move(t));
  else
    tramitos.insert(tramitos.begin() + posicion, std::move(t));
}

// Lengthens a chain by the element of t that it lacks, cual saying which. The chain must end at
// t.clave: at extremo_a the piece goes in front, otherwise it goes to the back. Directions in a
// triplet run from lejos1 over clave to lejos2, so elem1 added at the back is walked the other way
// and changes sign. A chain 4-6 given clave 6 and lejos2 7 becomes 4-7.
void TTablaSimplific::TTramoUnido::AnyadeTramoID_bis(const TTripet& t, int cual) {
  const int64_t elem = cual == 2 ? t.elem2 : t.elem1;
  const int dir = cual == 2 ? t.dir2 : -t.dir1;
  const int64_t lejos = cual == 2 ? t.lejos2 : t.lejos1;
  if (extremo_a == t.clave) {
    AnyadeTramoID(elem, 0, -dir);
    extremo_a = lejos;
  } else {
    AnyadeTramoID(elem, -1, dir);
    extremo_b = lejos;
  }
}

void TTablaSimplific::TTramoUnido::AnyadeTramo(const TPolilineaCoords& pieza, long long elem) {
  for (TTramito& t : tramitos)
    if (t.elem == elem) {
      // The geometry is copied, so the chain does not depend on the caller's line, which lives no
      // longer than its block of records.
      t.poli = std::make_unique<TPolilineaCoords>(nullptr);
      *t.poli = pieza;
    }
  // One piece without points keeps the chain incomplete. The test runs over the whole chain again,
  // so the order in which elements arrive does not matter.
  completo = std::all_of(tramitos.begin(), tramitos.end(),
                         [](const TTramito& t) { return t.poli && t.poli->Numero_Puntos() > 0; });
}

// Moves the pieces of otro into this chain, lado choosing back or front and paso the reading
// order. Inserting one by one at the front reverses what is read, so paso -1 with the front keeps
// otro's order and paso 1 turns it round. The ends are left to the caller.
void TTablaSimplific::TTramoUnido::Devora_Tramitos_a(TTramoUnido& otro, int lado, int paso, bool invertir) {
  const int n = (int)otro.tramitos.size();
  for (int k = 0; k < n; k++) {
    TTramito t = std::move(otro.tramitos[(size_t)(paso > 0 ? k : n - 1 - k)]);
    if (invertir) t.Invierte();
    if (lado == 1)
      tramitos.push_back(std::move(t));
    else
      tramitos.insert(tramitos.begin(), std::move(t));
  }
  otro.tramitos.clear();
}

void TTablaSimplific::TTramoUnido::Exporta(TPolilineaCoords& salida, long long& a, long long& b) const {
  bool primero = true;
  for (const TTramito& t : tramitos) {
    // Pieces still without geometry are left out, so an incomplete chain gives a line with the
    // stretch missing. If no piece has points, salida keeps the points it came with.
    if (!t.poli || t.poli->Numero_Puntos() == 0) continue;
    TPolilineaCoords p(nullptr);
    p = *t.poli;
    // The copy is turned, not the stored piece, so a second export gives the same line.
    if (t.dir < 0) p.Invertir();
    if (primero)
      salida = p;
    else
      salida.Anyade_Puntos_Final(p);
    primero = false;
  }
  salida.Crea_Rects();
  salida.Calcula_Longitud();
  a = extremo_a;
  b = extremo_b;
}

// A missing file is an ordinary answer, false, and leaves the table as it was; a file that exists
// but is damaged throws.
bool TTablaSimplific::Lee(const TStringNomFitx& nombre) {
  std::unique_ptr<FILE, TCierraFichero> f(std::fopen(nombre.c_str(), "rb"));
  if (!f) return false;
  unsigned char cab[8];
  if (std::fread(cab, 1, 8, f.get()) != 8 || Toma32(cab) != kMagiaSimplific)
    throw DString("Error en la tabla simplificada");
  const int32_t n = Toma32(cab + 4);
  // The count must fit the file before any room is taken for it.
  if (std::fseek(f.get(), 0, SEEK_END) != 0) throw DString("Error en la tabla simplificada");
  const long largo = std::ftell(f.get());
  // The product is taken in 64 bits, so a large false count cannot wrap. Two triplets need 8 + 42
  // * 2 = 92 bytes; a longer file is accepted and its tail ignored.
  if (n < 0 || largo < 0 || 8 + (int64_t)kBytesTriplete * n > (int64_t)largo)
    throw DString("Error en la tabla simplificada");
  std::fseek(f.get(), 8, SEEK_SET);
  // Triplets are gathered aside and appended once the whole file has been read, so a read error
  // leaves tripletes untouched.
  std::vector<TTripet> leidos;
  leidos.reserve((size_t)n);
  unsigned char r[kBytesTriplete];
  for (int32_t i = 0; i < n; i++) {
    if (std::fread(r, 1, kBytesTriplete, f.get()) != (size_t)kBytesTriplete)
      throw DString("Error en la tabla simplificada");
    TTripet t;
    t.clave = Toma64(r);
    t.elem1 = Toma64(r + 8);
    t.elem2 = Toma64(r + 16);
    t.lejos1 = Toma64(r + 24);
    t.lejos2 = Toma64(r + 32);
    t.dir1 = (int8_t)r[40];
    t.dir2 = (int8_t)r[41];
    leidos.push_back(t);
  }
  // The new triplets follow those already held, in file order; BuscaJC needs clave ascending over
  // the whole list. The chains are then built anew from the full list.
  tripletes.insert(tripletes.end(), leidos.begin(), leidos.end());
  CreaTablaTramos();
  return true;
}

void TTablaSimplific::Guarda(const TStringNomFitx& nombre) const {
  std::unique_ptr<FILE, TCierraFichero> f(std::fopen(nombre.c_str(), "wb"));
  if (!f) throw DString("Error guardando tabla simplificada");
  std::vector<unsigned char> b(8 + kBytesTriplete * tripletes.size());
  const int32_t cab[2] = {kMagiaSimplific, (int32_t)tripletes.size()};
  for (int k = 0; k < 2; k++)
    for (int i = 0; i < 4; i++) b[(size_t)(4 * k + i)] = (unsigned char)((uint32_t)cab[k] >> (8 * i));
  unsigned char* p = b.data() + 8;
  for (const TTripet& t : tripletes) {
    Pon64(p, t.clave);
    Pon64(p + 8, t.elem1);
    Pon64(p + 16, t.elem2);
    Pon64(p + 24, t.lejos1);
    Pon64(p + 32, t.lejos2);
    p[40] = (unsigned char)t.dir1;
    p[41] = (unsigned char)t.dir2;
    p += kBytesTriplete;
  }
  // The file is closed by hand because buffered bytes may fail to reach the disk only at that
  // moment. release() gives up ownership first, so the smart pointer does not close it a second
  // time.
  if (std::fwrite(b.data(), 1, b.size(), f.get()) != b.size() || std::fclose(f.release()) != 0)
    throw DString("Error guardando tabla simplificada");
}

void TTablaSimplific::Anyade(long long clave, long long e1, long long e2, long long lejos1, long long lejos2,
                             char dir1, char dir2) {
  tripletes.push_back({clave, e1, e2, lejos1, lejos2, (int8_t)dir1, (int8_t)dir2});
}

// BuscaJC searches by halves and needs this order. Being stable, the sort leaves triplets with the
// same clave in the order they were added.
void TTablaSimplific::Reordena() {
  std::stable_sort(tripletes.begin(), tripletes.end(),
                   [](const TTripet& a, const TTripet& b) { return a.clave < b.clave; });
}

// Returns the place of the first triplet with that junction, or -1. Anyade appends at the end, so
// Reordena has to run between adding and searching.
int TTablaSimplific::BuscaJC(long long jc) const {
  auto it = std::lower_bound(tripletes.begin(), tripletes.end(), jc,
                             [](const TTripet& t, long long v) { return t.clave < v; });
  return it != tripletes.end() && it->clave == jc ? (int)(it - tripletes.begin()) : -1;
}

// Both an element that is not listed and one still marked -2 by CreaTablaTramos come out as -1, so
// callers need one test for "in no chain".
int TTablaSimplific::Tramo_De(long long elem) const {
  if (!tabla_elementos) return -1;
  const int i = tabla_elementos->BuscaInt64(elem);
  if (i < 0) return -1;
  const int v = tabla_elementos->items[(size_t)i].valor;
  return v < 0 ? -1 : v;
}

void TTablaSimplific::Asigna(long long elem, int tramo) { tabla_elementos->SetValor32(elem, tramo); }

// Builds the chains in one pass over the triplets, each joining two elements at a junction.
// Triplet (5; 10, 11; far ends 4, 6) starts chain 10, 11 from 4 to 6; then (6; 11, 12; far ends 5,
// 7) finds 11 in it and appends 12, so the chain runs from 4 to 7. A triplet whose elements lie in
// two chains merges them.
void TTablaSimplific::CreaTablaTramos() {
  tramos.clear();
  tabla_elementos = std::make_unique<TTablaTeleAtlasVarno>((int)std::min<size_t>(3 * tripletes.size(), 1u << 30));
  for (const TTripet& t : tripletes) {
    // The value -2 means listed but not yet in a chain. An element can stand in two triplets,
    // hence the sorting and the removal of repeats before the first look-up.
    tabla_elementos->AnyadeEq(t.elem1, -2);
    tabla_elementos->AnyadeEq(t.elem2, -2);
  }
  tabla_elementos->Ordena();
  tabla_elementos->EliminaRepetidos();
  for (const TTripet& t : tripletes) {
    const int e = Tramo_De(t.elem1), f = Tramo_De(t.elem2);
    if (e < 0 && f < 0) {
      auto n = std::make_unique<TTramoUnido>();
      n->tramitos.reserve(2);
      n->AnyadeTramoID(t.elem1, -1, t.dir1);
      n->AnyadeTramoID(t.elem2, -1, t.dir2);
      n->extremo_a = t.lejos1;
      n->extremo_b = t.lejos2;
      tramos.push_back(std::move(n));
      Asigna(t.elem1, (int)tramos.size() - 1);
      Asigna(t.elem2, (int)tramos.size() - 1);
    } else if (e >= 0 && f < 0) {
      tramos[(size_t)e]->AnyadeTramoID_bis(t, 2);
      Asigna(t.elem2, e);
    } else if (f >= 0 && e < 0) {
      tramos[(size_t)f]->AnyadeTramoID_bis(t, 1);
      Asigna(t.elem1, f);
    } else {
      UnificaDosTramos(e, f, t);
    }
  }
}

void TTablaSimplific::UnificaDosTramos(int c, int d, const TTripet&) {
  // A chain closing on itself stays as it is.
  if (c == d || !tramos[(size_t)c] || !tramos[(size_t)d]) return;
  TTramoUnido& u = *tramos[(size_t)c];
  TTramoUnido& v = *tramos[(size_t)d];
  const bool m[4] = {v.extremo_a == u.extremo_b, v.extremo_b == u.extremo_b, v.extremo_a == u.extremo_a,
                     v.extremo_b == u.extremo_a};
  // Exactly one pair of ends must coincide. With none the chains do not touch, and with two they
  // would close into a ring, so both are left as they are.
  if (m[0] + m[1] + m[2] + m[3] != 1) return;
  if (m[0]) {
    // With u from 4 to 7 there are four ways to join v: 7-9 goes to the back as it is, 9-7 to the
    // back turned round, 4-2 to the front turned round and 2-4 to the front as it is. In each case
    // u takes over the end of v that did not match.
    u.extremo_b = v.extremo_b;
    u.Devora_Tramitos_a(v, 1, 1, false);
  } else if (m[1]) {
    u.extremo_b = v.extremo_a;
    u.Devora_Tramitos_a(v, 1, -1, true);
  } else if (m[2]) {
    u.extremo_a = v.extremo_b;
    u.Devora_Tramitos_a(v, -1, 1, true);
  } else {
    u.extremo_a = v.extremo_a;
    u.Devora_Tramitos_a(v, -1, -1, false);
  }
  // The slot is emptied but not erased, because tabla_elementos stores places in tramos and
  // erasing would shift the later ones. Users of tramos must therefore expect a null entry.
  tramos[(size_t)d].reset();
  for (const TTramoUnido::TTramito& t : u.tramitos) Asigna(t.elem, c);
}

void TTablaSimplific::ResetEnviados() {
  for (auto& t : tramos)
    if (t) t->enviado = false;
}

// Returns 0 when the element is in no chain, 1 when salida now holds the joined line and 2 when
// that line has already been handed out. A caller walking over the elements thus gets a joined
// line once, until ResetEnviados.
int TTablaSimplific::BuscaVector(long long elem, TPolilineaCoords& salida) {
  const int i = Tramo_De(elem);
  if (i < 0 || !tramos[(size_t)i]) return 0;
  TTramoUnido& t = *tramos[(size_t)i];
  if (t.enviado) return 2;
  t.enviado = true;
  // Exporta may assign a whole stored piece over salida, so the caller's layer is kept aside and
  // put back.
  TCapaPolilineas* capa = salida.capa;
  long long a, b;
  t.Exporta(salida, a, b);
  salida.capa = capa;
  return 1;
}

// Stores the piece and answers true once the chain has geometry for all its elements; until then
// salida, a and b are not written. A further piece for a complete chain exports it again.
bool TTablaSimplific::AnyadeTramo(const TPolilineaCoords& pieza, long long elem, TPolilineaCoords& salida,
                                  long long& a, long long& b) {
  const int i = Tramo_De(elem);
  if (i < 0 || !tramos[(size_t)i]) return false;
  TTramoUnido& t = *tramos[(size_t)i];
  t.AnyadeTramo(pieza, elem);
  if (!t.completo) return false;
  t.Exporta(salida, a, b);
  return true;
}

int TTablaSimplific::BuscaTramoUnidoPorTramito(long long elem, bool) const { return Tramo_De(elem); }

// ---------------------------------------------------------------- paths, lanes

void TCamino::Anyade(const TFilaCamino& f) {
  // Rows must come by rising seqnr, since the third one moves the second to the middle: 10, 20
  // gives a = 10, b = 20, and a following 30 gives c = 20, b = 30. Thus b is the last road. A path
  // longer than three is spoilt with -1, which users reject through their a <= 0 test.
  if (f.seqnr == 1) {
    a = f.trpelid;
  } else if (f.seqnr == 2) {
    b = f.trpelid;
  } else if (f.seqnr == 3) {
    c = b;
    b = f.trpelid;
  } else if (f.seqnr > 3) {
    a = b = c = -1;
  }
}

namespace {

template <class F>
void PorCarril(TInfoCarrilesVia& v, const DString& validez, F f) {
  // Character i of the text speaks for lane i - 1, and the first character for no lane. With
  // "0101" f runs on lanes 0 and 2. Characters past the known lanes are ignored.
  const char* s = validez.c_str();
  const int largo = (int)std::strlen(s);
  for (int i = 1; i < largo && i - 1 < v.Numero(); i++)
    if (s[i] == '1') f(v.carriles[(size_t)(i - 1)]);
}

}  // namespace

// The divider takes bits 9 to 12 of the lane word and replaces an earlier one: 4 is stored as
// 0x0800. Arrows lie in bits 0 to 8, the open directions in 13 and 14 and the lane end in 15; the
// four methods must keep off each other's bits.
void TInfoCarrilesVia::Anyade_Registro_LL(const DString& validez, int divisor) {
  PorCarril(*this, validez, [&](uint16_t& w) { w = (uint16_t)((w & ~(15u << 9)) | (((unsigned)divisor & 15) << 9)); });
}
// Arrows are added to those already there, so several rows for one lane build up its set: 0x001
// and then 0x004 give 0x005.
void TInfoCarrilesVia::Anyade_Registro_LD(const DString& validez, int flechas) {
  PorCarril(*this, validez, [&](uint16_t& w) { w = (uint16_t)(w | ((unsigned)flechas & 0x1FF)); });
}
// Value 2 leaves bit 14 set, 3 leaves bit 13, 4 leaves neither and anything else sets both.
// Get_Lane_Info reads bit 13 for travel along the digitised direction and bit 14 for travel
// against it.
void TInfoCarrilesVia::Anyade_Registro_LF(const DString& validez, int dflane) {
  unsigned bits = 3;  // 13 and 14 both, for 1 and any unknown value
  if (dflane == 2) bits = 2;
  if (dflane == 3) bits = 1;
  if (dflane == 4) bits = 0;
  PorCarril(*this, validez, [&](uint16_t& w) { w = (uint16_t)((w & ~(3u << 13)) | (bits << 13)); });
}
void TInfoCarrilesVia::Anyade_Registro_LE(const DString& validez, int laneend) {
  PorCarril(*this, validez, [&](uint16_t& w) { w = (uint16_t)(laneend > 0 ? (w | 0x8000u) : (w & 0x7FFFu)); });
}

TInfoCarrilesVia* TInfoCarrilesMap::Via(int r, const DString& validez) {
  if (r < 0 || r >= Numero()) return nullptr;
  std::unique_ptr<TInfoCarrilesVia>& v = vias[(size_t)r];
  if (!v) v = std::make_unique<TInfoCarrilesVia>();
  // The record grows to the longest validity text of its rows, keeping what was applied.
  const int n = std::max(0, (int)std::strlen(validez.c_str()) - 1);
  // Lanes added here start as 0, which means closed both ways. Without a row for
  // Anyade_Registro_LF such a lane is drawn as 'z'.
  if (n > v->Numero()) v->carriles.resize((size_t)n, 0);
  return v.get();
}

// Translates a set of arrows into one letter, upper case for the lanes of the connection. It
// returns 0 for a combination outside the table; the nine single arrows are all in it, so a set
// can be drawn arrow by arrow when it has no letter of its own.
char GetLaneIcon(unsigned short flechas, bool mayus) {
  static const struct {
    unsigned short set;
    char icono;
  } tabla[] = {{0x000, 'a'}, {0x001, 'b'}, {0x002, 'c'}, {0x003, 'j'}, {0x004, 'd'}, {0x005, 'k'},
               {0x008, 'e'}, {0x009, 'l'}, {0x010, 'f'}, {0x020, 'g'}, {0x021, 'o'}, {0x022, 'w'},
               {0x040, 'h'}, {0x041, 'n'}, {0x042, 'u'}, {0x044, 'q'}, {0x045, 's'}, {0x100, 'x'},
               {0x080, 'i'}, {0x081, 'm'}, {0x082, 'p'}, {0x083, 'r'}, {0x084, 't'}, {0x088, 'v'}};
  for (const auto& e : tabla)
    if (e.set == flechas) return mayus ? (char)(e.icono - 'a' + 'A') : e.icono;
  return 0;
}

// Writes "#" and then the lanes from one side to the other with a divider digit between
// neighbours. Take two lanes open both ways, arrows 0x001 and 0x004, divider 0, the first marked.
// Against the digitised direction the text is "#B0d"; along it the lanes are read backwards and it
// is "#d0B".
void TRedCreator_Teleatlas::Get_Lane_Info(const TLaneInfoData& d, const TInfoCarrilesVia& via, DString& texto,
                                          bool along, unsigned* cuentas) {
  std::string s = "#";
  bool marcado[20] = {};
  for (const DString& ft : d.fromto) {
    // atoi stops at the first character that is not a digit, so "2/1" marks lane 2. Numbers
    // outside 1 to 20, and text without a number, mark nothing.
    const int n = std::atoi(ft.c_str());  // the number before the first "/"
    if (n >= 1 && n <= 20) marcado[n - 1] = true;
  }
  const int n = via.Numero();
  auto Marcado = [&](int l) { return l >= 0 && l < 20 && marcado[l]; };
  auto Flechas = [&](int l) { return (unsigned)(via.carriles[(size_t)l] & 0x1FF); };
  // Starts with all bits set, so that the intersection over the marked lanes leaves the arrows
  // they share: 0x003 and 0x001 leave 0x001.
  unsigned comun = 0xFFFF;
  for (int l = 0; l < n; l++)
    if (Marcado(l)) comun &= Flechas(l) & 0x1FF;
  auto Cuenta = [&](unsigned set) {
    if (cuentas) cuentas[set & 0x1FF]++;
  };
  auto Icono = [](unsigned set, bool mayus) {
    const char c = GetLaneIcon((unsigned short)set, mayus);
    if (!c) throw DString("Lane inform parsing error");
    return c;
  };
  for (int k = 0; k < n; k++) {
    const int l = along ? n - 1 - k : k;
    const uint16_t w = via.carriles[(size_t)l];
    const bool abierto = along ? (w & 0x2000) != 0 : (w & 0x4000) != 0;
    if (!abierto) {
      s += 'z';
    } else {
      unsigned flechas = Flechas(l);
      // For a marked lane the shared arrows are taken out, and what remains is drawn in lower case
      // before the shared ones in upper case. With 0x003 and a shared 0x001 the lane reads "cB".
      if (Marcado(l)) flechas = comun != 0 ? flechas ^ comun : 0;
      if (flechas != 0 || !Marcado(l)) {
        if (const char c = GetLaneIcon((unsigned short)flechas, false)) {
          s += c;
        } else {
          Cuenta(flechas);
          // Takes arrows from the highest bit down until the rest has a letter. 0x00C has none, so
          // 0x008 gives 'e' and the remaining 0x004 gives 'd'.
          for (unsigned bit = 0x100; bit != 0 && flechas != 0; bit >>= 1) {
            if (!(flechas & bit)) continue;
            s += Icono(bit, false);
            if (const char c2 = GetLaneIcon((unsigned short)(flechas & ~bit), false)) {
              s += c2;
              break;
            }
            flechas &= ~bit;
          }
        }
      }
      if (Marcado(l)) {
        if (comun == 0) comun = Flechas(l);
        if (const char c = GetLaneIcon((unsigned short)comun, true)) {
          s += c;
        } else {
          Cuenta(comun);
          for (unsigned bit = 0x100; bit != 0; bit >>= 1)
            if (comun & bit) {
              s += Icono(bit, true);
              comun &= ~bit;
            }
        }
      }
    }
    if (k < n - 1) {
      // A lane's divider stands between it and the next higher lane. Reading backwards, the
      // boundary after lane l is therefore the one stored with lane l - 1.
      const int fuente = along ? l - 1 : l;
      const int tipo = fuente >= 0 ? (via.carriles[(size_t)fuente] >> 9) & 15 : 0;
      if (tipo >= 7 && tipo <= 14) {
        DString e("Unexistent lane separator ");
        e << tipo;
        throw e;
      }
      // Type 15 is written as 0. Types 4 and 5 change places when the lanes are read against the
      // digitised direction, because the two sides of the divider are then swapped.
      char c = tipo == 15 ? '0' : (char)('0' + tipo);
      if (!along && c == '4')
        c = '5';
      else if (!along && c == '5')
        c = '4';
      s += c;
    }
  }
  texto << s.c_str();
}

void TRedCreator_Teleatlas::Anyade_Relacion_Carriles(TRedMapa& red, const TLaneInfoData& d, unsigned* cuentas) {
  int llenas = 0;
  int64_t e[2] = {0, 0};
  for (int64_t v : d.camino)
    if (v > 0) {
      if (llenas < 2) e[llenas] = v;
      llenas++;
    }
  // Positions in camino that were not filled hold 0 and do not count. A connection over three or
  // more elements is dropped, as is one with fewer than two.
  if (llenas != 2) return;
  const int nodo = tabla_jc.Teleatlas64_a_Varno32(d.id_jc);
  const int r0 = tabla_tramos.Teleatlas64_a_Varno32(e[0]), r1 = tabla_tramos.Teleatlas64_a_Varno32(e[1]);
  if (nodo < 0 || r0 < 0 || r1 < 0) return;
  const int p0 = IdTramo_to_IdVec2(carreteras, r0), p1 = IdTramo_to_IdVec2(carreteras, r1);
  if (p0 < 0 || p1 < 0) return;
  Anyade_Info_Carriles_Nodo(red, r0, nodo, r1, "");
  const TInfoCarrilesVia* via = r0 < carriles.Numero() ? carriles.vias[(size_t)r0].get() : nullptr;
  if (via && version_mapa >= 26) {
    const TCarretera2& c = *carreteras[(size_t)p0];
    // Tells whether arriving at nodo means travelling as digitised. An ordinary road arrives so at
    // extremo2; an inverted one has its ends exchanged by Enlaza_NW and arrives so at extremo1,
    // which the comparison with Invertida puts right.
    const bool along = (c.extremo2 == nodo) != Invertida(c);
    DString texto;
    Get_Lane_Info(d, *via, texto, along, cuentas);
    Anyade_LaneInfo_Nodo(red, r0, nodo, r1, texto.c_str());
  }
}

// Puts the arrow sets without a letter of their own into one warning, each with its number of
// uses, instead of warning lane by lane. cuentas must have 512 entries, one for each value of the
// nine arrow bits.
void TRedCreator_Teleatlas::Avisa_Carriles(const unsigned* cuentas) {
  if (version_mapa < 26) return;
  std::string informe;
  for (int set = 0; set < 512; set++)
    if (cuentas[set]) {
      char b[48];
      std::snprintf(b, sizeof b, "0x%02X: %u || ", set, cuentas[set]);
      informe += b;
    }
  if (informe.empty()) return;
  const std::string t = "Unknown lane combinations " + informe;
  Warning_Varnoxis(101001, t.c_str(), 1);
  avisos << "101001 " << t.c_str() << "\r\n";
}

// ---------------------------------------------------------------- signposts, manoeuvres

void TRedCreator_Teleatlas::Get_Signpost_Info(const std::vector<TFilaSI>& filas, DString& texto) const {
  std::string s;
  // Starting from 1 makes a first row of sequence 1 take "~"; a change of sequence takes the other
  // separator. With version 26, rows (1, RN, "A1"), (1, 6W, "2") and (2, 4G, "Exit") give
  // "~CA1@5Exit".
  int previo = 1;
  for (size_t i = 0; i < filas.size(); i++) {
    const TFilaSI& f = filas[i];
    const char* sep = f.seqnr == previo ? "~" : (version_mapa >= 26 ? "@" : "\xAC");
    const std::string tipo = f.infotyp.c_str();
    std::string elem;
    if (tipo == "4I" || tipo == "9D" || tipo == "6T") {
      elem = std::string("1") + f.txtcont.c_str();
    } else if (tipo == "RN") {
      char codigo = '2';
      // A 6W row directly behind an RN row is used up here and chooses the letter: 0 gives 'A', 2
      // gives 'C'. The rows must therefore be sorted so that the pair stays together; a 6W row
      // elsewhere writes nothing.
      if (i + 1 < filas.size() && std::string(filas[i + 1].infotyp.c_str()) == "6W") {
        codigo = (char)('A' + std::atoi(filas[i + 1].txtcont.c_str()));
        i++;
      }
      elem = std::string(1, codigo) + f.txtcont.c_str();
    } else if (tipo == "4E") {
      elem = std::string("4") + f.txtcont.c_str();
    } else if (tipo == "4G") {
      elem = std::string("5") + f.txtcont.c_str();
    } else if (tipo == "4H") {
      elem = std::string("6") + f.txtcont.c_str();
    }
    if (!elem.empty()) s += sep + elem;
    previo = f.seqnr;
  }
  texto << s.c_str();
}

// The path runs from a to b, with c as middle road when there are three elements. If any road
// named in it did not make it into tabla_tramos, the manoeuvre is left out instead of being
// recorded in part.
void TRedCreator_Teleatlas::Anyade_Maniobra(TRedMapa& red, int feattyp, int biftyp, int nodo, const TCamino& k) {
  if (nodo < 0 || k.a <= 0 || k.b <= 0) return;
  const int a = tabla_tramos.Teleatlas64_a_Varno32(k.a), b = tabla_tramos.Teleatlas64_a_Varno32(k.b);
  const bool con_c = k.c > 0;
  // Two elements have no middle road: none stands in for it.
  const int c = con_c ? tabla_tramos.Teleatlas64_a_Varno32(k.c) : -1;
  if (a < 0 || b < 0 || (con_c && c < 0)) return;
  switch (feattyp) {
    case 2103:
      // A prohibition is stored as road, joint, road and has no room for a middle road. Dropping
      // the middle one would forbid a different turn, so paths of three are skipped here and for
      // priorities.
      if (!con_c) Anyade_Maniobra_Prohibida(red, a, nodo, b);
      break;
    case 2104:
      if (!con_c) Anyade_Maniobra_Prioritaria(red, a, nodo, b);
      break;
    case 2102:
      // The obligation concerns the road taken right after the joint, which is the middle one when
      // there is one and the last one otherwise.
      Anyade_Maniobra_Obligada(red, a, nodo, con_c ? c : b);
      break;
    case 9401:
      if (biftyp == 9)
        Anyade_Bifurcacion_SalidaAutopista(red, a, nodo, c, b);
      else if (biftyp == 1)
        Anyade_Bifurcacion_MultiLane(red, a, nodo, c, b);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- the working graph

bool TRedCreator_Teleatlas::Anyade_JC(const TFilaJC& f, const TPuntoCoord& p) {
  // The point is tested before the type. A joint refused here gets no entry in tabla_jc, so roads
  // that name it later receive -1 for that end.
  if (restringe_rect && !rect_mapa.Punto_Interior(p)) return false;
  if (f.feattyp != 4120) return false;
  // The inner junction of a joined segment is no joint.
  if (simplific.BuscaJC(f.id) >= 0) return false;
  TExtremoLinea j;
  j.pos[0] = Grados(p.lon);
  j.pos[1] = Grados(p.lat);
  j.frontera = version_mapa >= 20 && f.jncttyp == 4;
  extremos.push_back(std::move(j), f.id);
  return true;
}

// Maps a source id to the place of the joint in extremos, so it must be built again after that
// list has been reordered. Look-ups need the final Ordena.
void TRedCreator_Teleatlas::Crea_Tabla_JC() {
  tabla_jc = TTablaTeleAtlasVarno((int)extremos.size());
  for (size_t i = 0; i < extremos.size(); i++) tabla_jc.AnyadeEq(extremos.IdFuente(i), (int)i);
  tabla_jc.Ordena();
}

// Fills a road from its row. The first fitting test gives the type, and toll, feattyp 4130 and a
// oneway of "N" then override it in that order, so a 4130 row with "N" ends as 5. On false, for
// fow 20, c is only partly filled and the caller must drop it.
bool TRedCreator_Teleatlas::Rellena_NW(const TFilaNW& f, TCarreteraVendor& c, int cat_routing) const {
  c.SetTipo(1);
  c.longitud = (float)f.meters;
  c.SetCategoriaRed(cat_routing >= 0 && cat_routing < 3 ? cat_routing : 3);
  int tipo, vel = f.kph;
  if (f.fow == 1)
    tipo = 2;
  else if (f.fow == 20)
    return false;
  else if (f.fow == 4)
    tipo = 3;
  else if (f.frc == 25)
    tipo = 7;
  else if (f.frc == 8)
    tipo = 5;
  else if (f.fow != 10)
    tipo = 1;
  else {
    tipo = 0;
    vel = f.kph - 10;
  }
  const bool peaje = f.tollrd.c_str()[0] != 0;
  c.SetPeaje(peaje);
  if (peaje && f.fow == 1) tipo = 6;
  if (f.feattyp == 4130) {
    tipo = 4;
    c.SetSimplificada(true);
  }
  // A slow ramp's negative speed is the lowest class, not the top one.
  int clase = vel < 0 ? 0 : vel / 5;
  // Classes are steps of 5, and 31 takes 155 and everything above. With fow 10 a kph of 90 is
  // first lowered to 80 and gives class 16.
  if (clase > 31) clase = 31;
  c.SetVelocidad(clase);
  bool invertida = false;
  if (f.tiene_oneway) {
    if (std::string(f.oneway.c_str()) == "N") tipo = 5;
    invertida = std::string(f.oneway.c_str()) == "TF";
  }
  c.SetTipo(tipo);
  c.id_vendor = f.id;
  // A PJ code is kept up to 30 metres: with code 2, 20 metres store 2 and 45 metres store 0. Codes
  // outside two bits are cut to their low ones.
  c.SetCodigoPj(f.meters > 30 && f.pj != 0 ? 0 : (f.pj & 3));
  const int s = c.Sentido();
  // Reads the two direction bits as a signed number, 3 being -1. The road then stores 1 as its
  // direction and is marked inverted, so that the sign is carried by the order of its ends.
  const int con_signo = s >= 2 ? s - 4 : s;
  c.SetSentido(std::abs(con_signo));
  if (con_signo < 0) invertida = true;
  SetInvertida(c, invertida);
  return true;
}

// Appends the road and ties it to its joints. The joints store its place k in carreteras, while
// tabla_tramos stores c->id; the two differ as soon as a record has been skipped, so they must not
// be mixed up.
int TRedCreator_Teleatlas::Enlaza_NW(std::unique_ptr<TCarretera2> c, const TFilaNW& f) {
  const int k = (int)carreteras.size();
  const int jf = tabla_jc.Teleatlas64_a_Varno32(f.f_jnctid), jt = tabla_jc.Teleatlas64_a_Varno32(f.t_jnctid);
  if (jf >= 0) extremos[(size_t)jf]->AnyadeVecino(k);
  if (jt >= 0) extremos[(size_t)jt]->AnyadeVecino(k);
  // An inverted road gets its ends exchanged, so that extremo1 is where its stored direction
  // starts. An end whose junction is unknown stays -1.
  if (Invertida(*c)) {
    c->extremo1 = jt;
    c->extremo2 = jf;
  } else {
    c->extremo1 = jf;
    c->extremo2 = jt;
  }
  tabla_tramos.AnyadeEq(f.id, c->id);
  carreteras.push_back(std::move(c));
  return k;
}

void TRedCreator_Teleatlas::Calcula_Extremos_Frontera(TListaExtremos& ex, TListaCarreteras& cs, TMonitorProc*) {
  for (auto& j : ex) {
    // A joint with a single road is where the network stops. It becomes a border if that road
    // belongs to the simplified network and passes the type or category test; joints with more
    // roads keep their mark.
    if (!j || j->NumCarreteras() != 1) continue;
    const int r = j->carreteras[0];
    if (r < 0 || r >= (int)cs.size() || !cs[(size_t)r]) continue;
    const TCarretera2& c = *cs[(size_t)r];
    if (c.Simplificada() && (c.Tipo() == 4 || c.Tipo() == 0 || c.Tipo() == 1 || c.CategoriaRed() <= 3))
      j->frontera = 1;
  }
}

// ---------------------------------------------------------------- road attributes

void TRedCreator_Teleatlas::Anyade_Info_TMC(const std::vector<std::pair<int64_t, DString>>& filas,
                                            std::vector<DString>& lista) {
  // Goes from source id to road id and then to the place in carreteras, as roads dropped in
  // reading leave gaps between id and place.
  auto Posicion = [&](int64_t id) {
    const int r = tabla_tramos.Teleatlas64_a_Varno32(id);
    return r < 0 ? -1 : IdTramo_to_IdVec2(carreteras, r);
  };
  // Collects the codes of roads that are present, sorted and without repeats, so that no number is
  // spent on a road left out. The numbers start at 1: with "B2" and "A1" in use, "A1" gets 1 and
  // "B2" gets 2.
  std::set<std::string> distintos;
  for (const auto& f : filas)
    if (Posicion(f.first) >= 0) distintos.insert(f.second.c_str());
  std::vector<std::string> orden(distintos.begin(), distintos.end());
  lista.clear();
  for (const std::string& s : orden) lista.push_back(DString(s.c_str()));
  for (const auto& f : filas) {
    const int p = Posicion(f.first);
    if (p < 0) continue;
    auto it = std::lower_bound(orden.begin(), orden.end(), std::string(f.second.c_str()));
    if (it != orden.end() && *it == f.second.c_str()) carreteras[(size_t)p]->tmc = (int32_t)(it - orden.begin()) + 1;
  }
}

void TRedCreator_Teleatlas::Anyade_Velocidades_Maximas(const std::vector<std::array<int64_t, 3>>& filas) {
  // Holds one entry per record of the road table, kept or not, because road ids are record places.
  // Records without a usable row keep 1.
  velocidades_maximas.assign((size_t)std::max(num_registros, 0), 1);
  TUnidades unidades;
  for (const auto& f : filas) {
    const int r = tabla_tramos.Teleatlas64_a_Varno32(f[0]);
    if (r < 0) continue;
    int64_t vel = f[1];
    if (millas) vel = std::llround(unidades.Convierte((double)vel, MAG_VELOCIDAD, UNI_MPH, UNI_KM_H));
    // A row of type 9 is left out of the maxima but can still raise the road's speed class below.
    // If a road has several other rows, the last one read stays.
    if (f[2] != 9 && r < (int)velocidades_maximas.size()) velocidades_maximas[(size_t)r] = (uint8_t)vel;
    const int p = IdTramo_to_IdVec2(carreteras, r);
    if (p < 0) continue;
    TCarretera2& c = *carreteras[(size_t)p];
    // Lifts the class halfway towards a clearly higher limit: a road at 60 with a limit of 100
    // gets 160 / 2 = 80, class 16. Roads at 50 or less and limits under 76 change nothing.
    const int64_t actual = c.Velocidad() * 5;
    if (vel > actual && vel >= 76 && actual > 50) c.SetVelocidad((int)(((vel + actual) / 2) / 5));
  }
}

void TRedCreator_Teleatlas::Anyade_Info_Tuneles(const std::vector<std::array<int64_t, 3>>& filas,
                                                const std::vector<int64_t>& tuneles) {
  estructuras.assign((size_t)std::max(num_registros, 0), 0);
  for (const auto& f : filas) {
    const int r = tabla_tramos.Teleatlas64_a_Varno32(f[1]);
    if (r < 0 || r >= (int)estructuras.size()) continue;
    uint8_t& b = estructuras[(size_t)r];
    // tuneles must be sorted for this search. Once an element has been marked 3 its other rows
    // cannot change it, so a level 2 row inside a tunnel followed by a level 1 row leaves 3;
    // without a 3 the last row counts.
    if (f[2] == 2 && std::binary_search(tuneles.begin(), tuneles.end(), f[0]))
      b = 3;
    else if (b != 3)
      b = (uint8_t)f[2];
  }
}

// ---------------------------------------------------------------- the delivery's tables

namespace {

// One table open with its columns registered.
struct TTablaTA {
  TShapesDBFParser p;
  TMonitorProc monitor;
  DString error;
  bool Abre(const TStringNomFitx& f, int cache) {
    if (!p.Abre(f, error, nullptr, false)) return false;
    p.Cache_To_Ram(nullptr, cache);
    return true;
  }
  // Field handles are looked up by column name and not by table, so one obtained through a table
  // also serves another with a column of that name. The methods below use this when they search
  // one table by the id of another.
  static TEnumCampo C(const char* nombre) { return BuscaCampoRegistrado((std::string("ShapesDBF::") + nombre).c_str()); }
  bool Tiene(const char* nombre) const { return p.Columna(C(nombre)) >= 0; }
  void Ordena(const char* nombre) { p.Sort(C(nombre), monitor, false); }
  int Numero() const { return p.Numero(); }
  TDatosShapeDBF Fila(int i) {
    TDatosShapeDBF d;
    p.NuevoDatosShape(d, i);
    return d;
  }
};

// A file that cannot be opened gives the same empty text as an empty one; PorBloques turns both
// into an error through its test for the 100-byte header.
std::string LeeTodo(const TStringNomFitx& f) {
  std::string b;
  std::unique_ptr<FILE, TCierraFichero> fp(std::fopen(f.c_str(), "rb"));
  if (!fp) return b;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp.get())) > 0) b.append(buf, n);
  return b;
}

// The entities of a shapefile, a block of records at a time so that a whole delivery never
// stands in memory as lines: f(entity, record's place from 1, shape number of its header).
// The blocks are whole records behind a copy of the header; the loader checks each. False
// with a text when a block is bad.
template <class F>
bool PorBloques(const TStringNomFitx& base, int kBloque, DString& error, F f) {
  const std::string b = base.c_str();
  const std::string shp = LeeTodo((b + ".shp").c_str());
  if (shp.size() < 100) {
    error = DString("Cannot read ") << (b + ".shp").c_str();
    return false;
  }
  const uint8_t* u = (const uint8_t*)shp.data();
  auto BE32 = [](const uint8_t* q) {
    return ((uint32_t)q[0] << 24) | ((uint32_t)q[1] << 16) | ((uint32_t)q[2] << 8) | q[3];
  };
  // The header gives the length in 16-bit words. The smaller of this and the real size is used, so
  // neither a false header nor a cut file leads to reading past the buffer.
  const size_t fin = std::min(shp.size(), (size_t)(2ull * BE32(u + 24)));
  size_t o = 100;
  int64_t primero = 0;
  std::string bloque;
  std::vector<int32_t> numeros;  // the header's shape number of each record of the block
  while (true) {
    const size_t desde = o;
    int n = 0;
    numeros.clear();
    // Whole records only; a cut or overlong one goes to the loader, which names the fault.
    while (n < std::max(kBloque, 1) && o + 8 <= fin) {
      numeros.push_back((int32_t)BE32(u + o));
      const uint64_t largo = 2ull * BE32(u + o + 4);
      // The test is a subtraction because adding largo to o could pass the end; the loop condition
      // ensures that fin - o - 8 is not negative.
      if (largo > fin - o - 8) {
        o = fin;
        n++;
        break;
      }
      o += 8 + (size_t)largo;
      n++;
    }
    // One to seven bytes left over are too few for a record header. They are sent on as a block of
    // their own, so that the loader judges them instead of the loop ending as if the file were
    // complete.
    if (n == 0 && o + 8 > fin && o < fin) o = fin, n = 1;
    if (n == 0) return true;
    bloque.assign(shp, 0, 100);
    bloque.append(shp, desde, o - desde);
    const uint32_t palabras = (uint32_t)(bloque.size() / 2);
    // The copied header still states the length of the whole file and has to state that of the
    // block, in words and highest byte first. A header with one record of 28 bytes makes 128
    // bytes, so 64 is written.
    for (int i = 0; i < 4; i++) bloque[(size_t)(24 + i)] = (char)(palabras >> (8 * (3 - i)));
    // The copy's records are numbered by their place in the block, so that every entity
    // names its record whatever its header says.
    for (size_t r = 0, q = 100; r < numeros.size() && q + 8 <= bloque.size(); r++) {
      for (int i = 0; i < 4; i++) bloque[q + (size_t)i] = (char)((uint32_t)(r + 1) >> (8 * (3 - i)));
      q += 8 + 2ull * BE32((const uint8_t*)bloque.data() + q + 4);
    }
    TCjtoPolilineasCoords cjto(nullptr);
    // Room for one line a record at once: the set grows by a small step.
    cjto.lineas.Num_Maximo(n);
    if (!Lee_Shapefile_Datos(bloque, "", "", TProyeccion(), 0, "", cjto, error)) return false;
    for (int i = 0; i < cjto.lineas.Numero(); i++) {
      const int r = cjto.lineas[i].id_entidad;
      if (r < 1 || r > (int)numeros.size()) continue;
      // primero counts the records of earlier blocks. With blocks of 1000, entity 1 of the second
      // block is record 1001, and callers take its table row as 1001 - 1.
      f(cjto.lineas[i], primero + r, (int64_t)numeros[(size_t)r - 1]);
    }
    primero += n;
    if (o >= fin) return true;
  }
}

TStringNomFitx Dbf(const TStringNomFitx& base) { return TStringNomFitx((std::string(base.c_str()) + ".dbf").c_str()); }

// Required reads; the compiler's steps stop with a DString.
int64_t I64(TDatosShapeDBF& d, TEnumCampo c) {
  // The field reader throws plain text, while the methods here catch and pass on DString; without
  // the conversion an error would get past the handler in Lee_JC.
  try {
    return d.Extrae_Campo_Int64(c, true);
  } catch (const char* e) {
    throw DString(e);
  }
}
DString Txt(TDatosShapeDBF& d, TEnumCampo c) {
  try {
    return d.Extrae_Campo_DString(c, true);
  } catch (const char* e) {
    throw DString(e);
  }
}

// The rows of a path table with the feature's id (the table sorted by ID).
TCamino Camino(TTablaTA& t, TEnumCampo id, TEnumCampo seqnr, TEnumCampo trpelid, DString valor) {
  VectorP<TDatosShapeDBF> filas(0, 8, true);
  t.p.CreateDataSetWhereEqual(id, valor, filas);
  TCamino k;
  for (int i = 0; i < filas.Numero(); i++) k.Anyade({(int)I64(filas[i], seqnr), I64(filas[i], trpelid)});
  return k;
}

}  // namespace

// Turns exceptions from the field reads into false with a text, unlike Lee_NW, which throws.
// tabla_jc is built once the last joint is in, since its size and places come from the full list.
bool TRedCreator_Teleatlas::Lee_JC(const TStringNomFitx& jc, DString& error) {
  TTablaTA t;
  if (!t.Abre(Dbf(jc), -1)) {
    error = t.error;
    return false;
  }
  const TEnumCampo id = t.C("ID"), feattyp = t.C("FEATTYP"), jncttyp = t.C("JNCTTYP");
  try {
    if (!PorBloques(jc, registros_bloque, error, [&](TPolilineaCoords& e, int64_t num, int64_t) {
          if (e.Numero_Puntos() < 1) return;
          TDatosShapeDBF d = t.Fila((int)(num - 1));
          Anyade_JC({I64(d, id), (int)I64(d, feattyp), (int)I64(d, jncttyp)}, e.puntos[0]);
        }))
      return false;
  } catch (const DString& e) {
    error = e;
    return false;
  }
  Crea_Tabla_JC();
  return true;
}

// Reads the roads in table order and links them to the joints, so tabla_jc must already match
// extremos. A road passes through the filters on area, layer, line type and length before it is
// kept. The number of records, not of roads, goes to num_registros, which sizes the attribute
// arrays.
void TRedCreator_Teleatlas::Lee_NW(const TStringNomFitx& nw) {
  TTablaTA t;
  if (!t.Abre(Dbf(nw), -1)) throw t.error;
  if (!t.Tiene("TOLLRD")) throw DString("Error!");
  const TEnumCampo tollrd = t.C("TOLLRD"), fow = t.C("FOW"), kph = t.C("KPH"), id = t.C("ID"),
                   f_jnctid = t.C("F_JNCTID"), t_jnctid = t.C("T_JNCTID"), oneway = t.C("ONEWAY"),
                   feattyp = t.C("FEATTYP"), frc = t.C("FRC"), pj = t.C("PJ"), meters = t.C("METERS");
  const bool tiene_oneway = t.Tiene("ONEWAY");
  int64_t n = 0;       // records taken so far
  int64_t ultimo = 0;  // the place of the last record seen
  const std::vector<int>* red1_capas = capas_red1.empty() ? nullptr : &capas_red1;
  const std::vector<int>* red1_clases = clases_red1.empty() ? nullptr : &clases_red1;
  DString error;
  // The style's field relation is bound to this table only while it is read.
  struct Desvincula {
    TCapasPolilineas* c;
    ~Desvincula() {
      if (c) c->campos_dbf.Desvincula();
    }
  } desvincula{capas};
  // Without a layer set the default columns are found once for the table, not per record.
  TCamposDBFCapas sin_capas;
  const bool ok = PorBloques(nw, registros_bloque, error, [&](TPolilineaCoords& e, int64_t pos, int64_t forma) {
    // A record of several parts gives several lines of one record.
    if (pos == ultimo) return;
    ultimo = pos;
    // Shape numbers must run 1, 2, 3 without a gap, since n - 1 also picks the table row. If
    // record 3 yields no line, record 4 arrives while n is 2, and 4 against 3 stops the reading.
    if (forma != n + 1) throw DString("Desincronismo SHP-DBF-id");
    n++;
    // A chained element gives its points to its joined segment, which the map then draws
    // as one line.
    if (simplific.NumTramos() > 0 && e.Numero_Puntos() > 0) {
      // Done before the filters below, so a joined segment gets the points of its elements even
      // when such an element is later refused as a road.
      TDatosShapeDBF fila = t.Fila((int)(n - 1));
      const int64_t elem = I64(fila, id);
      const int k = simplific.BuscaTramoUnidoPorTramito(elem);
      if (k >= 0 && simplific.tramos[(size_t)k]) simplific.tramos[(size_t)k]->AnyadeTramo(e, elem);
    }
    if (e.Numero_Puntos() < 1 || (restringe_rect && !rect_mapa.Punto_Interior(e.puntos[0]))) return;
    if (t.p.NuevoDatosShape(e.datos_dbf, (int)(n - 1)) < 0) throw DString("Desincronismo SHP-DBF-id");
    e.Lee_Atributos_DBF(capas, &sin_capas);
    // Against the digitised direction is 2 for the layer set and 3 for the signed reading
    // of the fill, which would take a 2 along a reversed road the wrong way.
    if ((e.sentido & 3) == 2) e.sentido |= 3;
    if (std::find(capas_no_usar.begin(), capas_no_usar.end(), e.capa_id) != capas_no_usar.end()) return;
    if (capas && !(e.capa = capas->Busca(e.capa_id))) return;
    if (e.tipo_linea != 4 || e.Numero_Puntos() < 2 || e.Calcula_Longitud() <= 0.1) return;
    auto c = std::make_unique<TCarreteraVendor>();
    c->SetSimplificada(UsarEndRedSimplificada(e.ruta ? e.ruta->netCategory : 8, e, red1_capas, red1_clases));
    // The id is the record's place from 0. It indexes velocidades_maximas, estructuras and the
    // lane records, so it must not be renumbered when roads are skipped.
    c->id = (int32_t)(n - 1);
    c->Rellena_cx(&e);
    TDatosShapeDBF& d = e.datos_dbf;
    TFilaNW f;
    f.tollrd = Txt(d, tollrd);
    f.fow = (int)I64(d, fow);
    f.kph = (int)I64(d, kph);
    f.feattyp = (int)I64(d, feattyp);
    f.frc = (int)I64(d, frc);
    f.pj = (int)I64(d, pj);
    f.meters = std::atof(Txt(d, meters).c_str());
    f.id = I64(d, id);
    f.f_jnctid = I64(d, f_jnctid);
    f.t_jnctid = I64(d, t_jnctid);
    f.tiene_oneway = tiene_oneway;
    if (tiene_oneway) f.oneway = Txt(d, oneway);
    if (!Rellena_NW(f, *c, e.ruta ? e.ruta->netCategory : -1)) return;
    Enlaza_NW(std::move(c), f);
  });
  if (!ok) throw error;
  num_registros = (int)n;
  // Enlaza_NW appended the pairs in reading order; the searches by id need them sorted.
  tabla_tramos.Ordena();
}

// False means that the manoeuvre table itself is missing and ends the build; without the path
// table there is nothing to resolve, and the build goes on.
bool TRedCreator_Teleatlas::Anyade_Maniobras(TRedMapa& red, const TStringNomFitx& mn, const TStringNomFitx& mp) {
  TTablaTA m, p;
  if (!m.Abre(Dbf(mn), -1)) return false;
  if (!p.Abre(Dbf(mp), 104857600)) return true;
  p.Ordena("ID");
  const TEnumCampo id = m.C("ID"), feattyp = m.C("FEATTYP"), jnctid = m.C("JNCTID"), biftyp = m.C("BIFTYP"),
                   seqnr = m.C("SEQNR"), trpelid = m.C("TRPELID");
  const bool tiene_bif = m.Tiene("BIFTYP");
  for (int i = 0; i < m.Numero(); i++) {
    TDatosShapeDBF d = m.Fila(i);
    const DString valor = Txt(d, id);
    const int tipo = (int)I64(d, feattyp);
    const int nodo = tabla_jc.Teleatlas64_a_Varno32(I64(d, jnctid));
    if (nodo < 0) continue;
    // Without a BIFTYP column a 9401 row gets 0, which Anyade_Maniobra records as neither kind of
    // bifurcation.
    const int bif = tipo == 9401 && tiene_bif ? (int)I64(d, biftyp) : 0;
    Anyade_Maniobra(red, tipo, bif, nodo, Camino(p, id, seqnr, trpelid, valor));
  }
  return true;
}

void TRedCreator_Teleatlas::Anyade_Signpost_Info(TRedMapa& red, const TStringNomFitx& sg, const TStringNomFitx& si,
                                                 const TStringNomFitx& sp) {
  TTablaTA g, p, s;
  if (!g.Abre(Dbf(sg), -1)) throw DString("Error SG.IMP");
  if (!p.Abre(Dbf(sp), -1)) throw DString("Error LP.DBF");
  p.Ordena("ID");
  if (!s.Abre(Dbf(si), -1)) throw DString("Error SI.DBF");
  const TEnumCampo id = g.C("ID"), jnctid = g.C("JNCTID"), seqnr = g.C("SEQNR"), trpelid = g.C("TRPELID"),
                   orden[4] = {id, seqnr, g.C("DESTSEQ"), g.C("RNPART")}, infotyp = g.C("INFOTYP"),
                   txtcont = g.C("TXTCONT");
  // Sorted by id for the search and then by the three ordering columns, because Get_Signpost_Info
  // writes its text in the order of the rows.
  s.p.Sort2(orden, 4, s.monitor, false);
  for (int i = 0; i < g.Numero(); i++) {
    TDatosShapeDBF d = g.Fila(i);
    DString valor = Txt(d, id);
    const int nodo = tabla_jc.Teleatlas64_a_Varno32(I64(d, jnctid));
    if (nodo < 0) continue;
    const TCamino k = Camino(p, id, seqnr, trpelid, valor);
    // A signpost is tied to one arriving and one leaving road at the joint, so paths with a middle
    // road are left out, and so are those spoilt by a fourth element.
    if (k.a <= 0 || k.b <= 0 || k.c > 0) continue;
    const int a = tabla_tramos.Teleatlas64_a_Varno32(k.a), b = tabla_tramos.Teleatlas64_a_Varno32(k.b);
    if (a < 0 || b < 0) continue;
    VectorP<TDatosShapeDBF> filas(0, 8, true);
    s.p.CreateDataSetWhereEqual(id, valor, filas);
    std::vector<TFilaSI> si_filas;
    for (int j = 0; j < filas.Numero(); j++)
      si_filas.push_back({(int)I64(filas[j], seqnr), Txt(filas[j], infotyp), Txt(filas[j], txtcont)});
    DString texto;
    Get_Signpost_Info(si_filas, texto);
    Anyade_Info_Signpost_Nodo(red, a, nodo, b, texto.c_str());
  }
}

// Gathers four tables into one word per lane, indexed by road id. A table that does not open is
// skipped, and the bits it would have set stay 0.
void TRedCreator_Teleatlas::Anyade_Lane_Info(const TStringNomFitx& ll, const TStringNomFitx& ld,
                                             const TStringNomFitx& lf, const TStringNomFitx& le) {
  carriles.Init(num_registros);
  const struct {
    const TStringNomFitx* f;
    const char* valor;
    bool ordena;
  } tablas[] = {{&ll, "DIVIDERTYP", true}, {&ld, "DIRECTION", true}, {&lf, "DFLANE", false}, {&le, "LANEEND", false}};
  for (int k = 0; k < 4; k++) {
    TTablaTA t;
    if (!t.Abre(Dbf(*tablas[k].f), -1)) continue;
    if (tablas[k].ordena) t.Ordena("ID");
    const TEnumCampo id = t.C("ID"), validez = t.C("VALIDITY"), valor = t.C(tablas[k].valor), vt = t.C("VT");
    for (int i = 0; i < t.Numero(); i++) {
      TDatosShapeDBF d = t.Fila(i);
      const int r = tabla_tramos.Teleatlas64_a_Varno32(I64(d, id));
      if (r < 0) continue;
      const DString v = Txt(d, validez);
      const int x = (int)I64(d, valor);
      // Direction rows count only with a VT of 0. The test comes before Via, so a refused row does
      // not add lanes either.
      if (k == 2 && I64(d, vt) != 0) continue;
      TInfoCarrilesVia* via = carriles.Via(r, v);
      if (!via) continue;
      if (k == 0) via->Anyade_Registro_LL(v, x);
      if (k == 1) via->Anyade_Registro_LD(v, x);
      if (k == 2) via->Anyade_Registro_LF(v, x);
      if (k == 3) via->Anyade_Registro_LE(v, x);
    }
  }
}

bool TRedCreator_Teleatlas::Anyade_Relaciones_Carriles(TRedMapa& red, const TStringNomFitx& ln,
                                                       const TStringNomFitx& lp) {
  TTablaTA l;
  if (!l.Abre(Dbf(ln), -1)) throw DString("Error LN.IMP");
  const TEnumCampo id = l.C("ID"), fromto = l.C("FROMTO"), jnctid = l.C("JNCTID"), seqnr = l.C("SEQNR"),
                   trpelid = l.C("TRPELID");
  // Keyed by connection id, as a connection has one row per lane pair and its path is in another
  // table. The map also gives the connections an order that does not depend on that of the rows.
  std::map<int64_t, TLaneInfoData> conexiones;
  for (int i = 0; i < l.Numero(); i++) {
    TDatosShapeDBF d = l.Fila(i);
    const int64_t v = I64(d, id), jc = I64(d, jnctid);
    const DString ft = Txt(d, fromto);
    auto it = conexiones.find(v);
    if (it == conexiones.end()) {
      it = conexiones.emplace(v, TLaneInfoData()).first;
      it->second.id = v;
      it->second.id_jc = jc;
    } else if (it->second.id_jc != jc) {
      throw DString("Inconsistent lane info data");
    }
    if (version_mapa >= 26) it->second.fromto.push_back(ft);
  }
  if (version_mapa >= 26) {
    TTablaTA p;
    if (!p.Abre(Dbf(lp), -1)) return true;
    for (int i = 0; i < p.Numero(); i++) {
      TDatosShapeDBF d = p.Fila(i);
      auto it = conexiones.find(I64(d, id));
      if (it == conexiones.end()) throw DString("Inconsistent lane info data lp data id");
      const int64_t s = I64(d, seqnr);
      // Path positions are bounded by what a lane connection can hold.
      if (s < 1 || s > 1000) throw DString("Inconsistent lane info lp data seq");
      std::vector<int64_t>& c = it->second.camino;
      // Path rows may come in any order, and gaps stay 0. Positions 2 and then 1 first make the
      // vector two long and then fill its first place. A place already filled means a repeated
      // position and stops the build.
      if ((int64_t)c.size() < s) c.resize((size_t)s, 0);
      if (c[(size_t)s - 1] != 0) throw DString("Inconsistent lane info lp data seq");
      c[(size_t)s - 1] = I64(d, trpelid);
    }
  }
  std::vector<unsigned> cuentas(512, 0);
  for (const auto& d : conexiones) Anyade_Relacion_Carriles(red, d.second, cuentas.data());
  Avisa_Carriles(cuentas.data());
  return true;
}

void TRedCreator_Teleatlas::Anyade_Info_TMC(TRedMapa& red, const TStringNomFitx& rd) {
  if (!crear_tmc) return;
  TTablaTA t;
  if (!t.Abre(Dbf(rd), 104857600)) return;
  const TEnumCampo id = t.C("ID"), codigo = t.C("RDSTMC");
  std::vector<std::pair<int64_t, DString>> filas;
  for (int i = 0; i < t.Numero(); i++) {
    TDatosShapeDBF d = t.Fila(i);
    filas.push_back({I64(d, id), Txt(d, codigo)});
  }
  std::vector<DString> lista;
  Anyade_Info_TMC(filas, lista);
  // Compila_GTMC receives the codes in the order that gave the roads their numbers, so the list
  // must not be sorted again or shortened on the way.
  if (red.tmc) red.tmc->Compila_GTMC(lista);
}

void TRedCreator_Teleatlas::Anyade_Velocidades_Maximas(const TStringNomFitx& sr) {
  TTablaTA t;
  if (!t.Abre(Dbf(sr), 104857600)) {
    // Without the table the array is still given its full size and default value, so later readers
    // can index it by road id.
    velocidades_maximas.assign((size_t)std::max(num_registros, 0), 1);
    return;
  }
  t.Ordena("ID");
  const TEnumCampo id = t.C("ID"), speed = t.C("SPEED"), speedtyp = t.C("SPEEDTYP");
  std::vector<std::array<int64_t, 3>> filas;
  for (int i = 0; i < t.Numero(); i++) {
    TDatosShapeDBF d = t.Fila(i);
    filas.push_back({I64(d, id), I64(d, speed), I64(d, speedtyp)});
  }
  Anyade_Velocidades_Maximas(filas);
}

void TRedCreator_Teleatlas::Anyade_Info_Tuneles(const TStringNomFitx& se, const TStringNomFitx& as,
                                                const TStringNomFitx& ls, const TStringNomFitx& ps) {
  std::vector<int64_t> tuneles;
  for (const TStringNomFitx* f : {&as, &ls, &ps}) {
    TTablaTA t;
    if (!t.Abre(Dbf(*f), -1)) continue;
    const TEnumCampo id = t.C("ID"), structtyp = t.C("STRUCTTYP");
    for (int i = 0; i < t.Numero(); i++) {
      TDatosShapeDBF d = t.Fila(i);
      if (I64(d, structtyp) == 4) tuneles.push_back(I64(d, id));
    }
  }
  // The ids from the three tables arrive one table after another, and Anyade_Info_Tuneles searches
  // them by halves.
  std::sort(tuneles.begin(), tuneles.end());
  TTablaTA t;
  std::vector<std::array<int64_t, 3>> filas;
  if (t.Abre(Dbf(se), 104857600)) {
    t.Ordena("FEATID");
    const TEnumCampo id = t.C("ID"), featid = t.C("FEATID"), elev = t.C("ELEV");
    for (int i = 0; i < t.Numero(); i++) {
      TDatosShapeDBF d = t.Fila(i);
      filas.push_back({I64(d, id), I64(d, featid), I64(d, elev)});
    }
  }
  Anyade_Info_Tuneles(filas, tuneles);
}

// Reads a level 2 network: joints from one pair of files, relations from a table. A relation's
// first row names the starting joint, and each later row of type 4145 adds a road from there to
// its own joint.
void TRedCreator_Teleatlas::Lee_Nivel2(const TStringNomFitx& cf, const TStringNomFitx& r2) {
  DString error;
  TTablaTA c;
  if (!c.Abre(Dbf(cf), -1)) throw DString("Error CF.IMP");
  const TEnumCampo id = c.C("ID");
  const bool ok = PorBloques(cf, registros_bloque, error, [&](TPolilineaCoords& e, int64_t num, int64_t) {
    if (e.Numero_Puntos() < 1) return;
    TDatosShapeDBF d = c.Fila((int)(num - 1));
    TExtremoLinea j;
    j.pos[0] = Grados(e.puntos[0].lon);
    j.pos[1] = Grados(e.puntos[0].lat);
    extremos.push_back(std::move(j), I64(d, id));
  });
  if (!ok) throw DString("Error CF.SHP");
  Crea_Tabla_JC();
  TTablaTA t;
  if (!t.Abre(Dbf(r2), -1)) throw DString("Error abriendo 2r.dbf");
  const TEnumCampo orden[2] = {id, t.C("SEQNR")}, elemtyp = t.C("ELEMTYP"), elemid = t.C("ELEMID"),
                   net2class = t.C("NET2CLASS");
  // Sorting by id and sequence puts a relation's starting row ahead of its other rows, which the
  // variable primero depends on.
  t.p.Sort2(orden, 2, t.monitor, false);
  int64_t primero = -1;
  for (int i = 0; i < t.Numero(); i++) {
    TDatosShapeDBF d = t.Fila(i);
    const int64_t seq = I64(d, orden[1]), tipo = I64(d, elemtyp);
    if (seq == 1) {
      if (tipo != 4145) throw DString("Error 2R 1");
      primero = I64(d, elemid);
      continue;
    }
    if (tipo != 4145) continue;
    const int64_t clase = I64(d, net2class), v = I64(d, id);
    auto r = std::make_unique<TCarreteraVendor>();
    // Relations have no geometry or record of their own, so id, length and speed are fixed values;
    // id_vendor is what tells them apart. Speed class 24 stands for 120 in steps of 5.
    r->id = 0;
    r->SetTipo(1);
    r->SetCategoriaRed(clase >= 0 && clase <= 3 ? (int)clase : 3);
    r->longitud = 333.0f;
    r->SetVelocidad(24);
    r->id_vendor = v;
    r->extremo1 = tabla_jc.Teleatlas64_a_Varno32(primero);
    r->extremo2 = tabla_jc.Teleatlas64_a_Varno32(I64(d, elemid));
    const int k = (int)carreteras.size();
    for (int j : {r->extremo1, r->extremo2})
      if (j >= 0) extremos[(size_t)j]->AnyadeVecino(k);
    carreteras.push_back(std::move(r));
  }
}

// ---------------------------------------------------------------- the build sequence

namespace {

// A null text leaves the one shown as it is, while "" clears it. Both are changed under the same
// critical section, so the pair is set in one go.
void TextosTA(TMonitorProc* m, const char* proceso, const char* paso) {
  if (!m) return;
  TMonitorProcCritSect cs;
  if (proceso) m->str_proceso = proceso;
  if (paso) m->str_paso = paso;
}

bool Existe_Tabla_Red(const TStringNomFitx& f) {
  FILE* fp = std::fopen(f.c_str(), "rb");
  if (fp) std::fclose(fp);
  return fp != nullptr;
}

}  // namespace

// The order of the steps matters: joints are sorted before roads are linked by place, the id
// tables are rebuilt after the lists change, and attributes go onto the working roads before
// Crea_RedDefinitiva. A level 2 network leaves after its neighbours are compressed; other kinds go
// on to the index. False can come back at several steps, and other failures are thrown.
bool TRedCreator_Teleatlas::Crea_InformacionRed(TMapaVectorial&, TRedMapa& red, TMonitorProc* monitor,
                                                const TPuntoCoord*, DString& error, int, double, DString& info, int,
                                                bool borra_barrios, int nodos_celda, bool leer_tmc) {
  std::string carpeta = carpeta_datos.c_str();
  // Either separator ends a folder; the platform's is added when none does.
  if (carpeta.empty() || (carpeta.back() != '\\' && carpeta.back() != '/')) carpeta += '/';
  // The readers take a table's name without extension; the calibration files mark the maps
  // the importer prepared.
  auto Base = [&](const char* n) { return TStringNomFitx((carpeta + n).c_str()); };
  auto Con = [&](const char* n, const char* ext) { return TStringNomFitx((carpeta + n + "." + ext).c_str()); };
  const TStringNomFitx jc = Base("jc"), nw = Base("r-nw"), mn = Base("mn"), mp = Base("mp"), sg = Base("sg"),
                       si = Base("si"), sp = Base("sp"), ll = Base("ll"), ld = Base("ld"), lf = Base("lf"),
                       le = Base("le"), ln = Base("ln"), lp = Base("lp"), rd = Base("rd"), sr = Base("sr"),
                       se = Base("se"), as = Base("as"), ls = Base("ls"), ps = Base("ps"), cf = Base("cf"),
                       r2 = Base("2r");
  // Without the jc or mn calibration file the build stops before any working data is changed. A
  // missing mp table is just noted in info.
  if (!Existe_Tabla_Red(Con("jc", "imp")) || !Existe_Tabla_Red(Con("mn", "imp"))) return false;
  if (!Existe_Tabla_Red(Con("mp", "dbf"))) info << "Falta Archivo MP";
  crear_tmc = leer_tmc;
  // The result is not needed: without the file no elements are chained. It must be loaded before
  // the joints are read, since Anyade_JC leaves out the inner junctions it lists.
  simplific.Lee(Con("TablaSimplif", "tabla_sim"));
  // The working data of one build.
  extremos.clear();
  carreteras.clear();
  extremos.reserve(1000000);
  carreteras.reserve(6000000);
  tabla_tramos = TTablaTeleAtlasVarno();
  num_registros = 0;

  if (tipo_red == 2) {
    Lee_Nivel2(cf, r2);
  } else {
    TextosTA(monitor, "", "RED: Step1: Lee Archivo JC");
    if (!Lee_JC(jc, error)) return false;
    if (extremos.empty()) throw DString("Error: No hay extremos en JC");
  }
  // The level-2 relations are linked as they are read: their ends by junction id, to be
  // linked again once the joints are sorted.
  std::vector<std::array<int64_t, 2>> fines;
  // Ends are remembered by source id because the sorting below changes their places. INT64_MIN
  // marks an end without a joint.
  for (const auto& c : carreteras)
    fines.push_back({c->extremo1 >= 0 ? extremos.IdFuente((size_t)c->extremo1) : INT64_MIN,
                     c->extremo2 >= 0 ? extremos.IdFuente((size_t)c->extremo2) : INT64_MIN});
  const int n = (int)extremos.size();
  TextosTA(monitor, "Step2: Empaquetar por Celdas ", nullptr);
  Reordena_Nodos_Por_XoY(extremos, 0, n - 1, true);
  // An unset cell size (a creator file without it) is the compiler's usual one.
  const int por_celda = nodos_celda > 0 ? nodos_celda : 1000;
  Separa_Por_Celdas(red, extremos, por_celda < n, monitor, por_celda);
  TextosTA(monitor, "Step3: Crea la Tabla JC-Varno", nullptr);
  // The joints now stand in their new places, so the table made while reading them is out of date;
  // roads read from here on are linked by the new one.
  Crea_Tabla_JC();
  tabla_jc.Guarda(Con("TablaJC64", "txt"));

  if (tipo_red == 2) {
    // The neighbour lists are filled afresh from the remembered ids; without clearing them
    // AnyadeVecino would add the same roads again.
    for (auto& j : extremos) j->carreteras.clear();
    for (size_t k = 0; k < carreteras.size(); k++) {
      TCarretera2& c = *carreteras[k];
      c.extremo1 = fines[k][0] == INT64_MIN ? -1 : tabla_jc.Teleatlas64_a_Varno32(fines[k][0]);
      c.extremo2 = fines[k][1] == INT64_MIN ? -1 : tabla_jc.Teleatlas64_a_Varno32(fines[k][1]);
      for (int j : {c.extremo1, c.extremo2})
        if (j >= 0) extremos[(size_t)j]->AnyadeVecino((int)k);
    }
    num_registros = 0;
  } else {
    TextosTA(monitor, "", "");
    TextosTA(monitor, nullptr, "RED: Step1: Lee Archivo NW => vec2");
    Lee_NW(nw);
  }
  // Dropped before Separa_Nodos_8 works on the joint list, and built again further down from the
  // list as that step leaves it.
  tabla_jc = TTablaTeleAtlasVarno();
  Separa_Nodos_8(red, extremos, carreteras);

  TextosTA(monitor, "Step 5.5: Rellena TablaNW_Varno", "");
  if (monitor) monitor->Start((int)carreteras.size());
  // Made again from the roads now in carreteras, and sorted before the attribute steps search it.
  tabla_tramos = TTablaTeleAtlasVarno((int)carreteras.size());
  for (const auto& c : carreteras) {
    if (monitor) monitor->Incre();
    tabla_tramos.AnyadeEq(IdVendor(*c), c->id);
  }
  TextosTA(monitor, "Step 5.6: Reordena TablaNW_Varno", nullptr);
  tabla_tramos.Ordena();
  TextosTA(monitor, "Step 5.7: Reordena TablaNW_Varno", nullptr);
  tabla_tramos.Guarda(Con("TablaNW64", "txt"));

  if (tipo_red != 2) {
    if (leer_tmc) Anyade_Info_TMC(red, rd);
    Anyade_Velocidades_Maximas(sr);
    carriles.Init(num_registros);
    Anyade_Lane_Info(ll, ld, lf, le);
    Anyade_Info_Tuneles(se, as, ls, ps);
    Crea_Tabla_JC();
  }
  // The border marks go onto the working joints, so this runs before Crea_RedDefinitiva takes them
  // over.
  Calcula_Extremos_Frontera(extremos, carreteras, monitor);
  TextosTA(monitor, "Step 6: Crea Red Definitiva", nullptr);
  Crea_RedDefinitiva(red, extremos, carreteras, monitor, false);
  if (tipo_red != 2) {
    // These steps write into red itself and find joints through tabla_jc and roads through
    // tabla_tramos. That is why both tables are kept until here, and tabla_tramos longer still,
    // for the index.
    if (!Anyade_Maniobras(red, mn, mp)) return false;
    Anyade_Signpost_Info(red, sg, si, sp);
    Anyade_Relaciones_Carriles(red, ln, lp);
  }
  tabla_jc = TTablaTeleAtlasVarno();
  extremos.clear();
  TextosTA(monitor, "comprime_vecinos2", nullptr);
  Comprime_vecinos2(red);
  if (tipo_red == 2) return true;

  TextosTA(monitor, "Guarda la red en archivo temporal", nullptr);
  if (!red.Guarda_En_Temporal(variante_red, monitor, error)) return false;
  // With no index, or one of another kind, the network is the whole result and the build ends well
  // here.
  TIndiceGeoCodesMPVFCreator* ix = dynamic_cast<TIndiceGeoCodesMPVFCreator*>(indice);
  if (!ix) return true;

  TextosTA(monitor, "Step8: Rellena Índice de Geocodes", nullptr);
  ix->SetKeyboard(teclado.c_str());
  ix->Pon_Datos_Red(DString(carpeta.c_str()), rect_mapa, restringe_rect);
  if (!ix->CreateAdministrativeTree(monitor, TStringNomFitx(""), error)) return false;
  // Clears the marks of lines already handed out, so that this run can get each joined line from
  // BuscaVector once more.
  if (simplific.NumTramos() > 0) simplific.ResetEnviados();
  const int sin_nombre = Anyade_Geocodes(*ix, &simplific, tabla_tramos, carreteras, monitor, error);
  info << "Num Error Fullname=" << sin_nombre << "\r\n";
  // The index has taken what it needs from the roads, and their memory is given back before the
  // tree is cleaned and compiled.
  carreteras.clear();
  ix->Borra_Barrios(borra_barrios, 8);
  ix->CleanAdministrativeTree();
  ix->UnificaEstructura();
  // Points of interest are added after the streets have been cleaned and unified and before the
  // final compilation; null maps in the list are passed over.
  for (TMapaVectorial* m : mapas_pois)
    if (m) ix->AddPOIs(*m, monitor, pois_por_categoria);
  tabla_tramos = TTablaTeleAtlasVarno();
  TextosTA(monitor, "Step 8.2: Compila indice de geocodes", nullptr);
  return ix->Crea_Estructura_Compilada(error, version_indice);
}
