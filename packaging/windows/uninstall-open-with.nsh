; Takes back what open-with.nsh wrote: the program's own keys whole, and
; from the file type only its own entry, the type's keys too once nothing
; else is left in them.
DeleteRegKey SHCTX "Software\Classes\Applications\crystal.exe"
DeleteRegKey SHCTX "Software\Classes\Crystal.cif"
DeleteRegValue SHCTX "Software\Classes\.cif\OpenWithProgids" "Crystal.cif"
DeleteRegKey /ifempty SHCTX "Software\Classes\.cif\OpenWithProgids"
DeleteRegKey /ifempty SHCTX "Software\Classes\.cif"
