// A vector-map plug-in for the tests. Maps are text files (extension "tvm"), one record a line,
// fields separated by "|":
//   A                      the map allows writing entities one at a time (random access)
//   G                      the map uses the Garmin layer types
//   K                      reading throws (a fault of the plug-in)
//   Q|key                  quadtree key of a fast map ("tvf" files)
//   C|i1|i2                the entities that follow belong to that cell of a fast map
//   L|type id|parent+1|name|colour1|colour2|width|transparency|visible|size
//   E|type|layer|id|name|colour1|colour2|width|aux kind|byte|size|limit1|limit2|routing
//     routing: "-" none, else "b104,b109,b113,flag117,flag149,end0,end1,n0,n1,n2,n3"
//   P|x|y|z|aux|aux bytes  a point of the last entity
//   I                      a new island of the last entity
//   X|a|b|c                a turn restriction
//   D|id                   the entity of that id is gone (written by deletes)
// Written maps come out in the same form, so they read back. Built as:
//  - VarnoPlugIn_Vec: every entry;
//  - VarnoPlugIn_VecNoClose (PLUGIN_SIN_CIERRE): no VarnoPlugIn_Close_Vector_Map;
//  - VarnoPlugIn_VecNoRead (PLUGIN_SIN_LECTURA): no VarnoPlugIn_Read_Vector_Map3.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/mapas/datos_plugin.h"

