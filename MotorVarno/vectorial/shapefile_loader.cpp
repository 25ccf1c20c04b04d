/*
 * Reads a shape file (.shp, with its .shx index, .dbf table and .prj projection) into entities of
 * a polyline set, and writes such a set back as a .shp and .shx pair. Lee_Vectorial maps the
 * files, settles the projection and hands the bytes to Lee_Shapefile_Datos, which finds where each
 * record starts, ties it to the table row at the same place and delivers its entities one by one.
 * GravateComo goes the other way: it projects all entities into records, builds both files in
 * memory and only then writes them. The two directions meet in the entity number, which marks the
 * parts of one record.
 */
#include "MotorVarno/vectorial/shapefile_loader.h"

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/polilineas/shapes_dbf.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "Proyecciones/proyeccion_virtual.h"

namespace {

const int32_t kCodigoFichero = 9994;
// Size of the header of both .shp and .shx; the first record or index entry starts at this offset.
const size_t kCabecera = 100;

// The format mixes byte orders: file code, lengths and record headers are big-endian, shape
// contents little-endian. The casts come before the shifts because a byte of 128 or more shifted
// by 24 would overflow an int.
uint32_t BE32(const uint8_t* p) { return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3]; }
uint32_t LE32(const uint8_t* p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24); }
uint16_t LE16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
// Put together from bytes because the doubles in a record sit at offsets such as 4, which need not
// be aligned for a double.
double LEF64(const uint8_t* p) {
  uint64_t u = (uint64_t)LE32(p) | ((uint64_t)LE32(p + 4) << 32);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}

// A file mapped read-only: its pages come from the system's cache as they are read and go
// back to it when handed back, so a file of any size costs this process only the part being
// read.
class TFicheroMapeado {
 public:
  TFicheroMapeado() = default;
  // Not copyable: two objects holding one mapping would both unmap it.
  TFicheroMapeado(const TFicheroMapeado&) = delete;
  TFicheroMapeado& operator=(const TFicheroMapeado&) = delete;
  ~TFicheroMapeado() {
    if (datos) munmap(datos, largo);
  }
  bool Abre(const TStringNomFitx& f) {
    const int fd = open(f.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // An empty file opens well but is left unmapped, since mmap refuses a length of zero; Bytes
    // then gives an empty view.
    if (ok && st.st_size > 0) {
      void* p = mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
      ok = p != MAP_FAILED;
      if (ok) {
        datos = p;
        largo = (size_t)st.st_size;
        madvise(datos, largo, MADV_SEQUENTIAL);
      }
    }
    // The mapping outlives the descriptor, so it can be closed on both outcomes.
    close(fd);
    return ok;
  }
  // The view is valid only while this object lives.
  std::string_view Bytes() const { return datos ? std::string_view((const char*)datos, largo) : std::string_view(); }

 private:
  void* datos = nullptr;
  size_t largo = 0;
};

// The whole pages of a mapping below a read position go back to the system's cache, a few
// megabytes at a time; bytes read again later are simply paged in again.
class TDevuelvePaginas {
 public:
  // activo must be false for bytes that are not a file mapping: MADV_DONTNEED on ordinary private
  // memory would throw its contents away.
  TDevuelvePaginas(std::string_view bytes, bool activo) : base((const uint8_t*)bytes.data()), largo(bytes.size()), activo(activo) {}
  void Hasta(size_t pos) {
    if (!activo || pos > largo) return;
    static const size_t pagina = (size_t)sysconf(_SC_PAGESIZE);
    const size_t hasta = pos / pagina * pagina;
    // Nothing happens until 4 MB have gathered since the last release, nor when the position moves
    // back. With 4096-byte pages, a first pos of 5,000,000 rounds down to 4,997,120, which passes
    // 4,194,304, so those bytes are released.
    if (hasta < hecho + (4u << 20)) return;
    madvise((void*)(base + hecho), hasta - hecho, MADV_DONTNEED);
    hecho = hasta;
  }

 private:
  const uint8_t* base;
  size_t largo;
  bool activo;
  size_t hecho = 0;
};

bool Existe(const char* nombre) {
  struct stat st;
  return stat(nombre, &st) == 0 && S_ISREG(st.st_mode);
}

// n is the record number counted from 1; a negative one leaves it out of the text.
void Falla(DString& error, const char* fichero, const char* que, long long n = -1) {
  error = "Bad shape file ";
  error << fichero << ": " << que;
  if (n >= 0) error << " (record " << n << ")";
}

// ---- the attribute table

struct TTablaDBF {
  // Points into the bytes given to Lee, which must outlive the table; null until a header has been
  // read well, and Valor then gives empty texts.
  const uint8_t* datos = nullptr;
  uint32_t registros = 0;
  uint32_t cabecera = 0, largo = 0;
  std::vector<TParserDBF::TCampo> campos;

