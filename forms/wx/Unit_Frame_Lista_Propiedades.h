#pragma once
// The values of a list of data fields for one or several tracks side by side: one row per
// field, one column per track, the field names in the first column; also written as an HTML
// page. The tracks and the fields stay the caller's.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "forms/wx/wx_vcl_Form.h"

class TCampos;
class TStringGrid;
class TVolGPS;

class TFrame_Lista_Propiedades : public TFrame {
 public:
  explicit TFrame_Lista_Propiedades(TControl* parent);
  void DeclareControls() override;

  // Keeps both lists (not owned) until the next call; the int is not used.
  void Set_Datos(VectorP<TVolGPS>& tracks, TCampos& campos, int);
  // Lays the grid out for the tracks and fields and fills it.
  void Activa();
  // Fills the row of the field at index i of the list.
  void Actu_Propiedad(int i);
  // With exactly one track its column takes the width the names leave.
  void Ajusta_Tamanyo_Tabla();
  void FrameResize(TvclObject*);
  // Writes the table as an HTML page; a failure is shown in an error box and answers false.
  bool Guarda_WEB(TStringNomFitx& fichero, bool flag);

  TStringGrid* StringGridProps = nullptr;

 private:
  VectorP<TVolGPS>* tracks = nullptr;  // not owned
  TCampos* campos = nullptr;          // not owned
  int offset = 0;                      // 1 when the first row numbers the tracks
};
