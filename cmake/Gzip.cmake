# Compresses files as Debian keeps manual pages and changelogs: gzip -9n
# stores neither the file's name nor its time, so the same text always gives
# the same bytes.
find_program(CRYSTAL_GZIP gzip REQUIRED)

# crystal_add_gzipped(TARGET SOURCE OUTPUT [SOURCE OUTPUT]...) makes TARGET,
# part of the default build, which writes each OUTPUT from its SOURCE (a
# path relative to the current source folder, or absolute).
function(crystal_add_gzipped target)
  set(outputs)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs source output)
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(output_dir ${output} DIRECTORY)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
      COMMAND ${CRYSTAL_GZIP} -9n -c ${source} > ${output}
      DEPENDS ${source}
      COMMENT "Compressing ${source}")
    list(APPEND outputs ${output})
  endwhile()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
