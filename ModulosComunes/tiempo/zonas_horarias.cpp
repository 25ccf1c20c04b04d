/*
 * Copies a fixed table of time zones into the caller's list, one entry for each row and in the
 * table's order. The offsets are plain numbers of seconds, with no daylight saving and no lookup
 * in the system.
 */
#include "ModulosComunes/tiempo/zonas_horarias.h"

namespace {

struct TZonaFija {
  const char* nombre;  // code page 1252
  int dif_utc;
};

// An offset is hours times 3600 plus minutes times 60: UTC-4:30 is -(4 * 3600 + 30 * 60) = -16200.
// Two rows share 43200, so an offset alone does not identify a row. Literals are split after a hex
// escape because the escape takes every hex digit that follows: without the split, \xE9 would
// swallow the "a" of "al".
const TZonaFija kZonas[] = {
    {"(UTC-12) Eniwetok ", -43200},
    {"(UTC-11) Midway Island, Samoa ", -39600},
    {"(UTC-10) Hawaii ", -36000},
    {"(UTC-9) Alaska ", -32400},
    {"(UTC-8) Vancouver, Las Vegas, Tijuana", -28800},
    {"(UTC-7) Edmonton, New Mexico, Chihuahua", -25200},
    {"(UTC-6) Chicago, Dallas, Guadalajara, Mexico City, Guatemala", -21600},
    {"(UTC-5) Antilles, Montr\xE9" "al, New-York, Panama, Kingston, Quito, Lima", -18000},
    {"(UTC-4:30) Caracas", -16200},
    {"(UTC-4) Bermuda, La Paz, Santiago", -14400},
    {"(UTC\x96" "3:30) Terre-Neuve, Saint Pierre et Miquelon", -12600},
    {"(UTC-3) Guyane, Groenland, Brasilia, Buenos Aires", -10800},
    {"(UTC-2) Atlantic", -7200},
    {"(UTC-1) A\xE7" "ores, Cabo Verde", -3600},
    {"(UTC) Greenwich : Reykjavik, London, Lisboa, Casablanca, Monrovia", 0},
    {"(UTC+1) Paris, Oslo, Barcelona, Sarajevo, Tunis, Brazzaville", 3600},
    {"(UTC+2) Helsinki, Kiev, Bucuresti, Athina, Istanbul, Jerusalem, Cairo, Harare, Cape Town", 7200},
    {"(UTC+3) R\xE9" "union, Mayotte, Moskva, Aden, Addis-Abeba, Antananarivo", 10800},
    {"(UTC+3:30) Teheran", 12600},
    {"(UTC+4) Abu Dhabi, Erevan ", 14400},
    {"(UTC+4:30) Kabul", 16200},
    {"(UTC+5) Iekaterinburg, Islamabad, Karachi, Tachkent", 18000},
    {"(UTC+5:30)Calcutta, Chennai, Mumbai, New Delhi", 19800},
    {"(UTC+5:45) Katmandu", 20700},
    {"(UTC+6) Astana, Dhaka, Sri Jayawardenepura, Almaty, Novossibirsk", 21600},
    {"(UTC+6:30) Rangoon", 23400},
    {"(UTC+7) Bangkok, Hanoi, Jakarta, Krasno\xEF" "arsk", 25200},
    {"(UTC+8) Beijing, Chongqing, Hong Kong, Urumqi, Kuala Lumpur, Singapore, Taipei, Perth", 28800},
    {"(UTC+9) Seoul, Osaka, Sapporo, Tokyo, Iakoutsk", 32400},
    {"(UTC+9:30) Darwin, Adelaide", 34200},
    {"(UTC+10) Vladivostok, Guam, Port Moresby, Canberra, Melbourne, Sydney, Brisbane", 36000},
    {"(UTC+11) Magadan, Salomon Islands, Nouvelle Caledonie", 39600},
    {"(UTC+12) Fiji, Kamtchatka, Marshall", 43200},
    {"(UTC+12) Auckland, Wellington", 43200},
    {"(UTC+13) Nuku\x92" "alofa", 46800},
};

}  // namespace

void Enum_TimeZone_Names(Vector<TTimeZonesQRB>& lista) {
  lista.Vacia();
  for (const TZonaFija& z : kZonas) {
    TTimeZonesQRB e;
    e.nombre = z.nombre;
    // The table's accented letters are single bytes of code page 1252, so the string has to be
    // told its page after the text is assigned.
    e.nombre.SetCodepage(1252);
    e.dif_utc = z.dif_utc;
    lista.Anyade(e);
  }
}
