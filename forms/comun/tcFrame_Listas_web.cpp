// The list as a web page: one column per shown field, one row per element in display order.
#include <cstring>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/script/pagina_web_tabla.h"
#include "MotorVarno/unidades/unidades.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/tcFrame_Listas.h"

bool TFrameListasDatos::Exporta_a_Web(const TStringNomFitx& fichero, bool temporal, DString& error) {
  TPaginaWEBTabla pagina("List", fichero, temporal);
  for (int c = 0; c < campos.Numero(); c++) {
    const TEnumCampo campo = campos[c].campo;
    DString titulo;
    Nombre_Campo(campo, titulo, 0);
    const DString unidad = Unidades.Nombre_Unidad_Mag(Magnitud_Campo(campo));
    // The unit follows the name without a space, as in Height[m], and does not depend on
    // unidades_header.
    if (unidad.strlen()) titulo << "[" << unidad << "]";
    pagina.Anyade_Header(titulo.c_str(), Espesor_Campo(campo));
  }
  for (int f = 0; f < filas.Numero(); f++) {
    if (!filas.Existe(f)) continue;
    for (int c = 0; c < campos.Numero(); c++) {
      // Passed by reference, so it is set afresh for each cell.
      int contador = -2;
      TValCampo v;
      Retorna_Val_Campo_XY(f, c, contador, v);
      // These columns try the bitmap first, then a picture file named by the text, then the plain
      // text. Each path adds one cell, which keeps the row in line with the headers.
      if ((int)Magnitud_Campo(campos[c].campo) == 19) {
        if (v.icono && v.icono->Width() > 0) {
          // A picture that fails ends the export before Guarda is reached, with the reason in
          // error.
          if (!pagina.Anyade_Imagen_Tabla(*v.icono, error)) return false;
          continue;
        }
        // A text that names no picture ("no symbol") stays a text, not a broken image.
        const TStringNomFitx imagen(v.texto);
        // A name containing '!' is taken as a picture without looking for a file on disk.
        if (v.texto.strlen() && (imagen.strchr('!') >= 0 || TFitxUtils::Verifica_Existencia_Archivo(imagen.c_str()))) {
          pagina.Anyade_Imagen_Tabla(imagen, 16, 16);
          continue;
        }
      }
      // Escaped, so a name with < or & shows as text and does not break the table.
      pagina.Anyade_Item_Tabla(TPaginaWEBTabla::Escapa_HTML(v.texto.c_str()));
    }
    pagina.Fin_Linea();
  }
  return pagina.Guarda(error);
}

void TFrameListasDatos::ExportarWEB() {
  TStringNomFitx fichero;
  const DString titulo = Texto_Idioma("Menu", 51);
  // Cancelling the file dialog ends quietly, without a message.
  if (!Get_Nombre_Archivo(TA_HTML, fichero, GNA_GUARDAR, titulo.c_str())) return;
  DString error;
  if (!Exporta_a_Web(fichero, false, error))
    Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1).c_str(), 16);
}
