# Where the install rules put files, before any of them is read.
#
# On Windows the programs and the sample cell sit side by side in the
# installation folder (and at the top of the zip), as Windows programs do;
# elsewhere the usual GNU layout under the prefix.
if(WIN32)
  set(CMAKE_INSTALL_BINDIR . CACHE PATH "Programs, relative to the installation folder")
endif()
include(GNUInstallDirs)

# Folders are made as a package has them, whatever the umask of the one who
# builds; files keep the modes their install rules give.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The name by which Linux desktops and software centres know the program:
# the desktop entry's file name and the AppStream component's id, in the
# reverse-DNS form they ask for. The project has no domain of its own, so it
# is under the reserved .invalid, as its Debian maintainer's address is.
set(CRYSTAL_APP_ID invalid.crystal.crystal)