  bool Lee(std::string_view s, DString& error) {
    TParserDBF::TCabecera c;
    if (const char* fallo = TParserDBF::Lee_Cabecera((const unsigned char*)s.data(), s.size(), (int64_t)s.size(), c))
      return Mal(error, fallo);
    registros = c.registros;
    cabecera = (uint32_t)c.largo_cabecera;
    largo = (uint32_t)c.largo_registro;
    campos = std::move(c.campos);
    datos = (const uint8_t*)s.data();
    return true;
  }
  bool Mal(DString& error, const char* que) {
    error = "Bad table (.dbf): ";
    error << que;
    return false;
  }
  // Case is ignored, and of two columns with the same name the first wins.
  int Busca(const char* nombre) const {
    for (size_t i = 0; i < campos.size(); i++)
      if (strcasecmp(campos[i].nombre, nombre) == 0) return (int)i;
    return -1;
  }
  bool Entero(int i) const { return (campos[i].tipo == 'N' || campos[i].tipo == 'F') && campos[i].decimales == 0; }
  // A cell starts at header + row * row length + column offset: with a header of 97, rows of 21
  // and an offset of 1, row 2 is read at 97 + 42 + 1 = 140. A column of -1 or a row past the end
  // gives an empty text, so callers need not check for columns that were not found.
  std::string Valor(uint32_t fila, int c) const {
    if (!datos || fila >= registros || c < 0) return std::string();
    const TParserDBF::TCampo& f = campos[c];
    const char* p = (const char*)datos + cabecera + (size_t)fila * largo + f.desplazamiento;
    std::string v(p, f.longitud);
    // Padding may be spaces or zero bytes at the end. The explicit length 2 keeps the zero byte in
    // the set of characters, which a plain C string would end at. In a field of zero bytes alone,
    // a is 0 and b is npos, so the count wraps to 0 and the text is empty.
    size_t a = v.find_first_not_of(' '), b = v.find_last_not_of(" \0", std::string::npos, 2);
    return a == std::string::npos ? std::string() : v.substr(a, b - a + 1);
  }
};

// The layer field: the one the option names, else the relation's column, else (no relation)
// "LAYER" or "CAPA" when an integer field, else the first integer field; -1 none.
int Campo_Capa(const TTablaDBF& t, const char* opciones, const TCamposDBFCapas& relacion, int columna) {
  // The value runs to the next semicolon or the end: "capa=TIPO;nombre=CALLE" gives TIPO. A column
  // the table lacks gives -1 at once, without trying the later choices.
  if (opciones) {
    const char* o = std::strstr(opciones, "capa=");
    if (o) {
      o += 5;
      const char* fin = std::strchr(o, ';');
      std::string n = fin ? std::string(o, fin - o) : std::string(o);
      return t.Busca(n.c_str());
    }
  }
  // A relation that is set decides even when its column was not found (-1).
  if (!relacion.Vacia()) return columna;
  for (const char* n : {"LAYER", "CAPA"}) {
    const int i = t.Busca(n);
    if (i >= 0 && t.Entero(i)) return i;
  }
  for (size_t i = 0; i < t.campos.size(); i++)
    if (t.Entero((int)i)) return (int)i;
  return -1;
}

// The read hooks of the table's columns and of a row's values.
int Columna_Tabla(const void* t, const char* nombre) { return static_cast<const TTablaDBF*>(t)->Busca(nombre); }
// What the untyped pointer handed to Texto_Fila stands for: one row of one table.
struct TFilaDBF {
  const TTablaDBF* tabla;
  uint32_t fila;
};
DString Texto_Fila(const void* f, int columna) {
  const TFilaDBF& x = *static_cast<const TFilaDBF*>(f);
  return DString(x.tabla->Valor(x.fila, columna).c_str());
}

// ---- geometry

struct TLectorSHP {
  // Held by reference: the projection must outlive the reader.
  const TProyeccion& proyeccion;
  int datum;
  bool geografica;
  TProyeccion latlon;

