#pragma once
// Binds the fleet's real-time readers: each live port of the fleet gets a TThreadTiempoReal
// whose fixes go to the fleet's AnyadePuntos and whose repaint requests go to the document's
// event sink. Called at start-up with the document's other protocol hooks.
void Enlaza_Flota_TiempoReal();
