# The version set in project() and the licence the project is released under
# (its text: LICENSE): a header for the programs' --version, and on Windows a
# version resource for each program file.

set(CRYSTAL_LICENCE MIT)
# The day this version is released, as software centres show it: that of the
# newest entry of packaging/debian/changelog.
set(CRYSTAL_RELEASE_DATE 2026-12-17)

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/crystal_version.h @ONLY)
add_library(crystal_version INTERFACE)
target_include_directories(crystal_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

if(WIN32)
  enable_language(RC)
endif()

# Gives a Windows program a VERSIONINFO resource with the project's version
# and the description shown in the file's properties; does nothing elsewhere.
function(crystal_add_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  set(CRYSTAL_RC_TARGET ${target})
  set(CRYSTAL_RC_FILE_NAME ${target}.exe)
  set(CRYSTAL_RC_DESCRIPTION "${description}")
  # A resource's numeric version has four parts; a missing one is 0.
  foreach(part MINOR PATCH)
    set(CRYSTAL_RC_${part} 0)
    if(NOT "${PROJECT_VERSION_${part}}" STREQUAL "")
      set(CRYSTAL_RC_${part} ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