  // With a null projection the file's x and y are taken through a latitude and longitude
  // projection instead.
  TLectorSHP(const TProyeccion& p, int d) : proyeccion(p), datum(d), geografica(p.Es_NULL()) {
    if (geografica) latlon.Set_Proyeccion(PROY_LATLON);
  }
  // Fails on an x or y that is not finite or cannot be converted. A z that is not finite counts as
  // 0, so callers pass NAN for "no height". The height kept is the file's own z, not the one the
  // conversion gives.
  bool Punto(double x, double y, double z, TPuntoCoord& pc) const {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    TPuntoCoord g;
    const TProyeccion& p = geografica ? latlon : proyeccion;
    if (!p.Proyeccion_a_Coords(vector3D(x, y, std::isfinite(z) ? z : 0), g, datum)) return false;
    pc.lon = g.lon;
    pc.lat = g.lat;
    pc.altura = std::isfinite(z) ? (float)z : 0.f;
    return true;
  }
};

// Shoelace sum, negative for clockwise rings: (0,0) (0,1) (1,1) (1,0) (0,0) gives -1. The edge
// from the last point to the first is not added, so the ring should repeat its first point.
double Area_Firmada(const double* xy, int n) {
  double a = 0;
  for (int i = 0; i + 1 < n; i++) a += xy[2 * i] * xy[2 * i + 3] - xy[2 * i + 2] * xy[2 * i + 1];
  return a / 2;
}

// The types with a z for each point. Their counterparts 21, 23, 25 and 28 carry measures only and
// are read as flat shapes.
bool Tiene_Z(int tipo) { return tipo == 11 || tipo == 13 || tipo == 15 || tipo == 18; }

}  // namespace

bool Busca_Companero_Shapefile(const TStringNomFitx& fichero, const char* ext, TStringNomFitx& companero) {
  // Lower case is tried before upper case; a mixed-case extension is not found. companero is left
  // alone when neither exists.
  std::string baja(ext), alta(ext);
  for (char& c : baja) c = (char)tolower((unsigned char)c);
  for (char& c : alta) c = (char)toupper((unsigned char)c);
  for (const std::string& e : {baja, alta}) {
    TStringNomFitx f(fichero);
    f.Cambia_Ext(e.c_str());
    if (Existe(f.c_str())) {
      companero = f;
      return true;
    }
  }
  return false;
}

// The set's per-entity hook sees each finished entity; one it refuses goes at once. With
// an attribute table open on the set, the entity reads its row (the record's place) first.
static void Entrega_Entidad(TCjtoPolilineasCoords& cjto, TPolilineaCoords* l, std::map<int32_t, bool>& capas,
                            uint32_t fila) {
  // This must come before the entity is handed over, so the hook sees it with its attributes. The
  // row may change the layer, which is why the layer is noted again here.
  if (cjto.tabla_dbf && cjto.tabla_dbf->NuevoDatosShape(l->datos_dbf, (int)fila) >= 0) {
    l->Lee_Atributos_DBF(&cjto.capas);
    capas[l->capa_id] = true;
  }
  // The set takes the entity over. The hook may discard it straight away, so callers must not
  // touch l afterwards.
  const int i = cjto.Anyade(l);
  cjto.Entrega_Entidad(i);
}

