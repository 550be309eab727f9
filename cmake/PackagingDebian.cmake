# The Debian package: crystal_<version>_amd64.deb. Its version and maintainer
# are those of the newest entry of packaging/debian/changelog, which must
# name the project's version.
set(debian_dir ${PROJECT_SOURCE_DIR}/packaging/debian)
file(STRINGS ${debian_dir}/changelog changelog_lines)
list(GET changelog_lines 0 newest_entry)
if(NOT newest_entry MATCHES "^crystal \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog: its newest entry is not version ${PROJECT_VERSION}: ${newest_entry}")
endif()
list(FILTER changelog_lines INCLUDE REGEX "^ -- ")
list(GET changelog_lines 0 newest_trailer)
string(REGEX REPLACE "^ -- (.*>)  .*$" "\\1" maintainer "${newest_trailer}")

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(${CMAKE_CURRENT_LIST_DIR}/Gzip.cmake)
crystal_add_gzipped(crystal_debian_changelog ${debian_dir}/changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
install(FILES ${debian_dir}/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The programs are stripped as Debian strips a package's programs: without
# the compiler's .comment section either, which strip itself keeps. This runs
# after every subfolder's install rules, so on the installed, stripped files.
set(debian_programs crystal-render)
if(TARGET crystal)
  list(APPEND debian_programs crystal)
endif()
foreach(program IN LISTS debian_programs)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()
