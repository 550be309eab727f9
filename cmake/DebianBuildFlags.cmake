# Debian's build flags, with which a Debian package's programs are built:
# fortified string and memory calls (_FORTIFY_SOURCE), the stack protector,
# format-string checks, and relocations that are resolved at start-up and
# then made read-only (-z relro -z now). dpkg-buildflags of the building
# machine says what they are; all of its hardening is asked for, bindnow
# included, which it leaves out by default.
#
# CRYSTAL_DEBIAN_BUILD_FLAGS turns them on (the deb preset does): they come
# before the flags of the build type and of the project, for every target.
if(NOT CRYSTAL_DEBIAN_BUILD_FLAGS)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

# The value of one of dpkg-buildflags' variables, such as CXXFLAGS. Its
# -ffile-prefix-map names the folder it runs in: the sources.
function(crystal_debian_build_flag variable out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${variable}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

crystal_debian_build_flag(CPPFLAGS debian_cppflags)
crystal_debian_build_flag(CXXFLAGS debian_cxxflags)
crystal_debian_build_flag(LDFLAGS debian_ldflags)
string(PREPEND CMAKE_CXX_FLAGS "${debian_cppflags} ${debian_cxxflags} ")
foreach(kind EXE SHARED MODULE)
  string(PREPEND CMAKE_${kind}_LINKER_FLAGS "${debian_ldflags} ")
endforeach()
message(STATUS "Debian's build flags: ${debian_cppflags} ${debian_cxxflags}; linking: ${debian_ldflags}")
