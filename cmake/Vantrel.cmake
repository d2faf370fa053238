# Options shared by every target of the program: the program's texts are
# 8-bit Windows Latin-1, so every literal is stored as CP1252 bytes.
function(vt_options_programme cible)
  target_compile_options(${cible} PRIVATE -fexec-charset=CP1252 -Wall -Wextra
    -Wno-unused-parameter -Wno-missing-field-initializers)
  target_include_directories(${cible} PRIVATE ${PROJECT_SOURCE_DIR})
  if(VANTREL_SANITIZE)
    target_compile_options(${cible} PRIVATE -fsanitize=address,undefined
      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${cible} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

set(VANTREL_LIBRARIES "" CACHE INTERNAL "")

# vt_library(nom [LIBS cible...])
# One static library per folder, made of every .cpp below it (main.cpp excepted).
function(vt_library nom)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/vide.cpp)
  endif()
  add_library(vt_${nom} STATIC ${sources})
  vt_options_programme(vt_${nom})
  target_include_directories(vt_${nom} PUBLIC ${PROJECT_SOURCE_DIR})
  if(A_LIBS)
    target_link_libraries(vt_${nom} PUBLIC ${A_LIBS})
  endif()
  set(VANTREL_LIBRARIES ${VANTREL_LIBRARIES} vt_${nom} CACHE INTERNAL "")
endfunction()

# The folders call each other directly (the program's design), so they are
# linked as one group that the linker rescans.
function(vt_lier_programme cible)
  string(REPLACE ";" "," liste "${VANTREL_LIBRARIES}")
  target_link_libraries(${cible} PRIVATE "$<LINK_GROUP:RESCAN,${liste}>")
endfunction()

# vt_tests(dossier): one GoogleTest executable per folder, from tests/<dossier>/*.cpp.
# Tests whose name contains "Interop" call outside tools and carry the label interop.
function(vt_tests dossier)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dossier}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe tests_${dossier})
  add_executable(${exe} ${sources})
  vt_options_programme(${exe})
  target_link_libraries(${exe} PRIVATE vt_test_commun GTest::gtest GTest::gmock)
  vt_lier_programme(${exe})
  # One CTest entry per executable (the Qt start-up is paid once); the
  # interoperability tests form a second entry with the label interop.
  add_test(NAME ${exe} COMMAND ${exe} --gtest_filter=-*Interop*)
  add_test(NAME ${exe}.interop COMMAND ${exe} --gtest_filter=*Interop*)
  set_tests_properties(${exe} PROPERTIES LABELS ${dossier} TIMEOUT 1800)
  set_tests_properties(${exe}.interop PROPERTIES LABELS interop TIMEOUT 1800)
endfunction()
