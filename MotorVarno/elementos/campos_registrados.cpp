// Fields registered at run time, their IGC three-letter codes and the L-record that carries
// a run-time field's definition inside a flight file.
#include <cstdlib>
#include <cstring>

#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/campos.h"

// Gives names met at run time a field number counted up from CAMPO_REGISTRADO_BASE, so that a
// number is simply a position in one shared table and entries must never be reordered or removed
// singly. Names coming from files pass a character check and a per-file allowance before they
// reach the common registration; calls made directly to RegistraCampo skip both. Titles keep their
// untranslated form beside the shown one, so a change of language can rebuild them. Once the table
// is deleted, lookups find nothing, and the next registration starts a new table from the base
// number again.
TCamposRegistrados* CamposR = new TCamposRegistrados();

TCampoRegistrado* TCamposRegistrados::Busca(TEnumCampo campo) {
  int i = campo - CAMPO_REGISTRADO_BASE;
  if (i < 0 || i >= Numero()) return nullptr;
  return &(*this)[i];
}

void TCamposRegistrados::Anyade_CamposR_tipo(TCampos& lista, int tipo) {
  for (int i = 0; i < Numero(); i++)
    if ((*this)[i].tipo == tipo) lista.Anyade((*this)[i].campo);
}

namespace {

// Owner kind named by the prefix before the first ":" (not at the start).
int Tipo_Por_Prefijo(const char* nombre, int tipo) {
  // "TrkPnt:hr" gives 33, "Wpt:x" 2 and "Trk:x" 0; ":x" or a name without a colon keeps the
  // caller's kind. Comparing the length first stops "TrkPnt" from matching "Trk".
  const char* dp = std::strchr(nombre, ':');
  if (!dp || dp == nombre) return tipo;
  size_t n = (size_t)(dp - nombre);
  if (n == 6 && std::strncmp(nombre, "TrkPnt", 6) == 0) return 33;
  if (n == 3 && std::strncmp(nombre, "Wpt", 3) == 0) return 2;
  if (n == 3 && std::strncmp(nombre, "Trk", 3) == 0) return 0;
  return tipo;
}

TCampoRegistrado* Busca_Nombre(const char* nombre) {
  if (!CamposR) return nullptr;
  for (int i = 0; i < CamposR->Numero(); i++)
    if ((*CamposR)[i].nombre == nombre) return &(*CamposR)[i];
  return nullptr;
}

}  // namespace

// Registering a known name returns its existing number and updates only the magnitude; the first
// title and kind stay.
TEnumCampo RegistraCampo(const char* nombre, const char* titulo, TEnumTipoMagnitudes magnitud,
                         int tipo) {
  if (!nombre) nombre = "";
  if (!CamposR) CamposR = new TCamposRegistrados();
  if (TCampoRegistrado* r = Busca_Nombre(nombre)) {
    if (r->magnitud != magnitud) r->magnitud = magnitud;
    return r->campo;
  }
  TCampoRegistrado& r = CamposR->Anyade();
  // The new entry is already counted here, hence the minus one: the first field gets the base
  // number itself.
  r.campo = CAMPO_REGISTRADO_BASE + CamposR->Numero() - 1;
  r.nombre = nombre;
  r.titulo = titulo ? titulo : "";
  if (r.titulo[0] == '{') {
    r.titulo_ref = r.titulo;
    if (PtrIdiomaDef) PtrIdiomaDef->Sustituye_Id_Idioma(r.titulo);
  }
  r.magnitud = magnitud;
  r.tipo = Tipo_Por_Prefijo(nombre, tipo);
  return r.campo;
}

// Text starting with a digit is taken as a number without consulting the table, so "1502" gives
// 1502; other text must match a registered name exactly.
TEnumCampo BuscaCampoRegistrado(const char* texto) {
  if (!texto) return -1;
  if (*texto >= '0' && *texto <= '9') return (TEnumCampo)std::strtol(texto, nullptr, 10);
  TCampoRegistrado* r = Busca_Nombre(texto);
  return r ? r->campo : -1;
}

const char* IDCampoRegistrado(TEnumCampo campo) {
  TCampoRegistrado* r = CamposR ? CamposR->Busca(campo) : nullptr;
  return r ? r->nombre.c_str() : nullptr;
}

void Campos_ReTranslate() {
  if (!CamposR) return;
  for (int i = 0; i < CamposR->Numero(); i++) {
    TCampoRegistrado& r = (*CamposR)[i];
    // Titles registered without a leading "{" have no reference text and stay as they are.
    if (r.titulo_ref.strlen() == 0) continue;
    r.titulo = r.titulo_ref;
    if (PtrIdiomaDef) PtrIdiomaDef->Sustituye_Id_Idioma(r.titulo);
  }
}

