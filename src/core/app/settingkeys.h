/*
 * Collects the names of the settings in the settings store as string constants. Code passes these
 * constants to TNSetup, as registryvalues.cpp and portablemode.cpp do, instead of repeating the
 * names as literals. The first group follows the store's default list in order; the second holds
 * keys that exist only once something sets them.
 */
#pragma once

#include <string_view>

// Names of the settings the program keeps in its settings store. Spelled once here so that a
// misspelt key cannot silently create a second setting.
namespace velmora::keys {

// The default list, in the order the store declares it.
inline constexpr std::string_view PocetSpusteni = "PocetSpusteni";
inline constexpr std::string_view PamatovatHesloDB = "PamatovatHesloDB";
inline constexpr std::string_view ZapamatovaneHesloDB = "ZapamatovaneHesloDB";
inline constexpr std::string_view VlozeneHesloDB = "VlozeneHesloDB";
inline constexpr std::string_view TextDoporuceni = "TextDoporuceni";
inline constexpr std::string_view Proxy_Pouzivat = "Proxy_Pouzivat";
inline constexpr std::string_view Proxy_Overovat = "Proxy_Overovat";
inline constexpr std::string_view Proxy_AutomatickyZjisteno = "Proxy_AutomatickyZjisteno";
inline constexpr std::string_view ZobrazovatRozsirenyTitulek = "ZobrazovatRozsirenyTitulek";
inline constexpr std::string_view ZobrazovatStavovyRadek = "ZobrazovatStavovyRadek";
inline constexpr std::string_view PoziceSidebaru2 = "PoziceSidebaru2";
inline constexpr std::string_view SirkaSidebaru = "SirkaSidebaru";
inline constexpr std::string_view SekceSidebaru = "SekceSidebaru";
inline constexpr std::string_view PoziceFastu = "PoziceFastu";
inline constexpr std::string_view PoziceZalozek = "PoziceZalozek";
inline constexpr std::string_view ZobrazitMoznostiKontaktu = "ZobrazitMoznostiKontaktu";
inline constexpr std::string_view OknoX = "OknoX";
inline constexpr std::string_view OknoY = "OknoY";
inline constexpr std::string_view SirkaOkna = "SirkaOkna";
inline constexpr std::string_view VyskaOkna = "VyskaOkna";
inline constexpr std::string_view Maximalizovano = "Maximalizovano";
inline constexpr std::string_view ID = "ID";
inline constexpr std::string_view TrideniKontaktu = "TrideniKontaktu";
inline constexpr std::string_view TriditKontaktySestupne = "TriditKontaktySestupne";
inline constexpr std::string_view Predvolba = "Predvolba";
inline constexpr std::string_view Brana = "Brana";
inline constexpr std::string_view Archivovat = "Archivovat";
inline constexpr std::string_view VymazatText = "VymazatText";
inline constexpr std::string_view VymazatCislo = "VymazatCislo";
inline constexpr std::string_view PovolitZvuk = "PovolitZvuk";
inline constexpr std::string_view DoNoveZpravyPouzitCisloPrijemce =
    "DoNoveZpravyPouzitCisloPrijemce";
inline constexpr std::string_view Novinky_ID = "Novinky_ID";
inline constexpr std::string_view Novinky_Cas = "Novinky_Cas";
inline constexpr std::string_view Podpis_Vkladat = "Podpis_Vkladat";
inline constexpr std::string_view Pozice0Kontaktu = "Pozice0Kontaktu";
inline constexpr std::string_view Sirka0Kontaktu = "Sirka0Kontaktu";
inline constexpr std::string_view PosledniSekce = "PosledniSekce";
// The stored name starts with the digit, unlike the identifier, which cannot start with one; the
// stored text is what the store sees.
inline constexpr std::string_view Kontakty_Skupina0 = "0Kontakty_Skupina";
// readRegistryValues sets it from the key's "SavingType" value, or to 0 when the key or value is
// missing; writeRegistryValues sets it to 1 in portable mode and 0 otherwise, then writes it back.
// Both store it as a Byte.
inline constexpr std::string_view TypUkladani = "TypUkladani";
inline constexpr std::string_view PrvniSouborMediaListUspesneOtevren =
    "PrvniSouborMediaListUspesneOtevren";
inline constexpr std::string_view PrvniSouborKontaktyUspesneOtevren =
    "PrvniSouborKontaktyUspesneOtevren";
inline constexpr std::string_view NezobrazovatViteZe = "NezobrazovatViteZe";
inline constexpr std::string_view ZobrazovatOdkazDoporucitProgramZnamemu =
    "ZobrazovatOdkazDoporucitProgramZnamemu";
inline constexpr std::string_view ZalozkaMediaListu = "ZalozkaMediaListu";
inline constexpr std::string_view TypZobrazeniSloupcu = "TypZobrazeniSloupcu";
inline constexpr std::string_view PovolitZalohovaniMediaListu = "PovolitZalohovaniMediaListu";
inline constexpr std::string_view PovolitZalohovaniKontaktu = "PovolitZalohovaniKontaktu";
inline constexpr std::string_view ZobrazitNahled = "ZobrazitNahled";
inline constexpr std::string_view VyskaNahledu = "VyskaNahledu";
inline constexpr std::string_view PovolitAutomatickouAktualizaci = "PovolitAutomatickouAktualizaci";

// Keys that come into being when first set.
inline constexpr std::string_view Homepage = "Homepage";
// The catalogue's path: read from "MediaListFile", replaced by the default file when it cannot be
// opened, and moved to the new data folder when the portable mode changes.
inline constexpr std::string_view SouborMediaList = "SouborMediaList";
// The contacts file's path, stored under "ContactsFile" and handled like the catalogue's path,
// though a fallback here leaves OpenDir and SaveDir alone.
inline constexpr std::string_view SouborKontakty = "SouborKontakty";
// Set to the user's data folder when the catalogue path falls back to its default, and by
// PortableMode when the mode changes.
inline constexpr std::string_view OpenDir = "OpenDir";
// Changed together with OpenDir each time, so the two always name the same folder after either of
// those steps.
inline constexpr std::string_view SaveDir = "SaveDir";
inline constexpr std::string_view OpenZalohyDir = "OpenZalohyDir";
inline constexpr std::string_view SaveZalohyDir = "SaveZalohyDir";
inline constexpr std::string_view SlozkaZalohovaniMediaListu = "SlozkaZalohovaniMediaListu";
inline constexpr std::string_view SlozkaZalohovaniKontaktu = "SlozkaZalohovaniKontaktu";
inline constexpr std::string_view ObalyOpenDir = "ObalyOpenDir";
inline constexpr std::string_view Novinky_Nadpis = "Novinky_Nadpis";
inline constexpr std::string_view Novinky_Text = "Novinky_Text";
inline constexpr std::string_view Novinky_Odkaz = "Novinky_Odkaz";
inline constexpr std::string_view Proxy_Host = "Proxy_Host";
inline constexpr std::string_view Proxy_Port = "Proxy_Port";
inline constexpr std::string_view Proxy_User = "Proxy_User";
inline constexpr std::string_view Proxy_Pass = "Proxy_Pass";
inline constexpr std::string_view Docasne_Proxy_Host = "Docasne_Proxy_Host";
inline constexpr std::string_view Docasne_Proxy_Port = "Docasne_Proxy_Port";
inline constexpr std::string_view EmailDoporucujiciho = "EmailDoporucujiciho";
inline constexpr std::string_view EmailZnameho = "EmailZnameho";
// The user lets the records go to the maker's internet database of titles (kind 4; absent: no),
// and has answered the question about it (kind 4), each per account.
inline constexpr std::string_view PovolitOdesilaniZaznamu = "PovolitOdesilaniZaznamu";
inline constexpr std::string_view OdesilaniZaznamuZodpovezeno = "OdesilaniZaznamuZodpovezeno";

}  // namespace velmora::keys
