#pragma once
// TPerfil: a workspace set, the files that were open and how the view looked, kept in the
// text form CJT (the older extension PRF has the same form). The viewer fills it before
// saving and opens what it lists after reading; the set itself only reads and writes.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord.h"

class TFicheroQRB;

// One map of the set; only the name goes to the file.
class TFitxPerfil {
 public:
  TFitxPerfil() = default;
  explicit TFitxPerfil(const char* n) : nombre(n) {}

  TStringNomFitx nombre;
  int flag = 1;
  float factor = 1.0f;
};

class TPerfil {
 public:
  // The newest form this reader knows and the one written.
  static const int VERSION_CJT = 10;

  TPerfil() = default;
  TPerfil(const TPerfil&) = delete;
  TPerfil& operator=(const TPerfil&) = delete;

  // By extension, ignoring case: CJT and PRF are read; GPX and TXT answer false without a
  // text (the viewer opens those as ordinary data); anything else is an unknown format.
  bool Abre(const TStringNomFitx& fichero, DString& error);
  // Drops the entries whose files are gone, then writes by extension as Abre reads.
  bool GravateComo(const TStringNomFitx& fichero, DString& error);

  bool Abre_CJT(const TStringNomFitx& fichero, DString& error);
  bool Graba_CJT(const TStringNomFitx& fichero, DString& error);
  bool Abre_GPX(const TStringNomFitx&, DString&) { return false; }
  bool Abre_TXT(const TStringNomFitx&, DString&) { return false; }
  bool Graba_GPX(const TStringNomFitx&, DString&) { return false; }

  // Removes, from the last entry to the first, the entries whose files exist nowhere (disk,
  // zip archive or multiple-file container); stream addresses of maps always stay.
  void Verifica_Existencia();
  // After reading: path macros expanded, and a relative name that names a file beside the
  // set file becomes that full name.
  void Revisa_Relativos();
  // Before writing: the main-application folder becomes its macro and a name inside the set
  // file's folder becomes relative to it.
  void CodificaNomFitxs();

  // A point as three UTM lines (easting, northing, zone) in the current datum; an unset
  // point reads back unset. Lee_Punto answers whether a valid UTM point was read.
  bool Lee_Punto(TFicheroQRB& f, TPuntoCoord& p);
  void Guarda_Punto(TFicheroQRB& f, const TPuntoCoord& p);
  // One name line: the raw line, trimmed, "VOID" for an empty name. False at the end.
  bool Lee_NomFitx(TFicheroQRB& f, DString& nombre);
  void Guarda_o_VOID(TFicheroQRB& f, const char* nombre);

  // Everything empty, as a new set.
  void Vacia();
  bool Vacio() const;

  TStringNomFitx nombre;
  VectorP<TFitxPerfil> mapas{0, 10, true};
  TRectCoord rect;
  bool rect_ok = false;
  TPuntoCoord objetivo;  // the 3D view's target, with its altitude
  TPuntoCoord ojo;       // the 3D view's eye, with its altitude
  VectorP<TStringNomFitx> tracks{0, 10, true};
  VectorP<TStringNomFitx> balizas{0, 10, true};
  VectorP<TStringNomFitx> relieves{0, 10, true};
  VectorP<TStringNomFitx> rutas{0, 10, true};
  // Carried by the form, filled by nothing.
  TStringNomFitx reservado1, reservado2;
  VectorP<TStringNomFitx> conjuntos{0, 10, true};
  // Carried by the form, filled by nothing.
  Vector<DString> reservados{0, 10};
  TStringNomFitx libro;  // the flight logbook, empty when none
  bool vista_ok = false;  // the rectangle is meaningful
  int modo3d = 0;         // 0: 2D view
  float rumbo = 0;
  float inclinacion = 0;

 private:
  // Every name of every list, in place.
  template <class F>
  void Para_Cada_Nombre(F f);
  bool Lee_Lista(TFicheroQRB& f, VectorP<TStringNomFitx>& lista);
  void Guarda_Lista(TFicheroQRB& f, const VectorP<TStringNomFitx>& lista);
  bool Lee_Entero(TFicheroQRB& f, int& n);
  void Guarda_Linea(TFicheroQRB& f, const char* texto);
  void Fin_Linea(TFicheroQRB& f);
};
