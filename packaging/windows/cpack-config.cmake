# Read by CPack before it makes each package: the strip tool it runs on the
# installed programs takes their PE time stamp from SOURCE_DATE_EPOCH.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_CRYSTAL_SOURCE_DATE_EPOCH})