bool Lee_Shapefile_Datos(std::string_view shp, std::string_view shx, std::string_view dbf,
                         const TProyeccion& proyeccion, int datum, const char* opciones, TCjtoPolilineasCoords& cjto,
                         DString& error, TMonitorProc* monitor, bool mapeados) {
  // Entities are delivered while reading, so a failure at a later record leaves the earlier ones
  // in the set; the caller has to deal with them when this returns false.
  const char* nombre = "(.shp)";
  if (shp.size() < kCabecera) {
    Falla(error, nombre, "the header is short");
    return false;
  }
  const uint8_t* s = (const uint8_t*)shp.data();
  if ((int32_t)BE32(s) != kCodigoFichero || LE32(s + 28) != 1000) {
    Falla(error, nombre, "it is not a shape file");
    return false;
  }
  // Lengths count 16-bit words and are doubled in 64 bits so that they cannot wrap. The smallest
  // valid value is 50 words, the header alone. Bytes past the declared length are ignored.
  const uint64_t declarado = 2ull * BE32(s + 24);
  if (declarado < kCabecera || declarado > shp.size()) {
    Falla(error, nombre, "the length in the header does not match the file");
    return false;
  }
  const size_t fin = (size_t)declarado;

  // The record starts: from the index when it is sound, else one after another. In 16-bit
  // words, as the file gives them: 4 bytes a record, which millions of records hold while
  // the file is read.
  std::vector<uint32_t> inicios;
  // An index shorter than a header, empty included, counts as absent and the records are walked. A
  // longer one that does not fit is an error, not a reason to walk.
  if (shx.size() >= kCabecera) {
    const uint8_t* x = (const uint8_t*)shx.data();
    if ((int32_t)BE32(x) != kCodigoFichero || 2ull * BE32(x + 24) != shx.size() || (shx.size() - kCabecera) % 8) {
      error = "Bad index (.shx): the length in the header does not match the file";
      return false;
    }
    inicios.reserve((shx.size() - kCabecera) / 8);
    for (size_t o = kCabecera; o + 8 <= shx.size(); o += 8) {
      const uint64_t pos = 2ull * BE32(x + o), largo = 2ull * BE32(x + o + 4);
      // Once this holds, the 8-byte record header at pos lies inside the file, which the later
      // subtraction fin - inicio - 8 relies on.
      if (pos < kCabecera || pos + 8 + largo > fin) {
        Falla(error, nombre, "the index points past the end of the file", (long long)inicios.size() + 1);
        return false;
      }
      inicios.push_back(BE32(x + o));
    }
  } else {
    // Each record leads to the next: one at byte 100 with a length of 10 words puts the next at
    // 100 + 8 + 20 = 128, and the starts are stored as 50 and 64.
    for (size_t o = kCabecera; o < fin;) {
      if (fin - o < 8) {
        Falla(error, nombre, "a record header is cut short", (long long)inicios.size() + 1);
        return false;
      }
      const uint64_t largo = 2ull * BE32(s + o + 4);
      if (largo > fin - o - 8) {
        Falla(error, nombre, "a record runs past the end of the file", (long long)inicios.size() + 1);
        return false;
      }
      inicios.push_back((uint32_t)(o / 2));
      o += 8 + (size_t)largo;
    }
  }

  TTablaDBF tabla;
  // The columns the layer set's field relation (or its default names) gives each value.
  int columna[TCamposDBFCapas::NUM_VALORES];
  // -1 means no column, so without a table every value is read as an empty text.
  for (int& c : columna) c = -1;
  if (!dbf.empty()) {
    if (!tabla.Lee(dbf, error)) return false;
    // Rows pair with records by position. Extra rows are accepted and never read.
    if (tabla.registros < inicios.size()) {
      error = "Bad table (.dbf): it has fewer rows than the shape file has records";
      return false;
    }
    const TCamposDBFCapas& relacion = cjto.capas.campos_dbf;
    relacion.Columnas(Columna_Tabla, &tabla, columna);
    // The layer column is settled after the relation has filled the array, because the relation's
    // own choice is one of the candidates.
    columna[TCamposDBFCapas::CAPA] = Campo_Capa(tabla, opciones, relacion, columna[TCamposDBFCapas::CAPA]);
    // The option replaces the relation's name column even when the table lacks the named one;
    // names are then empty.
    const char* o = opciones ? std::strstr(opciones, "nombre=") : nullptr;
    if (o) {
      o += 7;
      const char* fin = std::strchr(o, ';');
      columna[TCamposDBFCapas::NOMBRE] = tabla.Busca((fin ? std::string(o, (size_t)(fin - o)) : std::string(o)).c_str());
    }
  }

  TLectorSHP lector(proyeccion, datum);
  std::map<int32_t, bool> capas;
  if (monitor) monitor->Start((int)inicios.size());
  TDevuelvePaginas libera_shp(shp, mapeados), libera_dbf(dbf, mapeados);
  std::vector<double> xy, z;
  for (size_t r = 0; r < inicios.size(); r++) {
    const long long num = (long long)r + 1;
    const size_t inicio = 2 * (size_t)inicios[r];
    // Once every 1024 records the pages already passed are given back. An index may list records
    // out of order, which only costs reading pages again.
    if ((r & 1023) == 0) {
      libera_shp.Hasta(inicio);
      libera_dbf.Hasta((size_t)tabla.cabecera + (size_t)r * tabla.largo);
    }
    const uint8_t* h = s + inicio;
    // The record's own length rules from here on. It is checked again because the index may have
    // given a different one.
    const size_t largo = 2ull * BE32(h + 4);
    if (largo > fin - inicio - 8) {
      Falla(error, nombre, "a record runs past the end of the file", num);
      return false;
    }
    const uint8_t* c = h + 8;
    if (largo < 4) {
      Falla(error, nombre, "a record is too short for its shape type", num);
      return false;
    }
    const int tipo = (int)LE32(c);
    // A null shape makes no entity, but r still advances, so the following records keep their
    // rows.
    if (tipo == 0) continue;
    // Set before the filter and the hooks run, so they can tell which record is being read.
    cjto.registro_actual = (uint32_t)r;
    // A refused record is skipped before its geometry is looked at, so faults in its shape are not
    // reported.
    if (cjto.filtro_registro && !cjto.filtro_registro(cjto.usuario_entidad, (uint32_t)r)) continue;
    const TFilaDBF fila{&tabla, (uint32_t)r};

    // Makes an entity of this record with its table values. The caller owns it until
    // Entrega_Entidad takes it. A negative layer becomes 0.
    auto nueva = [&](uint8_t tipo_linea) {
      TPolilineaCoords* l = new TPolilineaCoords(&cjto);
      l->tipo_linea = tipo_linea;
      // The record number its header gives: a reader that pairs shapes with rows by it
      // sees a file whose numbers are out of step.
      l->id_entidad = (int32_t)BE32(h);
      l->Pon_Atributos(columna, &cjto.capas, Texto_Fila, &fila);
      if (l->capa_id < 0) l->capa_id = 0;
      capas[l->capa_id] = true;
      return l;
    };

    // The last digit gives the family, whatever the z or measure variant: 3, 13 and 23 are all
    // lines.
    const int base = tipo % 10;
    if (base == 1) {  // point
      // Type (4 bytes) and x, y (16) make 20 bytes; a z makes it 28.
      const size_t necesita = 4 + 16 + (Tiene_Z(tipo) ? 8 : 0);
      if (largo < necesita) {
        Falla(error, nombre, "a record is too short for its shape type", num);
        return false;
      }
      TPuntoCoord pc;
      if (!lector.Punto(LEF64(c + 4), LEF64(c + 12), Tiene_Z(tipo) ? LEF64(c + 20) : NAN, pc)) {
        Falla(error, nombre, "a point cannot be converted", num);
        return false;
      }
      // Made only after the point has been converted, so the failure above has nothing to free.
      TPolilineaCoords* l = nueva(TIPO_LINEA_PUNTO);
      l->Anyade_Punto(pc);
      Entrega_Entidad(cjto, l, capas, (uint32_t)r);
    } else if (base == 3 || base == 5 || base == 8) {
      const bool multipunto = base == 8;
      // Type 4, box 32 and point count 4 make 40 bytes; lines and polygons add a 4-byte part
      // count.
      const size_t cab = multipunto ? 40 : 44;
      if (largo < cab) {
        Falla(error, nombre, "a record is too short for its shape type", num);
        return false;
      }
      const uint32_t partes = multipunto ? 1 : LE32(c + 36);
      const uint32_t puntos = LE32(c + (multipunto ? 36 : 40));
      // Worked out in 64 bits and checked before anything is allocated, so a damaged count cannot
      // ask for huge memory. A polygon of 2 parts and 10 points needs 44 + 8 + 160 = 212 bytes.
      const uint64_t minimo = cab + (multipunto ? 0 : 4ull * partes) + 16ull * puntos;
      if (minimo > largo || (!multipunto && partes == 0 && puntos > 0)) {
        Falla(error, nombre, "the part or point count does not fit the record", num);
        return false;
      }
      std::vector<uint32_t> inicio(partes + 1);
      for (uint32_t i = 0; i < partes; i++) inicio[i] = multipunto ? 0 : LE32(c + cab + 4 * i);
      // The extra entry ends the last part, so part i covers inicio[i] up to inicio[i + 1]. With
      // starts rising from 0, as checked next, no part can reach past the points.
      inicio[partes] = puntos;
      for (uint32_t i = 0; i < partes; i++)
        if (inicio[i] > inicio[i + 1] || (i == 0 && inicio[0] != 0)) {
          Falla(error, nombre, "the parts are out of order", num);
          return false;
        }
      const uint8_t* pp = c + cab + (multipunto ? 0 : 4 * partes);
      xy.assign(2 * (size_t)puntos, 0);
      for (uint32_t i = 0; i < 2 * puntos; i++) xy[i] = LEF64(pp + 8 * i);
      z.assign(puntos, NAN);
      // The z values follow the points after a 16-byte range. If the record is too short for them
      // they stay NAN, and the heights become 0.
      if (Tiene_Z(tipo) && minimo + 16 + 8ull * puntos <= largo)
        for (uint32_t i = 0; i < puntos; i++) z[i] = LEF64(pp + 16ull * puntos + 16 + 8 * i);
      // Appends points a to b - 1 to l. On failure l is left partly filled, and the caller drops
      // it.
      auto convierte = [&](uint32_t a, uint32_t b, TPolilineaCoords& l) {
        l.puntos.Num_Maximo(l.Numero_Puntos() + (int)(b - a));  // counts checked against the record
        for (uint32_t i = a; i < b; i++) {
          TPuntoCoord pc;
          if (!lector.Punto(xy[2 * i], xy[2 * i + 1], z[i], pc)) return false;
          l.Anyade_Punto(pc);
        }
        return true;
      };
      std::unique_ptr<TPolilineaCoords> poligono;
      auto cierra = [&]() {
        if (!poligono) return;
        // A polygon with a single ring carries an empty ring list; sizes are kept only when there
        // are holes.
        if (poligono->anillos.size() == 1) poligono->anillos.clear();
        Entrega_Entidad(cjto, poligono.release(), capas, (uint32_t)r);
      };
      for (uint32_t i = 0; i < partes; i++) {
        // A multipoint goes round this loop once, with all its points as one part.
        const uint32_t a = multipunto ? 0 : inicio[i], b = multipunto ? puntos : inicio[i + 1];
        // Skipped before an entity is made, so an empty part leaves none behind.
        if (b == a) continue;
        bool ok = true;
        if (multipunto) {
          // Each point becomes an entity of its own, all with the same record number.
          for (uint32_t k = a; k < b && ok; k++) {
            std::unique_ptr<TPolilineaCoords> l(nueva(TIPO_LINEA_PUNTO));
            ok = convierte(k, k + 1, *l);
            if (ok) Entrega_Entidad(cjto, l.release(), capas, (uint32_t)r);
          }
        } else if (base == 3) {
          // Each part becomes a separate line with the record's number; GravateComo uses that
          // number to join consecutive ones again.
          std::unique_ptr<TPolilineaCoords> l(nueva(TIPO_LINEA_LINEA));
          ok = convierte(a, b, *l);
          if (ok) Entrega_Entidad(cjto, l.release(), capas, (uint32_t)r);
        } else {
          // Outer rings run clockwise (negative signed area); the rest are holes of the last one.
          const bool exterior = Area_Firmada(&xy[2 * (size_t)a], (int)(b - a)) <= 0 || !poligono;
          if (exterior) {
            cierra();
            poligono.reset(nueva(TIPO_LINEA_POLIGONO));
          }
          ok = convierte(a, b, *poligono);
          // All rings share one point list; this count tells where each ends.
          if (ok) poligono->anillos.push_back((int32_t)(b - a));
        }
        if (!ok) {
          Falla(error, nombre, "a point cannot be converted", num);
          return false;
        }
      }
      cierra();
    } else {
      Falla(error, nombre, "the shape type is not known", num);
      return false;
    }
    if (monitor && (r & 1023) == 1023) {
      monitor->Incre(1024);
      if (monitor->HayStop()) {
        // The caller recognises this text as a cancellation and does not add the file name to it.
        error = "STOP";
        return false;
      }
    }
  }
  // Reached only on success: a failed or cancelled read does not register its layers.
  Anyade_Capas_Usadas(cjto, capas);
  return true;
}

