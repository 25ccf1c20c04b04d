#pragma once
// Mounted volumes: the removable drives and memory cards the desktop mounts for the user,
// where handhelds and cards are looked for. They are the mount points under "/media/$USER"
// and "/run/media/$USER" read from /proc/self/mountinfo; when VARNOXIS_VOLUMES_ROOT names a
// folder, its subfolders stand for the volumes instead (tests, and machines that mount
// elsewhere).
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

// The environment variable that names a folder whose subfolders are the volumes.
extern const char kVariableRaizVolumenes[];

// The mount points, in name order, without a trailing "/".
void Lista_Volumenes(Vector<DString>& puntos);
// The mount point of the volume that holds the path (the deepest one); empty when none does.
DString Volumen_De(const char* ruta);
// The mount point of the volume with that last component; a name no volume has is placed
// where the desktop would mount it.
DString Volumen_Por_Nombre(const char* nombre);
// The mount points of /proc/self/mountinfo text under one of the roots (mount escapes such
// as "\040" decoded).
void Puntos_Montaje(const char* mountinfo, const Vector<DString>& raices, Vector<DString>& puntos);
