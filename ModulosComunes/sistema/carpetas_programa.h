#pragma once
// The program folders at start-up, from the platform's answers.

// Finds the program, documents, application-data and cache folders, creates the per-user
// ones ("Varnoxis" under each base) when missing and stores them in the globals of
// TStringNomFitx. Called once before the settings are read.
void Inicializa_Carpetas_Programa();