void Campos_DeleteGlobals() {
  delete CamposR;
  CamposR = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Names from files

namespace {
// Registrations still allowed to the file being read on this thread; null: no file open.
thread_local int* registros_restantes = nullptr;
}

bool Nombre_Campo_Fichero_Valido(const char* nombre) {
  if (!nombre || !*nombre) return false;
  size_t n = 0;
  // Bytes are read unsigned so that accented or UTF-8 characters, 0x80 and above, do not turn
  // negative and fail the control-character test.
  for (const unsigned char* p = (const unsigned char*)nombre; *p; p++, n++)
    if (*p < 0x20 || *p == 0x7f || n >= (size_t)MAX_NOMBRE_CAMPO_FICHERO) return false;
  return true;
}

TLimiteRegistrosCampos::TLimiteRegistrosCampos(int maximo) {
  // Nested readers share the outer file's allowance.
  if (!registros_restantes) registros_restantes = new int(maximo);
  else anidado = true;
}

TLimiteRegistrosCampos::~TLimiteRegistrosCampos() {
  // Only the outermost reader frees the counter, so nested ones must end before it, on the same
  // thread.
  if (anidado) return;
  delete registros_restantes;
  registros_restantes = nullptr;
}

TEnumCampo RegistraCampo_Fichero(const char* nombre, const char* titulo,
                                 TEnumTipoMagnitudes magnitud, int tipo) {
  if (!Nombre_Campo_Fichero_Valido(nombre)) return -1;
  // Known names are answered before the allowance is touched. With an allowance of 2, two new
  // names register and a third gets -1, while repeats still work.
  if (TCampoRegistrado* r = Busca_Nombre(nombre)) {
    r->magnitud = magnitud;
    return r->campo;
  }
  if (registros_restantes) {
    if (*registros_restantes <= 0) return -1;
    (*registros_restantes)--;
  }
  return RegistraCampo(nombre, titulo, magnitud, tipo);
}

// ---------------------------------------------------------------------------------------------
// IGC

namespace {
struct TCodigoIGC {
  TEnumCampo campo;
  const char* codigo;
};
// The first code of a field is the one written; the others are read as aliases.
const TCodigoIGC kCodigosIGC[] = {{3, "GSP"},  {4, "IAS"},  {4, "TAS"},  {8, "WVE"},  {8, "WSP"},
                                  {9, "WDI"},  {10, "VAR"}, {10, "VAT"}, {11, "TMP"}, {13, "SIU"},
                                  {13, "SIV"}, {14, "DST"}, {16, "HDT"}, {16, "HDM"}, {50, "ACX"},
                                  {51, "ACY"}, {52, "ACZ"}, {56, "PUL"}, {94, "RPM"}};
const char kPrefijoLZQJ[] = "LZQJ FIELD:";
}  // namespace

// Field 4 is written "IAS", although "TAS" also reads back as 4. "XXX" marks a field without a
// code and reads back as -1.
void Set_Campo_IGC3(TEnumCampo campo, DString& texto) {
  for (const TCodigoIGC& c : kCodigosIGC)
    if (c.campo == campo) {
      texto = c.codigo;
      return;
    }
  texto = "XXX";
}

TEnumCampo Busca_Campo_IGC3(const char* texto) {
  if (!texto) return -1;
  for (const TCodigoIGC& c : kCodigosIGC)
    if (std::strcmp(c.codigo, texto) == 0) return c.campo;
  return -1;
}

void Guarda_LZQJ_FIELD_Campo(TEnumCampo campo, DString& texto) {
  const char* id = IDCampoRegistrado(campo);
  DString nombre;
  Nombre_Campo(campo, nombre, 0);
  texto = kPrefijoLZQJ;
  texto << (id ? id : "") << "," << nombre << "," << (int)Magnitud_Campo(campo);
}

TEnumCampo Lee_LZQJ_FIELD_Campo(const char* texto) {
  const size_t largo = sizeof(kPrefijoLZQJ) - 1;
  if (!texto || std::strlen(texto) < largo) return -1;
  DString resto(texto + largo);
  Vector<DString> partes{4, 4};
  resto.Separa_En_Palabras(",", partes);  // empty pieces skipped
  // An unregistered field is saved with an empty identifier, which leaves two pieces here and is
  // refused.
  if (partes.Numero() < 3) return -1;
  // Kind -1 leaves the owner to be decided by the name's prefix.
  return RegistraCampo_Fichero(partes[0].c_str(), partes[1].c_str(),
                               (TEnumTipoMagnitudes)partes[2].atoi(), -1);
}