namespace {

// getline yields no field after a final separator, so the extra push keeps it: "a|b|" gives three
// fields, the last one empty. An empty string gives no fields at all, so a caller that reads c[0]
// must not pass one.
std::vector<std::string> Separa(const std::string& s, char c) {
  std::vector<std::string> r;
  std::string t;
  std::istringstream in(s);
  while (std::getline(in, t, c)) r.push_back(t);
  if (!s.empty() && s.back() == c) r.push_back("");
  return r;
}

// Does nothing when the host passes no string or one without a setter, so callers report without
// checking first.
void Error(TStringPlugIn* e, const char* t) {
  if (e && e->Set) e->Set(e, t);
}

// Dropping empty lines is what lets Envia read the first field of each line unchecked. A file that
// can't be opened gives an empty list, the same as an empty file, so the open functions test for
// existence themselves or look for a record they need.
std::vector<std::string> Lineas(const std::string& nombre) {
  std::vector<std::string> r;
  std::ifstream f(nombre);
  std::string l;
  while (std::getline(f, l))
    if (!l.empty()) r.push_back(l);
  return r;
}

// State of one open map. The counter is incremented before use, so the first entity named by the
// plug-in gets id 1001.
struct TMapaPrueba {
  std::string fichero;
  bool escritura = false;
  int siguiente_id = 1000;
};

// Keyed by the address of the host's map record: the host must pass the same record, at the same
// address, from open to close. Vector maps and fast maps share this table.
std::map<const void*, TMapaPrueba>& Mapas() {
  static std::map<const void*, TMapaPrueba> m;
  return m;
}

// The stream closes on return, so a read that follows on the same map already sees the new text.
void Anyade_Lineas(const std::string& fichero, const std::string& texto) {
  std::ofstream f(fichero, std::ios::app);
  f << texto;
}

// A missing or empty field gives the default, so short records are valid: D(c, 5, -1) on a record
// of four fields is -1.
double D(const std::vector<std::string>& c, size_t i, double def = 0) {
  return i < c.size() && !c[i].empty() ? std::atof(c[i].c_str()) : def;
}

// Streams the records of a map (or of one cell) to the host's callbacks.
bool Envia(const std::vector<std::string>& lineas, TReadVectorMapPlugIn* r, TStringPlugIn* error, bool celdas,
           int c1, int c2) {
  // Only the line and point callbacks are compulsory. The layer, island and restriction ones are
  // tested where they are used, and their records are passed over when absent.
  if (!r || r->size != (int32_t)sizeof(TReadVectorMapPlugIn) || !r->NuevaLinea || !r->NuevoPunto) {
    Error(error, "bad reader");
    return false;
  }
  // Deleted ids, and the last record of each id (a rewritten entity replaces the older).
  std::map<int, size_t> ultimo;
  // Order in the file decides. With E of id 5, then D|5, then E of id 5 again, the last record
  // wins and only it is sent; with the D at the end, neither is. Id 0 means unnamed and isn't
  // tracked. This pass ignores cells, so an id counts once for the whole file.
  std::map<int, bool> borrado;
  for (size_t i = 0; i < lineas.size(); i++) {
    std::vector<std::string> c = Separa(lineas[i], '|');
    if (c[0] == "D") borrado[std::atoi(c[1].c_str())] = true;
    if (c[0] == "E" && c.size() > 3 && std::atoi(c[3].c_str()) != 0) {
      ultimo[std::atoi(c[3].c_str())] = i;
      borrado[std::atoi(c[3].c_str())] = false;
    }
  }
  // In a map read the first C turns this off for the rest of the file, since celdas is false
  // there.
  bool en_celda = !celdas;  // map reads skip cell sections; cell reads take only theirs
  int entidad = -1;
  bool saltando = false;
  bool hay_pendiente = false;
  TVectorPointPlugIn pendiente;
  // The host wants to know with each point whether it is the entity's last, and that is known only
  // when the next record arrives. So one point is held back: for E, P, P, E the second P sends the
  // first point with false, and the second E sends the other with true.
  auto Suelta = [&](bool ultimo_punto) {
    if (hay_pendiente && entidad >= 0) r->NuevoPunto(r, entidad, &pendiente, ultimo_punto);
    hay_pendiente = false;
  };
  for (size_t i = 0; i < lineas.size(); i++) {
    std::vector<std::string> c = Separa(lineas[i], '|');
    const std::string& k = c[0];
    if (k == "C") {
      Suelta(true);
      entidad = -1;
      en_celda = celdas && std::atoi(c[1].c_str()) == c1 && std::atoi(c[2].c_str()) == c2;
      continue;
    }
    if (!en_celda) continue;
    // Thrown only when the reading reaches this record, after the earlier ones have gone to the
    // host, and not from inside a cell that is being skipped.
    if (k == "K") throw 7;
    if (k == "L") {
      Suelta(true);
      entidad = -1;
      if (!r->NuevaCapa) continue;
      TLineAttributesPlugIn a;
      a.capa = (int32_t)D(c, 1);
      a.capa_padre = (int32_t)D(c, 2);
      // Points into c, which dies at the end of this turn of the loop, so the name is valid only
      // during the callback.
      a.nombre = c.size() > 3 && !c[3].empty() ? c[3].c_str() : nullptr;
      a.color1 = (int32_t)D(c, 4, -1);
      a.color2 = (int32_t)D(c, 5, -1);
      a.ancho = (float)D(c, 6, 1);
      a.transparencia = (float)D(c, 7, -1);
      a.visible = (int32_t)D(c, 8, 1);
      // Lets a test map announce a record size of its choice; left empty, the size stays as the
      // record was built.
      if (c.size() > 9 && !c[9].empty()) a.size = std::atoi(c[9].c_str());
      r->NuevaCapa(r, &a);
    } else if (k == "E") {
      Suelta(true);
      const int id = (int)D(c, 3);
      // Skips deleted entities and older versions of rewritten ones; their points and islands are
      // then dropped too, until the next E.
      saltando = id != 0 && (borrado[id] || ultimo[id] != i);
      if (saltando) {
        entidad = -1;
        continue;
      }
      TLineAttributesPlugIn a;
      // The routing part has no defaults of its own: a record claiming it fills it.
      a.ruta_byte = a.ruta_byte2 = 0;
      for (int j = 0; j < 10; j++) a.ruta_ints[j] = 0;
      a.ruta_extremos[0] = a.ruta_extremos[1] = -1;
      for (int j = 0; j < 4; j++) a.ruta_numeros[j] = -1;
      a.tipo = (int32_t)D(c, 1);
      a.capa = (int32_t)D(c, 2);
      a.id = id;
      a.nombre = c.size() > 4 && !c[4].empty() ? c[4].c_str() : nullptr;
      a.color1 = (int32_t)D(c, 5, -1);
      a.color2 = (int32_t)D(c, 6, -1);
      a.ancho = (float)D(c, 7, 1);
      a.tipo_aux = (int32_t)D(c, 8);
      a.byte_extra = (int32_t)D(c, 9);
      if (c.size() > 10 && !c[10].empty()) a.size = std::atoi(c[10].c_str());
      a.limite1 = (float)D(c, 11, -9999);
      a.limite2 = (float)D(c, 12, -9999);
      if (c.size() > 13 && c[13] != "-" && !c[13].empty()) {
        std::vector<std::string> v = Separa(c[13], ',');
        // Pads a short list with empty fields, which read as 0. So "3,4" sets the two bytes and
        // leaves the ends and numbers at 0, not at the -1 set above for entities without routing.
        v.resize(11);
        a.ruta_presente = 1;
        a.ruta_byte = (int32_t)D(v, 0);
        a.ruta_byte2 = (int32_t)D(v, 1);
        a.ruta_ints[0] = (int32_t)D(v, 2);
        a.ruta_ints[1] = (int32_t)D(v, 3);
        a.ruta_ints[9] = (int32_t)D(v, 4);
        a.ruta_extremos[0] = D(v, 5);
        a.ruta_extremos[1] = D(v, 6);
        for (int j = 0; j < 4; j++) a.ruta_numeros[j] = (int32_t)D(v, 7 + j);
      }
      // The host's answer identifies the entity in the point and island calls; a negative one
      // means that its points are not sent.
      entidad = r->NuevaLinea(r, &a);
    } else if (k == "P") {
      if (saltando) continue;
      Suelta(false);
      pendiente = TVectorPointPlugIn();
      pendiente.x = D(c, 1);
      pendiente.y = D(c, 2);
      pendiente.z = D(c, 3);
      pendiente.aux = D(c, 4, -1);
      pendiente.aux_bytes = (uint32_t)std::strtoul(c.size() > 5 ? c[5].c_str() : "0", nullptr, 10);
      hay_pendiente = true;
    } else if (k == "I") {
      if (saltando) continue;
      // The point before an island goes out as not the last: the flag marks the end of the entity,
      // not of one island.
      Suelta(false);
      if (r->NuevaIsla && entidad >= 0) r->NuevaIsla(r, entidad);
    } else if (k == "X") {
      Suelta(true);
      entidad = -1;
      if (!r->NuevaRestriccion) continue;
      TLineRestrictionsPlugIn x;
      x.size = (int32_t)sizeof(x);
      x.a = (int32_t)D(c, 1);
      x.b = (int32_t)D(c, 2);
      x.c = (int32_t)D(c, 3);
      r->NuevaRestriccion(r, &x);
    }
  }
  // The last entity of the file has no record after it to release its final point.
  Suelta(true);
  return true;
}

std::string Texto_Entidad(const TLineAttributesPlugIn* a, int n, const TVectorPointPlugIn* p) {
  std::ostringstream s;
  // 17 significant digits bring a double back to exactly the same value when the text is read
  // again.
  s.precision(17);
  s << "E|" << a->tipo << "|" << a->capa << "|" << a->id << "|" << (a->nombre ? a->nombre : "") << "|" << a->color1
    << "|" << a->color2 << "|" << a->ancho << "|" << a->tipo_aux << "|" << a->byte_extra << "||" << a->limite1 << "|"
    << a->limite2 << "|-\n";
  for (int i = 0; i < n; i++)
    s << "P|" << p[i].x << "|" << p[i].y << "|" << p[i].z << "|" << p[i].aux << "|" << p[i].aux_bytes << "\n";
  return s.str();
}

}  // namespace

