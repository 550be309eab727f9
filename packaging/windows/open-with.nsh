; Offers the window in Explorer's "Open with" for CIF files, taking nothing
; from another program: the file type's default and every other program's
; entry stay as they are. The program's own key names what it opens and how;
; its ProgID is listed among the type's others. uninstall-open-with.nsh
; takes exactly these back.
WriteRegStr SHCTX "Software\Classes\Applications\crystal.exe" "FriendlyAppName" "Crystal"
WriteRegStr SHCTX "Software\Classes\Applications\crystal.exe\SupportedTypes" ".cif" ""
WriteRegStr SHCTX "Software\Classes\Applications\crystal.exe\shell\open\command" "" '"$INSTDIR\crystal.exe" "%1"'
WriteRegStr SHCTX "Software\Classes\Crystal.cif" "" "Crystal: CIF"
WriteRegStr SHCTX "Software\Classes\Crystal.cif\DefaultIcon" "" '"$INSTDIR\crystal.exe",0'
WriteRegStr SHCTX "Software\Classes\Crystal.cif\shell\open\command" "" '"$INSTDIR\crystal.exe" "%1"'
WriteRegStr SHCTX "Software\Classes\.cif\OpenWithProgids" "Crystal.cif" ""
