// The route file formats, one row each, in the order of the file dialog's entries. Included
// with VARNO_FORMATO_RUTA defined (ruta_formatos_tabla.h, ruta_formatos_tabla.cpp).
//
// VARNO_FORMATO_RUTA(name, extensions, reader, writer, dialog row, dialog, claimed):
// extensions joined by "," (any case); reader and writer the format's functions (declared in
// ruta_formatos_tabla.h, nullptr none); dialog row the file dialog's row; dialog the
// kDlgRuta_* flags of the dialogs that offer it; claimed when the extension alone makes a file
// a route. Two rows of one extension: the saving dialog's row picks the writer.
VARNO_FORMATO_RUTA(RTE, "RTE", Lee_Formato_Ruta_RTE, Guarda_Formato_Ruta_RTE, 800, kDlgRuta_Abrir | kDlgRuta_Guardar,
                   true)
VARNO_FORMATO_RUTA(OLC, "OLC", Lee_Formato_Ruta_OLC, nullptr, 801, kDlgRuta_AbrirAire, false)
VARNO_FORMATO_RUTA(TXT, "TXT", Lee_Formato_Ruta_TXT, nullptr, 802, kDlgRuta_Abrir, false)
VARNO_FORMATO_RUTA(GPX, "GPX", Lee_Formato_Ruta_GPX, Guarda_Formato_Ruta_GPX, 803, kDlgRuta_Abrir | kDlgRuta_Guardar,
                   false)
VARNO_FORMATO_RUTA(RTE_MAGELLAN, "RTE", nullptr, Guarda_Formato_Ruta_Magellan, 804, kDlgRuta_GuardarSolas, false)
