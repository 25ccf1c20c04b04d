/*
 * Makes a group of selected elements behave as a single one by passing each call on to its members
 * and combining the answers. Saving needs every member to succeed, for extents and edits one is
 * enough, and the first member stands for the group where fields are listed. As a stream the group
 * is a tag, a version, a count and one block with type and length per element, which LeeStream
 * rebuilds through the factory given to the constructor.
 */
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"

#include <climits>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/elementos/fabrica_elementos.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"

namespace {
// Null until Enlaza_Menu_SendTo is called; without it menus simply get no send-to entries.
TFuncPopupSendTo menu_send_to = nullptr;

const char* const TAG_MULTIPLE = "TElementoGPSMultipleProps";

// A memory file answers its size only through FileSize.
int64_t Tamanyo(TFicheroQRB& f) {
  int64_t t = f.FileSize64();
  return t > 0 ? t : f.FileSize();
}

// Memory files move only through the virtual Posicionate.
void Situa(TFicheroQRB& f, int64_t pos) {
  if (pos <= INT32_MAX)
    f.Posicionate((int)pos);
  else
    f.Posicionate64(pos);
}

// The block lengths count raw bytes, which line-end conversion would upset, so text mode is
// cleared. The change stays on the caller's file afterwards.
void Modo_Binario(TFicheroQRB& f) { f.Modo = (f.Modo | mfBinario) & ~mfTexto; }

double Area(TElementoGPS& e) {
  TRectCoord r;
  // An element without extents counts as area 0 and so sorts towards the front.
  if (!e.Incre_Extremos(r) || !r.lleno) return 0;
  return r.Ancho() * r.Alto();
}

int Compara_Area(TElementoGPS& a, TElementoGPS& b, void*) {
  // A sort may compare an element with itself, and that must give 0. Otherwise the smaller area
  // goes first: areas 2 and 5 give -1.
  if (&a == &b) return 0;
  return Area(b) > Area(a) ? -1 : 1;
}
}  // namespace

void Enlaza_Menu_SendTo(TFuncPopupSendTo funcion) { menu_send_to = funcion; }

void Anyade_Command_Popup_SendTo(TVectorComandas& menu, TElementoGPS& e, int tipo) {
  if (menu_send_to) menu_send_to(menu, e, tipo);
}

TElementoGPSMultipleProps::TElementoGPSMultipleProps(TFabricaElementosGPS* fabrica)
    : TElementoGPS(TIPO, nullptr), fabrica(fabrica) {}

TElementoGPSMultipleProps::~TElementoGPSMultipleProps() = default;

// One member that is no file makes the answer false; an empty selection answers true.
bool TElementoGPSMultipleProps::IsFile() const {
  for (int i = 0; i < seleccionados.Numero(); i++)
    if (!seleccionados[i].IsFile()) return false;
  return true;
}

void TElementoGPSMultipleProps::Pinta_Elemento(IDCcoord& dc, TParamsSubTDib* params,
                                               TTElementoGPS_Sels* sels) {
  for (int i = 0; i < seleccionados.Numero(); i++) seleccionados[i].Pinta_Elemento(dc, params, sels);
}

bool TElementoGPSMultipleProps::GravateComo(const TStringNomFitx& fichero, DString& error,
                                            TMonitorProc* monitor, const char* formato) {
  // Every name first: two elements named alike would overwrite each other's file.
  Vector<TStringNomFitx> nombres;
  for (int i = 0; i < seleccionados.Numero(); i++) {
    TStringNomFitx n = fichero;
    DString base = seleccionados[i].nombre.nom_fitx_sinext();
    // The given name supplies the folder and, if it has one, the extension; each element supplies
    // the base name. With C:\out\x.gpx an element "ruta1.trk" goes to C:\out\ruta1.gpx, with
    // C:\out\x to C:\out\ruta1.
    if (fichero.extension().strlen() > 0)
      n.Set_nom_fitx_sinext(base.c_str());
    else
      n.Set_nom_fitx_ext(base.c_str());
    for (int j = 0; j < nombres.Numero(); j++) {
      if (nombres[j] == n) {
        error = "Two of the selected elements would be saved to the same file: ";
        error += n;
        return false;
      }
    }
    nombres.Anyade(n);
  }
  // Stops at the first failure; files of the elements before it remain written.
  for (int i = 0; i < seleccionados.Numero(); i++)
    if (!seleccionados[i].GravateComo(nombres[i], error, monitor, formato)) return false;
  return true;
}

