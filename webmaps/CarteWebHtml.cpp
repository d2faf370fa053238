/*
 * Writes to f an XHTML page that loads a web map script, with the configured key, from the address
 * AdresseWeb builds, then centres a map of largeur by hauteur pixels on dX, dY at the given zoom.
 * A layer of buttons above the map zooms it and switches it between road and satellite views. The
 * page script keeps the zoom level in ZoomLevel and the map in mapCity.
 */
#include "webmaps/CarteWebHtml.h"

#include "webmaps/PointsAccesWeb.h"

#include <string>

void EcrireCarteWebHtml(std::FILE* f, int largeur, int hauteur, double dX, double dY, int zoom, int type) {
  std::fprintf(f, "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\n"
                  "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n");
  std::fprintf(f, "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n");
  std::fprintf(f, "<head>\n");
  std::fprintf(f, "<title>Orbeth et Google</title>\n");
  std::fprintf(f, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n");
  std::fprintf(f, "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\">\n");
  // The ampersands are escaped because the address goes inside an XHTML attribute; the key is
  // appended right after "key=" on the next line.
  const std::string chargeur = AdresseWeb(kChargeurCarteWeb, 0, "/maps?file=api&amp;v=2&amp;key=");
  std::fprintf(f, "<script src=\"%s%s\"\n", chargeur.c_str(), ConfigurationServicesWeb.CleCarteWeb.c_str());
  std::fprintf(f, "type=\"text/javascript\"></script>\n");
  std::fprintf(f, "<script type=\"text/javascript\">\n");
  std::fprintf(f, "//<![CDATA[\n");
  // Printed with eight decimals; dY is passed to GLatLng as latitude, dX as longitude.
  std::fprintf(f, "var dX=%.8f;\nvar dY=%.8f;\nvar ZoomLevel=%d;\nvar mapCity=0;\n", dX, dY, zoom);
  // type non-zero starts on the road map, zero on satellite.
  std::fprintf(f,
               "function load() {if(GBrowserIsCompatible()) {mapCity = new GMap2(document.getElementById(\"map\"));"
               "if(mapCity != 0) {mapCity.setCenter(new GLatLng(dY,dX));mapCity.setMapType(%s);"
               "mapCity.setZoom(ZoomLevel);}}}\n",
               type ? "G_NORMAL_MAP" : "G_SATELLITE_MAP");
  std::fprintf(f, "function ZoomPlus() {if(mapCity != 0) {ZoomLevel++;mapCity.setZoom(ZoomLevel);}}\n");
  // Zooming out stops at level 1; zooming in has no bound in the page.
  std::fprintf(f, "function ZoomMoins() {if(mapCity != 0) {if(ZoomLevel > 1) {ZoomLevel--;mapCity.setZoom(ZoomLevel);}}}\n");
  std::fprintf(f, "function Satellite() {if(mapCity != 0) {mapCity.setMapType(G_SATELLITE_MAP);}}\n");
  std::fprintf(f, "function Carte() {if(mapCity != 0) {mapCity.setMapType(G_NORMAL_MAP);}}\n");
  std::fprintf(f, "//]]>\n</script>\n");
  std::fprintf(f, "<style type=\"text/css\">\n<!--\n.style1 {font-size: 9px}\n"
                  ".style8 {font-style: italic;font-size: 10px;font-weight: bold;}\n-->\n</style>\n");
  std::fprintf(f, "</head>\n");
  std::fprintf(f, "<body onload=\"load()\" onunload=\"GUnload()\">\n");
  // The map fills largeur by hauteur from the top-left corner; Layer1, at z-index 7, lies over its
  // top 100 pixels and holds the buttons.
  std::fprintf(f,
               "<div id=\"map\" style=\"position:absolute; width: %dpx; height: %dpx; left: 0px; top: 0px;\"> </div>\n",
               largeur, hauteur);
  std::fprintf(f,
               "<div id=\"Layer1\" style=\"position:absolute; width: %dpx; height: 100px; z-index:7;left: 0px; "
               "top: 0px;\">\n",
               largeur);
  // Four 80-pixel buttons, 20 pixels from the top, at left offsets 20, 120, 420 and 520.
  std::fprintf(f, "<input type=\"button\" onclick=\"ZoomMoins()\" value=\"Zoom -\" style=\"position:absolute; width: "
                  "80px; left: 20px; top: 20px; \" />\n");
  std::fprintf(f, "<input type=\"button\" onclick=\"ZoomPlus()\" value=\"Zoom +\" style=\"position:absolute; width: "
                  "80px; left: 120px; top: 20px;\" />\n");
  std::fprintf(f, "<input type=\"button\" onclick=\"Satellite()\" value=\"Satellite\" style=\"position:absolute; "
                  "width: 80px; left: 420px;top: 20px;\" />\n");
  std::fprintf(f, "<input type=\"button\" onclick=\"Carte()\" value=\"Carte\" style=\"position:absolute; width: 80px; "
                  "left: 520px;top: 20px;\" />\n");
  std::fprintf(f, "</div>\n");
  std::fprintf(f, "</body>\n");
  std::fprintf(f, "</html>\n");
}