bool Lee_Cabecera_Shapefile(const TStringNomFitx& fichero, double extension[4], TProyeccion& proyeccion, int& datum,
                            DString& error) {
  std::ifstream in(fichero.c_str(), std::ios::binary);
  uint8_t c[kCabecera];
  if (!in || !in.read((char*)c, kCabecera)) {
    error = "Bad shape file ";
    error << fichero.c_str() << ": the header is short";
    return false;
  }
  if ((int32_t)BE32(c) != kCodigoFichero || LE32(c + 28) != 1000) {
    error = "Bad shape file ";
    error << fichero.c_str() << ": it is not a shape file";
    return false;
  }
  // The box is x min, y min, x max, y max, in the file's own plane units, not converted.
  for (int i = 0; i < 4; i++) extension[i] = LEF64(c + 36 + 8 * i);
  proyeccion.Vacia();
  TStringNomFitx prj;
  if (Busca_Companero_Shapefile(fichero, "prj", prj)) {
    DString e;
    // Read into a copy, so an unreadable .prj leaves datum as the caller gave it and the
    // projection null.
    int d = datum;
    if (proyeccion.Lee_PRJ(prj, e, d)) datum = d;
    else proyeccion.Vacia();
  }
  return true;
}

bool TShapefileLoader::Lee_Vectorial(const TStringNomFitx& f, const TProyeccion& proy, int datum, DString& error,
                                     TMonitorProc* monitor, TCjtoPolilineasCoords& cjto, const char* opciones) {
  fichero = f;
  // The views passed on below point into these mappings, which therefore have to last until the
  // read is over.
  TFicheroMapeado shp, shx, dbf;
  if (!shp.Abre(f)) {
    error = "The file ";
    error << f.c_str() << " cannot be opened";
    return false;
  }
  TStringNomFitx c;
  // The result is ignored on purpose of the fallback: an index that cannot be opened leaves an
  // empty view, and the records are walked. A table that exists but cannot be opened is an error.
  if (Busca_Companero_Shapefile(f, "shx", c)) shx.Abre(c);
  // An attribute table open on the set gives the entities their values row by row: the
  // table is not read a second time.
  if (!cjto.tabla_dbf && Busca_Companero_Shapefile(f, "dbf", c) && !dbf.Abre(c)) {
    error = "The file ";
    error << c.c_str() << " cannot be opened";
    return false;
  }
  // The file's own projection comes first; the one asked for when it has none.
  TProyeccion p;
  int d = datum;
  if (Busca_Companero_Shapefile(f, "prj", c)) {
    DString e;
    if (!p.Lee_PRJ(c, e, d)) {
      p.Vacia();
      d = datum;
    }
  }
  if (p.Es_NULL()) p = proy;
  if (!Lee_Shapefile_Datos(shp.Bytes(), shx.Bytes(), dbf.Bytes(), p, d, opciones, cjto, error, monitor, true)) {
    if (error.strlen() && std::strncmp(error.c_str(), "STOP", 4) != 0) error << " - " << f.nom_fitx_ext().c_str();
    return false;
  }
  return true;
}