bool TElementoGPSMultipleProps::GravaStream(TFicheroStreamElementoGPS& f) {
  // This is a binary container, so a GPX stream, which is XML text, is refused before anything is
  // written.
  if (f.tipo_stream == STREAM_ELEM_GPX || !f.fichero) return false;
  TFicheroQRB& out = *f.fichero;
  Modo_Binario(out);
  out << TAG_MULTIPLE;
  out << (int)1;
  out << (int)seleccionados.Numero();
  for (int i = 0; i < seleccionados.Numero(); i++) {
    TElementoGPS& e = seleccionados[i];
    // Each element is written to memory first, because its length has to stand before its bytes
    // and is not known until it has finished.
    TFicheroQRBdatos mem(mfEscritura | mfBinario, 100000);
    TFicheroStreamElementoGPS s(mem);
    s.tipo_stream = f.tipo_stream;
    s.valor_llevado = f.valor_llevado;
    if (!e.GravaStream(s)) {
      f.error = s.error;
      return false;
    }
    int n = mem.Len();
    mem.Posicionate(0);
    out << (int)e.Tipo();
    out << n;
    // An element that wrote nothing still leaves its type and a length of 0, keeping the count in
    // step with the blocks.
    if (n > 0 && !out.PonTokenBin(mem.cPtr(), n)) return false;
  }
  return true;
}

bool TElementoGPSMultipleProps::LeeStream(TFicheroStreamElementoGPS& f) {
  if (f.tipo_stream == STREAM_ELEM_GPX || !f.fichero) return false;
  TFicheroQRB& in = *f.fichero;
  Modo_Binario(in);
  DString tag;
  in >> tag;
  // A different tag means another kind of stream. Reading the tag has already moved the position,
  // so a caller wanting to try another reader must go back itself.
  if (tag.Strcmp(TAG_MULTIPLE) != 0) return false;
  int32_t version = 0, cuantos = 0;
  if (!in.Lee_i32(version) || !in.Lee_i32(cuantos)) return false;
  int leidos = 0;
  for (int32_t i = 0; i < cuantos; i++) {
    int32_t tipo = 0, longitud = 0;
    if (!in.Lee_i32(tipo) || !in.Lee_i32(longitud)) break;
    int64_t inicio = in.PosActual64();
    // A length the file cannot hold ends the reading; the blocks read so far stay.
    if (longitud < 0 || longitud > Tamanyo(in) - inicio) break;
    // Without a factory, or for a type it does not make, e is null and the block is passed over,
    // so the remaining elements can still be read.
    TElementoGPS* e = fabrica ? fabrica->CreaElementoGPS(tipo, this) : nullptr;
    if (e) {
      std::string bloque;
      bool ok = in.LeeTokenBinCreciendo(bloque, longitud) && (int64_t)bloque.size() == longitud;
      if (ok) {
        // The element reads from a copy holding just its own block, so it cannot run on into the
        // next one.
        TFicheroQRBdatos mem(mfLectura | mfBinario, bloque.data(), (int)bloque.size());
        TFicheroStreamElementoGPS s(mem);
        s.tipo_stream = f.tipo_stream;
        s.valor_llevado = f.valor_llevado;
        ok = e->LeeStream(s);
      }
      if (ok) {
        seleccionados.Anyade(*e);
        leidos++;
      } else {
        // An element that failed to load was not added to the group, so it has to be released
        // here.
        delete e;
      }
    }
    // The position is set from the stored length, not from what the element consumed: a block
    // starting at 40 with length 25 leads to 65 even if it was skipped.
    Situa(in, inicio + longitud);
  }
  // At least one element must have loaded, so a group stored with a count of 0 answers false.
  return leidos > 0;
}

bool TElementoGPSMultipleProps::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v,
                                                          TParamsRetValCampo& p) {
  bool alguno = false;
  for (int i = 0; i < seleccionados.Numero(); i++) {
    TValCampo uno;
    if (!seleccionados[i].Retorna_Val_Campo_Global2(campo, uno, p)) continue;
    // Elements without the field are left out of the comparison. The first answer is taken whole,
    // and a differing text blanks it and clears comun: "A", "A", "B" ends as "" and not common,
    // and comun is not set again by later elements.
    if (!alguno) {
      v = uno;
      alguno = true;
    } else if (v.texto.Strcmp(uno.texto.c_str()) != 0) {
      v.texto = "";
      v.comun = false;
    }
  }
  return alguno;
}

bool TElementoGPSMultipleProps::Incre_Extremos(TRectCoord& r) {
  bool crecio = false;
  // There is no early exit, as every element has to enlarge r.
  for (int i = 0; i < seleccionados.Numero(); i++)
    if (seleccionados[i].Incre_Extremos(r)) crecio = true;
  return crecio;
}

int TElementoGPSMultipleProps::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  for (int i = 0; i < seleccionados.Numero(); i++) lista.Anyade(seleccionados[i]);
  // This is the length of the whole list, including entries it held before the call.
  return lista.Numero();
}

