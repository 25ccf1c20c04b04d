/*
 * Shows the pictures held in the zip packs of the symbols folder and lets one be dragged out as a
 * document element. Choosing a pack in the combo box goes through Actu_List_View, which empties
 * the list, loads every member that is a picture into entradas and then adds one row per entry.
 * Rows, and at times the document's temporary element, hold plain pointers into entradas, so both
 * are cleared before the entries are. Starting a drag hands the selected row's entry to the
 * document as that temporary element.
 */
#include "forms/wx/wx_Frame_Image_Library.h"

#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/comun/wx_vcl_componentes.h"
#include "forms/wx/wx_Recursos.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_ListView.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {
// The busy marker, taken only when nobody holds it.
struct Ocupado {
  // Activa() answering true means an outer holder exists. Then mio is false and the destructor
  // leaves the marker for that holder to release.
  bool mio = !TRelojTierra::Activa();
  ~Ocupado() {
    if (mio) TRelojTierra::Desactiva();
  }
};

// The name must be longer than the extension, so a file called just ".zip" is no pack.
bool Es_Zip(const std::string& n) { return n.size() > 4 && strcasecmp(n.c_str() + n.size() - 4, ".zip") == 0; }

// The packs of the symbols folder by name, whatever order the folder gives them in.
std::vector<std::string> Packs() {
  std::vector<std::string> r;
  TStringNomFitx patron;
  patron.Set_Path_y_Fitx(TCacheBMP::Carpeta_Simbolos().c_str(), "*.*");
  TIteradorFitx it(patron);
  while (it.Siguiente())
    if (!it.Es_Carpeta() && Es_Zip(it.nom_fitx_ext().c_str())) r.push_back(it.nom_fitx_ext().c_str());
  std::sort(r.begin(), r.end(), [](const std::string& a, const std::string& b) {
    // Names equal but for case fall back to an exact comparison, so "A.zip" and "a.zip" also keep
    // a fixed order.
    const int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
  });
  return r;
}

// The file of a pack: its exact name when it exists, else the one that differs only in case.
TStringNomFitx Archivo_Pack(const char* coleccion) {
  // The combo box lists names without extension, so it is put back here. A pack stored as
  // "Flags.ZIP" is listed as "Flags", becomes "Flags.zip" and, where case matters, is found by the
  // search below. With no match the path returned names a file that does not exist.
  std::string nombre = coleccion ? coleccion : "";
  if (!Es_Zip(nombre)) nombre += ".zip";
  TStringNomFitx archivo;
  archivo.Set_Path_y_Fitx(TCacheBMP::Carpeta_Simbolos().c_str(), nombre.c_str());
  if (TFitxUtils::Verifica_Existencia_Archivo_1(archivo.c_str())) return archivo;
  for (const std::string& p : Packs())
    if (strcasecmp(p.c_str(), nombre.c_str()) == 0) {
      archivo.Set_Path_y_Fitx(TCacheBMP::Carpeta_Simbolos().c_str(), p.c_str());
      break;
    }
  return archivo;
}

TViewStyle Estilo_de_Contador(int contador) {
  switch (contador) {
    case 2: return vsIcon;
    case 0: return vsSmallIcon;
    default: return vsList;
  }
}
}  // namespace

// Static, so a new frame opens in the style last chosen in any other. From 1 the button goes list
// (1), icons (2), small icons (0) and back to list.
int TFrame_Image_Library::contador_estilo = 1;
const char* const TFrame_Image_Library::kColeccionInicial = "varnoxis.zip";

TFrame_Image_Library::TFrame_Image_Library(wxWindow* padre, TVisor_Varnoxis* visor) : TFrame(nullptr), visor(visor) {
  scale = 0;
  Create_WX(padre);
  if (ButtonModo) ButtonModo->SetLabel(wxString::FromUTF8(Texto_Idioma("Project1", 2, "Style").c_str()));
  // The style the shared counter names, so the next press goes on from what is shown.
  Pon_Estilo();
  // This only fills and selects; the pictures are loaded by the explicit Actu_List_View call
  // below. Without the initial pack nothing is selected and its name is passed on all the same.
  Llena_Colecciones();
  // The chosen pack, as the folder spells it.
  const int i = ComboBoxSelectColection ? ComboBoxSelectColection->GetSelection() : wxNOT_FOUND;
  Actu_List_View(i != wxNOT_FOUND ? ComboBoxSelectColection->GetString(i).utf8_str().data() : kColeccionInicial);
}

// The document may still point at an entry of this frame, so it must let go before the frame's
// members are destroyed.
TFrame_Image_Library::~TFrame_Image_Library() { Limpia_Temporal(); }

