#pragma once
// The extra per-point fields a track file carries beside the fixed values of a point: the
// IGC extension columns of B records (declared by the I record) and the extra values of the
// binary track form.
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/campos.h"

class TFicheroQRB;

// The 35 fixed characters of a B record; extension columns start right after them.
const int IGC_PRIMERA_COLUMNA_EXTRA = 36;

class TCampoPuntVol {
 public:
  int32_t campo = -1;            // TEnumCampo; -1 none
  int32_t primera_columna = -1;  // 1-based column in a B record; -1 unset
  int32_t ultima_columna = -1;

  int Ancho() const { return ultima_columna - primera_columna + 1; }

  // "%02d%02d" of the columns and the three-letter code; a field without a code ("XXX")
  // takes the reference (">NN") when one is given.
  void Pon_Campo_I(DString& out, const char* referencia = nullptr) const;
  // One 7-character entry of an I record: columns in characters 1-4, code in 5-7.
  bool Lee_Campo_I(const char* entrada);
  // Writes the value (international units) into its columns of a B record, converted to the
  // IGC unit of its magnitude; the record is cut after the last column.
  void Set_Valor_Str(double valor, DString& registro) const;
  // Reads the value back from its columns; 0 when the record does not reach them.
  void Lee_Valor_Str(double& valor, const char* registro) const;
};

class TCamposPuntVol : public Vector<TCampoPuntVol> {
 public:
  TCamposPuntVol() : Vector<TCampoPuntVol>(10, 10) {}
  TCamposPuntVol(const TCamposPuntVol& o) : TCamposPuntVol() { *this = o; }
  TCamposPuntVol& operator=(const TCamposPuntVol& o);

  int Busca(TEnumCampo campo) const;
  // A negative width is only taken for the distance (14), as 8 columns. A field already in
  // the list stays as it is.
  void Anyade(TEnumCampo campo, int ancho);
  // Later entries move down so the columns stay contiguous.
  void Elimina(int i);

  void Guarda_BIN(TFicheroQRB& f) const;
  bool Lee_BIN(TFicheroQRB& f);

  // Appends the "LZQJ FIELD:" records of run-time fields and the I record, each with CR LF.
  void Set_CampoI_IGC(DString& out) const;
  // Replaces the list by an I record's entries; ">NN" codes resolve through the references
  // (the run-time fields of the "LZQJ FIELD:" records read so far, from 0).
  bool Lee_CampoI_IGC(const char* registro, const Vector<TEnumCampo>* referencias);
  // Appends the field an "LZQJ FIELD:" record names (found or registered) to the references.
  bool Lee_Field_CampoI_IGC(const char* registro, Vector<TEnumCampo>& referencias);
  // The further minute digits that the I record's LAD (latitude) or LOD (longitude) columns
  // give a B record, as minutes (0 without such columns).
  double Minutos_Extra(const char* registro, bool latitud) const;

  // Columns (first, last) of the LAD and LOD extensions of the last I record read; -1 none.
  int32_t lad[2] = {-1, -1};
  int32_t lod[2] = {-1, -1};
};
