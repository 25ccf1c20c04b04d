// The track file formats, one row each, in the order of the file dialog's entries. Included
// with VARNO_FORMATO_TRACK defined (volgps_formatos_tabla.h, volgps_formatos_tabla.cpp).
//
// VARNO_FORMATO_TRACK(name, extensions, reader, writer, dialog row, claimed, foreign, dialog,
// all): extensions joined by "," (matched in any case); reader and writer the format's
// functions (declared in volgps_formatos_tabla.h, nullptr none); dialog row the file dialog's
// row of the format (-1 none, kFilaPropiaTrack: an entry made from the row's name and
// extensions); claimed when the extension alone makes a file a track (GPX and KML are
// documents of every kind); foreign when a save keeps the points but not the format, so that
// "save as" offers the program's TRK instead; dialog the kDlgTrack_* flags of the dialogs
// that offer it; all the place of its extensions in the all-tracks entry (0 none).
VARNO_FORMATO_TRACK(TRK, "TRK", Lee_Formato_TRK, Guarda_Formato_TRK, 0, true, false, kDlgTrack_Abrir | kDlgTrack_Guardar, 1)
VARNO_FORMATO_TRACK(IGC, "IGC", Lee_Formato_IGC, Guarda_Formato_IGC, 1, true, false, kDlgTrack_Abrir | kDlgTrack_Guardar, 2)
VARNO_FORMATO_TRACK(BTRK, "BTRK", Lee_Formato_BTRK, Guarda_Formato_BTRK, 13, true, false,
                    kDlgTrack_Abrir | kDlgTrack_Guardar, 4)
VARNO_FORMATO_TRACK(IGZ, "IGZ", Lee_Formato_IGC, nullptr, 2, true, false, kDlgTrack_Abrir, 0)
VARNO_FORMATO_TRACK(GPX, "GPX", Lee_Formato_XML, Guarda_Formato_XML, 10, false, false, kDlgTrack_Abrir | kDlgTrack_Guardar,
                    5)
VARNO_FORMATO_TRACK(TCX, "TCX,CRS", Lee_Formato_XML, Guarda_Formato_XML, 14, true, false,
                    kDlgTrack_Abrir | kDlgTrack_Guardar, 0)
VARNO_FORMATO_TRACK(KML, "KMZ,KML", Lee_Formato_XML, Guarda_Formato_XML, 12, false, false,
                    kDlgTrack_Abrir | kDlgTrack_Guardar, 0)
VARNO_FORMATO_TRACK(PLT, "PLT", Lee_Formato_PLT, Guarda_Formato_PLT, 3, true, true, kDlgTrack_Abrir | kDlgTrack_Guardar, 3)
VARNO_FORMATO_TRACK(CMP, "CMP", Lee_Formato_CMP, nullptr, 5, true, true, kDlgTrack_Abrir, 0)
VARNO_FORMATO_TRACK(TXT, "TXT", Lee_Formato_TXT, nullptr, 6, true, false, kDlgTrack_Abrir, 0)
VARNO_FORMATO_TRACK(APRS, "APRS", Lee_Formato_APRS, nullptr, 7, true, false, kDlgTrack_Abrir, 0)
VARNO_FORMATO_TRACK(DGN, "DGN", nullptr, nullptr, 303, false, false, kDlgTrack_Guardar | kDlgTrack_Vectorial, 0)
VARNO_FORMATO_TRACK(SHP, "SHP", nullptr, nullptr, 305, false, false, kDlgTrack_Guardar | kDlgTrack_Vectorial, 0)
VARNO_FORMATO_TRACK(DWG, "DWG", nullptr, nullptr, 306, false, false, kDlgTrack_Guardar | kDlgTrack_Vectorial, 0)
VARNO_FORMATO_TRACK(DXF, "DXF", nullptr, nullptr, 307, false, false, kDlgTrack_Guardar | kDlgTrack_Vectorial, 0)
VARNO_FORMATO_TRACK(CSV, "CSV", Lee_Formato_CSV, nullptr, 4, true, false, kDlgTrack_Guardar, 0)
VARNO_FORMATO_TRACK(LOG, "LOG", Lee_Formato_LOG, Guarda_Formato_LOG, 11, true, false, kDlgTrack_Abrir | kDlgTrack_Guardar, 0)
VARNO_FORMATO_TRACK(NMEA, "NMEA", Lee_Formato_NMEA, Guarda_Formato_NMEA, 8, true, false,
                    kDlgTrack_Abrir | kDlgTrack_Guardar, 0)
VARNO_FORMATO_TRACK(E00, "E00", nullptr, nullptr, 304, false, false, kDlgTrack_Desarrollo | kDlgTrack_Vectorial, 0)
VARNO_FORMATO_TRACK(BORDER, "BORDER", nullptr, Guarda_Formato_BORDER, 15, false, false, kDlgTrack_Desarrollo, 0)
VARNO_FORMATO_TRACK(JSON, "JSON", nullptr, Guarda_Formato_JSON, 16, false, false, kDlgTrack_Desarrollo, 0)
VARNO_FORMATO_TRACK(FLG, "FLG", nullptr, nullptr, -1, true, false, 0, 0)
VARNO_FORMATO_TRACK(HRM, "HRM", Lee_Formato_HRM, nullptr, -1, true, false, 0, 0)
