# The floors of the program: each folder with the folders it uses directly.
# A folder may include and call what it uses and, through them, every floor
# below; never a floor above. The list is in floor order, and a folder may
# only name folders listed before it, so the folders cannot form a cycle:
# configuration stops on a folder that names a later one (or itself), and
# the check of the #include lines (cmake/VerifierCouches.cmake, run at
# configuration and as the test "couches") stops on a file that includes
# a folder its own may not use. Each folder's library links exactly the
# libraries of the folders named here, so a call into a folder that is not
# named fails at link time too.
#
#   platform   the stand-in for the class library, drawing, images,
#              downloads; only folder that knows Qt.
#   resources  menus, string table, dialog templates, images: data the
#              platform reads (so its library is linked under the
#              platform's), written with the platform's types only.
#   commun     the ground floor: the display environment (interface
#              language, message triplets, shared message boxes, screen
#              metrics), the string, number and file helpers, the display
#              palette, hue-saturation colours and fill patterns, and the
#              construction ranks of the process-wide objects.
#   geodesy    projections, datums, WKT, their dialogs.
#   document   the vector document, arcs, document files, exports. It
#              reaches the open database and the frame only through the
#              links of document/LiensDocument.h, which the frame fills at
#              start-up: the one sanctioned way up.
#   database   the open database, its study window and conversions, the
#              document's links to it; to come: dictionary, relations,
#              display list, explorer, screen query.
#   editing    digitising, editing operations, checks and cleaning.
#   palette    colour palette and style dialogs.
#   thematic   cartography pages, legends, classifications.
#   import     importers (points, lines, Shapefile, DXF, version-1).
#   webmaps    web tiles, WMS client.
#   raster     raster images, pixel operations, vectorisation, JPEG.
#   shell      application, main frame, view: the top, uses everything.
set(VANTREL_FOLDERS platform resources commun geodesy document database editing
    palette thematic import webmaps raster shell)

set(VT_UTILISE_platform "")
set(VT_UTILISE_resources platform)
set(VT_UTILISE_commun platform)
set(VT_UTILISE_geodesy commun resources)
set(VT_UTILISE_document geodesy)
set(VT_UTILISE_database document)
set(VT_UTILISE_editing database)
set(VT_UTILISE_palette commun resources)
set(VT_UTILISE_thematic database palette)
set(VT_UTILISE_import editing)
set(VT_UTILISE_webmaps database)
set(VT_UTILISE_raster editing)
set(VT_UTILISE_shell editing palette thematic import webmaps raster)

# VT_ACCESSIBLES_<folder>: the folder and every folder below it that it may
# reach (the closure of the table). Stops with a message when a folder names
# itself, a later folder or an unknown one.
set(_vt_vus "")
foreach(_vt_dossier IN LISTS VANTREL_FOLDERS)
  set(_vt_accessibles ${_vt_dossier})
  foreach(_vt_utilise IN LISTS VT_UTILISE_${_vt_dossier})
    if(NOT _vt_utilise IN_LIST _vt_vus)
      message(FATAL_ERROR "cmake/Couches.cmake: ${_vt_dossier}/ uses ${_vt_utilise}/, "
              "which is not a floor below it: the folders would form a cycle.")
    endif()
    list(APPEND _vt_accessibles ${VT_ACCESSIBLES_${_vt_utilise}})
  endforeach()
  list(REMOVE_DUPLICATES _vt_accessibles)
  set(VT_ACCESSIBLES_${_vt_dossier} ${_vt_accessibles})
  list(APPEND _vt_vus ${_vt_dossier})
endforeach()
