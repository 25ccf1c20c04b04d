#pragma once
// The coordinate code's settings through the program's settings object.

// Binds the settings object "Config" as the coordinate code's store (at engine start, after
// Config::Init).
void Enlaza_Ajustes_Config();