void TFrame_Image_Library::DeclareControls() {
  ListView16 = Control<TListView>("ListView16");
  ImageList32 = Control<TImageList>("ImageList32");
  ImageList16 = Control<TImageList>("ImageList16");
  ButtonModo = Control<TButton>("ButtonModo");
  ComboBoxSelectColection = Control<TComboBox>("ComboBoxSelectColection");
  Panel1 = Control<TPanel>("Panel1");
  DECLARA_EVENTO_VCL(TFrame_Image_Library, ButtonModoClick);
  DECLARA_EVENTO_VCL(TFrame_Image_Library, ComboBoxSelectColectionChange);
  DECLARA_EVENTO_VCL(TFrame_Image_Library, ListBoxEdgeStartDrag);
}

void TFrame_Image_Library::Llena_Colecciones() {
  if (!ComboBoxSelectColection) return;
  ComboBoxSelectColection->Clear();
  for (const std::string& p : Packs()) {
    TStringNomFitx f(p.c_str());
    const int n = ComboBoxSelectColection->Append(wxString::FromUTF8(f.nom_fitx_sinext().c_str()));
    if (strcasecmp(p.c_str(), kColeccionInicial) == 0) ComboBoxSelectColection->SetSelection(n);
  }
}

void TFrame_Image_Library::Limpia_Temporal() {
  if (visor && Comun_Visor(visor)->datos) Comun_Visor(visor)->datos->Set_Elemento_Temporal(nullptr);
}

void TFrame_Image_Library::Pon_Estilo() {
  if (ListView16) ListView16->ViewStyle = Estilo_de_Contador(contador_estilo);
}

void TFrame_Image_Library::Actu_List_View(const char* coleccion) {
  // Must come before entradas is emptied, as the temporary element may be one of those entries.
  Limpia_Temporal();
  Ocupado ocupado;
  if (!ListView16) return;
  ListView16->Hide();
  const TStringNomFitx archivo = Archivo_Pack(coleccion);
  ListView16->SmallImages = ImageList16;
  ListView16->LargeImages = ImageList32;
  if (ImageList16) ImageList16->RemoveAll();
  if (ImageList32) ImageList32->RemoveAll();
  // The rows point at the entries: they go first.
  ListView16->Items->Clear();
  entradas.Vacia(true);

  Vector<DString> nombres(0, 100);
  GetListaZip(archivo, nombres);
  for (int i = 0; i < nombres.Numero(); i++) {
    TStringNomFitx fichero(archivo.c_str());
    fichero << "/" << nombres[i].c_str();
    TDibIGyMask* imagen = CacheBMP.Carga_DIB_nomfitx(fichero, false);
    // A member that is no picture (a text, a folder) is left out.
    if (!imagen) continue;
    entradas.Anyade(*new TIconLibraryImageVarno(imagen, fichero.nom_fitx_sinext().c_str()));
    if (Form_Recursos) {
      Form_Recursos->Anyade_a_ImageList(ImageList16, fichero);
      Form_Recursos->Anyade_a_ImageList(ImageList32, fichero);
    }
  }
  // The row number doubles as image index, so both image lists must receive their pictures in the
  // order of entradas. Skipping an entry in one place only would shift every later picture.
  for (int i = 0; i < entradas.Numero(); i++) {
    TIconLibraryImageVarno& e = entradas[i];
    TListItem* item = ListView16->Items->Add();
    const char* amigable = CacheBMP.GetFriendlyName(e.imagen->nom_fitx);
    item->Caption = amigable ? amigable : e.nombre.c_str();
    item->ImageIndex = i;
    item->Data = &e;
  }
  ListView16->Show();
}

void TFrame_Image_Library::ComboBoxSelectColectionChange(TvclObject*) {
  if (!ComboBoxSelectColection) return;
  const int i = ComboBoxSelectColection->GetSelection();
  if (i != wxNOT_FOUND) Actu_List_View(ComboBoxSelectColection->GetString(i).utf8_str().data());
}

void TFrame_Image_Library::ButtonModoClick(TvclObject*) {
  contador_estilo = (contador_estilo + 1) % 3;
  Pon_Estilo();
  // Reloads the chosen pack under the new style. With nothing chosen, only the style changes.
  ComboBoxSelectColectionChange(nullptr);
}

void TFrame_Image_Library::ListBoxEdgeStartDrag(TvclObject*, TDragObject*&) {
  if (!ListView16 || !visor || !Comun_Visor(visor)->datos) return;
  const long fila = ListView16->GetFirstSelected();
  // Each row's item data is its TListItem, whose Data is the entry set by Actu_List_View. With no
  // selection fila is -1 and no entry is handed over.
  auto* item = fila >= 0 ? reinterpret_cast<TListItem*>(ListView16->GetItemData(fila)) : nullptr;
  if (item && item->Data) Comun_Visor(visor)->datos->Set_Elemento_Temporal(item->Data);
}

void Enlaza_Frame_Image_Library() {
  Enlaza_Crea_Frame_Image_Library([](wxWindow* padre, TVisor_Varnoxis* visor) -> TFrame_Image_Library_Base* {
    return new TFrame_Image_Library(padre, visor);
  });
}