// The first element stands for the group, here and in Campo_Global_Editable; an empty group offers
// no fields.
void TElementoGPSMultipleProps::Obten_Campos_Props(TCampos& campos) {
  if (seleccionados.Numero() > 0) seleccionados[0].Obten_Campos_Props(campos);
}

bool TElementoGPSMultipleProps::Campo_Global_Editable(TEnumCampo campo) const {
  return seleccionados.Numero() > 0 && seleccionados[0].Campo_Global_Editable(campo);
}

bool TElementoGPSMultipleProps::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v,
                                                       DString& error) {
  bool alguno = false;
  // All elements are tried even after one refuses, so true means that at least one took the value.
  for (int i = 0; i < seleccionados.Numero(); i++)
    if (seleccionados[i].Modifica_Campo_Global2(campo, v, error)) alguno = true;
  return alguno;
}

bool TElementoGPSMultipleProps::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo,
                                                VectorP<TValCampo>& lista) {
  // The first element that can give a list supplies it and the rest are not asked, which avoids
  // repeated entries.
  for (int i = 0; i < seleccionados.Numero(); i++)
    if (seleccionados[i].Get_Lista_Campo(dc, campo, lista)) return true;
  return false;
}

void TElementoGPSMultipleProps::Lista_Todos_Archivos(Vector<TStringNomFitx>& ficheros,
                                                     Vector<TStringNomFitx>& otros) {
  for (int i = 0; i < seleccionados.Numero(); i++) seleccionados[i].Lista_Todos_Archivos(ficheros, otros);
}

int TElementoGPSMultipleProps::Dragable(int x, int y) const {
  // Starts with both bits and keeps those that every element allows. An element whose name has a
  // folder gains bit 1: answers 2 and 3 combine to 2, but to 3 if the first has a folder. An empty
  // group keeps 3.
  int r = 3;
  for (int i = 0; i < seleccionados.Numero(); i++) {
    const TElementoGPS& e = seleccionados[i];
    int permite = e.Dragable(x, y);
    if (e.nombre.npath().strlen() > 0) permite |= 1;
    r &= permite;
  }
  return r;
}

bool TElementoGPSMultipleProps::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS, int) {
  int n = seleccionados.Numero();
  if (n == 0) return false;
  int con_fichero = 0, borrables = 0;
  for (int i = 0; i < n; i++) {
    TElementoGPS& e = seleccionados[i];
    if (e.nombre.Path_Absoluto() && TFitxUtils::Verifica_Existencia_Archivo(e.nombre.c_str()))
      con_fichero++;
    if (e.PuedeCopiarCortarPegarBorrar() & 0x08) borrables++;
  }
  if (Modo_Desarrollador()) menu.Anyade_Comanda(CMD_MULTI_DESARROLLO);
  menu.Anyade_Comanda(CMD_MULTI_PROPIEDADES);
  // Closing takes precedence: one existing file in the selection is enough to offer it, and
  // deleting is offered only when there is none.
  if (con_fichero > 0)
    menu.Anyade_Comanda(CMD_MULTI_CERRAR_ARCHIVOS);
  else if (borrables > 0)
    menu.Anyade_Comanda(CMD_MULTI_BORRAR);
  // Joining needs one common type out of the four below, while send-to is offered for any common
  // type and receives the group itself.
  if (Todos_Mismo_Tipo()) {
    int t = Tipo_Obj_0();
    if (t == TIPO_OBJ_TRACK || t == TIPO_OBJ_RUTA || t == TIPO_OBJ_BALIZAS || t == TIPO_OBJ_MAPA)
      menu.Anyade_Comanda(CMD_MULTI_UNIR);
    Anyade_Command_Popup_SendTo(menu, *this, t);
  }
  return true;
}

bool TElementoGPSMultipleProps::Todos_Mismo_Tipo() const {
  int n = seleccionados.Numero();
  // An empty group has no common type, so Tipo_Obj_0 gives a real type whenever this method
  // answers true. A single element passes without any comparison.
  if (n == 0) return false;
  for (int i = 1; i < n; i++)
    if (seleccionados[i].Tipo() != seleccionados[0].Tipo()) return false;
  return true;
}

int TElementoGPSMultipleProps::Tipo_Obj_0() const {
  return seleccionados.Numero() > 0 ? seleccionados[0].Tipo() : -1;
}

// Reorders the selection itself, smallest area first, so later calls that rely on the first
// element may address a different one.
void TElementoGPSMultipleProps::Ordena_Menor_a_Mayor() {
  seleccionados.QuickSortF(0, seleccionados.Numero() - 1, Compara_Area, nullptr);
}
