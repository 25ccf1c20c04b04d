#pragma once
// The datum table: rows of ellipsoid and shifts read from "datumsb.dat" (shipped) and
// "datumsbp.dat" (the user's), NTv2 grids bound from the folder "datumgrids", lookup by the
// many spellings foreign files use, and the one datum transformation of the program.
// A datum is named by its row; -1 is the internal datum ("Coordenadas"/"Datum").
#include <functional>
#include <memory>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/coordenadas/rejilla_ntv2.h"

class TListaCombo;

class TFicheroBin;
class TFicheroQRB;
class TPuntoGrados;
class TValCampo;

class TDatum {
 public:
  DString nombre;
  DString alias;  // alternative names separated by ";"
  Vector<DString> lista_alias{2, 2};
  int num_top = -1;
  DString nombre_ecw;
  double inv_f = 0, a = 0;
  double dx = 0, dy = 0, dz = 0;
  // Derived by Calcula.
  double b = 0, ep2 = 0, e = 0, e1 = 0, e2 = 0, c = 0;
  std::unique_ptr<TDatumFileNTV2> rejilla;

  TDatum() = default;
  TDatum(const TDatum& o) { *this = o; }
  // Copies names and parameters and derives; the grid stays with its row.
  TDatum& operator=(const TDatum& o);

  bool LeeBin(TFicheroBin& f, DString& error, int version);
  void GuardaBin(TFicheroBin& f) const;
  bool Calcula();
  DString NomDatumECW() const;
};

class TListaDatums {
 public:
  DString nombre_fichero;
  DString nombre_fichero_usuario;
  VectorP<TDatum> datums{120, 100, true};
  int primer_usuario = 0;

  TListaDatums(const char* fichero, const char* fichero_usuario)
      : nombre_fichero(fichero), nombre_fichero_usuario(fichero_usuario) {}

  bool Lee(DString& error);
  bool LeeBin(const TStringNomFitx& fichero, DString& error);
  bool GuardaBin(const TStringNomFitx& fichero, int primero, int ultimo) const;
  void Guarda();
  int Crea_Nuevo(const char* nombre);
  void Elimina(int n);
  void Vacia() { datums.Vacia(true); primer_usuario = 0; }

  int Numero() const { return datums.Numero(); }
  bool Existe(int n) const;
  // The row of the internal datum; a setting naming no row means row 0.
  int Indice_Interno() const;
  int Resuelve(int n) const { return n < 0 ? Indice_Interno() : n; }
  TDatum& operator[](int n) { return datums[Resuelve(n)]; }
  const TDatum& operator[](int n) const { return datums[n == -1 ? Indice_Interno() : n]; }
  TDatum& Actual() { return datums[Indice_Interno()]; }

  void Obten_Str(DString& texto, int n) const;
  DString Indica_Datum_Usado_Internal() const;
  DString Indica_Datum_Usado_Display() const;
  // The datum line of the program's own waypoint, route and track text files.
  DString Linea_Datum_Usado_Internal() const;
  void Indica_Datum_Usado_Internal(TFicheroQRB& f) const;
  int Datum_Top_a_QRB(int num) const;
  int Obten_Datum_Str(const char* texto) const;
  // The datum choices of a list field, each handed over as (number, name): the recent datums
  // that name a row, the separator (-1, "-----------") when the recent list has entries, then
  // every row sorted by name.
  void Recorre_Lista(const std::function<void(int numero, const char* nombre)>& anyade) const;
  // The same choices as field values; defined with them, in MotorVarno/elementos.
  void Get_Lista(VectorP<TValCampo>& lista) const;
  // A GeoTIFF or WKT datum name: ESRI names ("GCS_GDA_1994", "D_GDA_1994") by the aliases,
  // case and underscores ignored; otherwise without its prefixes, as a datum name.
  int Obten_Datum_Geotiff(const char* texto) const;
  // The datum choices in a combo box (the sequence Recorre_Lista gives), with row n chosen.
  void Rellena_Combo(TListaCombo* box, int n) const;
  // The row the chosen item names (-1 for none or an unknown name); a found name heads the
  // recent-datum list.
  int Lee_Combo(TListaCombo* box) const;
  // Puts a name first in the recent-datum list (ten entries at most, case ignored).
  static void Anyade_Reciente(const char* nombre);

 private:
  void Enlaza_Rejillas();
  int Busca_Alias_Esri(const char* texto) const;
};

extern TListaDatums Datums;

// Moves a degree point from one datum to another, by the bound NTv2 grid when there is one,
// else by the Molodensky formulas. The altitude is not changed.
bool Transforma_Grados_Datum(TPuntoGrados& p, int desde, int hasta, DString& error);
