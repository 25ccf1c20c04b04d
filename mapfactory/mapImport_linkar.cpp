// Linking the road networks of neighbouring compiled maps: the link file, the node search
// and the rewriting of the maps' international node records with their checksum.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/config/DiccionarioQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "MotorVarno/routing/red_mapa.h"
#include "MotorVarno/vectorial_fast/mapa_vectorial_fast.h"
#include "mapfactory/MapImport.h"

namespace {

// The search distance of the node search: the single-precision value of bits 0x2EB03E8C.
float Distancia_Linkar() {
  // Copying the raw bits gives exactly this float, with no rounding from a decimal literal;
  // reading them through a cast pointer instead of memcpy would break the language's aliasing
  // rules.
  const uint32_t bits = 0x2EB03E8Cu;
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// A name of the link file stays below its folder: no absolute name, no "..".
bool Nombre_Linkar_Valido(const DString& n) {
  const std::string s(n.c_str());
  // An empty name, a leading slash or backslash, and a colon as second character, as in "C:maps",
  // are all refused.
  if (s.empty() || s[0] == '/' || s[0] == '\\' || (s.size() > 1 && s[1] == ':')) return false;
  size_t i = 0;
  // Names are compared part by part between separators, so "a/../b" is refused while "a..b/c"
  // passes. The bound is inclusive because a trailing separator leaves i equal to the size: that
  // last part is empty and i then moves past the end.
  while (i <= s.size()) {
    size_t j = s.find_first_of("/\\", i);
    if (j == std::string::npos) j = s.size();
    if (s.compare(i, j - i, "..") == 0) return false;
    i = j + 1;
  }
  return true;
}

void Pon_i32_Linkar(unsigned char* b, int32_t v) {
  // Low byte first whatever the machine's byte order: 0x01020304 is stored as 04 03 02 01. The
  // unsigned cast keeps the shift well defined for negative values, so -1 gives four FF bytes.
  for (int k = 0; k < 4; k++) b[k] = (unsigned char)((uint32_t)v >> (8 * k));
}

// The node records of the networks written again at their places in the map file, then the
// checksum of everything before the last 4 bytes into them, so the map still checks.
bool Reescribe_Nodos_Linkar(const TStringNomFitx& fichero, TRedMapa* const* redes, int n, DString& detalle) {
  bool ok = true;
  {
    // This block closes the file before it is opened again below for its size and checksum, so
    // that both see the new records.
    TFicheroQRB f;
    if (!f.Abre(fichero, mfLectura | mfActualizar | mfBinario)) return false;
    for (int k = 0; k < n; k++) {
      TRedMapa* r = redes[k];
      // A network without border nodes has no records to write.
      bool hecho = r && (r->nodos_ex.Numero() == 0 || (r->pos_nodos_ex > 0 && f.Posicionate64(r->pos_nodos_ex)));
      // Testing hecho first keeps a null network from being dereferenced and stops at the first
      // failed write. A null network counts as a failure.
      for (int i = 0; hecho && i < r->nodos_ex.Numero(); i++) {
        // Each record is 12 bytes: the node, the linked map and the node in that map. Records are
        // overwritten in place and their number is not stored here, so entries must not be added
        // to or removed from nodos_ex before this call.
        unsigned char b[12];
        Pon_i32_Linkar(b, r->nodos_ex[i].id);
        Pon_i32_Linkar(b + 4, r->nodos_ex[i].id_mapa);
        Pon_i32_Linkar(b + 8, r->nodos_ex[i].nodo_mapa);
        hecho = f.PonTokenBin(b, 12);
      }
      detalle << " ok" << (k + 1) << ": " << (hecho ? 1 : 0);
      ok = ok && hecho;
    }
    if (!f.Cierra()) ok = false;
  }
  int64_t tam = 0;
  {
    TFicheroQRB f;
    if (!f.Abre(fichero, mfLectura | mfBinario)) return false;
    tam = f.FileSize64();
  }
  uint32_t crc = 0;
  // With a file of 1000 bytes the sum covers bytes 0 to 995 and goes to 996. After a failed record
  // write the function leaves here, so no fresh checksum is put over a half-rewritten map.
  if (!ok || tam < 4 || !fichero.FileCrc32(crc, fcaCompute, nullptr, 0, tam - 4)) return false;
  TFicheroQRB f;
  unsigned char b[4];
  Pon_i32_Linkar(b, (int32_t)crc);
  return f.Abre(fichero, mfLectura | mfActualizar | mfBinario) && f.Posicionate64(tam - 4) && f.PonTokenBin(b, 4) &&
         f.Cierra();
}

// Whether the map ends in the CRC-32 of all that comes before, as the factory writes it: the
// rewrite puts a new one there, and would destroy the end of any other file.
bool Suma_Correcta_Linkar(const TStringNomFitx& fichero) {
  uint32_t crc = 0;
  return fichero.FileCrc32(crc, fcaCheck);
}

}  // namespace

// Links are kept on both sides: each border node gets the other map's id and the node's id there.
// This changes memory only; Reescribe_Nodos_Linkar takes it to the files.
void TMapImport::Linka_Dos_Nodos(TRedMapa& a, int i, int nodo_a, TRedMapa& b, int j, int nodo_b) {
  a.nodos_ex[i].id_mapa = b.id_internacional[0];
  a.nodos_ex[i].nodo_mapa = nodo_b;
  b.nodos_ex[j].id_mapa = a.id_internacional[0];
  b.nodos_ex[j].nodo_mapa = nodo_a;
}

// Works in two passes: links between these two maps are first reset to 0, then each border node of
// a that is free is searched for in b. Running it again therefore rebuilds the links instead of
// piling them up.
void TMapImport::Linka_Redes_vmap(TRedMapa& a, TRedMapa& b) {
  const int id_a = a.id_internacional[0], id_b = b.id_internacional[0];
  for (int i = 0; i < a.nodos_ex.Numero(); i++)
    if (a.nodos_ex[i].id_mapa == id_b) a.nodos_ex[i].id_mapa = a.nodos_ex[i].nodo_mapa = 0;
  for (int j = 0; j < b.nodos_ex.Numero(); j++)
    if (b.nodos_ex[j].id_mapa == id_a) b.nodos_ex[j].id_mapa = b.nodos_ex[j].nodo_mapa = 0;
  for (int i = 0; i < a.nodos_ex.Numero(); i++) {
    TNodoMapaEx& e = a.nodos_ex[i];
    // An id of 0 means not linked. A node already tied to some third map keeps that link.
    if (e.id_mapa != 0 && e.id_mapa != id_b) continue;
    float limite = Distancia_Linkar();
    int nodo = -1;
    TCarretPunt carretera;
    const TPuntoCoord p = a.GetNodoCoords(e.id);
    int j = -1;
    if (b.Localiza_Nodo_o_Carretera(p, limite, true, nodo, carretera)) {
      // The search hit a road and not a node: this border node stays unlinked, without trying the
      // comparison by position.
      if (nodo < 0) continue;
      for (int k = 0; k < b.nodos_ex.Numero(); k++)
        if (b.nodos_ex[k].id == nodo) j = k;  // the last of that node
    } else {
      // A network read from its map file answers no node search: its border nodes are
      // compared by position instead, with the same reach.
      for (int k = 0; k < b.nodos_ex.Numero(); k++) {
        // Each border node within reach replaces the one before, so the last in list order is
        // linked.
        const TPuntoCoord q = b.GetNodoCoords(b.nodos_ex[k].id);
        const double dx = q.Lon() - p.Lon(), dy = q.Lat() - p.Lat();
        if (dx * dx + dy * dy < Distancia_Linkar()) j = k, nodo = b.nodos_ex[k].id;
      }
    }
    // j is still -1 when the node found is not among the border nodes of b; nothing is linked
    // then.
    if (j >= 0) Linka_Dos_Nodos(a, i, e.id, b, j, nodo);
  }
}

// Picks the file whose name starts with the given one and ends in the highest number after its
// last underscore. When no file matches, the name comes back unchanged and opening it reports the
// error.
TStringNomFitx TMapImport::BuscaUltimo(const TStringNomFitx& file) {
  const DString carpeta = file.Obten_Carpeta();
  const DString base = file.nom_fitx_sinext();
  const DString ext = file.extension();
  TStringNomFitx patron(carpeta.c_str());
  patron << base << "*";
  if (ext.strlen()) patron << "." << ext;
  TIteradorFitx it(patron);
  DString tomado;
  long mejor = -1;
  bool hay = false;
  while (it.Siguiente()) {
    if (it.Es_Carpeta()) continue;
    const TStringNomFitx f(it.c_str());
    if (ext.strlen() && !f.es_extension(ext.c_str())) continue;
    const std::string nombre(f.nom_fitx_sinext().c_str());
    const size_t u = nombre.rfind('_');
    // Suffixes compare as numbers: "mapa_10" beats "mapa_9", which text order would put last. A
    // suffix without leading digits counts as 0, and a name ending in the underscore is treated as
    // having no number.
    if (u != std::string::npos && u + 1 < nombre.size()) {
      const long n = std::strtol(nombre.c_str() + u + 1, nullptr, 10);
      if (!hay || n > mejor) {
        mejor = n;
        tomado = nombre.c_str();
        hay = true;
      }
    } else {
      tomado = nombre.c_str();
      hay = true;
    }
  }
  if (!hay) return file;
  TStringNomFitx r(carpeta.c_str());
  r << tomado;
  if (ext.strlen()) r << "." << ext;
  return r;
}

// Reads the pairs from the link file, then opens, checks, links and rewrites them one pair at a
// time. Each pair is on disk before the next starts, so an error at the third leaves the first two
// already rewritten.
bool TMapImport::Unifica_Mapas(const TStringNomFitx& file, TMonitorProc&, DString& err) {
  TDiccionarioQRB d;
  if (!d.LeeFitx(file, err)) return false;
  DString path = d["path"];
  path.Saca_EspaciosTabs_AntesDespues();
  std::vector<DString> a, b;
  for (int i = 1; i <= 100; i++) {
    for (int k = 0; k < 2; k++) {
      DString clave(k ? "linkB" : "linkA");
      clave << i;
      DString v = d[clave.c_str()];
      v.Saca_EspaciosTabs_AntesDespues();
      // Empty entries are skipped, so pairs form by order of appearance and not by number: linkA1
      // and linkA3 go with linkB1 and linkB2 if those are the ones filled in.
      if (v.strlen()) (k ? b : a).push_back(v);
    }
  }
  if (a.size() != b.size()) {
    err = "linkA != linkB";
    return false;
  }
  if (a.empty()) {
    err = "No hay suficientes vmap para linkar correctamente";
    return false;
  }
  for (size_t p = 0; p < a.size(); p++) {
    auto No_Abre = [&](const DString& ruta) {
      err = "Can't open map ";
      err << ruta << " path: " << path;
      return false;
    };
    TStringNomFitx ra(path.c_str()), rb(path.c_str());
    ra << a[p];
    rb << b[p];
    // The names are checked before BuscaUltimo searches the disk with them.
    if (!Nombre_Linkar_Valido(a[p])) return No_Abre(ra);
    if (!Nombre_Linkar_Valido(b[p])) return No_Abre(rb);
    ra = BuscaUltimo(ra);
    rb = BuscaUltimo(rb);
    auto ma = std::make_unique<TMapaVectorialFast>(nullptr);
    DString e;
    auto Suma_Mala = [&](const TStringNomFitx& ruta) {
      err = "The map's checksum is wrong: ";
      err << ruta;
      return false;
    };
    if (!ma->Abre(ra, e, false, nullptr, nullptr)) return No_Abre(ra);
    if (!Suma_Correcta_Linkar(ra)) return Suma_Mala(ra);
    TRedesMapa* na = ma->GetRedesMapa();
    // The same name on both sides links a map with itself. It is opened once and its networks are
    // rewritten once, instead of two objects writing to one file.
    const bool mismo = a[p].Strcmp(b[p].c_str()) == 0;
    if (mismo) {
      if (!ma->id_internacional || !ma->id_serie || !na || !na->redes[0]) {
        err = "No hay idInternacional correctos";
        return false;
      }
      na->Set_idInternacional(ma->id_internacional, ma->id_serie);
      // Both slots may hold the same network; it is then linked and written only once.
      TRedMapa* redes[2] = {na->redes[0], na->redes[1] && na->redes[1] != na->redes[0] ? na->redes[1] : nullptr};
      for (TRedMapa* r : redes)
        if (r) Linka_Redes_vmap(*r, *r);
      DString detalle;
      if (!Reescribe_Nodos_Linkar(ra, redes, redes[1] ? 2 : 1, detalle)) {
        err = "Error en ReGuarda_NodosEx() ";
        err << ra << detalle;
        return false;
      }
      continue;
    }
    auto mb = std::make_unique<TMapaVectorialFast>(nullptr);
    if (!mb->Abre(rb, e, false, nullptr, nullptr)) return No_Abre(rb);
    if (!Suma_Correcta_Linkar(rb)) return Suma_Mala(rb);
    TRedesMapa* nb = mb->GetRedesMapa();
    // A map id of 0 cannot be used, since in a node record 0 stands for no link.
    if (!ma->id_internacional || !mb->id_internacional || !ma->id_serie || !na || !nb || !na->redes[0] ||
        !nb->redes[0]) {
      err = "No hay idInternacional correctos";
      return false;
    }
    // A node record holds the other map's id but no series, so a link between different series
    // could not be told apart.
    if (ma->id_serie != mb->id_serie) {
      err = "Los idSerie deben ser identicos!";
      return false;
    }
    // The networks go by their map's ids.
    na->Set_idInternacional(ma->id_internacional, ma->id_serie);
    nb->Set_idInternacional(mb->id_internacional, mb->id_serie);
    Linka_Redes_vmap(*na->redes[0], *nb->redes[0]);
    // The second networks are linked only when both maps have one distinct from the first;
    // otherwise their records are neither changed nor written.
    const bool rapidas = na->redes[1] && nb->redes[1] && na->redes[1] != na->redes[0] && nb->redes[1] != nb->redes[0];
    if (rapidas) Linka_Redes_vmap(*na->redes[1], *nb->redes[1]);
    TRedMapa* redes_a[2] = {na->redes[0], rapidas ? na->redes[1] : nullptr};
    TRedMapa* redes_b[2] = {nb->redes[0], rapidas ? nb->redes[1] : nullptr};
    DString da, db;
    // Both files are written before either result is tested, so the error text carries the details
    // of the two maps even when the first one fails.
    const bool oka = Reescribe_Nodos_Linkar(ra, redes_a, rapidas ? 2 : 1, da);
    const bool okb = Reescribe_Nodos_Linkar(rb, redes_b, rapidas ? 2 : 1, db);
    if (!oka || !okb) {
      err = "Error en ReGuarda_NodosEx() ";
      err << ra << ", " << rb << da << db;
      return false;
    }
  }
  return true;
}
