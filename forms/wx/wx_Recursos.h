#pragma once
// The image lists the program's windows share: the element icons of the data tree, the tree's
// visibility checks and the 24-pixel button images, loaded from the skin folder's strips at
// start-up; further element icons are added on demand by file name, each file once.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"

class TImageList;

// An icon file and the position of its image in the element list.
struct TElemsAux16 {
  TStringNomFitx nombre;
  int posicion = -1;
};

class TRecursosVarnoxis {
 public:
  TRecursosVarnoxis();
  ~TRecursosVarnoxis();
  TRecursosVarnoxis(const TRecursosVarnoxis&) = delete;
  TRecursosVarnoxis& operator=(const TRecursosVarnoxis&) = delete;

  // Loads the three strips of the skin folder.
  void CargaElementos();
  // Adds an image file to the list as a strip of images of the list's width; false (with
  // warning 30001) when the file cannot be read.
  bool Carga_Tira(TImageList* lista, int tamanyo, const char* fichero, TImageList* segunda);
  // The position of an icon file's image in the element list, loaded on the first request;
  // -1 when it cannot be loaded (and it is tried again the next time).
  int BuscaImagen16(const TStringNomFitx& fichero);
  // Appends one image file to a list, fitted to the list's size.
  bool Anyade_a_ImageList(TImageList* lista, const TStringNomFitx& fichero);

  TImageList* ImagesElementos = nullptr;   // 20 x 20
  TImageList* ImagesTreeChecks = nullptr;  // 20 x 20
  TImageList* ImagesTercera = nullptr;     // never filled
  TImageList* ImagesBotones = nullptr;     // 24 x 24
  bool elementosCargados = false;
  VectorP<TElemsAux16> iconos{50, 50, true};
};

// Made by the main window during its start-up, deleted with it.
extern TRecursosVarnoxis* Form_Recursos;

// Reads the start-up strips on a thread of their own while the toolkit starts (the picture
// plug-ins loaded); the first lists made take them. Called from the main thread only.
void Adelanta_Tiras_Recursos();
// Waits for that thread and drops what no list took.
void Termina_Tiras_Recursos();
