#pragma once
// The toolkit side of the property grid's in-place editor: the memo, the pick list, the
// track bar and the date picker it shows over a row, each a control of the control layer with
// its events bound to the editor. Enlaza_Controles_Editor_Wx binds the maker at start-up.
#include "forms/comun/property_controls.h"

void Enlaza_Controles_Editor_Wx();
