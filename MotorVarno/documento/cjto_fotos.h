#pragma once
// Geotagged photos on the map: a photo (its position and date from the EXIF block, a
// thumbnail, written back when moved), a photo folder (the JPEG files of a folder or of a
// photo group file, with its subfolders) and the photo-folder set of a holder that adds
// folders and loose photos to it.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/carpetas_visitadas.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/documento/jpg_exif.h"
#include "MotorVarno/elementos/campos_programa.h"
#include "MotorVarno/elementos/elemento_gps.h"

class TObjeto3D;

class TFoto : public TElementoGPS {
 public:
  explicit TFoto(TElementoGPS* padre);
  ~TFoto() override;

  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  void Hint_Elemento(DString& texto, long long subobjeto, TPuntoCoord* punto, long long extra) override {}
  // The file name, then the time the photo was taken when its EXIF block gives one.
  void Nom__Elemento(DString& texto) override;
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* formato) override;
  bool Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Incre_Extremos(TRectCoord& r) override;
  bool Clonate(TTipoObjetoGPS tipo, void* destino) const override;
  // The position, once known: where the photo stands for whoever takes positions.
  TPuntoCoord* CoordPtr(int n) override { return n == 0 && posicion.Rellenado() ? &posicion : nullptr; }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override;
  bool Campo_Global_Editable(TEnumCampo campo) const override {
    return campo == CAMPOFOTO_posicion;
  }
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) override;
  bool Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) override { return false; }
  int Dragable(int x, int y) const override { return 1; }
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  void Desplaza_a(TPuntoCoord& p, int n) override;
  void Pinta_Drag(IDCcoord& dc, const TPointIG& p, int a, int b) override;
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  TFoto& operator=(const TFoto& o);
  // Draws with a selection state: bit 0 selected, bit 1 under the pointer.
  void Pinta(IDCcoord& dc, int seleccion);

  TPuntoCoord posicion;
  TTempsLocal fecha;        // when it was taken, as its EXIF block says
  bool con_fecha = false;   // whether the block gave a date
  TJpegExif exif;
  TDibIGformat imagen;
  TObjeto3D* objeto3d = nullptr;  // owned
  int medio_ancho = 0, medio_alto = 0;  // of the thumbnail as last drawn
};


class TFotos : public TElementoGPS {
 public:
  explicit TFotos(TElementoGPS* padre, uint8_t flag = 1);
  ~TFotos() override;

  void Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params, TTElementoGPS_Sels* sels) override;
  void Vacia() override;
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                   const char* formato) override;
  bool Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) override;
  bool Incre_Extremos(TRectCoord& r) override;
  bool Clonate(TTipoObjetoGPS tipo, void* destino) const override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override { return fotos.Numero() + subcarpetas.Numero() > 0; }
  int NumeroHijos() const { return fotos.Numero() + subcarpetas.Numero(); }
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  void Obten_Campos_Props(TCampos& campos) override {}
  bool Visible_Modificable() override { return true; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  TElementoGPS* Busca_Elemento_GPS_nom(const TStringNomFitx& f) override;
  void Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros, Vector<TStringNomFitx>& otros) override;
  bool Modificado() const override;
  int Dragable(int x, int y) const override { return 1; }
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override { return flag && e.Tipo() == TIPO_OBJ_TRACK; }
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override { return false; }
  bool Saca_Hijo(TElementoGPS& hijo) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  uint8_t flag;
  VectorP<TFoto> fotos{100, 100, true};
  VectorP<TFotos> subcarpetas{10, 10, true};
  // The photos the last reading skipped, each as its file name and the reason.
  std::vector<std::pair<std::string, std::string>> no_leidas;
  // "N photos of FOLDER could not be read:" and a line "name: reason" for each skipped photo of
  // the folder and its subfolders; empty when every photo read.
  DString Aviso_No_Leidas() const;

 private:
  bool Lee_Grupo(const TStringNomFitx& fichero, DString& error);
  bool Lee_Carpeta(const TStringNomFitx& carpeta, DString& error, TMonitorProc* monitor,
                   TCarpetasVisitadas& visitadas);
  // Reads one photo and keeps it; false (the photo deleted) when it does not read.
  bool Anyade_Foto(const TStringNomFitx& fichero, DString& error);
};

class TCjtoFotos : public TElementoGPS {
 public:
  explicit TCjtoFotos(TElementoGPS* padre);
  ~TCjtoFotos() override;

  void Anyade_Suelta(TFoto& foto);

  void Vacia() override;
  // The set's name in the user's language.
  void Nom__Elemento(DString& texto) override;
  bool Incre_Extremos(TRectCoord& r) override;
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool Visible_Modificable() override { return true; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  TElementoGPS* Busca_Elemento_GPS_nom(const TStringNomFitx& f) override;
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override { return e.Tipo() == TIPO_OBJ_FOTOS; }
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  bool Saca_Hijo(TElementoGPS& hijo) override;
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;

  VectorP<TFotos> carpetas{10, 10, true};
  TFotos* sueltas = nullptr;  // owned
};
