/*
 * Holds the fixed list of WMS servers offered by the dialog and builds each one's base address
 * from its scheme, host and path-with-query. NomServeurWms and AdresseServeurWms index the same
 * table and refuse any index outside it. The address is rebuilt at each call, so a change of the
 * test variable takes effect on the next call.
 */
#include "webmaps/ServeursWMS.h"

#include "webmaps/PointsAccesWeb.h"

#include <cstdlib>

namespace {

// The address is kept in parts so that the test route can drop the scheme and place the host
// inside a path of its own.
struct ServeurWms {
  const char* nom;
  const char* schema;
  const char* hote;
  const char* chemin;  // path and fixed query
};

// The array has exactly kNombreServeursWms places, so a longer list fails to compile; an entry's
// position is the index the dialog's list uses.
constexpr ServeurWms kServeurs[kNombreServeursWms] = {
    {"Atlas of Canada", "http", "atlas.gc.ca", "/cgi-bin/atlaswms_en?"},
    {"Location Mapserver", "http", "www2.dmsolutions.ca", "/cgi-bin/mswms_gmap?"},
    {"Geogsignal", "http", "www.geosignal.org", "/cgi-bin/wmsmap?"},
    {"Newfoundland and Labrador Water Quality Stations", "http", "www.env.gov.nl.ca", "/wms/wqstations?"},
    {"Web Map Service RAD_evt_cwns_Image", "http", "map24.epa.gov", "/wms/RAD_evt_cwns_Image?"},
    {"CGoM WMS Server", "http", "cgom.tamucc.edu", "/cgi-bin/mapserv?map=/maps/cgom.map&"},
    {"Canadian Geographical Names Web Map Service", "http", "geogratis.cgdi.gc.ca", "/cgi-bin/geogratis/cgn_wms?"},
    {"WMS Mapa de Vegetacion de Canarias", "http", "www.idecan.grafcan.es", "/ServicioWMS/MapaVegetacion?"},
    {"WMS-BAFU", "http", "wms.bafu.admin.ch", "/cgi-bin/bafu?"},
    {"Exemple WMS 1.3.2", "http", "demo.mapserver.org", "/cgi-bin/wms?"},
    {"Geoservice", "http", "www.geoservice.fr", "/wms?"},
    {"GapWMS", "http", "gapwms.usgs.gov", "/wms?"},
    {"Nasa jpl", "http", "wms.jpl.nasa.gov", "/wms.cgi?"},
    {"Nasa OneEarth", "http", "onearth.jpl.nasa.gov", "/wms.cgi?"},
    {"Intergraph", "http", "demo.intergraph.com", "/wms/request.asp?"},
    {"IUGS", "http", "onegeology.iugs.org", "/wms?"},
    {"CGKN", "http", "cgkn.net", "/cgi-bin/cgkn_wms?"},
    {"GeoLand", "http", "www.geoland.at", "/WMSConnector/com.esri.wms.Esrimap?"},
    {"SBG", "http", "www.salzburg.gv.at", "/wms/sbg?"},
    {"LifeMapper", "http", "www.lifemapper.org", "/ogc?"},
    {"mlit", "http", "nlftp.mlit.go.jp", "/wms/mlit?"},
    {"INEGI Mexico", "http", "gaia.inegi.org.mx", "/wms/inegi?"},
    {"MINAM Perù-Agrobiol", "http", "geoservidor.minam.gob.pe", "/cgi-bin/agrobiol?"},
    {"MINAM Perù-ANP", "http", "geoservidor.minam.gob.pe", "/cgi-bin/anp?"},
    {"MINAM Perù-Capuno", "http", "geoservidor.minam.gob.pe", "/cgi-bin/capuno?"},
    {"MINAM Perù-CF", "http", "geoservidor.minam.gob.pe", "/cgi-bin/cf?"},
    {"MINAM Perù-CSAM", "http", "geoservidor.minam.gob.pe", "/cgi-bin/csam?"},
    {"INGEMET Perù-Mapa geologico", "http", "geocatmin.ingemmet.gob.pe", "/arcgis/services/geologia/MapServer/WMSServer?"},
    {"Scan25 IGN - InfoTerre BRGM - France", "http", "geoservices.brgm.fr",
     "/geologie?service=WMS&request=GetMap&version=1.1.1&LAYERS=SCAN_F_GEOL250&SRS=EPSG:4326&FORMAT=image/png"},
};

}  // namespace

const char* NomServeurWms(int i) { return i >= 0 && i < kNombreServeursWms ? kServeurs[i].nom : nullptr; }

std::string AdresseServeurWms(int i) {
  if (i < 0 || i >= kNombreServeursWms) return std::string();
  const ServeurWms& s = kServeurs[i];
  // A test variable that is set but empty counts as unset. With test text T, server i gives T +
  // "/" + host + path, for instance T/atlas.gc.ca/cgi-bin/atlaswms_en?; without it, scheme + "://"
  // + host + path.
  const char* test = std::getenv(kVariableServeurTest);
  if (test && *test) return std::string(test) + "/" + s.hote + s.chemin;
  return std::string(s.schema) + "://" + s.hote + s.chemin;
}
