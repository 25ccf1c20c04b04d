#pragma once
// The administrative tree of the address-index builder while a map is compiled: the root for
// the whole map, countries below it, then regions, provinces, municipalities (level 8, the only
// ones with an outline) and parts of them. Each area collects its streets with their road
// segments and house numbers, and its postcodes with the nearest distance they were seen at.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MotorVarno/coordenadas/rect_coord_compacto.h"
#include "MotorVarno/routing/indice_geocodes_mpvf.h"
#include "ModulosComunes/texto/DGstring.h"

class TPolilineaCoords;

// A name with its language code.
struct LocalizedName {
  DString nombre;
  DString idioma;
};
typedef std::vector<LocalizedName> LocalizedNameList;

struct TZip_CRT {
  DString texto;
  double distancia = 0;
};

struct TCalle_CRT {
  DString nom;
  int16_t prefijo = -1, sufijo = -1;
  std::vector<TTramoCalle_v2> tramos;
  // The stored record's size by index version.
  int Calcula_Tamany_Tot(int version) const;
};

// Streets are made in name order (bytes unsigned, equal names in the order added) and moved
// once into the vector when the area is compiled or merged.
class TListaCalles_CRT {
 public:
  std::vector<std::unique_ptr<TCalle_CRT>> calles;
  std::multimap<std::string, std::unique_ptr<TCalle_CRT>> arbol;
  void Arbol_a_Vec();
  int Numero() const { return (int)(calles.size() + arbol.size()); }
};

class TAreaAdmin_CRT {
 public:
  TAreaAdmin_CRT();
  ~TAreaAdmin_CRT();
  TAreaAdmin_CRT(const TAreaAdmin_CRT&) = delete;
  // Name, language, ids, level, depth, rectangle, outline, other names and compiled number;
  // never children, streets, parent, postcodes or other ids.
  TAreaAdmin_CRT& operator=(const TAreaAdmin_CRT& o);

  DString nom, idioma, id;
  int nivel = -1;
  int profundidad = -1;
  TRectCoordf rect;
  std::unique_ptr<TListaCalles_CRT> calles;
  std::vector<std::unique_ptr<TAreaAdmin_CRT>> hijos;
  TAreaAdmin_CRT* padre = nullptr;
  std::unique_ptr<TPolilineaCoords> poligono;
  int num_compilado = -1;
  int64_t id64 = 0;
  int64_t id64_centro = 0;
  std::map<std::string, double> zips;  // text -> distance, texts in unsigned byte order
  LocalizedNameList otros_nombres;
  std::vector<int64_t> otros_ids;

  // Empties streets, children, outline and postcodes; the area stays.
  void Vacia();
  // A new empty child one level deeper.
  TAreaAdmin_CRT* Anyade_Area();
  // False when the language is the area's own.
  bool AddName(const DString& nombre, const DString& lengua);
  // The segment filed, or null when a numberless segment meets a street that has one.
  TTramoCalle_v2* Anyade_Tramo(const DString& nombre, int prefijo, int sufijo, int carretera, int nodo,
                               int izq_desde, int izq_hasta, int der_desde, int der_hasta);
  void Anyade_Zip(const DString& codigo);
  // Seen from a segment at punto (none: 10,000) to the centre of r; the smaller one stays.
  void Anyade_Zip(const DString& codigo, const TRectCoordf& r, const vector2Df* punto);

  TAreaAdmin_CRT* Busca_Area_Id64(int64_t id, int nivel_max);
  TAreaAdmin_CRT* Busca_Area_Id(const DString& texto, int nivel_max);
  // Child ids separated by backslashes (runs of them count as one).
  TAreaAdmin_CRT* Busca_Area_Path_Hijos(const char* camino);
  TAreaAdmin_CRT* SearchDuplicatedAreaId(int64_t id, int nivel_max, int modo);
  bool IsNQExceptcionNQ() const;

  // Each function calls quita for every area it deletes, descendants included, before it goes.
  typedef void (*TQuita)(void* ctx, TAreaAdmin_CRT* area);
  void CleanAdministrativeTree(TQuita quita, void* ctx);
  void Borra_Barrios(bool todos, int nivel, TQuita quita, void* ctx);
  void UnificaEstructura(TQuita quita, void* ctx);
  // Takes the other's children, streets, postcodes (the smaller distance stays), other names,
  // ids and, when this has none, its outline.
  bool Fusiona(TAreaAdmin_CRT* otra);
  // Calls quita for the area and its descendants.
  void Quita_Todo(TQuita quita, void* ctx);
  int Numero_Calles() const { return calles ? calles->Numero() : 0; }
};

// The decimal text of an id without its first two characters, as a number; -1 for an id of two
// characters or fewer, which is never taken for another.
int64_t Id_Sin_Prefijo(int64_t id);
