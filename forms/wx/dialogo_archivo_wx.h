#pragma once
// The engine's file-name dialog over the toolkit's own file dialog (wxFileDialog).
struct TPeticionDialogoArchivo;
class wxFileDialog;

bool Dialogo_Archivo_wx(TPeticionDialogoArchivo& peticion);
// Binds Dialogo_Archivo_wx as the engine's file dialog.
void Enlaza_Dialogo_Archivo_wx();
// The file dialog being shown, null when none (the toolkit lists native dialogs nowhere else).
wxFileDialog* Dialogo_Archivo_Activo();
