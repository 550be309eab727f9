# The Windows packages of the cross-build: an NSIS installer,
# crystal-<version>-win64.exe, and a zip of the same files to run without
# installing, crystal-<version>-win64.zip. They hold whatever the programs'
# install rules put in the installation folder.
set(windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME crystal-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Crystal)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Crystal)
# The licence, then the licences of the libraries compiled into the programs,
# with Windows line ends: shown on the installer's licence page, and
# installed beside the programs, so that every copy carries it, the zip too.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/windows/LICENSE.txt)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
file(READ ${PROJECT_SOURCE_DIR}/packaging/third-party-licences.txt third_party_licences)
file(CONFIGURE OUTPUT ${CPACK_RESOURCE_FILE_LICENSE} CONTENT "${licence}\n${third_party_licences}" @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CPACK_RESOURCE_FILE_LICENSE} DESTINATION ${CMAKE_INSTALL_BINDIR})

# A 64-bit installer and uninstaller, from the amd64 stubs of Debian's NSIS,
# for 64-bit programs: they see the 64-bit Program Files and registry, and
# run wherever the programs run, Wine without its 32-bit part included.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "Crystal ${PROJECT_VERSION}")
set(CPACK_NSIS_PACKAGE_NAME "Crystal ${PROJECT_VERSION}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${CMAKE_INSTALL_BINDIR})
# An installed older version is removed first, so that no file of it stays.
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# The Start-menu folder holds the window (once it is built for Windows) and
# the uninstaller; the renderer is a console program, run from a shell.
if(TARGET crystal)
  set(CPACK_PACKAGE_EXECUTABLES crystal Crystal)
  set(CPACK_NSIS_INSTALLED_ICON_NAME ${CMAKE_INSTALL_BINDIR}/crystal.exe)
endif()
# The sample cell is installed beside the programs, and offered at the place
# the program reads it. The copy there is the user's file from then on: the
# uninstaller leaves it, as it leaves any coordinate file.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!include /CHARSET=UTF8 \"${windows_dir}/sample.nsh\"")
# The window is offered under "Open with" for CIF files, and the uninstaller
# takes that back; no file type becomes its own.
if(TARGET crystal)
  string(APPEND CPACK_NSIS_EXTRA_INSTALL_COMMANDS "\n!include \"${windows_dir}/open-with.nsh\"")
  set(uninstall_open_with "\n!include \"${windows_dir}/uninstall-open-with.nsh\"")
endif()
# The installer keeps its folder and Start-menu folder under the key
# Software\<vendor>\Crystal, which CPack's uninstaller removes, leaving the
# vendor's key above it empty: both go, the vendor's only when no other
# program keeps a key there. (CPack's own removal of the program's key, later,
# finds none; it reads the Start-menu folder from the uninstall entry.)
set(vendor_key "Software\\${CPACK_PACKAGE_VENDOR}")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "DeleteRegKey SHCTX \"${vendor_key}\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\"
DeleteRegKey /ifempty SHCTX \"${vendor_key}\"${uninstall_open_with}")

# CPack strips the programs for each package in turn, and the strip tool
# stamps a program with the time it ran, unless SOURCE_DATE_EPOCH names
# another: with the day this version is released (or the build's own
# SOURCE_DATE_EPOCH), the installer and the zip carry the same programs,
# byte for byte, on every build of these sources.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CPACK_CRYSTAL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND date -u -d ${CRYSTAL_RELEASE_DATE} +%s OUTPUT_VARIABLE CPACK_CRYSTAL_SOURCE_DATE_EPOCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${windows_dir}/cpack-config.cmake)
