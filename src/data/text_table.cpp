#include "data/text_table.hpp"

#include <cstddef>
#include <string_view>

#include "platform/cp437.hpp"

namespace mulvorak {
namespace {

struct TextEntry {
  int index;
  std::string_view utf8;  // converted to code page 437 when the table is filled
};

// Entries 3-7 and 10-199. Where a text has an umlaut, the screen variant (with umlauts) and
// the report variant (spelled without) stand at neighbouring indices. The leading blanks of
// the report's column heads 180-182 and 185-187 are part of the column layout.
constexpr TextEntry kEntries[] = {
    {3, "Mulvorak"},                                                                 // screen
    {4, "Tragsicherheits- und Stabilitätsnachweise für erdgedeckte Tanks"},          // screen
    {5, "Tragsicherheits- und Stabilitaetsnachweise fuer erdgedeckte Tanks"},        // report
    {6, "nach den Verfahren von \"Windels\", \"Mang\" und der Schalenmethode"},      // screen
    {7, "nach den Verfahren von \"Windels\", \"Mang\" und der \"Schalenmethode\""},  // report
    {10, "Eingaben für Geometrie und Werkstoff"},                                    // screen
    {11, "Eingaben fuer Geometrie und Werkstoff"},                                   // report
    {12, "E-Modul Innen-/einwandiger Tank"},                          // screen and report
    {13, "Streckgrenze Innen-/einwandiger Tank"},                     // screen and report
    {14, "Radius Innen-/einwandiger Tank"},                           // screen and report
    {15, "Wanddicke Innen-/einwandiger Tank"},                        // screen and report
    {16, "Wanddickenunter. Innen-/einwandiger Tank"},                 // screen and report
    {17, "Korrosionszusch. Innen-/einwandiger Tank"},                 // screen and report
    {18, "Mantellänge Außen-/einwandiger Tank"},                      // screen
    {19, "Mantellaenge Aussen-/einwandiger Tank"},                    // report
    {20, "E-Modul Außentank"},                                        // not shown
    {21, "E-Modul Aussentank"},                                       // not shown
    {22, "Streckgrenze Außentank"},                                   // not shown
    {23, "Streckgrenze Aussentank"},                                  // not shown
    {24, "Radius Außentank"},                                         // not shown
    {25, "Radius Aussentank"},                                        // not shown
    {26, "Wanddicke Außentank"},                                      // not shown
    {27, "Wanddicke Aussentank"},                                     // not shown
    {28, "Wanddickenunterschreitung Außentank"},                      // not shown
    {29, "Wanddickenunterschreitung Aussentank"},                     // not shown
    {30, "Korrosionszuschlag Außentank"},                             // not shown
    {31, "Korrosionszuschlag Aussentank"},                            // not shown
    {40, "Eingaben für Einwirkungen und Kennwerte"},                  // screen
    {41, "Eingaben fuer Einwirkungen und Kennwerte"},                 // report
    {42, "Überschüttungshöhe First"},                                 // screen
    {43, "Ueberschuettungshoehe First"},                              // report
    {44, "Betriebsdruck"},                                            // screen and report
    {45, "Prüfdruck"},                                                // screen
    {46, "Pruefdruck"},                                               // report
    {47, "Verkehrslast nach VdTÜV Merkblatt 1063"},                   // screen
    {48, "Verkehrslast nach VdTUEV Merkblatt 1063"},                  // report
    {49, "Stoßfaktor für Verkehrslast (DIN 4033)"},                   // screen
    {50, "Stossfaktor fuer Verkehrslast (DIN 4033)"},                 // report
    {51, "Spezifisches Gewicht des Betriebsmediums"},                 // not shown
    {52, "Füllungsgrad des Betriebsmediums"},                         // not shown
    {53, "Fuellungsgrad des Betriebsmediums"},                        // not shown
    {54, "Dicke der Betonplatte"},                                    // screen and report
    {55, "Spezifisches Gewicht der Betonplatte"},                     // screen and report
    {56, "N variabel; an First, Ulme oder Sohle ?"},                  // screen
    {57, "Sicherheitsbeiwert Einbauzustand"},                         // screen and report
    {58, "Sicherheitsbeiwert Betriebszustand"},                       // screen and report
    {59, "Sicherheitsbeiwert Prüfzustand"},                           // screen
    {60, "Sicherheitsbeiwert Pruefzustand"},                          // report
    {70, "Eingaben für Bodenwerte"},                                  // screen
    {71, "Eingaben fuer Bodenwerte"},                                 // report
    {72, "Grundwasserstand bezogen auf Sohle"},                       // screen and report
    {73, "Spez. Gew. des Bodens der Erddeckung"},                     // screen and report
    {74, "Spez. Gew. der Erddeck. bei Grundwasser"},                  // screen and report
    {75, "Spez. Gew. des Bodens der Hinterfüllung"},                  // screen
    {76, "Spez. Gew. des Bodens der Hinterfuellung"},                 // report
    {77, "Spez. Gew. der Hinterf. bei Grundwasser"},                  // screen and report
    {78, "Erddruckbeiwert Einbauzustand"},                            // screen and report
    {79, "Erddruckb. Betriebszust. n. Gutachten ?"},                  // screen
    {80, "Erddruckbeiwert Betriebszustand"},                          // screen and report
    {81, "Steifeziffer des Bodens nach Gutachten ?"},                 // screen
    {82, "Steifeziffer des Bodens"},                                  // screen and report
    {83, "1. Druckprüfung im Sandbett (120°) ?"},                     // screen
    {84, "Maximale Setzungsordinate"},                                // screen and report
    {85, "Erhöh.-Faktor für Sohldruck bei Setzung"},                  // screen
    {86, "Erhoeh.-Faktor fuer Sohldruck b. Setzung"},                 // report
    {90, "Zwischen-Ergebnisse und Beanspruchungen"},                  // screen and report
    {91, "Erddruckbeiwert Betriebszust."},                            // screen and report
    {92, "Trägheitsmoment Tankmantel"},                               // screen
    {93, "Traegheitsmoment Tankmantel"},                              // report
    {94, "Beiwert beta"},                                             // screen
    {95, "maximal zul. Beiwert alpha"},                               // screen
    {96, "Druck am First"},                                           // screen
    {97, "Druck an der Sohle"},                                       // screen
    {98, "Druck an der Ulme"},                                        // screen
    {99, "vertikaler Druck bei 45°"},                                 // screen
    {100, "horizontaler Druck bei 45°"},                              // screen
    {101, "Druck aus Grundw. an der Sohle"},                          // screen
    {102, "Betriebs-Außendr. für Endböden"},                          // screen
    {103, "Betr.-Aussendr. fuer Endboeden"},                          // report
    {104, "Prüf-Außendruck für Endböden"},                            // screen
    {105, "Pruef-Aussendr. fuer Endboeden"},                          // report
    {106, "effektive Wanddicke"},                                     // report
    {107, "Traglastfaktor Tankmantel"},                               // report
    {110, "Schnittkräfte"},                                           // screen
    {111, "Schnittkraefte"},                                          // report
    {112, "Beiwert alpha am First"},                                  // screen
    {113, "Belastung am First"},                                      // screen
    {114, "Biegemoment am First"},                                    // screen
    {115, "Normalkraft am First"},                                    // screen
    {116, "Beiwert alpha an der Sohle"},                              // screen
    {117, "Belastung an der Sohle"},                                  // screen
    {118, "Biegemoment an der Sohle"},                                // screen
    {119, "Normalkraft an der Sohle"},                                // screen
    {120, "Winkel zum min. Biegemoment"},                             // screen
    {121, "Winkel zum max. Biegemoment"},                             // screen
    {122, "Beiwert alpha an der Ulme"},                               // screen
    {123, "Belastung an der Ulme"},                                   // screen
    {124, "min. Biegemoment an der Ulme"},                            // screen
    {125, "max. Biegemoment an der Ulme"},                            // screen
    {126, "zugeh. Normalkraft an der Ulme"},                          // screen
    {130, "Schnittkräfte für Montagezustände"},                       // screen
    {131, "Schnittkraefte fuer Montagezustaende"},                    // not shown
    {140, "Zulässige Spannungen und Zwischenwerte"},                  // screen
    {141, "Zul. Spann. Membran Betriebsz."},                          // screen
    {142, "Zul. Sp. Membran+Biegung Betr."},                          // screen
    {143, "Zul. Spann. Membran Einbauzust"},                          // screen
    {144, "Zul. Sp. Membran+Biegung Einb."},                          // screen
    {145, "Zul. Spann. Membran Prüfzust."},                           // screen
    {146, "Zul. Spann. Membran Pruefzust."},                          // not shown
    {147, "Zul. Sp. Membran+Biegung Prüf."},                          // screen
    {148, "Zul. Sp. Membran+Biegung Pruef"},                          // not shown
    {149, "Firstsenkung normaler Betrieb"},                           // screen and report
    {150, "Firstsenkung drucklos. Betrieb"},                          // screen and report
    {151, "Querschnittsfläche Tankmantel"},                           // screen
    {152, "Querschnittsflaeche Tankmantel"},                          // report
    {153, "Widerstandsmoment Tankmantel"},                            // screen and report
    {154, "Trägheitsm. in Längsrichtung"},                            // screen
    {155, "Traegheitsm. in Laengsrichtung"},                          // report
    {156, "Widerstandsm. in Längsrichtung"},                          // screen
    {157, "Widerstandsm. in Laengsricht."},                           // report
    {158, "Biegemoment in Längsrichtung"},                            // screen
    {159, "Biegemoment in Laengsrichtung"},                           // report
    {160, "Ausnutzungsgrade"},                                        // screen
    {161, "Erstmalige Druckpr. Membran"},                             // screen
    {162, "Erstm. Druckpr. Membr.+Biegung"},                          // screen
    {163, "Einbauzustand Membran"},                                   // screen
    {164, "Einbauzustand Membran+Biegung"},                           // screen
    {165, "Normalbetrieb Membran"},                                   // screen and report
    {166, "Normalbetrieb Membran+Biegung"},                           // screen and report
    {167, "Druckloser Betrieb Membran"},                              // screen and report
    {168, "Druckl. Betr. Membran+Biegung"},                           // screen and report
    {169, "Wiederkehr. Druckpr. Membran"},                            // screen and report
    {170, "Wied. Druckpr. Membran+Biegung"},                          // screen and report
    {171, "Axialbiegung infolge Setzung"},                            // screen
    {172, "Beulsicherheitsnachweis"},                                 // screen and report
    {173, "Membrandruckspannung Setzung"},                            // report
    {174, "Bemessungswert Axialdrucksp."},                            // report
    {175, "Grenzbeulspannung Axialdruck"},                            // report
    {176, "Ausnutzunsgrad Axialdruck"},                               // report
    {180, "    N-F      M-F      N-S      M-S      N-U      M-U"},    // report
    {181, "   N/mm    Nmm/mm    N/mm    Nmm/mm    N/mm    Nmm/mm"},   // report
    {182, "  28/35/9  27/34/8  30/37/9  29/36/8  32/39/9  31/38/8"},  // report
    {183, "------------------------------------------------------------------------"},  // report
    {184, "Spannungen"},                                                                // report
    {185, "   S-m-F  S-mb-F   S-m-S  S-mb-S   S-m-U  S-mb-U"},                          // report
    {186, "   N/mm²   N/mm²   N/mm²   N/mm²   N/mm²   N/mm²"},                          // report
    {187, "    (50)    (51)    (52)    (53)    (54)    (55)"},                          // report
    {188, "Vergleichsspannungen [N/mm²]"},                                              // report
    {199, ""},                                                                          // not shown
};

}  // namespace

TextTable MakeTextTable() {
  TextTable table{};
  // Entry 1, the name of the current screen, starts empty; entry 9 stays empty.
  table[8] = std::string(62, ' ');  // printed by the report header
  for (const TextEntry& entry : kEntries) {
    table[static_cast<std::size_t>(entry.index)] = Utf8ToCp437(entry.utf8);
  }
  return table;
}

}  // namespace mulvorak