extern "C" {

int VarnoPlugIn_Version() { return 4; }
const char* VarnoPlugIn_VersionStr() { return "vector test 1.0"; }
// The address of a static serves as the plug-in's data: it isn't null and there is nothing to free
// on close.
bool VarnoPlugIn_Init(void** datos) {
  static int propio;
  *datos = &propio;
  return true;
}
void VarnoPlugIn_Close() {}
const char* VarnoPlugIn_GetTipoArchivos() { return "6|Test vector map|tvm|11|Test fast vector map|tvf"; }

bool VarnoPlugIn_Open_Vector_Map(const char* nombre, TVectorMapPlugIn* mapa, TStringPlugIn* error) {
  if (!mapa || mapa->size != (int32_t)sizeof(TVectorMapPlugIn) || !mapa->carpeta_programa) {
    Error(error, "bad map record");
    return false;
  }
  TMapaPrueba m;
  m.fichero = nombre;
  m.escritura = mapa->lectura == 0;
  // Opening for writing empties the file, and the later calls append to it. The map is registered
  // only at the end, so a failed open leaves nothing to close.
  if (m.escritura) {
    if (mapa->escritura1 != 1 || mapa->escritura2 != 1) {
      Error(error, "bad write flags");
      return false;
    }
    std::ofstream f(nombre, std::ios::trunc);
    if (!f) {
      Error(error, "cannot create");
      return false;
    }
  } else {
    std::ifstream f(nombre);
    if (!f) {
      Error(error, "cannot open");
      return false;
    }
    for (const std::string& l : Lineas(nombre)) {
      if (l == "A") mapa->acceso_aleatorio = 1;
      if (l == "G") mapa->tipo_capas = 2;
    }
  }
  Mapas()[mapa] = m;
  return true;
}

#ifndef PLUGIN_SIN_LECTURA
bool VarnoPlugIn_Read_Vector_Map3(TVectorMapPlugIn* mapa, TReadVectorMapPlugIn* r, TStringPlugIn* error,
                                  TMonitorProcessPlugIn_KK*) {
  auto it = Mapas().find(mapa);
  if (it == Mapas().end()) {
    Error(error, "map not open");
    return false;
  }
  return Envia(Lineas(it->second.fichero), r, error, false, 0, 0);
}
#endif

bool VarnoPlugIn_Add_Layer(TVectorMapPlugIn* mapa, TLineAttributesPlugIn* a, TStringPlugIn* error) {
  auto it = Mapas().find(mapa);
  if (it == Mapas().end() || a->size != (int32_t)sizeof(TLineAttributesPlugIn)) {
    Error(error, "bad layer");
    return false;
  }
  std::ostringstream s;
  s << "L|" << a->capa << "|" << a->capa_padre << "|" << (a->nombre ? a->nombre : "") << "|" << a->color1 << "|"
    << a->color2 << "|" << a->ancho << "|" << a->transparencia << "|" << a->visible << "|\n";
  Anyade_Lineas(it->second.fichero, s.str());
  return true;
}

bool VarnoPlugIn_Add_Poliline_Vector_Map(TVectorMapPlugIn* mapa, TLineAttributesPlugIn* a, int n,
                                         TVectorPointPlugIn* puntos, TStringPlugIn* error) {
  auto it = Mapas().find(mapa);
  if (it == Mapas().end() || a->size != (int32_t)sizeof(TLineAttributesPlugIn)) {
    Error(error, "bad entity");
    return false;
  }
  // A name that makes the call fail on demand. All the checks come before the append, so a refused
  // entity leaves no trace in the file.
  if (a->nombre && std::strcmp(a->nombre, "fail") == 0) {
    Error(error, "entity refused");
    return false;
  }
  for (int i = 0; i < n; i++)
    if (puntos[i].size != (int32_t)sizeof(TVectorPointPlugIn) || puntos[i].aux_bytes != 0) {
      Error(error, "bad point");
      return false;
    }
  // Written back into the host's record, which is how the host learns the id. An id already set is
  // kept, so adding it again replaces the older version on the next read.
  if (a->id == 0) a->id = ++it->second.siguiente_id;  // the plug-in names new entities
  Anyade_Lineas(it->second.fichero, Texto_Entidad(a, n, puntos));
  return true;
}

// Nothing is removed from the file: a D record is appended and Envia applies it when reading. An
// id that isn't there does no harm.
bool VarnoPlugIn_Delete_Poliline_Vector_Map(TVectorMapPlugIn* mapa, int id, TStringPlugIn* error) {
  auto it = Mapas().find(mapa);
  if (it == Mapas().end()) {
    Error(error, "map not open");
    return false;
  }
  Anyade_Lineas(it->second.fichero, "D|" + std::to_string(id) + "\n");
  return true;
}

#ifndef PLUGIN_SIN_CIERRE
bool VarnoPlugIn_Close_Vector_Map(TVectorMapPlugIn* mapa, TStringPlugIn* error) {
  if (Mapas().erase(mapa) == 0) {
    Error(error, "map not open");
    return false;
  }
  return true;
}
#endif

// ---- fast maps: the cells of the file

bool VarnoPlugIn_Open_F_Vector_Map(const char* nombre, TVectorMapFastPlugIn* mapa, TStringPlugIn* error) {
  if (!mapa || mapa->size != (int32_t)sizeof(TVectorMapFastPlugIn)) {
    Error(error, "bad fast record");
    return false;
  }
  // Static because the host receives a bare pointer to the key, which must outlive this call. Map
  // nodes don't move, so opening other fast maps leaves it valid.
  static std::map<const void*, std::string> claves;
  for (const std::string& l : Lineas(nombre))
    if (l.rfind("Q|", 0) == 0) claves[mapa] = l.substr(2);
  if (!claves.count(mapa)) {
    Error(error, "no key");
    return false;
  }
  mapa->quadkey = claves[mapa].c_str();
  TMapaPrueba m;
  m.fichero = nombre;
  Mapas()[mapa] = m;
  return true;
}

bool VarnoPlugIn_ReadCell_F_Vector_Map(TVectorMapFastPlugIn* mapa, TReadVectorMapPlugIn* r, TStringPlugIn* error) {
  auto it = Mapas().find(mapa);
  if (it == Mapas().end()) {
    Error(error, "fast map not open");
    return false;
  }
  // The host chooses the cell in the reader's record. Each call reads the whole file again and
  // sends just that cell's records.
  return Envia(Lineas(it->second.fichero), r, error, true, r->celda1, r->celda2);
}

void VarnoPlugIn_Close_F_Vector_Map(TVectorMapFastPlugIn* mapa) { Mapas().erase(mapa); }

}  // extern "C"