// ---- writing

namespace {

// Overwrites four bytes that must already exist; it serves to fill in the length once it is known.
void Pon_BE32(std::string& s, size_t o, uint32_t v) {
  s[o] = (char)(v >> 24), s[o + 1] = (char)(v >> 16), s[o + 2] = (char)(v >> 8), s[o + 3] = (char)v;
}
void Anyade_LE32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; i++) s.push_back((char)(v >> (8 * i)));
}
void Anyade_BE32(std::string& s, uint32_t v) {
  s.append(4, '\0');
  Pon_BE32(s, s.size() - 4, v);
}
void Anyade_LEF64(std::string& s, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  Anyade_LE32(s, (uint32_t)u);
  Anyade_LE32(s, (uint32_t)(u >> 32));
}

// The 100-byte header of the geometry file and of its index.
std::string Cabecera_SHP(int tipo, const double caja[4]) {
  // The length lands at byte 24, the version at 28, the type at 32 and the box at 36. The four
  // zero doubles, the z and measure ranges, fill bytes 68 to 99.
  std::string h;
  Anyade_BE32(h, (uint32_t)kCodigoFichero);
  for (int i = 0; i < 5; i++) Anyade_BE32(h, 0);
  Anyade_BE32(h, 0);  // the length, put in at the end
  Anyade_LE32(h, 1000);
  Anyade_LE32(h, (uint32_t)tipo);
  for (int i = 0; i < 4; i++) Anyade_LEF64(h, caja[i]);
  for (int i = 0; i < 4; i++) Anyade_LEF64(h, 0);
  return h;
}

