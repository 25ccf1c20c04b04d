#pragma once
// TVecBalizas: the document's list of loaded waypoint files (kind 27). It owns the files,
// keeps the active user file "Waypoints.wpt" that receives new waypoints, and answers the
// moving map's proximity question over every loaded file, first file first.
#include "MotorVarno/balizas/balizas.h"

class TVectorComandas;

// The folder node that shows a kind's files of the user's folders under a list in the data
// tree. It scans folders, so the document layer makes it and binds the maker at start-up;
// unbound, the lists go without one.
typedef TElementoGPS* (*TCreaGestorFicheros)(TElementoGPS* lista, TTipoObjetoGPS tipo);
void Enlaza_Crea_Gestor_Ficheros(TCreaGestorFicheros maker);
// A new folder node for the list, or null when no maker is bound.
TElementoGPS* Crea_Gestor_Ficheros(TElementoGPS* lista, TTipoObjetoGPS tipo);

// The name of the active user waypoint file in the waypoint folder.
extern const char* const kNombreBalizasActivas;  // "Waypoints.wpt"
// A dropped photo folder whose photos carry no position.
extern const char* const kErrorFotosSinCoordenadas;

class TVecBalizas : public TElementoGPS {
 public:
  static const int TIPO = TIPO_OBJ_LISTA_BALIZAS;

  TVecBalizas(TElementoGPS* padre, bool);
  ~TVecBalizas() override;
  TVecBalizas(const TVecBalizas&) = delete;
  TVecBalizas& operator=(const TVecBalizas&) = delete;

  // --- element operations
  bool IsFile() const override { return false; }
  void Vacia() override;
  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override;
  bool Incre_Extremos(TRectCoord& r) override { return Incre_Extremos_B(r, true); }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) override;
  bool TieneHijos() const override;
  bool GetIcon(int& icono, TStringNomFitx& fichero) override;
  bool Campo_Global_Editable(TEnumCampo) const override { return false; }
  bool Desplaza_Orden_hijo(TElementoGPS* hijo, int d) override;
  bool Visible_Modificable() override { return true; }
  bool Busca_Elemento_GPS(const TElementoGPS& e) const override;
  int Numero() const override { return ficheros.Numero(); }
  TElementoGPS* ElemN(int n) override { return ficheros.Existe(n) ? &ficheros[n] : nullptr; }
  bool Aceptas_Drag(TElementoGPS& e, bool flag) override;
  bool Inserta_Hijo(TElementoGPS& hijo, TPosInsertaHijo pos, DString& error) override;
  // Takes the file out without deleting it; the active pointer stays as it was.
  bool Saca_Hijo(TElementoGPS& hijo) override;
  int Tipo_Obj_Hijo() const override { return TIPO_OBJ_BALIZAS; }
  int PuedeCopiarCortarPegarBorrar() override { return 4; }
  bool SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) override;
  bool IsActiveElem(const TElementoGPS& e) const override { return activo && &e == activo; }
  int MemoriaUsada() override;

  // --- list services
  // Deletes file i; the active pointer is cleared first when it is that file.
  void Elimina(int i);
  void ShowOnlyGeoCaches(bool solo) { solo_geocaches = solo; }
  // Adds the extent of every visible file, the active one only with con_activo; true when
  // any file added one.
  bool Incre_Extremos_B(TRectCoord& r, bool con_activo);
  // Some file has a name or holds waypoints.
  bool HayWpts() const;
  // The first file, in list order, that finds a waypoint answers (distancia -1 otherwise).
  TBaliza* Busca_Proximidad(const TPuntoCoord& p, float rumbo, float x, float& distancia);
  // Position of the first file named so (case ignored), -1 when none.
  int Pos_WPTs(const TStringNomFitx& fichero) const;
  // Appends the file (its parent set by the caller); false when one of that name is loaded.
  bool Anyade_Archivo_Balizas(TBalizas& b);

  // --- the active user file
  // Finds or opens "Waypoints.wpt" of the waypoint folder and makes it the active file.
  TBalizas* Abre_Baliza_Active();
  // The file that receives waypoints the user creates; error tells where they go when the
  // active file had to be brought in beside other files.
  TBalizas* BalizasUserA(DString& error);
  // The file a command works on: the first visible one (or the first); the active pointer
  // is not changed.
  TBalizas* BalizasUserC();
  TBalizas* Activo() const { return activo; }

  VectorP<TBalizas> ficheros{0, 10};
  TElementoGPS* gestor = nullptr;  // owned: the folder node of waypoint files, may be null
  TBalizas* activo = nullptr;      // one of ficheros, may be null
  bool solo_geocaches = false;
};
