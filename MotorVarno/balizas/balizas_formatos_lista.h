// The waypoint file formats, one row each. Included with VARNO_FORMATO_WPT defined
// (balizas_formatos_tabla.h, balizas_formatos_tabla.cpp).
//
// VARNO_FORMATO_WPT(name, extensions, reader, writer, dialog row, claimed): extensions joined
// by "," (any case); reader and writer the format's functions (declared in
// balizas_formatos_tabla.h, nullptr none; UPT is written by every waypoint list's base); dialog
// row the file dialog's row (-1 none); claimed when the extension alone makes a file a
// waypoint list.
VARNO_FORMATO_WPT(WPT, "WPT", Lee_Formato_Wpt_WPT, Guarda_Formato_Wpt_WPT, 700, true)
VARNO_FORMATO_WPT(MRK, "MRK", Lee_Formato_Wpt_WPT, nullptr, -1, true)
VARNO_FORMATO_WPT(BWPT, "BWPT", Lee_Formato_Wpt_BWPT, Guarda_Formato_Wpt_BWPT, 710, true)
VARNO_FORMATO_WPT(LOC, "LOC", Lee_Formato_Wpt_LOC, nullptr, 709, true)
VARNO_FORMATO_WPT(TXT, "TXT", Lee_Formato_Wpt_TXT, nullptr, 704, true)
VARNO_FORMATO_WPT(GPX, "GPX", Lee_Formato_Wpt_GPX, Guarda_Formato_Wpt_GPX, 705, false)
VARNO_FORMATO_WPT(KML, "KMZ,KML", Lee_Formato_Wpt_GPX, nullptr, 706, false)
VARNO_FORMATO_WPT(UPT, "UPT", Lee_Formato_Wpt_UPT, nullptr, 707, true)
VARNO_FORMATO_WPT(GS, "GS", Lee_Formato_Wpt_GS, nullptr, 708, false)
