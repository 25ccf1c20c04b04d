#pragma once
// The track menus' lists that need no track: the send-to-provider submenu and its provider
// list, and the choices of the "colour tracks by" setting. Apart from volgps.h, so that the
// settings and the provider tests do not read the track class.
template <class T>
class VectorP;
class DString;
class TStringNomFitx;
class TValCampo;
class TVectorComandas;

// The send-to-provider submenu from "ptp.dat" of the application-data folder; false (a
// plain command added) when the list is missing, unreadable or empty.
bool AddSendToTrackProvidersSubMenu(TVectorComandas& menu);
// The same from a given list file.
bool AddSendToTrackProvidersSubMenu(TVectorComandas& menu, const TStringNomFitx& lista);
// Queues the download of the provider list into "ptp.dat". Only an https server address is
// used; false, nothing queued, otherwise.
bool DownloadTrackProviders(DString& error);
// The provider list's address for a server address; false when it is not https.
bool URL_TrackProviders(const char* servidor, DString& url, DString& error);
// Whether a provider id or format may go into a command parameter.
bool Id_Proveedor_Valido(const char* texto);

// The choices of the "colour tracks by" setting: -1 (no colouring), then every field a
// track can be coloured by, each with its name.
void Anyade_Campos_ColorVariable(VectorP<TValCampo>& lista);