// Written whole or not at all: a failed write leaves what was there.
bool Escribe_Beside(const std::string& destino, const std::string& datos, DString& error) {
  return TFitxUtils::Escribe_Entero(destino.c_str(), datos.data(), datos.size(), error);
}

}  // namespace

void TShapefileLoader::Set_Proyeccion(const TProyeccion& p, int d) {
  // These serve GravateComo; reading does not change them.
  proyeccion = p;
  datum = d;
}

bool TShapefileLoader::GravateComo(const TStringNomFitx& f, DString& error, TMonitorProc* monitor,
                                   TCjtoPolilineasCoords& cjto) {
  TProyeccion p(proyeccion);
  // A null projection is written as latitude and longitude, matching how TLectorSHP reads one.
  if (p.Es_NULL()) p.Set_Proyeccion(PROY_LATLON);
  // The kind of the file: the first entity's.
  int tipo = 0;
  for (int i = 0; i < cjto.lineas.Numero() && !tipo; i++) {
    if (!cjto.lineas.Existe(i)) continue;
    const int t = cjto.lineas[i].tipo_linea;
    tipo = t == TIPO_LINEA_PUNTO ? 1 : (t == TIPO_LINEA_POLIGONO ? 5 : 3);
  }
  // A set without entities still gives a valid line file with no records.
  if (!tipo) tipo = 3;
  // Records: each a list of parts of plane points.
  struct TRegistro {
    std::vector<std::vector<double>> partes;  // x, y pairs
  };
  std::vector<TRegistro> registros;
  int32_t ultimo = 0;
  if (monitor) monitor->Start(cjto.lineas.Numero());
  for (int i = 0; i < cjto.lineas.Numero(); i++) {
    if (monitor) monitor->Incre(1);
    if (!cjto.lineas.Existe(i)) continue;
    TPolilineaCoords& l = cjto.lineas[i];
    const int t = l.tipo_linea == TIPO_LINEA_PUNTO ? 1 : (l.tipo_linea == TIPO_LINEA_POLIGONO ? 5 : 3);
    if (t != tipo) {
      error = "A shape file holds one kind of entity: ";
      error << f.nom_fitx_ext().c_str();
      return false;
    }
    // A further part of the record before, or a new record after the empty ones it skipped.
    const int32_t id = l.id_entidad;
    // Lines numbered 1, 1, 4 give record 1 with two parts, empty records 2 and 3, and record 4. A
    // number that is not positive or goes back takes the next free place, as does one leaving a
    // gap above 1,048,576, which would otherwise fill the file with empty records.
    if (!(id > 0 && id == ultimo && !registros.empty())) {
      if (id > (int32_t)registros.size() && (size_t)id - registros.size() <= (1u << 20)) registros.resize((size_t)id - 1);
      registros.emplace_back();
    }
    ultimo = id;
    std::vector<std::pair<int, int>> anillos = l.Anillos();
    for (const std::pair<int, int>& a : anillos) {
      std::vector<double> xy;
      for (int k = a.first; k < a.first + a.second; k++) {
        if (!l.puntos.Existe(k)) continue;
        vector3D v;
        if (!p.Coords_a_Proyeccion(l.puntos[k], v, datum)) {
          error = "A point of the entity cannot be projected";
          return false;
        }
        xy.push_back(v.x);
        xy.push_back(v.y);
      }
      if (xy.empty()) continue;
      // Outer rings clockwise, islands the other way.
      if (tipo == 5) {
        const bool horario = Area_Firmada(xy.data(), (int)xy.size() / 2) <= 0;
        // Compared by address, which works because the loop variable is a reference into anillos.
        const bool exterior = &a == &anillos.front();
        if (horario != exterior)
          for (size_t k = 0, n = xy.size() / 2; k < n / 2; k++) {
            std::swap(xy[2 * k], xy[2 * (n - 1 - k)]);
            std::swap(xy[2 * k + 1], xy[2 * (n - 1 - k) + 1]);
          }
      }
      registros.back().partes.push_back(std::move(xy));
    }
  }
  if (monitor && monitor->HayStop()) {
    error = "STOP";
    return false;
  }
  double total[4] = {0, 0, 0, 0};
  bool hay = false;
  std::string shp, shx;
  for (size_t r = 0; r < registros.size(); r++) {
    const TRegistro& g = registros[r];
    size_t puntos = 0;
    // Starts inside out, so the first point sets all four sides.
    double caja[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const std::vector<double>& xy : g.partes) {
      puntos += xy.size() / 2;
      for (size_t k = 0; k < xy.size(); k += 2) {
        caja[0] = std::min(caja[0], xy[k]), caja[2] = std::max(caja[2], xy[k]);
        caja[1] = std::min(caja[1], xy[k + 1]), caja[3] = std::max(caja[3], xy[k + 1]);
      }
    }
    std::string c;
    if (puntos == 0) {
      // An empty record is written as a null shape, which keeps the numbers of the records after
      // it in step.
      Anyade_LE32(c, 0);
    } else if (tipo == 1) {
      Anyade_LE32(c, 1);
      Anyade_LEF64(c, g.partes[0][0]);
      Anyade_LEF64(c, g.partes[0][1]);
    } else {
      Anyade_LE32(c, (uint32_t)tipo);
      for (double v : caja) Anyade_LEF64(c, v);
      Anyade_LE32(c, (uint32_t)g.partes.size());
      Anyade_LE32(c, (uint32_t)puntos);
      // Part starts count points, not bytes: parts of 3 and 4 points start at 0 and 3.
      uint32_t inicio = 0;
      for (const std::vector<double>& xy : g.partes) {
        Anyade_LE32(c, inicio);
        inicio += (uint32_t)(xy.size() / 2);
      }
      for (const std::vector<double>& xy : g.partes)
        for (double v : xy) Anyade_LEF64(c, v);
    }
    if (puntos > 0) {
      // The first box replaces the zeros; otherwise x from 5 to 9 would be reported as 0 to 9.
      if (!hay) std::copy(caja, caja + 4, total);
      total[0] = std::min(total[0], caja[0]), total[1] = std::min(total[1], caja[1]);
      total[2] = std::max(total[2], caja[2]), total[3] = std::max(total[3], caja[3]);
      hay = true;
    }
    // Offsets and lengths are stored in words and must fit a signed 32-bit value.
    if ((kCabecera + shp.size() + 8 + c.size()) / 2 > INT32_MAX) {
      error = "The shape file would be too large: ";
      error << f.nom_fitx_ext().c_str();
      return false;
    }
    // The index entry must be added before shp grows, since it records where this record begins.
    // The header is counted although it is not there yet: the first record is at word 50.
    Anyade_BE32(shx, (uint32_t)((kCabecera + shp.size()) / 2));
    Anyade_BE32(shx, (uint32_t)(c.size() / 2));
    Anyade_BE32(shp, (uint32_t)(r + 1));
    Anyade_BE32(shp, (uint32_t)(c.size() / 2));
    shp += c;
  }
  // The headers go in front last because the overall box is known only now; the lengths set next
  // then include them.
  shp = Cabecera_SHP(tipo, total) + shp;
  shx = Cabecera_SHP(tipo, total) + shx;
  Pon_BE32(shp, 24, (uint32_t)(shp.size() / 2));
  Pon_BE32(shx, 24, (uint32_t)(shx.size() / 2));
  TStringNomFitx indice(f);
  indice.Cambia_Ext("shx");
  // The geometry last: where it is in place, its index is too.
  if (!Escribe_Beside(indice.c_str(), shx, error) || !Escribe_Beside(f.c_str(), shp, error)) return false;
  fichero = f;
  return true;
}
